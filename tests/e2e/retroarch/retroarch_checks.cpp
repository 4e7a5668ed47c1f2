/*
 * Turns what RetroArch leaves on disk into something a test can compare with the headless program.
 * A state file goes through read_state and with_key_times, which yield keys by machine time;
 * matching_frame then has headless_frame play them again and compares pictures. Calls that share a
 * work directory reuse its key script and game data folder, so they must run one after another.
 */
#include "e2e/retroarch/retroarch_checks.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"
#include "frontend/libretro/libretro_core.h"
#include "game/main_loop.h"
#include "support/game_data.h"

namespace fs = std::filesystem;

namespace {
// A PNG's pixels as RGB bytes; empty when it cannot be read.
std::vector<uint8_t> rgb_of(const fs::path& file, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // The format goes in between the two libpng calls: PNG_IMAGE_SIZE below is computed from it,
    // at three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

std::string two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

long differing_pixels(const fs::path& a, const fs::path& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    const std::vector<uint8_t> pa = rgb_of(a, wa, ha), pb = rgb_of(b, wb, hb);
    // Testing pa alone is enough: a failed read leaves its sizes at 0, so an unreadable b fails
    // the size comparison.
    if (pa.empty() || wa != wb || ha != hb) return -1;
    long n = 0;
    // A pixel counts once however many of its channels differ: (1,2,3) against (9,9,3) adds 1.
    for (size_t i = 0; i < pa.size(); i += 3) n += !std::equal(&pa[i], &pa[i] + 3, &pb[i]);
    return n;
}

SaveState read_state(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t at = bytes.find("VORNSTAT");
    SaveState state;
    std::string error;
    EXPECT_NE(at, std::string::npos) << file;
    // EXPECT_NE does not end the function, and npos must not become an offset.
    if (at == std::string::npos) return state;
    EXPECT_TRUE(save_state_read(reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                                bytes.size() - at, state, error))
        << error;
    return state;
}

SaveState with_key_times(SaveState state, const fs::path& work) {
    if (!state.by_frame) return state;
    const fs::path dir = work / "stamps";
    fs::create_directories(dir);
    copy_game_data(dir);
    GameSession session(state.start, dir, game_main);
    session.replay(state.frame_keys, state.frames);
    state.keys = session.keys();
    // Clearing by_frame as well keeps the flag true to the keys, and a second call returns at
    // once.
    state.by_frame = false;
    return state;
}

fs::path headless_frame(const fs::path& work, const SaveState& s, uint64_t k) {
    const fs::path dir = work / "headless";
    fs::create_directories(dir);
    copy_game_data(dir);
    std::ofstream(work / "keys.txt") << format_key_script(s.keys);
    const DateTime& d = s.start.start;
    // The frame number in the name keeps matching_frame's candidates apart.
    const fs::path shot = work / ("headless-" + std::to_string(k) + ".png");
    const RunResult r =
        run_vorn({"--headless", "--dir", dir.string(), "--date",
                  std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day), "--time",
                  two(d.hour) + ":" + two(d.minute) + ":" + two(d.second), "--lang",
                  language_name(s.start.language), "--keys", (work / "keys.txt").string(), "--shot",
                  format_seconds(frame_time(k)) + ":" + shot.string(), "--run-for",
                  format_seconds(frame_time(k) + NS_PER_SECOND)},
                 dir);
    // The run goes on one second past the shot and is cut off by --run-for, hence 124 and not 0.
    EXPECT_EQ(r.exit_code, 124) << r.err;
    return shot;
}

void await_file(const std::function<fs::path()>& file, const std::function<void()>& ask) {
    for (int i = 1; i <= 100; ++i) {
        sleep_ms(100);
        std::error_code ec;
        const fs::path f = file();
        if (!f.empty() && fs::exists(f, ec)) {
            // A file exists before its contents are complete, so the writer gets a little longer.
            sleep_ms(300);
            return;
        }
        if (i % 20 == 0) ask();
    }
}
void await_file(const fs::path& file, const std::function<void()>& ask) {
    await_file([file] { return file; }, ask);
}
int64_t matching_frame(const fs::path& picture, const fs::path& work, const SaveState& s,
                       uint64_t k) {
    // The test on k keeps the unsigned subtraction from wrapping: k = 300 tries 292 to 307, k = 3
    // tries 1 to 10.
    for (uint64_t f = k > 8 ? k - 8 : 1; f < k + 8; ++f) {
        if (differing_pixels(picture, headless_frame(work, s, f)) == 0) return int64_t(f);
    }
    return -1;
}
