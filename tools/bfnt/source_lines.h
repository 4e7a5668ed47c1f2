#pragma once
// Text sources of the asset compiler: directive lines, each followed by a grid of cells.
// Lines beginning with ';' and blank lines between blocks are comments.
#include <string>
#include <vector>

struct SourceLine {
    std::string file;
    int number;
    std::string text;
};

struct SourceBlock {
    SourceLine directive;
    std::vector<std::string> words;  // the directive split at blanks, its comment dropped
    std::vector<SourceLine> grid;
};

// Reads the files in turn; false with a message in error on an unreadable file.
bool read_source_lines(const std::vector<std::string>& files, std::vector<SourceLine>& lines,
                       std::string& error);
// Splits lines into blocks; rows_of tells how many grid lines a directive takes (-1: unknown
// directive). False with a message naming the line on the first fault.
bool split_blocks(const std::vector<SourceLine>& lines,
                  int (*rows_of)(const std::vector<std::string>& words),
                  std::vector<SourceBlock>& blocks, std::string& error);
std::string where(const SourceLine& line);
// A number in decimal or 0x hex; false when the word is not one.
bool parse_number(const std::string& word, long& value);
