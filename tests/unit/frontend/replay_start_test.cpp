// A recording's header gives a replay its start and machine models; the command line wins.
#include <gtest/gtest.h>

#include "frontend/common/recording.h"
#include "frontend/common/recording_start.h"
#include "frontend/sdl/window_memory.h"

namespace {

// The start goes round trip: recording_text writes it as text and recording_start_apply reads that
// into a fresh Options. One model is switched on and the other left alone, so both a true and a
// false have to come through.
TEST(RecordingStart, TheHeaderOfARecordingGivesTheStartAndTheModels) {
    const DateTime start{2027, 2, 28, 23, 59, 58};
    RecordingStart rs;
    rs.start = start, rs.slow_clock = true;
    const std::string text = recording_text(rs, {{1, {HostKeyKind::UP}}});
    Options o;
    std::string error;
    ASSERT_TRUE(recording_start_apply(text, o, error)) << error << text;
    // Filling o.start is not enough: the apply also has to mark time and date as given.
    EXPECT_TRUE(o.time_given && o.date_given);
    EXPECT_EQ(o.start.year, 2027);
    EXPECT_EQ(o.start.day, 28);
    EXPECT_EQ(o.start.hour, 23);
    EXPECT_EQ(o.start.second, 58);
    EXPECT_TRUE(o.slow_clock);
    EXPECT_FALSE(o.fixed_pitch);
}

TEST(RecordingStart, TheCommandLineWinsAndAScriptWithoutAHeaderIsRefused) {
    // The count 5 passed to parse_options below is the length of this array and has to change with
    // it.
    const char* args[] = {"vorn", "--replay", "r.keys", "--time", "01:02:03"};
    Options o;
    std::string error;
    ASSERT_TRUE(parse_options(5, args, o, error)) << error;
    o.slow_clock = true;  // as a settings file may have it: the recording's model wins
    ASSERT_TRUE(recording_start_apply(recording_text({}, {}), o, error)) << error;
    // Time and date are settled separately: --time fixes the hour at 1, while the year, with no
    // --date given, comes out as 2026.
    EXPECT_EQ(o.start.hour, 1);
    EXPECT_EQ(o.start.year, 2026);
    EXPECT_FALSE(o.slow_clock);
    // Each text is refused for its own reason: a key line with no header above it, an hour of 25,
    // and a header whose options stand in another order with --keys among them.
    for (const char* bad : {"1 UP\n", "# vorn --headless --time 25:00:00 --date 2026-01-01\n",
                            "# vorn --headless --date 2026-01-01 --keys x --time 10:00:00\n"}) {
        Options fresh;
        EXPECT_FALSE(recording_start_apply(bad, fresh, error)) << bad;
        EXPECT_NE(error.find("not a vorn recording"), std::string::npos) << error;
    }
}

// A replay shows the texts it was played with; a recording that names none was played in
// Japanese, and --lang on the command line wins.
TEST(RecordingStart, TheRecordingGivesTheLanguage) {
    const struct {
        const char* recorded;  // nullptr: a recording without a language line
        std::vector<std::string> args;
        const char* language;
    } cases[] = {
        {"en", {}, "en"},
        {"ja", {}, "ja"},
        {nullptr, {}, "ja"},
        {"en", {"--lang", "ja"}, "ja"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"vorn"};
        for (const std::string& a : c.args) argv.push_back(a.c_str());
        Options o;
        std::string error;
        ASSERT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        // Without --lang the language is still empty here and becomes "en", so the "ja" wanted in
        // the second and third rows can come only from applying the recording.
        o.language = o.language.empty() ? "en" : o.language;  // as a settings file may have it
        RecordingStart start;
        start.language = c.recorded ? c.recorded : "ja";
        std::string text = recording_text(start, {});
        // The writer puts a language line in, so the row without one cuts it out again. With the
        // line starting at p and its newline at q, q - p + 1 characters go, newline included.
        if (!c.recorded)
            text.erase(text.find("# vorn-language"), text.find('\n', text.find("# vorn-language")) -
                                                         text.find("# vorn-language") + 1);
        ASSERT_TRUE(recording_start_apply(text, o, error)) << error;
        EXPECT_EQ(o.language, c.language) << (c.recorded ? c.recorded : "none");
    }
}

TEST(WindowMemory, TheStateFileReadsBackAndNonsenseIsForgotten) {
    WindowPlace p;
    // The five numbers all differ, so two fields swapped in writing or reading would show. A
    // negative x has to survive too.
    p.scale = 3, p.placed = true, p.x = -40, p.y = 120, p.left = 1, p.top = 22;
    p.fullscreen = true;
    const WindowPlace back = window_place_parse(window_place_text(p));
    EXPECT_EQ(back.scale, 3);
    EXPECT_TRUE(back.placed);
    EXPECT_EQ(back.x, -40);
    EXPECT_EQ(back.y, 120);
    EXPECT_EQ(back.left, 1);
    EXPECT_EQ(back.top, 22);
    EXPECT_TRUE(back.fullscreen);
    // A bad line costs only its own value and parsing goes on. Here x = 10 is good but y is not a
    // number, and half a position leaves placed false.
    const WindowPlace junk =
        window_place_parse("scale = 99\nx = 10\ny = ten\ntop = -3\nfullscreen = maybe\n\x01\x02");
    EXPECT_EQ(junk.scale, 0);
    EXPECT_EQ(junk.top, 0);
    EXPECT_FALSE(junk.fullscreen);
    EXPECT_FALSE(junk.placed);
    // Scale 2 needs a width above 1279 and at most 1300 in this aspect. A window too small for any
    // scale still gets 1, not 0.
    EXPECT_EQ(window_scale_of(1300, 820, Aspect::SQUARE), 2);
    EXPECT_EQ(window_scale_of(1279, 820, Aspect::SQUARE), 1);
    EXPECT_EQ(window_scale_of(100, 100, Aspect::SQUARE), 1);
}

}  // namespace
