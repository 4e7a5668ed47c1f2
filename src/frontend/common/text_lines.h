#pragma once
// A text file's lines as the game reads them in text mode: CR dropped, 0x1A ends the data.
#include <string>
#include <vector>

std::vector<std::string> text_lines(const std::string& bytes);
