// The core in the real RetroArch: its frames are the headless program's frames at the same
// machine times, a BSV recording plays back to the same screen, and a state loads back.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/retroarch/retroarch_session.h"
#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"
#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
#include "game/main_loop.h"
#include "support/game_data.h"
#include "support/window/display_test.h"

namespace fs = std::filesystem;

namespace {

// A PNG's pixels as RGB bytes; empty when it cannot be read.
std::vector<uint8_t> rgb_of(const fs::path& file, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

// The count of pixels that differ, or -1 when the two are not pictures of one size.
long differing_pixels(const fs::path& a, const fs::path& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    const std::vector<uint8_t> pa = rgb_of(a, wa, ha), pb = rgb_of(b, wb, hb);
    if (pa.empty() || wa != wb || ha != hb) return -1;
    long n = 0;
    for (size_t i = 0; i < pa.size(); i += 3) n += !std::equal(&pa[i], &pa[i] + 3, &pb[i]);
    return n;
}

std::string two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The state RetroArch wrote: the core's bytes inside RetroArch's own wrapping.
SaveState read_state(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t at = bytes.find("VORNSTAT");
    SaveState state;
    std::string error;
    EXPECT_NE(at, std::string::npos) << file;
    if (at == std::string::npos) return state;
    EXPECT_TRUE(save_state_read(reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                                bytes.size() - at, state, error))
        << error;
    return state;
}

// The keys of a state by their machine time, which a headless run takes: a state keeps them by
// the frame they came after, and playing the run again in the core's own session stamps them.
SaveState with_key_times(SaveState state, const fs::path& work) {
    if (!state.by_frame) return state;
    const fs::path dir = work / "stamps";
    fs::create_directories(dir);
    copy_game_data(dir);
    GameSession session(state.start, dir, game_main);
    session.replay(state.frame_keys, state.frames);
    state.keys = session.keys();
    state.by_frame = false;
    return state;
}

// The one file in `dir`; empty when there is not exactly one.
fs::path only_file(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u) << dir;
    return files.size() == 1 ? files[0] : fs::path();
}

// The headless program's frame at the machine time of frame k of a run from `start` with `keys`.
fs::path headless_frame(const fs::path& work, const SaveState& s, uint64_t k) {
    const fs::path dir = work / "headless";
    fs::create_directories(dir);
    copy_game_data(dir);
    std::ofstream(work / "keys.txt") << format_key_script(s.keys);
    const DateTime& d = s.start.start;
    const fs::path shot = work / ("headless-" + std::to_string(k) + ".png");
    const RunResult r =
        run_vorn({"--headless", "--dir", dir.string(), "--date",
                  std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day), "--time",
                  two(d.hour) + ":" + two(d.minute) + ":" + two(d.second), "--lang",
                  language_name(s.start.language), "--keys", (work / "keys.txt").string(), "--shot",
                  format_seconds(frame_time(k)) + ":" + shot.string(), "--run-for",
                  format_seconds(frame_time(k) + NS_PER_SECOND)},
                 dir);
    EXPECT_EQ(r.exit_code, 124) << r.err;
    return shot;
}

using RetroArchRun = DisplayTest;

