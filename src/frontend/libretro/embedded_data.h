#pragma once
// The data files the game needs, built into the core, for a game directory that has none.
#include <cstddef>
#include <string_view>
#include <vector>

struct EmbeddedFile {
    const char* name;
    std::string_view bytes;
};

const std::vector<EmbeddedFile>& embedded_data_files();
