/*
 * Turns a stream of bytes into screen actions, one byte per call, through a small state machine.
 * feed dispatches on state_: plain bytes and control codes go through ground, while the bytes of a
 * bracket sequence collect in csi until a final byte hands them to csi_final. The lead byte, the
 * row byte and the parameters wait in members between calls, so one interpreter has to see the
 * bytes of one stream in order.
 */
#include "machine/console_interpreter.h"

#include "machine/char_rom.h"
#include "machine/text_screen.h"

namespace {

constexpr uint8_t ESC = 0x1B;
// Applied after each stored digit, so the next step reaches at most 9999 * 10 + 9 = 99999 and a
// long run of digits cannot overflow.
constexpr int MAX_PARAM_VALUE = 9999;

}  // namespace

ConsoleEvent ConsoleInterpreter::feed(uint8_t byte, TextScreen& screen) {
    ConsoleEvent event = ConsoleEvent::NONE;
    switch (state_) {
        case State::GROUND:
            ground(byte, screen, event);
            break;
        case State::LEAD:
            // The state goes back to ground before the byte is handled, since ground may set a new
            // one: after 0x81 an ESC must still open a sequence.
            state_ = State::GROUND;
            if (sjis_is_trail(byte)) {
                screen.put_double(static_cast<uint16_t>(lead_ << 8 | byte));
            } else {
                ground(byte, screen, event);  // a lead byte without its trail is dropped
            }
            break;
        case State::ESC:
            state_ = State::GROUND;
            if (byte == '[') {
                state_ = State::CSI;
                param_count_ = 0;
                param_open_ = false;
                private_ = false;
                // -1 marks a parameter not given, which param tells apart from a typed 0.
                params_.fill(-1);
            } else if (byte == '=') {
                state_ = State::ESC_ROW;
            } else if (byte == '*') {
                screen.erase_display(2);
            } else if (byte == ESC) {
                state_ = State::ESC;
            }
            break;
        case State::CSI:
            if (byte < 0x20) {
                state_ = State::GROUND;  // a control code ends the sequence and still acts
                ground(byte, screen, event);
            } else {
                csi(byte, screen);
            }
            break;
        case State::ESC_ROW:
            esc_row_ = byte;
            state_ = State::ESC_COL;
            break;
        case State::ESC_COL:
            state_ = State::GROUND;
            // Both bytes carry an offset of 0x1F, row first: ESC = 0x24 0x2A goes to row 5, column
            // 11.
            screen.locate(byte - 0x1F, esc_row_ - 0x1F);
            break;
    }
    return event;
}

void ConsoleInterpreter::ground(uint8_t byte, TextScreen& screen, ConsoleEvent& event) {
    switch (byte) {
        case ESC:
            state_ = State::ESC;
            return;
        case '\a':
            event = ConsoleEvent::BELL;
            return;
        case '\b':
            screen.backspace();
            return;
        case '\t':
            screen.tab();
            return;
        case '\n':
            screen.line_feed();
            return;
        case '\r':
            screen.carriage_return();
            return;
        default:
            break;
    }
    if (byte < 0x20 || byte == 0x7F) return;  // other control codes do nothing
    if (sjis_is_lead(byte)) {
        lead_ = byte;
        state_ = State::LEAD;
        return;
    }
    screen.put_single(byte);
}

// Parameters are digits and ';' (with a leading '>' for private modes); the final byte is
// 0x40-0x7E. Any other byte ends the sequence unfinished and is swallowed.
void ConsoleInterpreter::csi(uint8_t byte, TextScreen& screen) {
    if (byte >= '0' && byte <= '9') {
        if (!param_open_) {
            param_open_ = true;
            ++param_count_;
        }
        if (param_count_ <= MAX_PARAMS) {
            int& p = params_[param_count_ - 1];
            p = (p < 0 ? 0 : p) * 10 + (byte - '0');
            if (p > MAX_PARAM_VALUE) p = MAX_PARAM_VALUE;
        }
        return;
    }
    if (byte == ';') {
        // A ';' with no digits before it counts as an empty parameter: in ESC [ ; 5 H the row
        // stays -1 and falls back to 1, and 5 becomes the column.
        if (!param_open_) ++param_count_;
        param_open_ = false;
        return;
    }
    if (byte == '>' || byte == '?') {
        private_ = true;
        return;
    }
    if (byte >= 0x20 && byte <= 0x3F) return;  // other intermediate bytes: part of the sequence
    state_ = State::GROUND;
    if (byte >= 0x40 && byte <= 0x7E) csi_final(byte, screen);
}

int ConsoleInterpreter::param(int i, int fallback) const {
    if (i >= param_count_ || i >= MAX_PARAMS || params_[i] < 0) return fallback;
    return params_[i];
}

void ConsoleInterpreter::csi_final(uint8_t final, TextScreen& screen) {
    if (private_) {
        private_mode(final, screen);
        return;
    }
    // For cursor moves a typed 0 means one step, like a missing value.
    auto count = [&](int i) { return param(i, 1) == 0 ? 1 : param(i, 1); };
    switch (final) {
        case 'H':
        case 'f':
            // The sequence gives the row first, locate takes the column first: ESC [ 5 ; 10 H
            // calls locate(10, 5).
            screen.locate(param(1, 1), param(0, 1));
            break;
        case 'A':
            screen.move_cursor(0, -count(0));
            break;
        case 'B':
            screen.move_cursor(0, count(0));
            break;
        case 'C':
            screen.move_cursor(count(0), 0);
            break;
        case 'D':
            screen.move_cursor(-count(0), 0);
            break;
        case 'J':
            screen.erase_display(param(0, 0));
            break;
        case 'K':
            screen.erase_line(param(0, 0));
            break;
        case 'm':
            select_attributes(screen);
            break;
        case 's':
            screen.save_cursor();
            break;
        case 'u':
            screen.restore_cursor();
            break;
        default:
            break;  // unknown: swallowed
    }
}

// Applies the parameters left to right to a copy of the current attribute and sets it once at the
// end: 0;31 first resets, then puts 1 in the colour bits. With no parameters the loop runs once on
// the fallback 0, a reset.
void ConsoleInterpreter::select_attributes(TextScreen& screen) const {
    uint8_t attr = screen.attr();
    int n = param_count_ == 0 ? 1 : param_count_;
    for (int i = 0; i < n && i < MAX_PARAMS; ++i) {
        int p = param(i, 0);
        if (p == 0) attr = TEXT_ATTR_NORMAL;
        if (p == 5) attr |= TEXT_BLINK;
        if (p == 7) attr |= TEXT_REVERSE;
        if (p >= 30 && p <= 37) attr = static_cast<uint8_t>((attr & ~TEXT_COLOUR_MASK) | (p - 30));
        // A background code sets the same colour bits as 30-37 and adds reverse, so the later of
        // 31 and 42 decides the colour.
        if (p >= 40 && p <= 47)
            attr = static_cast<uint8_t>((attr & ~TEXT_COLOUR_MASK) | (p - 40) | TEXT_REVERSE);
    }
    screen.set_attr(attr);
}

// Looks at the first parameter alone. 'h' hides and 'l' shows: ESC [ > 5 h turns the cursor off.
void ConsoleInterpreter::private_mode(uint8_t final, TextScreen& screen) const {
    if (final != 'h' && final != 'l') return;
    bool set = final == 'h';
    int mode = param(0, 0);
    if (mode == 5) screen.show_cursor(!set);
    if (mode == 1) screen.show_fkey_line(!set);
}
