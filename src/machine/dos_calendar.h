#pragma once
// Calendar arithmetic for the machine's date and time of day.
#include <cstdint>

#include "machine/records.h"

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t days_from_civil(int year, int month, int day);
void civil_from_days(int64_t days, int& year, int& month, int& day);
// 0 Sunday .. 6 Saturday.
int weekday_from_days(int64_t days);
bool date_valid(int year, int month, int day);
// The start date and time advanced by whole seconds.
DateTime date_time_after(const DateTime& start, int64_t seconds);
