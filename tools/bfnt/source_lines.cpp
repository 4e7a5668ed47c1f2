/*
 * Reads text sources into numbered lines and groups them into directive blocks, leaving the
 * meaning of directives to the caller. Each line keeps its file and number, so where() can still
 * name the spot once several files are pooled in one list. Failures return false with a message,
 * except in parse_number, whose callers write their own.
 */
#include "source_lines.h"

#include <fstream>
#include <sstream>

namespace {

bool is_comment_or_blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos || text[0] == ';';
}

std::vector<std::string> directive_words(const std::string& text) {
    std::istringstream in(text.substr(0, text.find(';')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::string where(const SourceLine& line) {
    return line.file + ":" + std::to_string(line.number);
}

bool read_source_lines(const std::vector<std::string>& files, std::vector<SourceLine>& lines,
                       std::string& error) {
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            error = file + ": cannot be read";
            return false;
        }
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            // Grid widths are compared exactly later, so a carriage return or trailing blank would
            // count as a cell.
            while (!text.empty() &&
                   (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
                text.pop_back();
            lines.push_back({file, number, text});
        }
    }
    return true;
}

bool split_blocks(const std::vector<SourceLine>& lines,
                  int (*rows_of)(const std::vector<std::string>& words),
                  std::vector<SourceBlock>& blocks, std::string& error) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (is_comment_or_blank(lines[i].text)) continue;
        SourceBlock block{lines[i], directive_words(lines[i].text), {}};
        int rows = rows_of(block.words);
        if (rows < 0) {
            error = where(lines[i]) + ": unknown directive '" + block.words[0] + "'";
            return false;
        }
        // Grid lines are taken as they come, without the comment test, so a blank or ';' line
        // inside a grid counts as a row.
        for (int r = 0; r < rows; ++r) {
            if (i + 1 >= lines.size()) {
                error = where(lines[i]) + ": the block ends after " + std::to_string(r) + " of " +
                        std::to_string(rows) + " lines";
                return false;
            }
            block.grid.push_back(lines[++i]);
        }
        blocks.push_back(std::move(block));
    }
    return true;
}

bool parse_number(const std::string& word, long& value) {
    try {
        size_t used = 0;
        // Base 0 lets the prefix choose the base, so 0x1F gives 31. Requiring the whole word to be
        // used rejects 12x, and the catch covers words without digits and values too big for a
        // long.
        value = std::stol(word, &used, 0);
        return used == word.size();
    } catch (const std::exception&) {
        return false;
    }
}
