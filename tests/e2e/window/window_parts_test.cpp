// The window frontend's parts that need no display: picture placement, pacing arithmetic,
// the host key mapping, the key recording and the wrapping of the overlays' text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/common/pacer.h"
#include "frontend/common/recording.h"
#include "frontend/sdl/gl_probe.h"
#include "frontend/sdl/gl_probe_cache.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/picture_fit.h"
#include "frontend/sdl/sdl_input.h"
#include "support/scratch_dir.h"
#include "support/window/sdl_events.h"

namespace {

// Rows of at most `width` pixels (8 a narrow character, 16 a wide one).
TEST(OverlayWrap, EnglishAtSpacesJapaneseAnywhereButBeforeAClosingMark) {
    // A row may fill its width exactly: "aaa bbb" is 7 x 8 = 56 pixels. With 48 pixels あいう would
    // fit, but the next row would then open with 。, so う moves down with it. The over-long word
    // keeps six letters (48 pixels) because the … after it takes 16 of the 64. An empty line stays
    // as an empty row, while a newline at the very end adds none.
    const struct {
        const char* text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"aaa bbb ccc", 56, {"aaa bbb", "ccc"}},
        {"aaa   bbb", 24, {"aaa", "bbb"}},  // the spaces at a break go
        {"あいうえお", 48, {"あいう", "えお"}},
        {"あいう。えお", 48, {"あい", "う。え", "お"}},  // 。 never starts a row
        {"（あ）いう", 48, {"（あ）", "いう"}},
        {"名前: abcdefghijklmnop", 64, {"名前:", "abcdef…"}},  // a word too long is cut
        {"a\n\nb\n", 64, {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(overlay_wrap(c.text, c.width), c.rows) << c.text;
}

// One window size and shape with the rectangle the picture must get inside it, in window pixels.
struct FitCase {
    int out_w, out_h;
    Aspect aspect;
    PictureRect want;
};

TEST(PictureFit, WholeMultiplesCentredElseTheLargestFittingShape) {
    // The picture is 640x400, or 640x480 in the 4:3 shape. Margins are halved and rounded down: at
    // 600x400 the height is 400 x 600 / 640 = 375, and the 25 rows left over put y at 12.
    // FOUR_THREE is not held to whole multiples, so 1080 rows give 1080 x 4 / 3 = 1440 columns
    // with 240 on either side.
    const FitCase cases[] = {
        {1280, 800, Aspect::SQUARE, {0, 0, 1280, 800}},
        {1920, 1080, Aspect::SQUARE, {320, 140, 1280, 800}},  // 2x, letterboxed all round
        {1000, 700, Aspect::SQUARE, {180, 150, 640, 400}},    // 1x, not 1.56x
        {600, 400, Aspect::SQUARE, {0, 12, 600, 375}},        // below 1x: shrunk, shape kept
        {1280, 960, Aspect::FOUR_THREE, {0, 0, 1280, 960}},
        {1920, 1080, Aspect::FOUR_THREE, {240, 0, 1440, 1080}},
        // Filling: to the screen's height (1.7x) or width, the shape kept.
        {1920, 1080, Aspect::FILL, {96, 0, 1728, 1080}},
        {1280, 1024, Aspect::FILL, {0, 112, 1280, 800}},
        {1, 1, Aspect::SQUARE, {0, 0, 1, 1}},  // a collapsed window still gets a pixel
    };
    for (const FitCase& c : cases) {
        const PictureRect r = picture_fit(c.out_w, c.out_h, c.aspect);
        EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
    }
}

TEST(PictureFit, DefaultScaleIsTwoWhenItFitsTheUsableScreen) {
    // The arguments are the usable screen, and an exact fit counts, as 1280x800 shows. At 1366x740
    // twice the size fails on height alone (800 rows), and so does 4:3 on 1440x900, which would
    // need 960.
    EXPECT_EQ(picture_default_scale(1920, 1050, Aspect::SQUARE), 2);
    EXPECT_EQ(picture_default_scale(1280, 800, Aspect::SQUARE), 2);
    EXPECT_EQ(picture_default_scale(1366, 740, Aspect::SQUARE), 1);
    EXPECT_EQ(picture_default_scale(1920, 1050, Aspect::FOUR_THREE), 2);
    EXPECT_EQ(picture_default_scale(1440, 900, Aspect::FOUR_THREE), 1);
    int w, h;
    // The size comes back through w and h: 3 x 640 by 3 x 480, the taller shape rather than 3 x
    // 400.
    picture_window_size(3, Aspect::FOUR_THREE, w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1440);
}

TEST(Pacer, SleepsOnlyPastTheLeadAndThenTheWholeWay) {
    constexpr int64_t MS = 1'000'000;
    const Pacer pacer(1000 * MS, 0);  // wall 1000 ms is machine 0
    EXPECT_EQ(pacer.machine_at(1017 * MS), 17 * MS);
    EXPECT_EQ(pacer.sleep_before(1000 * MS, 1 * MS), 0);
    // The lead itself still counts as near enough, so the bound is inclusive. Past it the sleep is
    // the full distance and not the distance less the lead.
    EXPECT_EQ(pacer.sleep_before(1000 * MS, Pacer::LEAD_NS), 0);
    EXPECT_EQ(pacer.sleep_before(1000 * MS, 18 * MS), 18 * MS);
    // Wall 1010 ms is machine 10 ms, so 18 - 10 = 8 ms remain.
    EXPECT_EQ(pacer.sleep_before(1010 * MS, 18 * MS), 8 * MS);
    EXPECT_EQ(pacer.sleep_before(1020 * MS, 18 * MS), 0);  // behind: no sleep
}

// Between frames the machine runs up to a frame ahead; the frame itself comes a little early.
TEST(Pacer, AHostThatSleepsOnceAFrameSleepsOnlyBeforeTheFrame) {
    constexpr int64_t MS = 1'000'000;
    const Pacer pacer(1000 * MS, 0);
    const int64_t frame = 17 * MS;
    // The arguments are the wall time, the next event's machine time, the next frame's machine
    // time and the length of a frame. An event 16 ms ahead is within the 17 ms frame, so the
    // machine may run it at once.
    EXPECT_EQ(pacer.sleep_before_frame(1000 * MS, 16 * MS, frame, 17 * MS), 0);
    EXPECT_EQ(pacer.sleep_before_frame(1000 * MS, 17 * MS, frame, 17 * MS),
              17 * MS - Pacer::FRAME_EARLY_NS);
    EXPECT_EQ(pacer.sleep_before_frame(1014 * MS, 17 * MS, frame, 17 * MS), 0);  // close enough
    // Past one frame ahead of the wall it sleeps until the frame's own wake, or until the
    // event is due when that comes first: one wake a frame, and nothing runs late.
    EXPECT_EQ(pacer.sleep_before_frame(1000 * MS, 20 * MS, 22 * MS, 17 * MS),
              22 * MS - Pacer::FRAME_EARLY_NS);
    // The event at 30 ms comes before the frame's early wake near 40 ms, so the event decides. In
    // the case above, the frame at 22 ms less its early part comes before the event at 20 ms.
    EXPECT_EQ(pacer.sleep_before_frame(1000 * MS, 30 * MS, 40 * MS, 17 * MS), 30 * MS);
}

TEST(GlProbe, SoftwareRasterisersAreKnownByName) {
    EXPECT_TRUE(gl_renderer_is_software("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(gl_renderer_is_software("softpipe"));
    EXPECT_TRUE(gl_renderer_is_software("Software Rasterizer"));
    EXPECT_FALSE(gl_renderer_is_software("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    // This hardware name holds "LLVM" just as llvmpipe's does, so that word alone must not mark a
    // renderer as software.
    EXPECT_FALSE(gl_renderer_is_software("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    // A renderer named outright comes back unchanged, whatever GL the host has.
    EXPECT_EQ(renderer_resolve(RendererChoice::SOFTWARE), RendererChoice::SOFTWARE);
    EXPECT_EQ(renderer_resolve(RendererChoice::OPENGL), RendererChoice::OPENGL);
}

TEST(GlProbe, KeptAnswersAreFiledByDriverAndDisplay) {
    // One line holds one answer: the key, a tab, the renderer's name. The second line has nothing
    // after its tab, which records that no GL was found.
    const std::string two =
        "driver= x11=:0\tMesa Intel(R) UHD Graphics 620\n"
        "driver= x11=:1\t\n";
    struct Case {
        const char* text;
        const char* key;
        std::optional<std::string> found;
    };
    // nullopt means nothing is kept and a probe is needed; an empty string is an answer and spares
    // it. The key must match in full, and a line with a space where the tab belongs does not
    // count.
    const Case cases[] = {
        {"", "driver= x11=:0", std::nullopt},
        {two.c_str(), "driver= x11=:0", "Mesa Intel(R) UHD Graphics 620"},
        {two.c_str(), "driver= x11=:1", ""},  // a kept "no GL" is an answer too
        {two.c_str(), "driver=x11 x11=:0", std::nullopt},
        {"driver= x11=:0 Mesa\n\x01\x02\n", "driver= x11=:0", std::nullopt},  // damaged lines
    };
    for (const Case& c : cases) EXPECT_EQ(gl_probe_cache_find(c.text, c.key), c.found) << c.key;

    // Putting a key that is already there must make the new answer the one found, and leave the
    // other display's answer alone.
    std::string text = gl_probe_cache_put(two, "driver= x11=:1", "llvmpipe");
    EXPECT_EQ(gl_probe_cache_find(text, "driver= x11=:1"), "llvmpipe");
    EXPECT_EQ(gl_probe_cache_find(text, "driver= x11=:0"), "Mesa Intel(R) UHD Graphics 620");
    // The keys run from :10 to :29, so 22 different ones have gone in by the end. The name carries
    // a tab and a newline on purpose, since either would break the line format if stored as it is.
    for (int d = 0; d < 20; ++d)
        text = gl_probe_cache_put(text, "driver= x11=:" + std::to_string(d + 10), "gpu\tname\n");
    EXPECT_EQ(gl_probe_cache_find(text, "driver= x11=:29"), "gpu name ");
    // The kept text is held to eight lines however many displays were asked, and the latest put is
    // among them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(GlProbe, AKeptAnswerIsUsedAndAFreshOneKept) {
    ScratchDir dir;
    // The "vorn" folder does not exist yet, so keeping the answer has to create it.
    const std::filesystem::path cache = dir.path() / "vorn" / "gl-probe";
    EXPECT_EQ(gl_probe_renderer_kept(cache), gl_probe_renderer());
    ASSERT_TRUE(gl_probe_cache_read(cache, gl_probe_key()).has_value());  // kept for next time
    // Opening the stream empties the file, so the made-up answer is the only one in it. The
    // temporary stream closes at the end of the statement, before the next line reads the file.
    std::ofstream(cache) << gl_probe_key() << "\tA kept GPU\n";
    EXPECT_EQ(gl_probe_renderer_kept(cache), "A kept GPU");  // no driver says that: not asked
}

TEST(Pacer, RebasesOnlyWhenFarBehind) {
    constexpr int64_t MS = 1'000'000;
    Pacer pacer(0, 0);
    pacer.catch_up(90 * MS, 0);  // 90 ms behind: catches up by running
    EXPECT_EQ(pacer.machine_at(90 * MS), 90 * MS);
    // The machine is 400 ms behind here. Without a new base it would run that long without a sleep
    // to make up the stall; with it, an event at machine 120 ms is 20 ms away. The 90 ms above
    // leaves the base as it was.
    pacer.catch_up(500 * MS, 100 * MS);  // stalled: wall 500 is now machine 100
    EXPECT_EQ(pacer.machine_at(500 * MS), 100 * MS);
    EXPECT_EQ(pacer.sleep_before(500 * MS, 120 * MS), 20 * MS);
}

// Turns the keys into one line that a failed comparison can print: kind, byte in two hex digits,
// and shift bits in hex, with a space between keys. No keys give an empty string, which is how the
// tables below say that an event types nothing.
std::string keys_of(const InputResult& r) {
    std::string s;
    for (const HostKey& k : r.keys) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%s%d:%02X:%X", s.empty() ? "" : " ", int(k.kind), k.byte,
                      k.shift);
        s += buf;
    }
    return s;
}

// Goes through keys_of as well, so the wanted and the actual text share one format and a change to
// it cannot set them apart.
std::string expect_keys(std::initializer_list<HostKey> keys) {
    InputResult r;
    r.keys = keys;
    return keys_of(r);
}

TEST(SdlInput, KeyDownsOfKeysWithoutText) {
    using K = HostKeyKind;
    // The third value of a HostKey holds the modifiers: 0x01 for Shift and 0x10 for Ctrl, whether
    // the left or the right key is held.
    struct Case {
        SDL_Event event;
        std::string want;
    } cases[] = {
        {key_down(SDLK_LEFT), expect_keys({{K::LEFT}})},
        {key_down(SDLK_RIGHT, KMOD_LSHIFT), expect_keys({{K::RIGHT, 0, 0x01}})},
        {key_down(SDLK_UP, KMOD_RCTRL), expect_keys({{K::UP, 0, 0x10}})},
        {key_down(SDLK_DOWN), expect_keys({{K::DOWN}})},
        {key_down(SDLK_RETURN), expect_keys({{K::RETURN}})},
        {key_down(SDLK_KP_ENTER, KMOD_LSHIFT), expect_keys({{K::RETURN, 0, 0x01}})},
        {key_down(SDLK_BACKSPACE), expect_keys({{K::BS}})},
        {key_down(SDLK_F2), expect_keys({{K::ESC}})},
        {key_down(SDLK_ESCAPE), ""},  // the menu's
        {key_down(SDLK_c, KMOD_LCTRL), expect_keys({{K::CTRL_C}})},
        {key_down(SDLK_PAUSE), expect_keys({{K::STOP}})},
        {key_down(SDLK_F10), expect_keys({{K::STOP}})},
        // Space is bound; its text event then types nothing more.
        {key_down(SDLK_SPACE), expect_keys({{K::SPACE}})},
        // Keys that type text report through the text event only.
        {key_down(SDLK_c), ""},
        {key_down(SDLK_4), ""},
    };
    for (auto& c : cases) {
        // A new SdlInput for each case, because it remembers earlier events: a space key-down, for
        // one, changes what the next text event gives.
        SdlInput input;
        EXPECT_EQ(keys_of(input.translate(c.event)), c.want)
            << SDL_GetKeyName(c.event.key.keysym.sym);
    }
}

TEST(SdlInput, FullscreenToggleAndWindowEvents) {
    SdlInput input;
    EXPECT_TRUE(input.translate(key_down(SDLK_RETURN, KMOD_LALT)).toggle_fullscreen);
    // The Return that switches to fullscreen must not reach the program as a key too.
    EXPECT_TRUE(input.translate(key_down(SDLK_RETURN, KMOD_LALT)).keys.empty());
    EXPECT_TRUE(input.translate(key_down(SDLK_F11)).toggle_fullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // One close of the window is both events: the request is counted once.
    EXPECT_TRUE(input.translate(quit).close);
    // This relies on the same SdlInput having seen the quit event just before; a new one would not
    // know of it.
    EXPECT_FALSE(input.translate(window_event(SDL_WINDOWEVENT_CLOSE)).close);
    EXPECT_TRUE(input.translate(window_event(SDL_WINDOWEVENT_EXPOSED)).redraw);
    EXPECT_FALSE(input.translate(window_event(SDL_WINDOWEVENT_MOVED)).redraw);
}

TEST(SdlInput, TextAsBytesWithShiftJisForTheInputMethod) {
    using K = HostKeyKind;
    // Text arrives as UTF-8 and leaves as Shift JIS, one key a byte. The second byte of ア, 0x41,
    // is also the letter A, so the pair must stay together and in order. A space that comes as
    // text is still SPACE and not BYTE.
    struct Case {
        const char* utf8;
        std::string want;
    } cases[] = {
        {"a", expect_keys({{K::BYTE, 'a'}})},
        {"7", expect_keys({{K::BYTE, '7'}})},
        {" ", expect_keys({{K::SPACE}})},
        {"ア", expect_keys({{K::BYTE, 0x83}, {K::BYTE, 0x41}})},  // lead byte first
        {"ｱ", expect_keys({{K::BYTE, 0xB1}})},                    // half-width katakana
        {"漢a", expect_keys({{K::BYTE, 0x8A}, {K::BYTE, 0xBF}, {K::BYTE, 'a'}})},
        {"a😀b", expect_keys({{K::BYTE, 'a'}, {K::BYTE, 'b'}})},  // no Shift JIS form: dropped
        {"\xE3\x82", ""},                                        // a cut-off character
    };
    for (const Case& c : cases) {
        SdlInput input;
        EXPECT_EQ(keys_of(input.translate(text(c.utf8))), c.want) << c.utf8;
    }
}

TEST(SdlInput, KeypadDigitsEnterOnceWhetherOrNotNumLockTypesThem) {
    using K = HostKeyKind;
    // One SdlInput serves the whole test, since what matters is how a keypad key-down affects the
    // text that follows it.
    SdlInput input;
    const SDL_Event kp4 = key_down(SDLK_KP_4, KMOD_NUM, SDL_SCANCODE_KP_4);
    // NumLock on: the key-down and then its text.
    EXPECT_EQ(keys_of(input.translate(kp4)), expect_keys({{K::BYTE, '4'}}));
    // The key-down has already entered the 4, so its text is swallowed.
    EXPECT_EQ(keys_of(input.translate(text("4"))), "");
    // NumLock off: the key-down alone, and the next text is a new key.
    EXPECT_EQ(keys_of(input.translate(key_down(SDLK_KP_6, 0, SDL_SCANCODE_KP_6))),
              expect_keys({{K::BYTE, '6'}}));
    EXPECT_EQ(keys_of(input.translate(key_down(SDLK_LEFT))), expect_keys({{K::LEFT}}));
    // No text came with the keypad 6, and another key has gone by, so this 6 must not be taken for
    // its late text and lost.
    EXPECT_EQ(keys_of(input.translate(text("6"))), expect_keys({{K::BYTE, '6'}}));
    // SDL numbers the keypad's 0 after its 9, so counting up from '1' would give ':' here. Zero
    // needs its own handling.
    EXPECT_EQ(keys_of(input.translate(key_down(SDLK_KP_0, 0, SDL_SCANCODE_KP_0))),
              expect_keys({{K::BYTE, '0'}}));
}

TEST(KeyRecording, HeaderCarriesTheStartAndTheKeysReadBackInTimeOrder) {
    const DateTime start{2026, 12, 20, 9, 5, 3};
    // The keys are out of order on purpose. Two share one time and are the halves of a double-byte
    // character, so sorting must keep their order. The odd nanosecond in 1'000'000'001 shows that
    // times survive the text exactly.
    const std::vector<ScriptedKey> keys{{2'500'000'000, {HostKeyKind::STOP}},
                                        {1'000'000'001, {HostKeyKind::BYTE, 0x83}},
                                        {1'000'000'001, {HostKeyKind::BYTE, 0x41}},
                                        {17'700'000, {HostKeyKind::LEFT}},
                                        {1'500'000'000, {HostKeyKind::SPACE}},
                                        {1'600'000'000, {HostKeyKind::RETURN, 0, 0x01}},
                                        {1'700'000'000, {HostKeyKind::LEFT, 0, 0x11}}};
    RecordingStart rs;
    rs.start = start;
    const std::string text = recording_text(rs, keys);
    EXPECT_NE(text.find("--time 09:05:03 --date 2026-12-20"), std::string::npos) << text;
    std::vector<ScriptedKey> back;
    std::string error;
    ASSERT_TRUE(parse_key_script(text, back, error)) << error << "\n" << text;
    // Stops the test here on a mismatch, because the loop below indexes both lists by this size.
    ASSERT_EQ(back.size(), keys.size()) << text;
    // Where each key read back stood in the list above: the 17.7 ms key first, the equal pair 1
    // and 2 in the order given, the 2.5 s STOP last.
    const size_t order[] = {3, 1, 2, 4, 5, 6, 0};
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].t, keys[order[i]].t) << i;
        EXPECT_EQ(back[i].key.kind, keys[order[i]].key.kind) << i;
        EXPECT_EQ(back[i].key.byte, keys[order[i]].key.byte) << i;
        EXPECT_EQ(back[i].key.shift, keys[order[i]].key.shift) << i;
    }
    // 1'700'000'000 ns is written without trailing zeros, and the bits 0x11 as both names.
    EXPECT_NE(text.find("1.7 SHIFT+CTRL+LEFT\n"), std::string::npos) << text;
}

TEST(KeyRecording, UnwritablePlaceFailsWithAReasonAndLeavesNothing) {
    ScratchDir dir;
    // A folder already has the name, so the recording cannot take its place, and no "taken.tmp"
    // may stay beside it.
    std::filesystem::create_directory(dir.path() / "taken");
    std::string error;
    EXPECT_FALSE(recording_write(dir.path() / "taken", {}, {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(recording_write(dir.path() / "no" / "rec.keys", {}, {}, error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken.tmp"));
    // The same empty recording succeeds in a folder that exists, so the calls above failed because
    // of the place and not the contents.
    ASSERT_TRUE(recording_write(dir.path() / "rec.keys", {}, {}, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rec.keys"));
}

}  // namespace
