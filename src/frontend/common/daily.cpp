/*
 * Hashes the text of a date into a second of the day, so the same date gives the same time
 * everywhere, and adds up that time's parts for the seed.
 */
#include "frontend/common/daily.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

DateTime daily_start(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    // FNV-1a of the date spreads the days over the seconds of a day
    uint64_t hash = 14695981039346656037u;
    for (const char* c = text; *c != '\0'; ++c)
        hash = (hash ^ static_cast<uint8_t>(*c)) * 1099511628211u;
    const int second_of_day = static_cast<int>(hash % 86400);
    // Second 45296 becomes 12:34:56, for which daily_seed() gives 102.
    return {year, month, day, second_of_day / 3600, second_of_day / 60 % 60, second_of_day % 60};
}

int daily_seed(const DateTime& start) {
    return start.hour + start.minute + start.second;
}

DateTime utc_today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return daily_start(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}
