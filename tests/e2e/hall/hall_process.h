#pragma once
// A vorn-hall server of the test's own on a free loopback port, stopped at the end.
#include <sys/types.h>

#include <string>
#include <vector>

// The sanitizers slow a replay several times over: bounds of latency are for the optimised build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

class HallProcess {
  public:
    // Starts vorn-hall with `args` (--listen 127.0.0.1:0 is added) and waits for its port.
    explicit HallProcess(const std::vector<std::string>& args);
    ~HallProcess();  // SIGTERM, then waits
    HallProcess(const HallProcess&) = delete;
    HallProcess& operator=(const HallProcess&) = delete;

    int port() const { return port_; }  // 0 when it did not start
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string output_;
};
