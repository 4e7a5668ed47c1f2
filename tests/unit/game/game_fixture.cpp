/*
 * Gives the game tests their shared ground: it binds a new machine for each test, resets the
 * global game state, and turns pits and beeper logs into values that compare and print easily.
 */
#include "game_fixture.h"

#include <ostream>

#include "game/play_state.h"
#include "platform/dos.h"
#include "platform/glyph_memory.h"

void set_pit(const PitPicture& rows) {
    clear_pit();
    // The picture sits on the floor: two strings start at row 13. It may hold at most PIT_ROWS
    // strings.
    int top = PIT_ROWS - static_cast<int>(rows.size());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int x = 0; x < PIT_COLUMNS && x < static_cast<int>(rows[r].size()); ++x) {
            char c = rows[r][x];
            pit_cell(x, top + r) = c == 'S' ? CELL_SPECIAL : c == '.' ? 0 : c - '0';
        }
}

PitPicture pit_picture() {
    PitPicture rows;
    for (int y = 0; y < PIT_ROWS; ++y) {
        std::string row;
        for (int x = 0; x < PIT_COLUMNS; ++x) {
            uint8_t v = pit_cell(x, y);
            row += v == CELL_SPECIAL ? 'S' : v == 0 ? '.' : static_cast<char>('0' + v);
        }
        // Empty rows are dropped only above the first block; gaps further down stay.
        if (!rows.empty() || row != "........") rows.push_back(row);
    }
    return rows;
}

Sound tone_sound(uint16_t hz, int64_t ms) {
    // Adding half of hz rounds to the nearest divisor: 2000 Hz gives 1229, not 1228. hz must not
    // be 0.
    return {static_cast<uint16_t>((2457600 + hz / 2) / hz), ms};
}

std::vector<Sound> sounds_in(const std::vector<BeepEvent>& log, size_t first) {
    std::vector<Sound> sounds;
    bool on = false;
    BeepEvent start{};
    for (size_t i = first; i < log.size(); ++i) {
        const BeepEvent& e = log[i];
        // A repeated "on" keeps the first start, and a sound still on at the end is left out.
        if (e.on && !on) start = e;
        if (!e.on && on) sounds.push_back({start.divisor, (e.t - start.t) / 1'000'000});
        on = e.on;
    }
    return sounds;
}

void PrintTo(const Sound& s, std::ostream* os) {
    *os << s.divisor << "/" << s.ms << "ms";
}

void reset_game_state() {
    play_state_reset();
    danger_music = false;
    opening_done = true;
}

void GameTest::SetUp() {
    config.game_dir = dir.path();
    machine_ = std::make_unique<Machine>(config);
    machine_bind(machine_.get());
    reset_game_state();
}

void GameTest::TearDown() {
    machine_bind(nullptr);
}

int GameTest::run(const std::function<void()>& code) {
    bool returned = false;
    int rc = machine_run(*machine_, [&] {
        code();
        returned = true;
    });
    return returned ? -1 : rc;
}
