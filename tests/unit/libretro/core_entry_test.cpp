// The core through its entry points: pacing, sound per frame, the game directory, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "frontend/common/beeper_synth.h"
#include "frontend/libretro/libretro_core.h"
#include "support/file_size_limit.h"
#include "support/score_tables.h"
#include "unit/libretro/retro_test_host.h"

namespace {

// Looks up the session afresh at each call, since a restart may put another in place. A game must
// be loaded, as the session is dereferenced.
const Machine& machine() {
    return libretro_core().session()->machine();
}

TEST(LibretroCore, AnnouncesTheMachinesFrameAndSound) {
    RetroTestHost host;
    retro_system_av_info info{};
    retro_get_system_av_info(&info);
    EXPECT_EQ(info.geometry.base_width, 640u);
    EXPECT_EQ(info.geometry.base_height, 400u);
    EXPECT_FLOAT_EQ(info.geometry.aspect_ratio, 1.6f);
    EXPECT_NEAR(info.timing.fps, 56.43, 0.01);
    EXPECT_EQ(info.timing.sample_rate, 48000.0);
}

TEST(LibretroCore, AspectOptionTurnsTheFrameFourByThree) {
    RetroTestHost host;
    host.options["vorn_aspect"] = "4:3";
    // The host reports this flag once, at the core's next question, and then clears it. The aspect
    // is thus taken up by a running game, with no reset.
    host.options_changed = true;
    host.run();
    retro_system_av_info info{};
    retro_get_system_av_info(&info);
    EXPECT_FLOAT_EQ(info.geometry.aspect_ratio, 4.0f / 3.0f);
}

TEST(LibretroCore, EachRunIsOneRetraceOfMachineTime) {
    RetroTestHost host;
    for (uint64_t k = 0; k < 300; ++k) {
        host.run();
        // The first run, k = 0, ends at frame_time(0), so after k + 1 runs the machine stands at
        // frame_time(k). The comparison is exact, so no rounding may build up over the 300 frames.
        ASSERT_EQ(machine().now(), frame_time(k)) << "frame " << k;
    }
    EXPECT_EQ(host.videos, 300);
    // The title stands still for long stretches: those frames are handed over as dupes.
    EXPECT_GT(host.dupes, 0);
}

TEST(LibretroCore, EachFrameBringsItsShareOf48kHzSound) {
    RetroTestHost host;
    const int frames = 600;
    host.run(frames);
    size_t total = 0;
    for (int k = 1; k < frames; ++k) {
        // 48000 samples a second over 56.43 frames a second is about 850.6, so a frame gets 850 or
        // 851, whichever the running fraction calls for. The first run is left out: it brings no
        // sound.
        EXPECT_TRUE(host.audio_frames[k] == 850 || host.audio_frames[k] == 851) << "frame " << k;
        total += host.audio_frames[k];
    }
    EXPECT_EQ(host.audio_frames[0], 0u);
    // The sum must equal the elapsed machine time in whole samples, which catches a slow drift
    // that the check per frame would pass. Multiplying first keeps the fraction: 599 frames are
    // about 10.6 s, and 10.6e9 ns times 48000 is some 5.1e14, well within 64 bits.
    EXPECT_EQ(int64_t(total), frame_time(frames - 1) * SYNTH_RATE / NS_PER_SECOND);
}

TEST(LibretroCore, ScoresLiveInTheSaveDirectoryWithDataFromTheSystemDirectoryFirst) {
    RetroTestHost host(false);
    std::filesystem::create_directories(host.system.path() / "vorn");
    std::ofstream(host.system.path() / "vorn" / "vorn.bgm") << "own music";
    ASSERT_TRUE(retro_load_game(nullptr));
    host.run(5);
    const auto dir = host.save.path() / "vorn";
    EXPECT_TRUE(std::filesystem::exists(dir / "vorn.scr"));
    EXPECT_TRUE(std::filesystem::exists(dir / "vorn.fnt"));
    // Nine bytes, the length of the text written above, show that the system directory's file was
    // taken. No vorn.fnt was put there, yet one must exist here too, so what that directory lacks
    // comes from elsewhere.
    EXPECT_EQ(std::filesystem::file_size(dir / "vorn.bgm"), std::string("own music").size());
}

TEST(LibretroCore, AScoreFileThatCannotBeWrittenIsToldOnScreenOnce) {
    RetroTestHost host(false);
    ASSERT_TRUE(retro_load_game(nullptr));
    // The game's first start writes the table it begins with into the save directory.
    const FileSizeLimit full(0);
    host.run(120);
    ASSERT_EQ(machine().failed_saves().size(), 1u);
    // Counts instead of stopping at the first match, so a message repeated during the 120 frames
    // fails. The limit was set after the load, so it meets only what the run writes.
    const auto told = std::count_if(host.messages.begin(), host.messages.end(), [](auto& m) {
        return m.find("the score was not saved") != std::string::npos;
    });
    EXPECT_EQ(told, 1);
}

TEST(LibretroCore, ContentThatIsNeitherFolderNorFileIsRefused) {
    RetroTestHost host(false);
    const std::string missing = (host.save.path() / "nothing" / "vorn.scr").string();
    const retro_game_info game{missing.c_str(), nullptr, 0, nullptr};
    // Neither the file nor its parent folder exists. The host's destructor still unloads and
    // deinitialises afterwards, so both calls have to work after a refused load.
    EXPECT_FALSE(retro_load_game(&game));
    ASSERT_FALSE(host.messages.empty());
}

TEST(LibretroCore, AtTheEndStartPlaysAgainAndSelectQuits) {
    RetroTestHost host;
    host.run(60);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_SELECT) | pad(RETRO_DEVICE_ID_JOYPAD_START));
    // The bound of 2000 frames, about 35 s of machine time, makes a game that never ends fail at
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 2000 && !libretro_core().session()->ended(); ++i) host.run();
    ASSERT_TRUE(libretro_core().session()->ended());
    EXPECT_EQ(libretro_core().session()->exit_code(), 1);
    host.run(3);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find("Start/Return: もう一度"), std::string::npos);
    // Sound goes on, silent, so that RetroArch keeps its pace.
    EXPECT_GE(host.audio_frames.back(), 850u);

    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    EXPECT_FALSE(libretro_core().session()->ended());
    // press() runs two frames, one held and one released, so a session begun by this press can
    // have counted at most two.
    EXPECT_LE(libretro_core().session()->frames(), 2u);
    EXPECT_FALSE(host.shutdown);

    host.press(pad(RETRO_DEVICE_ID_JOYPAD_SELECT) | pad(RETRO_DEVICE_ID_JOYPAD_START));
    for (int i = 0; i < 2000 && !libretro_core().session()->ended(); ++i) host.run();
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_SELECT));
    EXPECT_TRUE(host.shutdown);
}

