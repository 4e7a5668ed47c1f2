/*
 * Converts between dates and day counts, and builds the date check and the time arithmetic on
 * those two conversions.
 */
#include "machine/dos_calendar.h"

// Howard Hinnant's days_from_civil / civil_from_days, exact for any int year.
int64_t days_from_civil(int year, int month, int day) {
    // The year is counted from March, so a leap day falls at its end. 1970-01-01 becomes year
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 is 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int weekday_from_days(int64_t days) {
    // 1970-01-01 was a Thursday
    const int64_t w = (days + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// A day past the month's end comes back as another date, 2023-02-30 as 2023-03-02, so the round
// trip finds it out, leap years included.
bool date_valid(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    int y, m, d;
    civil_from_days(days_from_civil(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

DateTime date_time_after(const DateTime& start, int64_t seconds) {
    const int64_t total = start.hour * 3600 + start.minute * 60 + start.second + seconds;
    int64_t days = days_from_civil(start.year, start.month, start.day) + total / 86400;
    int64_t second_of_day = total % 86400;
    // Division rounds toward zero, so a negative total borrows a day: midnight less one second
    // gives -1, then 86399 on the day before.
    if (second_of_day < 0) {
        second_of_day += 86400;
        --days;
    }
    DateTime out;
    civil_from_days(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(second_of_day / 3600);
    out.minute = static_cast<int>(second_of_day / 60 % 60);
    out.second = static_cast<int>(second_of_day % 60);
    return out;
}
