// A run's start from a command line over a frontend's defaults, and the machine it sets up.
#include "run/run_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/common/daily.h"
#include "frontend/common/recording.h"

namespace {

// The values disagree so that a result shows its source: the clock is on the 8th but the daily
// date is the 9th, and the language is English while the host's tag is Japanese.
const RunDefaults HOST{DateTime{2031, 7, 8, 9, 10, 11}, DateTime{2031, 7, 9, 0, 0, 0}, Language::EN,
                       "ja_JP.UTF-8"};

struct StartCase {
    const char* what;
    std::vector<const char*> args;
    DateTime start;
    const char* language;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartCase. A failing case then prints its label instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what;
}

// Puts all six fields into one string, so a single comparison covers the whole DateTime and a
// failure shows both moments readably.
std::string stamp(const DateTime& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                  d.hour, d.minute, d.second);
    return text;
}

// The expected value comes from daily_start itself, so the cases using it check which date is
// passed on, not which time of day belongs to that date.
DateTime daily_of(int y, int m, int d) {
    return daily_start(y, m, d);
}

// With --daily and --time the date is still the daily one, the 9th, and only the time is replaced:
// 2031-07-09 04:05:06, not the clock's 8th.
const StartCase START_CASES[] = {
    {"the host's clock and language", {}, {2031, 7, 8, 9, 10, 11}, "en"},
    {"--time and --date win",
     {"--time", "01:02:03", "--date", "2030-01-02"},
     {2030, 1, 2, 1, 2, 3},
     "en"},
    {"--lang auto follows the host's tag", {"--lang", "auto"}, {2031, 7, 8, 9, 10, 11}, "ja"},
    {"the day's challenge: today's date at its time", {"--daily"}, daily_of(2031, 7, 9), "en"},
    {"the day's challenge of --date",
     {"--daily", "--date", "2030-05-06"},
     daily_of(2030, 5, 6),
     "en"},
    {"the day's challenge at --time",
     {"--daily", "--time", "04:05:06"},
     {2031, 7, 9, 4, 5, 6},
     "en"},
};

class RunStartOf : public testing::TestWithParam<StartCase> {};

TEST_P(RunStartOf, TakesTheCommandLineOverTheDefaults) {
    const StartCase& c = GetParam();
    std::vector<const char*> argv = {"vorn"};
    // Only the program name and the case's own words go in, so whatever a case leaves out has to
    // come from HOST.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options options;
    std::string error;
    ASSERT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
    const RecordingStart start = run_start_of(options, HOST);
    EXPECT_EQ(stamp(start.start), stamp(c.start));
    EXPECT_EQ(start.language, c.language);
    EXPECT_EQ(start.daily, options.daily);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunStartOf, testing::ValuesIn(START_CASES));

TEST(RunConfig, TheMachineIsTheStartsInTheGameDirectory) {
    RecordingStart start;
    start.start = DateTime{2030, 1, 2, 3, 4, 5};
    start.slow_clock = true;
    start.fixed_pitch = true;
    start.daily = true;
    start.language = "en";
    // The start holds its language as text and the machine as an enum, so "en" has to arrive as
    // Language::EN. The daily flag has no field of that name here; calendar_from_first_read is
    // what is checked with it set.
    const MachineConfig c = run_config(start, "/games/vorn");
    EXPECT_EQ(c.game_dir, "/games/vorn");
    EXPECT_TRUE(c.slow_clock);
    EXPECT_TRUE(c.fixed_pitch);
    EXPECT_TRUE(c.calendar_from_first_read);
    EXPECT_EQ(c.language, Language::EN);
    EXPECT_EQ(stamp(c.start), "2030-01-02 03:04:05");
}

}  // namespace
