#pragma once
// Runs the built programs as a player would: a child process in a given directory. A test
// target that runs them depends on them: add_dependencies(<target> vorn vorn_data).
#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int exit_code = -1;  // the process's exit status; 128 + n when killed by signal n
    std::string out;
    std::string err;
};

// Runs `binary` with `args` in `dir`, stdin empty. A run still going after timeout_seconds of
// wall time is killed (a hang guard only; it never decides a result).
RunResult run_program(const std::filesystem::path& binary, const std::vector<std::string>& args,
                      const std::filesystem::path& dir, int timeout_seconds = 300);
// The same in two steps, for a test that acts on the child meanwhile (a signal, a lock).
struct StartedProgram {
    int pid = -1;
    int out_fd = -1, err_fd = -1;
};
StartedProgram start_program(const std::filesystem::path& binary,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& dir);
RunResult finish_program(const StartedProgram& started, int timeout_seconds = 300);

// The game, and the demonstration program.
RunResult run_vorn(const std::vector<std::string>& args, const std::filesystem::path& dir);
RunResult run_vorn_demo(const std::vector<std::string>& args, const std::filesystem::path& dir);

std::filesystem::path vorn_binary();
std::filesystem::path vorn_demo_binary();
