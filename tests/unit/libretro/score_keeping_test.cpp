// Lines a player enters after a state was loaded reach the save folder's table as it stands
// then, beside every line entered before, whatever the player does next.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "frontend/libretro/libretro_core.h"
#include "support/file_bytes.h"
#include "support/score_tables.h"
#include "unit/libretro/retro_test_host.h"

std::atomic<int> syncs{0};

// Every sync of the process passes here on its way to the C library's.
extern "C" int fsync(int fd) {
    ++syncs;
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {
namespace fs = std::filesystem;

const GameSession& session() {
    return *libretro_core().session();
}

fs::path scores(const RetroTestHost& host) {
    return host.save.path() / "vorn" / "vorn.scr";
}

// From the title into a game.
void into_a_game(RetroTestHost& host) {
    host.run(290);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(120);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(100);
}

void run_until(RetroTestHost& host, const std::function<bool()>& done) {
    for (int i = 0; i < 100'000 && !done(); ++i) host.run();
    ASSERT_TRUE(done());
}

// Every piece dropped at once: the pit fills in seconds.
void to_the_name_entry(RetroTestHost& host) {
    run_until(host, [&] {
        host.press(pad(RETRO_DEVICE_ID_JOYPAD_A));
        return session().machine().last_key_read() == KeyRead::CHARACTERS;
    });
    host.run(10);
}

void type(RetroTestHost& host, const std::string& text) {
    for (char c : text) {
        host.keyboard(true, RETROK_a + unsigned(c - 'a'), uint32_t(c), 0);
        host.run();
        host.keyboard(false, RETROK_a + unsigned(c - 'a'), 0, 0);
        host.run(3);
    }
}

// Types the name and enters it: the line is in the table when the run has shown it.
void enter_name(RetroTestHost& host, const std::string& name) {
    type(host, name);
    host.keyboard(true, RETROK_RETURN, '\r', 0);
    host.run();
    host.keyboard(false, RETROK_RETURN, 0, 0);
    run_until(host, [&] { return file_bytes(scores(host)).find(name) != std::string::npos; });
}

TEST(ScoreKeeping, ALoadedStatesLineJoinsTheTableAsItStandsWhateverComesNext) {
    const struct {
        const char* name;
        std::function<void(RetroTestHost&)> after;  // what the player does after the second line
    } cases[] = {
        {"plays on", [](RetroTestHost& host) { host.run(600); }},
        {"loads the state again", nullptr},
        {"resets", [](RetroTestHost&) { retro_reset(); }},
        {"quits", [](RetroTestHost&) { retro_unload_game(); }},
    };
    for (const auto& c : cases) {
        RetroTestHost host;
        std::ofstream(scores(host), std::ios::binary) << low_score_table();
        retro_reset();
        into_a_game(host);
        const std::vector<uint8_t> state = host.save_state();
        to_the_name_entry(host);
        enter_name(host, "first");
        ASSERT_TRUE(host.load_state(state)) << c.name;
        to_the_name_entry(host);
        enter_name(host, "second");
        if (c.after)
            c.after(host);
        else
            ASSERT_TRUE(host.load_state(state));
        const std::string table = file_bytes(scores(host));
        EXPECT_NE(table.find("first"), std::string::npos) << c.name << "\n" << table;
        EXPECT_NE(table.find("second"), std::string::npos) << c.name << "\n" << table;
    }
}

// A load reads and nothing more: no file is made, none is synced, the folder stays as it was.
TEST(ScoreKeeping, ALoadTouchesNoDiskBeyondReading) {
    RetroTestHost host;
    into_a_game(host);
    const std::vector<uint8_t> state = host.save_state();
    host.run(100);
    std::vector<fs::path> before;
    for (const auto& e : fs::recursive_directory_iterator(host.save.path())) before.push_back(e);
    const int synced = syncs;
    ASSERT_GT(synced, 0);  // the core made its folder: the count sees syncs
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.load_state(state));
    EXPECT_EQ(syncs, synced);
    std::vector<fs::path> after;
    for (const auto& e : fs::recursive_directory_iterator(host.save.path())) after.push_back(e);
    EXPECT_EQ(after, before);
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(e.path().filename().string().rfind("vorn-state-", 0), std::string::npos);
}

}  // namespace
