#pragma once
// The hall as a plain HTML page: the boards, every row opening the web page on that replay.
#include <string>
#include <vector>

#include "hall/hall_store.h"

std::string html_escape(const std::string& text);

struct BoardView {
    std::string title;
    std::vector<StoredRun> runs;
};

std::string hall_page(const std::vector<BoardView>& boards);
