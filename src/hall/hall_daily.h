#pragma once
// The hall's daily challenge: the day's start time (and so its course of pieces) comes from a
// secret of the server, so no future daily can be known or rehearsed; a day's challenge is open
// while its date is the date somewhere on Earth (from UTC+14 to UTC-12: 50 hours).
#include <ctime>
#include <string>

#include "machine/records.h"

class HallDaily {
  public:
    explicit HallDaily(std::string secret) : secret_(std::move(secret)) {}

    // The date with its challenge time, whose hour + minute + second is the day's course.
    DateTime start(const DateTime& date) const;
    // Whether the date is the date somewhere on Earth at `now` (seconds since the epoch).
    static bool open(const DateTime& date, std::time_t now);

  private:
    std::string secret_;
};

// The secret from a file (of an operator's credential); false with `error` when it cannot be
// read or is too short to keep a course unguessable.
bool daily_secret_read(const std::string& file, std::string& secret, std::string& error);
