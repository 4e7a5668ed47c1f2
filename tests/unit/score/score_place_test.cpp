/*
 * Checks that score_place goes down the table from slot 0 and returns the first slot whose score
 * is not above the result, or 10 if there is none. It works on a table in memory and needs no
 * machine or file.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "score/score_entry.h"

namespace {

struct PlaceCase {
    const char* what;
    int32_t scores[SCORE_LINES];
    int32_t result;
    int place;
};

// 450 passes 900 to 500 and stops at 400, place 5. An equal score stops the search too, so the
// newer result goes above it. The table need not be in order: 60 passes 100 and 900 and stops at
// 50, place 2, though 800 follows.
const PlaceCase PLACE_CASES[] = {
    {"equal to the first goes above it", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 900, 0},
    {"above all", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 5000, 0},
    {"equal to a middle line", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 500, 4},
    {"between two lines", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 450, 5},
    {"equal to the last", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, 9},
    {"below all ten", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 49, 10},
    {"a new file's equal lines",
     {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
     1000,
     0},
    {"unordered: the first not above", {100, 900, 50, 800, 0, 0, 0, 0, 0, 0}, 60, 2},
    {"unordered: scanned from the top", {950, 100, 900, 0, 0, 0, 0, 0, 0, 0}, 920, 1},
    {"negative scores compare signed", {-5, -10, -20, -30, -40, -50, -60, -70, -80, -90}, -10, 1},
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class ScorePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ScorePlace, FirstSlotNotAboveTheResult) {
    const PlaceCase& c = GetParam();
    // The slot texts stay empty, so the place can come from the scores alone.
    ScoreTable table{};
    for (int i = 0; i < SCORE_LINES; ++i) table.scores[i] = c.scores[i];
    EXPECT_EQ(score_place(&table, c.result), c.place) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScorePlace, testing::ValuesIn(PLACE_CASES));

}  // namespace
