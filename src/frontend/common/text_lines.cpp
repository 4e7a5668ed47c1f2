/*
 * Splits bytes into lines at each LF, keeping empty lines; text after the last LF counts as a line
 * only if not empty.
 */
#include "frontend/common/text_lines.h"

std::vector<std::string> text_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes.substr(0, bytes.find('\x1A'))) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
