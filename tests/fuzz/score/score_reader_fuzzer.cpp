// Feeds arbitrary score files to the ranking reader and the listing reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "machine/machine.h"
#include "platform/dos.h"
#include "score/score_file.h"
#include "score/score_list.h"
#include "support/fuzz_machine.h"

namespace {

// Each slot must end with a NUL inside its bytes and hold at most one newline, as its last
// character. The last slot alone may lack it or be empty.
void check_slots(const ScoreTable& table) {
    for (int i = 0; i < SCORE_LINES; ++i) {
        const char* text = table.slots[i];
        const void* end = memchr(text, 0, SCORE_SLOT_BYTES);
        check(end != nullptr);
        size_t len = strlen(text);
        if (i < SCORE_LINES - 1) check(len > 0 && text[len - 1] == '\n');
        // Leaves out the final character: "ab\n" has length 3 and two are searched. Length 0 is
        // handled apart because 0 - 1 would wrap round.
        check(memchr(text, '\n', len > 0 ? len - 1 : 0) == nullptr);
    }
}

void check_listing() {
    DosFile* file = dos_open("vorn.scr", "r");
    check(file != nullptr);
    char line[81];
    // A marker just past the 80 bytes a line may use; a changed marker means the reader wrote too
    // far.
    line[80] = '#';
    int budget = LIST_READ_BYTES;
    while (read_list_line(file, line, &budget)) {
        check(line[80] == '#');
        size_t len = strnlen(line, 80);
        check(len < 80 && len > 0 && line[len - 1] == '\n');
    }
    dos_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzMachine& fm = fuzz_machine();
    {
        // The block closes the stream, so the whole file is written before load_score_table opens
        // it.
        std::ofstream out(fm.dir.path() / "vorn.scr", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ScoreTable table;
    load_score_table(&table);
    check_slots(table);
    check_listing();

    // What this machine writes reads back the same.
    save_score_table(&table);
    ScoreTable again;
    load_score_table(&again);
    check(memcmp(table.scores, again.scores, sizeof table.scores) == 0);
    for (int i = 0; i < SCORE_LINES; ++i) check(strcmp(table.slots[i], again.slots[i]) == 0);
    return 0;
}
