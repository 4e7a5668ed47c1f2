#pragma once
// A private X display for window tests: an Xvfb server of our own, started on a free display
// number and stopped afterwards. Sound goes to SDL's dummy driver.
#include <sys/types.h>

#include <string>

class XvfbDisplay {
  public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N" once the server is up; empty with error() set when it could not start.
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

  private:
    pid_t pid_ = -1;
    std::string name_, error_;
};
