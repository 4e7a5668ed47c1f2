#pragma once
// A record of when the window showed each new picture, for measuring input-to-screen latency:
// with VORN_PRESENT_LOG naming a file, every present after an upload appends a line of
// steady-clock nanoseconds (CLOCK_MONOTONIC, as other programs on the host read it).
#include <cstdio>

class PresentLog {
  public:
    PresentLog();
    ~PresentLog();
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    void presented();

  private:
    std::FILE* file_ = nullptr;
};