TEST(LibretroCore, TheLanguageIsTheOptionsOrRetroArchsFromTheNextStartAndAStateKeepsIts) {
    RetroTestHost host;
    const auto language = [] { return libretro_core().session()->start().language; };
    EXPECT_EQ(language(), Language::JA);
    host.language = RETRO_LANGUAGE_ESPERANTO;  // a language the game does not speak
    retro_reset();
    EXPECT_EQ(language(), Language::EN);
    host.options["vorn_language"] = "ja";
    host.options_changed = true;
    host.run(30);
    // The 30 frames let the core notice the changed option, yet the run keeps the language it
    // started with.
    EXPECT_EQ(language(), Language::EN);
    const std::vector<uint8_t> english = host.save_state();
    retro_reset();
    EXPECT_EQ(language(), Language::JA);
    // The option still says ja at this point, so the state's language wins over both the option
    // and the session it replaces.
    ASSERT_TRUE(host.load_state(english));
    EXPECT_EQ(language(), Language::EN);
    EXPECT_EQ(libretro_core().session()->machine().config().language, Language::EN);
}

TEST(LibretroCore, TheEndIsOfferedInTheRunsLanguage) {
    RetroTestHost host;
    host.options["vorn_language"] = "en";
    host.options_changed = true;
    host.run();
    retro_reset();
    host.run(60);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_SELECT) | pad(RETRO_DEVICE_ID_JOYPAD_START));
    for (int i = 0; i < 2000 && !libretro_core().session()->ended(); ++i) host.run();
    host.run();
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), "Start/Return: play again  -  Select/Esc: quit");
}

}  // namespace

// A folder without the data files plays with the core's own, says so, and is given nothing it
// did not have: a folder of neither data nor scores keeps its scores out of it altogether.
TEST(LibretroCore, AContentFolderWithoutDataPlaysTheCoresOwnAndIsGivenNothing) {
    const struct {
        const char* name;
        bool scores;       // the folder holds a vorn.scr
        const char* says;  // in the message
    } cases[] = {
        {"empty", false, "holds no data files"},
        {"scores only", true, "no vorn.fnt"},
    };
    for (const auto& c : cases) {
        RetroTestHost host(false);
        const auto folder = host.system.path() / "content";
        std::filesystem::create_directories(folder);
        if (c.scores) std::ofstream(folder / "vorn.scr", std::ios::binary) << low_score_table();
        const std::string path = folder.string();
        const retro_game_info game{path.c_str(), nullptr, 0, nullptr};
        ASSERT_TRUE(retro_load_game(&game)) << c.name;
        host.run(400);
        bool told = false;
        for (const std::string& m : host.messages) told |= m.find(c.says) != std::string::npos;
        EXPECT_TRUE(told) << c.name;
        std::vector<std::string> files;
        // At most one name is expected, so the unspecified order of directory_iterator does not
        // matter.
        for (const auto& e : std::filesystem::directory_iterator(folder))
            files.push_back(e.path().filename().string());
        EXPECT_EQ(files,
                  c.scores ? std::vector<std::string>{"vorn.scr"} : std::vector<std::string>{})
            << c.name;
        // The title shows its logo and words: far more than a bar of one colour.
        std::set<uint32_t> colours(libretro_core().frame().begin(), libretro_core().frame().end());
        EXPECT_GT(colours.size(), 4u) << c.name;
    }
}
