#include "score/kept_lines.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "score/score_entry.h"

namespace {

constexpr const char* KEPT_FILE = "vornkept.scr";
// More than enough for the lines of many runs; a file without end is read no further.
constexpr int KEPT_READ_BYTES = 64 * 1024;

// The kept score lines, each with its LF; what does not read as a score line is left out.
std::vector<std::string> read_kept() {
    std::vector<std::string> lines;
    DosFile* file = dos_open(KEPT_FILE, "r");
    if (!file) return lines;
    std::string line;
    const auto take = [&] {
        ScoreLine parsed;
        if (line.size() < SCORE_SLOT_BYTES - 1 && parse_score_line(line, parsed))
            lines.push_back(line + '\n');
        line.clear();
    };
    for (int c, budget = KEPT_READ_BYTES; budget-- > 0 && (c = dos_getc(file)) >= 0;) {
        if (c == '\n')
            take();
        else if (c != 0)
            line += static_cast<char>(c);
    }
    take();
    dos_close(file);
    return lines;
}

// Where the score belongs: above the first line it equals or beats; the lines below move down.
void rank_line(ScoreTable* table, const std::string& line) {
    ScoreLine parsed;
    parse_score_line(line, parsed);
    const int place = score_place(table, parsed.score);
    if (place == SCORE_LINES) return;
    for (int i = SCORE_LINES - 1; i > place; --i) {
        std::memcpy(table->slots[i], table->slots[i - 1], SCORE_SLOT_BYTES);
        table->scores[i] = table->scores[i - 1];
    }
    std::memset(table->slots[place], 0, SCORE_SLOT_BYTES);
    std::memcpy(table->slots[place], line.data(), line.size());
    table->scores[place] = parsed.score;
}

}  // namespace

void keep_line(const char line[SCORE_SLOT_BYTES]) {
    // kept also when the lock cannot be had: a line lost for sure is worse than one at risk
    const int lock = dos_lock(KEPT_FILE);
    std::vector<std::string> lines = read_kept();
    lines.emplace_back(line, strnlen(line, SCORE_SLOT_BYTES));
    DosFile* file = dos_open(KEPT_FILE, "w");
    if (file) {
        for (const std::string& text : lines) dos_puts(file, text.c_str());
        dos_close(file);
    }
    dos_unlock(lock);
}

bool take_kept_lines(ScoreTable* table, int* lock) {
    // A missing file's lock is its folder's, which the score file's may be: none is then taken.
    DosFile* probe = dos_open(KEPT_FILE, "rb");
    if (!probe) return false;
    dos_close(probe);
    *lock = dos_lock(KEPT_FILE);
    if (*lock < 0) return false;
    for (const std::string& line : read_kept()) rank_line(table, line);
    return true;
}

void release_kept_lines(int lock, bool saved) {
    if (saved) dos_remove(KEPT_FILE);
    dos_unlock(lock);
}