TEST_F(RetroArchRun, TheTitleIsTheHeadlessFrameAtTheSameMachineTime) {
    RetroArchSession ra;
    const fs::path shot = ra.shots() / "title.png";
    const RunResult r = ra.run_free(
        {"--max-frames=300", "--max-frames-ss", "--max-frames-ss-path=" + shot.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    SaveState none;
    none.start.language = Language::EN;  // RetroArch's own language here
    // Frame 300 shows machine time of retrace 299; the title does not depend on the clock.
    EXPECT_EQ(differing_pixels(shot, headless_frame(ra.dir(), none, 299)), 0);
}

// Waits up to ten seconds for `file` to be there and stop growing, asking again every two.
void await_file(const std::function<fs::path()>& file, const std::function<void()>& ask) {
    for (int i = 1; i <= 100; ++i) {
        sleep_ms(100);
        std::error_code ec;
        const fs::path f = file();
        if (!f.empty() && fs::exists(f, ec)) {
            sleep_ms(300);
            return;
        }
        if (i % 20 == 0) ask();
    }
}
void await_file(const fs::path& file, const std::function<void()>& ask) {
    await_file([file] { return file; }, ask);
}
std::function<fs::path()> newest_png_of(const RetroArchSession& ra) {
    return [&ra] { return newest_png(ra.shots()); };
}

// Through the title (which takes keys once its opening has played) into the game with the pad,
// then a move and a cycle: about 12 seconds.
void into_the_game(const RetroArchSession& ra) {
    sleep_ms(6000);
    for (int i = 0; i < 2; ++i) {
        ra.press(RETRO_DEVICE_ID_JOYPAD_START);
        sleep_ms(2500);
    }
    ra.press(RETRO_DEVICE_ID_JOYPAD_LEFT);
    ra.press(RETRO_DEVICE_ID_JOYPAD_B);
}

// The frame among the few around frame k of the state's run (no keys came near it) that the
// picture shows, or -1 when it is none of them.
int64_t matching_frame(const fs::path& picture, const fs::path& work, const SaveState& s,
                       uint64_t k) {
    for (uint64_t f = k > 8 ? k - 8 : 1; f < k + 8; ++f) {
        if (differing_pixels(picture, headless_frame(work, s, f)) == 0) return int64_t(f);
    }
    return -1;
}

TEST_F(RetroArchRun, PlayIsTheHeadlessFrameAndAStateLoadsBackToIt) {
    RetroArchSession ra;
    // RetroArch takes no state while paused: the picture comes a frame or two from the state.
    const RunResult played = ra.run({}, [&] {
        into_the_game(ra);
        sleep_ms(500);
        ra.command("SAVE_STATE");
        sleep_ms(40);
        ra.command("SCREENSHOT");
        // RetroArch writes both in the background, and a busy machine takes its time.
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        await_file(newest_png_of(ra), [&] { ra.command("SCREENSHOT"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(played.exit_code, 0) << played.err;
    const fs::path picture = newest_png(ra.shots());
    ASSERT_FALSE(picture.empty());
    const SaveState state = with_key_times(read_state(ra.state_file()), ra.dir());
    ASSERT_GE(state.keys.size(), 4u);
    EXPECT_GE(matching_frame(picture, ra.dir(), state, state.frames - 1), 0);

    // Loaded into a fresh RetroArch, the state goes on from its run: a state saved a moment
    // later has its start and keys, and more frames.
    fs::rename(ra.state_file(), ra.state_file().string() + "1");
    const RunResult loaded = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        ra.command("STATE_SLOT_PLUS");
        sleep_ms(200);
        ra.command("LOAD_STATE");
        sleep_ms(800);
        ra.command("STATE_SLOT_MINUS");
        sleep_ms(200);
        ra.command("SAVE_STATE");
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    const SaveState again = with_key_times(read_state(ra.state_file()), ra.dir());
    EXPECT_EQ(again.start.start.second, state.start.start.second);
    EXPECT_EQ(again.start.start.minute, state.start.start.minute);
    EXPECT_EQ(again.keys.size(), state.keys.size());
    EXPECT_GT(again.frames, state.frames);
}

TEST_F(RetroArchRun, ARecordedGamePlaysBackToTheSameScreen) {
    RetroArchSession ra;
    const fs::path movie = ra.dir() / "game.bsv";
    const std::string frames = "--max-frames=900";
    const fs::path recorded = ra.shots() / "recorded.png";
    const RunResult r = ra.run({"--bsvrecord", movie.string(), frames, "--max-frames-ss",
                                "--max-frames-ss-path=" + recorded.string()},
                               [&] { into_the_game(ra); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The movie starts from the core's state at its first frame; the core kept its keys.
    std::vector<fs::path> replayed;
    for (int i = 0; i < 2; ++i) {
        replayed.push_back(ra.shots() / ("replayed-" + std::to_string(i) + ".png"));
        const RunResult p = ra.run_free({"--bsvplay", movie.string(), frames, "--max-frames-ss",
                                         "--max-frames-ss-path=" + replayed.back().string()});
        ASSERT_EQ(p.exit_code, 0) << p.err;
    }
    EXPECT_EQ(differing_pixels(recorded, replayed[0]), 0);
    EXPECT_EQ(differing_pixels(replayed[0], replayed[1]), 0);
    // What was recorded is the headless program's game with those keys, in play by then.
    const SaveState kept = read_state(only_file(ra.dir() / "save" / "vorn" / "movies"));
    ASSERT_GE(kept.keys.size(), 4u);
    EXPECT_EQ(differing_pixels(recorded, headless_frame(ra.dir(), kept, 899)), 0);
    SaveState none;
    none.start.language = Language::EN;
    EXPECT_GT(differing_pixels(recorded, headless_frame(ra.dir(), none, 899)), 1000);
}

}  // namespace
namespace {
// The X display as it shows now, RetroArch's menu included (its own screenshots show the game).
void grab_display(const fs::path& png) {
    sleep_ms(600);
    ASSERT_EQ(std::system(("import -window root " + png.string()).c_str()), 0);
}

void menu(const RetroArchSession& ra, const char* command, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ra.command(command);
        sleep_ms(150);
    }
}

// Quick Menu, then Controls and its first port, then the second (which the core does not read).
TEST_F(RetroArchRun, TheControlsMenuNamesTheButtonsOfTheOnePort) {
    RetroArchSession ra;
    const fs::path first = ra.dir() / "port1.png", second = ra.dir() / "port2.png";
    const RunResult r = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        sleep_ms(1000);
        menu(ra, "MENU_TOGGLE");
        menu(ra, "MENU_DOWN", 9);  // Controls
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN", 2);  // Port 1 Controls
        menu(ra, "MENU_A");
        grab_display(first);
        menu(ra, "MENU_B");
        menu(ra, "MENU_DOWN");
        menu(ra, "MENU_A");
        grab_display(second);
        ra.command("QUIT");
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // VORN_KEEP_SHOTS=FILE keeps the first port's screen to look at.
    if (const char* keep = std::getenv("VORN_KEEP_SHOTS")) fs::copy_file(first, keep);
    // The same menu but for the right-hand column: the buttons' names, where port 2 has "---".
    EXPECT_GT(differing_pixels(first, second), 5000);
}

// Core Options, the language changed, Restart in the same visit of the menu: the run that
// starts is in the new language (RetroArch's own is English here).
TEST_F(RetroArchRun, ALanguageChangedBeforeARestartPlaysAtTheRestart) {
    RetroArchSession ra;
    const RunResult r = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        sleep_ms(1000);
        menu(ra, "MENU_TOGGLE");
        menu(ra, "MENU_DOWN", 8);  // Core Options
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN");  // Machine and language
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN", 2);  // Language: auto, then Japanese
        menu(ra, "MENU_RIGHT");
        menu(ra, "MENU_B", 2);
        menu(ra, "MENU_UP", 7);  // Restart
        menu(ra, "MENU_A");
        sleep_ms(1500);
        ra.command("SAVE_STATE");
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_state(ra.state_file()).start.language, Language::JA);
}
}  // namespace
