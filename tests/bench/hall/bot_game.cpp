/*
 * Plays one game on a thread of its own and turns the keys pressed into recording text. At each
 * retrace the host looks at the game's own state: before the play time is up it plans the keys for
 * a new piece, afterwards it waits for a full pit and then gets through the name entry. Keys go
 * through press, which hands them to the machine and keeps them for the recording, so the two
 * agree.
 */
#include "bot_game.h"

#include <thread>
#include <vector>

#include "frontend/common/recording.h"
#include "frontend/common/replay_dir.h"
#include "game/game_result.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "gfx/glyph.h"
#include "gfx/sprite_registry.h"
#include "music/music.h"
#include "score/score_file.h"

namespace {
constexpr int64_t MS = NS_PER_SECOND / 1000;

// An empty column gives PIT_ROWS, so one less is the row where a block would land, the floor
// included.
int column_top(int x) {
    int y = 0;
    while (y < PIT_ROWS && pit_cell(x, y) == CELL_EMPTY) ++y;
    return y;
}

bool clears(int a, int b) {
    return a + b == 11 || (a == 1 && b == 1);
}

// How good the three blocks would be at x: pairs that clear, minus height.
int placement_value(const uint8_t b[3], int x) {
    int value = 0, highest = PIT_ROWS;
    for (int i = 0; i < 3; ++i) {
        const int y = column_top(x + i) - 1;
        // A landing in row 0 or above rules the spot out, yet -1000 still beats the starting value
        // in steer, so some spot is always chosen.
        if (y < 1) return -1000;
        highest = std::min(highest, y);
        if (y + 1 < PIT_ROWS && clears(b[i], pit_cell(x + i, y + 1))) value += 10;
        if (i == 0 && x > 0 && b[0] + pit_cell(x - 1, y) == 11) value += 10;
        if (i == 2 && x + 3 < PIT_COLUMNS && b[2] + pit_cell(x + 3, y) == 11) value += 10;
        if (i > 0 && b[i] + b[i - 1] == 11) value += 6;
    }
    // Rows count downwards, so a larger highest means a lower stack. A pair worth 10 makes up for
    // five rows: 10 + 2 * 5 equals 0 + 2 * 10.
    return value + 2 * highest;
}

class BotHost : public Host {
  public:
    BotHost(int64_t play_ns, std::string name, int64_t name_wait_ns)
        : play_ns_(play_ns), name_(std::move(name)), name_wait_ns_(name_wait_ns) {}
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override {
        if (m.now() < play_ns_) {
            // The count lets each piece be steered once, and only while it is still at the top.
            if (pieces_spawned != seen_ && piece_y == 0 && first_step_pending) steer(m);
        } else if (pit_top_reached()) {
            end_game(m);
        }
    }
    // A key for the game-over sign until the name entry shows, then the name and the table.
    void end_game(Machine& m) {
        const int64_t t = m.now();
        if (named_ || t < next_return_) return;
        // Page 1 on display is taken as the name entry; until then a RETURN goes out at most once
        // a second.
        if (m.gfx_display_page() != 1) {
            press(m, t, {HostKeyKind::RETURN});
            next_return_ = t + 1000 * MS;
            return;
        }
        named_ = true;
        const int64_t typed = t + name_wait_ns_;
        for (char c : name_) press(m, typed, {HostKeyKind::BYTE, static_cast<uint8_t>(c)});
        press(m, typed + 500 * MS, {HostKeyKind::RETURN});
        press(m, typed + 2500 * MS, {HostKeyKind::RETURN});
    }
    void press(Machine& m, int64_t t, HostKey key) {
        m.schedule_key(t, key);
        keys_.push_back({t, key});
    }
    const std::vector<ScriptedKey>& keys() const { return keys_; }

  private:
    void steer(Machine& m) {
        seen_ = pieces_spawned;
        int best = -100000, best_x = 2, best_turns = 0;
        uint8_t b[3] = {piece[0], piece[1], piece[2]};
        for (int turns = 0; turns < 3; ++turns) {
            for (int x = 0; x <= PIT_COLUMNS - 3; ++x) {
                const int v = placement_value(b, x);
                // Ties keep the earlier find: fewer turns first, then the column further left.
                if (v > best) best = v, best_x = x, best_turns = turns;
            }
            const uint8_t r = b[2];
            // One turn brings the last block to the front: 1, 2, 3 becomes 3, 1, 2.
            b[2] = b[1], b[1] = b[0], b[0] = r;
        }
        // Two turns and three columns take five keys, so t ends 120 ms from now and the first
        // SPACE falls at 720 ms.
        int64_t t = m.now() + 20 * MS;
        for (int k = 0; k < best_turns; ++k, t += 20 * MS) press(m, t, {HostKeyKind::UP});
        const HostKeyKind way = best_x < piece_x ? HostKeyKind::LEFT : HostKeyKind::RIGHT;
        for (int k = 0; k < std::abs(best_x - piece_x); ++k, t += 20 * MS) press(m, t, {way});
        // a moment's thought before the drop, as a player takes
        for (int k = 0; k < PIT_ROWS; ++k)
            press(m, t + 600 * MS + 20 * MS * k, {HostKeyKind::SPACE});
    }

    int64_t play_ns_;
    std::string name_;
    int64_t name_wait_ns_;
    int seen_ = 0;
    bool named_ = false;
    int64_t next_return_ = 0;
    std::vector<ScriptedKey> keys_;
};

std::string low_table() {
    std::string file;
    for (int i = 0; i < SCORE_LINES; ++i) {
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "old", SCORE_LINES - 1 - i, 1, 1, 1, 2025, 12, 24, 18, 30, 0,
                          "KQX");
        std::string text = line;
        file += text.insert(text.size() - 1, "\r");
    }
    return file;
}
}  // namespace

std::string bot_recording(int64_t play_ns, const std::string& name, const DateTime& start,
                          const std::filesystem::path& data_dir, int64_t name_wait_ns) {
    RecordingStart s;
    s.start = start;
    s.table = {RecordedTable::PRESENT, low_table()};
    std::vector<ScriptedKey> keys;
    std::thread run([&] {
        ReplayDir dir;
        std::string error;
        // On failure the keys stay empty, and the recording holds only its start and table.
        if (!dir.make({data_dir}, s.table, error)) return;
        MachineConfig config;
        config.game_dir = dir.path();
        config.start = start;
        BotHost host(play_ns, name, name_wait_ns);
        Machine m(config, &host);
        host.press(m, 5000 * MS, {HostKeyKind::RETURN});
        host.press(m, 7000 * MS, {HostKeyKind::RETURN});
        m.set_time_limit(play_ns + name_wait_ns + 600 * NS_PER_SECOND);
        machine_run(m, game_main);
        music_finish();
        glyph_restore();
        sprite_registry_reset();
        // Unbound while m still exists, as it is destroyed when the lambda ends.
        machine_bind(nullptr);
        keys = host.keys();
    });
    run.join();
    return recording_text(s, keys);
}
