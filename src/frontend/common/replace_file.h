#pragma once
// Files written whole before they take the place of the old one.
#include <filesystem>
#include <string>
#include <string_view>

// Writes `bytes` to path.tmp and renames it over `path`; false (and `error` set, the temporary
// removed) when any step fails, leaving an existing file as it was.
bool replace_file(const std::filesystem::path& path, std::string_view bytes, std::string& error);
