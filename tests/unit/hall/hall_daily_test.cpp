// The daily challenge: a course from the hall's secret that no one without it can tell, and a
// day open for the 50 hours its date is the date somewhere on Earth.
#include "hall/hall_daily.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Seconds since the epoch of a UTC date and time.
std::time_t utc(int y, int mo, int d, int h, int mi = 0) {
    std::tm t{};
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi;
    return timegm(&t);
}

TEST(HallDaily, TheCourseComesFromTheSecret) {
    const HallDaily ours("a secret of this hall, 32 bytes."),
        theirs("another hall's own secret....");
    int same = 0;
    std::set<int> courses;
    for (int day = 1; day <= 28; ++day) {
        const DateTime date{2027, 2, day, 0, 0, 0};
        const DateTime a = ours.start(date), b = theirs.start(date);
        const int course = a.hour + a.minute + a.second;
        EXPECT_TRUE(a.hour < 24 && a.minute < 60 && a.second < 60 && course < 142);
        EXPECT_EQ(a.day, day);
        EXPECT_EQ(ours.start(date).second, a.second) << "a day's course stays the day's";
        same += course == b.hour + b.minute + b.second;
        courses.insert(course);
    }
    EXPECT_LT(same, 4) << "another secret gives other courses";
    EXPECT_GT(courses.size(), 15u) << "the days' courses spread over the 142";
}

TEST(HallDaily, ADayIsOpenWhileItIsTheDateSomewhere) {
    const DateTime day{2027, 3, 10, 0, 0, 0};
    const struct {
        std::time_t now;
        bool open;
    } cases[] = {
        {utc(2027, 3, 9, 9, 59), false},  // not yet midnight at UTC+14
        {utc(2027, 3, 9, 10, 0), true},   // midnight at UTC+14
        {utc(2027, 3, 10, 12, 0), true},
        {utc(2027, 3, 11, 11, 59), true},  // still the 10th at UTC-12
        {utc(2027, 3, 11, 12, 0), false},
        {utc(2027, 3, 12, 0, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(HallDaily::open(day, c.now), c.open) << c.now;
}
}  // namespace
