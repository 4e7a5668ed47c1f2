/*
 * Starts the probe program or the game in a scratch directory and judges the run from outside: by
 * its exit code, its messages and the files it leaves. A key script drives the probe, whose screen
 * rows then tell which keys arrived and when. Exit code 7 is the probe's own, given on q; 124
 * means that --run-for ran out first; 2 means that the input or an output file was refused.
 * Scripts and options give machine time in seconds, while the probe echoes it in nanoseconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "headless_fixture.h"
#include "support/file_bytes.h"

namespace {
// The q at 2 s comes well before the limit of 10 s, so the run ends with the probe's own code and
// not with 124. The comment and the blank line in the script yield no key.
TEST(Headless, KeysArriveAtTheirMachineTimesAndTheProgramsCodeIsTheExitCode) {
    HeadlessRun run;
    const RunResult r = run.probe("# a comment\n\n0.5 a\n1.25 LEFT\n1.25 BS\n2 q\n",
                                  {"--dump-text", "screen.txt", "--run-for", "10"});
    EXPECT_EQ(r.exit_code, 7) << r.err;
    EXPECT_EQ(run.line("screen.txt", 1), "500000000 61");
    // LEFT and BS share a time and a code, so rows 2 and 3 look alike: they prove that both keys
    // arrive, not in which order.
    EXPECT_EQ(run.line("screen.txt", 2), "1250000000 08");
    EXPECT_EQ(run.line("screen.txt", 3), "1250000000 08");  // backspace reads as 0x08 here
    EXPECT_EQ(run.line("screen.txt", 4), "2000000000 71");
    std::istringstream dump(run.read("screen.txt"));
    int lines = 0;
    for (std::string l; std::getline(dump, l);) ++lines;
    // The probe writes nothing below row 20 in this run, so 25 lines means that blank rows are
    // dumped too.
    EXPECT_EQ(lines, 25);
}

// The seven Shift-JIS bytes of the text all arrive at 1 s and echo on rows 1 to 7. The probe joins
// them again on row 20, where they form whole characters.
TEST(Headless, TextKeysTypeShiftJisBytesAndTheDumpShowsThemAsUtf8) {
    HeadlessRun run;
    const RunResult r =
        run.probe("1 TEXT 漢字 ｶﾅ\n", {"--dump-text", "screen.txt", "--run-for", "2"});
    EXPECT_EQ(r.exit_code, 124) << r.err;
    EXPECT_EQ(run.line("screen.txt", 1), "1000000000 8A");  // lead byte of 漢 first
    EXPECT_EQ(run.line("screen.txt", 2), "1000000000 BF");
    EXPECT_EQ(run.line("screen.txt", 20), "漢字 ｶﾅ");
}

// With an empty script the probe waits for a key throughout, so only the time limit can end the
// run.
TEST(Headless, RunForEndsWith124AndStillWritesTheDumps) {
    HeadlessRun run;
    const RunResult r = run.probe(
        "", {"--run-for", "1.5", "--dump-text", "t.txt", "--png", "p.png", "--wav", "w.wav"});
    EXPECT_EQ(r.exit_code, 124) << r.err;
    EXPECT_TRUE(run.exists("t.txt"));
    const std::string png = run.read("p.png");
    // Must stop the test on a short file, since substr throws when its start lies past the end.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height are big-endian: 0x0280 is 640 and 0x0190 is 400. The explicit length is
    // needed because the literal begins with a NUL, which would otherwise end the string at once.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));  // 640 x 400
    EXPECT_EQ(run.read("w.wav").size(), 44u + 2 * 72000);                      // 1.5 s at 48 kHz
}

struct ToneCase {
    std::vector<std::string> model;
    double hz;  // the beep of 1000 Hz as the model sounds it
};

TEST(Headless, WavHoldsTheToneWhereItSoundedAtThePitchOfTheModel) {
    // With no divisor set the tone comes from a full count of 65536, and 2457600 / 65536 is 37.5
    // Hz, whatever pitch the probe asks for.
    const ToneCase cases[] = {
        {{}, 1000},
        {{"--slow-clock"}, 1000},
        {{"--fixed-pitch"}, 2457600.0 / 65536},  // the divisor is never set
    };
    for (const ToneCase& c : cases) {
        HeadlessRun run;
        std::vector<std::string> args = {"--run-for", "1", "--wav", "w.wav"};
        args.insert(args.end(), c.model.begin(), c.model.end());
        const RunResult r = run.probe("0.5 b\n", args);
        EXPECT_EQ(r.exit_code, 124) << r.err;
        const std::string wav = run.read("w.wav");
        // The lambdas below read by raw offset, so the size has to hold first; the last sample
        // they reach is 47999.
        ASSERT_EQ(wav.size(), 44u + 2 * 48000);
        auto sample = [&](int i) {
            int16_t s;
            std::memcpy(&s, wav.data() + 44 + 2 * i, 2);
            return s;
        };
        // Loudness in raw 16-bit units, not scaled to 1, which is why the limits below are 10 and
        // 1000.
        auto rms = [&](double from, double to) {
            double sum = 0;
            const int a = static_cast<int>(from * 48000), b = static_cast<int>(to * 48000);
            for (int i = a; i < b; ++i) sum += double(sample(i)) * sample(i);
            return std::sqrt(sum / (b - a));
        };
        int rising = 0;  // upward zero crossings over the 0.1 s from 0.55 s
        // Samples 26400 to 31200 are 0.55 s to 0.65 s at 48 kHz, well inside the beep, so its
        // edges add no crossings.
        for (int i = 26400; i < 31200; ++i) rising += sample(i - 1) < 0 && sample(i) >= 0;
        EXPECT_LT(rms(0.0, 0.45), 10);
        EXPECT_GT(rms(0.55, 0.65), 1000);  // beeping 0.5 s to 0.7 s
        EXPECT_LT(rms(0.8, 1.0), 10);
        // A tenth of a second holds a tenth of the pitch in crossings: 98 to 102 pass for 1000 Hz,
        // and 2 to 5 for 37.5 Hz.
        EXPECT_NEAR(rising, c.hz / 10, 2) << c.hz;
    }
}

TEST(Headless, ShotShowsTheFrameAtItsMachineTime) {
    HeadlessRun run;
    const RunResult r =
        run.probe("0 c\n", {"--run-for", "3", "--shot", "1:one.png", "--shot", "2.5:later.png"});
    EXPECT_EQ(r.exit_code, 124) << r.err;
    // A second run with the same key ends at 1 s, so its final frame is the reference for the shot
    // taken in mid-run.
    HeadlessRun until_one;
    const RunResult u =
        until_one.probe("0 c\n", {"--run-for", "1", "--png", "end.png", "--dump-text", "end.txt"});
    EXPECT_EQ(u.exit_code, 124) << u.err;
    EXPECT_EQ(until_one.line("end.txt", 24), "retraces 57");  // retraces 0..56 fall by 1 s
    EXPECT_EQ(run.read("one.png"), until_one.read("end.png"));
    // The probe alters the picture at every retrace, so equal files would mean that the shots
    // ignore their times.
    EXPECT_NE(run.read("one.png"), run.read("later.png"));
}

// The handler returns 1 and the probe carries on, so the second STOP is counted too and q still
// gives 7. The key script and the dump stay in the scratch directory; only the probe's own file
// goes to game.
TEST(Headless, StopRunsTheBreakHandlerAndTheGameDirectoryIsDir) {
    HeadlessRun run;
    std::filesystem::create_directory(run.dir.path() / "game");
    const RunResult r =
        run.probe("1 STOP\n2 f\n3 STOP\n4 q\n", {"--dir", "game", "--dump-text", "t.txt"});
    EXPECT_EQ(r.exit_code, 7) << r.err;
    EXPECT_EQ(run.line("t.txt", 22), "BREAK 2");
    EXPECT_EQ(run.read("game/probe.txt"), "probe\r\n");
}

struct BadScript {
    const char* script;
    const char* message;  // part of the error
};

TEST(Headless, MalformedKeyScriptsNameTheLineAndExit2) {
    // Comments and blank lines count towards the line number, as in the second case, where the bad
    // line is the fourth.
    const BadScript cases[] = {
        {"abc LEFT\n", "line 1"},
        {"# c\n\n1 LEFT\n2\n", "line 4"},
        {"1 FOO\n", "line 1: unknown key 'FOO'"},
        {"1 left\n", "line 1"},
        {"1 TEXT \n", "line 1"},
        {"-1 LEFT\n", "line 1"},
        {"1.2.3 LEFT\n", "line 1"},
        {"1.0000000001 LEFT\n", "line 1"},
        {"1  LEFT\n", "line 1"},
        {"0.5 a\n1 ab\n", "line 2"},
        {"1 SHIFT+a\n", "line 1"},  // the shift state goes with Return and cursor keys only
        {"1 SHIFT+\n", "line 1"},
    };
    for (const BadScript& c : cases) {
        HeadlessRun run;
        const RunResult r = run.probe(c.script, {"--dump-text", "t.txt"});
        EXPECT_EQ(r.exit_code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
        // No dump may appear even when a good line comes before the bad one, as in "0.5 a"
        // followed by "1 ab".
        EXPECT_FALSE(run.exists("t.txt")) << c.script;
    }
}

TEST(Headless, BadCommandLinesExit2WithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--png", "x.png"},  // a headless option without --headless
        {"--headless", "--scale", "2"},
        {"--headless", "--shot", "1"},
        {"--headless", "--shot", "x:a.png"},
        {"--headless", "--time", "25:00:00"},
        {"--headless", "--date", "2026-02-30"},
        {"--headless", "--run-for"},
        {"--headless", "--keys", "missing.txt"},
        {"--frontend", "nosuch"},
        {"--frontend", "window", "--png", "x.png"},  // a headless option on another frontend
    };
    for (const auto& args : cases) {
        ScratchDir dir;
        // Started directly because HeadlessRun::probe would put --headless and --keys before the
        // arguments, and some cases depend on their absence.
        const RunResult r = run_program(PROBE_BINARY, args, dir.path());
        EXPECT_EQ(r.exit_code, 2) << args.back();
        EXPECT_NE(r.err.find("vorn: "), std::string::npos) << args.back();
    }
}

// --frontend names the runner --headless picks; a name the build lacks lists those it has.
TEST(Headless, TheFrontendIsChosenByName) {
    // Separate directories keep the two dumps, which have the same name, from overwriting each
    // other.
    ScratchDir a, b;
    const std::vector<std::string> run = {"--run-for", "1", "--dump-text", "t.txt"};
    std::vector<std::string> named = {"--frontend", "headless"}, flag = {"--headless"};
    named.insert(named.end(), run.begin(), run.end());
    flag.insert(flag.end(), run.begin(), run.end());
    const RunResult by_name = run_vorn(named, a.path()), by_flag = run_vorn(flag, b.path());
    EXPECT_EQ(by_name.exit_code, 124) << by_name.err;
    EXPECT_EQ(file_bytes(a.path() / "t.txt"), file_bytes(b.path() / "t.txt"));
    const RunResult unknown = run_vorn({"--frontend", "nosuch"}, a.path());
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.err.find("no frontend 'nosuch'"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("headless"), std::string::npos) << unknown.err;
}

// The probe itself ends with 7 on q, so 2 shows that a failed dump overrides the program's code.
TEST(Headless, AnUnwritableDumpIsReportedAsAFailure) {
    HeadlessRun run;
    const RunResult r = run.probe("1 q\n", {"--dump-text", "no/such/dir/t.txt"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("no/such/dir/t.txt"), std::string::npos) << r.err;
}

TEST(Headless, HelpAndVersion) {
    ScratchDir dir;
    const RunResult help = run_vorn({"--help"}, dir.path());
    EXPECT_EQ(help.exit_code, 0);
    for (const char* option : {"--headless", "--keys", "--shot", "--scale", "--record"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const RunResult version = run_vorn({"--version"}, dir.path());
    EXPECT_EQ(version.exit_code, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("vorn ", 0), 0u) << version.out;
}
}  // namespace
