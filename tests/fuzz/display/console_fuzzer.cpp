// Arbitrary bytes through the console (score names and typed text reach it), then the screen
// must hold whole double-byte pairs, a cursor on the screen, and compose and dump cleanly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/compositor.h"
#include "machine/machine.h"
#include "machine/machine_parts.h"
#include "platform/console.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void check_pairs(const TextScreen& text) {
    for (int row = 1; row <= TEXT_ROWS; ++row)
        for (int col = 1; col <= TEXT_COLS; ++col) {
            TextCell cell = text.shown_cell(col, row);
            if (cell.half == TextHalf::LEFT) {
                TextCell right = text.shown_cell(col + 1, row);
                check(col < TEXT_COLS && right.half == TextHalf::RIGHT && right.code == cell.code);
            }
            if (cell.half == TextHalf::RIGHT)
                check(col > 1 && text.shown_cell(col - 1, row).half == TextHalf::LEFT);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MachineConfig config;
    static Machine m(config);
    machine_bind(&m);
    m.parts().text = TextScreen{};
    for (size_t i = 0; i < size; ++i)
        if (data[i] != '\a') console_put(data[i]);  // the bell waits on machine time
    const TextScreen& text = m.parts().text;
    check(text.cursor_col() >= 1 && text.cursor_col() <= TEXT_COLS);
    check(text.cursor_row() >= 1 && text.cursor_row() <= TEXT_ROWS);
    check_pairs(text);
    static std::vector<uint32_t> frame(FRAME_WIDTH * FRAME_HEIGHT);
    if (size > 0 && data[0] % 32 == 0) m.compose(frame.data());  // slow: one input in 32
    check(m.text_dump().size() >= TEXT_ROWS);
    return 0;
}
