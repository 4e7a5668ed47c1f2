// vorn-hall: a hall of fame whose every entry is a run the server played again from its keys.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/common/game_dir.h"
#include "hall/hall_api.h"
#include "hall/hall_daily.h"
#include "hall/hall_options.h"
#include "run/run_exit.h"

namespace {
// Threads that hold the connections; they never wait on a database or a replay.
constexpr size_t IO_THREADS = 2;
// Threads for quick answers (boards, files); replays and their waits have options.threads.
constexpr size_t QUICK_WORKERS = 8;

// Every client holds a descriptor: as many as the system lets the process have.
void raise_file_limit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}
// The days' courses come from --daily-secret FILE, else systemd's credential daily-secret,
// else a secret the database keeps (made at the first start, shared by the halls on it).
bool daily_secret(const HallOptions& options, HallStore& store, std::string& secret,
                  std::string& error) {
    std::string file = options.daily_secret_file;
    const char* credentials = std::getenv("CREDENTIALS_DIRECTORY");
    if (file.empty() && credentials != nullptr &&
        std::filesystem::exists(std::filesystem::path(credentials) / "daily-secret"))
        file = (std::filesystem::path(credentials) / "daily-secret").string();
    if (!file.empty()) return daily_secret_read(file, secret, error);
    try {
        secret = store.secret("daily");
        return true;
    } catch (const std::exception& e) {
        error = std::string("cannot keep the daily secret in the database: ") + e.what();
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    HallOptions options;
    std::string error;
    if (!hall_options_parse(argc, argv, options, error)) {
        std::fprintf(stderr, "vorn-hall: %s\nTry 'vorn-hall --help'.\n", error.c_str());
        return exit_code(RunExit::REFUSED);
    }
    if (options.help) {
        std::fputs(hall_options_help().c_str(), stdout);
        return exit_code(RunExit::DONE);
    }
    raise_file_limit();
    if (options.config.data_dirs.empty()) options.config.data_dirs = installed_data_dirs();
    std::unique_ptr<HallStore> store = hall_store_open(options.db, error);
    if (!store) {
        std::fprintf(stderr, "vorn-hall: %s\n", error.c_str());
        return exit_code(RunExit::ENDED);
    }
    if (!daily_secret(options, *store, options.config.daily_secret, error)) {
        std::fprintf(stderr, "vorn-hall: %s\n", error.c_str());
        return 1;
    }
    const std::unique_ptr<HttpRoutes> routes = hall_routes(*store, options.config);
    HttpLimits limits;
    limits.body_bytes = MAX_RECORDING_BYTES;
    limits.header_deadline = limits.body_deadline = options.deadline;
    HttpServer server(*routes, limits, QUICK_WORKERS, options.threads);
    const int port = server.listen(options.host, options.port, error);
    if (port < 0) {
        std::fprintf(stderr, "vorn-hall: cannot listen on %s:%d: %s\n", options.host.c_str(),
                     options.port, error.c_str());
        return exit_code(RunExit::ENDED);
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("vorn-hall: listening on http://%s%s%s:%d/\n", v6 ? "[" : "", options.host.c_str(),
                v6 ? "]" : "", port);
    std::fflush(stdout);
    server.run(IO_THREADS);
    return exit_code(RunExit::DONE);
}
