// vorn-hall: a hall of fame whose every entry is a run the server played again from its keys.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "frontend/common/game_dir.h"
#include "hall/hall_api.h"
#include "hall/hall_options.h"

namespace {
// The library listens with a backlog of 5; hundreds of players connecting at once need more.
constexpr int LISTEN_BACKLOG = 1024;

// A signal handler receives no context, so the server that lives in main's frame is reached
// through this pointer.
httplib::Server* running = nullptr;

void stop_on_signal(int) {
    if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {
    HallOptions options;
    std::string error;
    if (!hall_options_parse(argc, argv, options, error)) {
        std::fprintf(stderr, "vorn-hall: %s\nTry 'vorn-hall --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hall_options_help().c_str(), stdout);
        return 0;
    }
    // The parser appends to data_dirs, so the installed directories come in only when no --data
    // was given; filling them in earlier would mix the two.
    if (options.config.data_dirs.empty()) options.config.data_dirs = installed_data_dirs();
    std::unique_ptr<HallStore> store = hall_store_open(options.db, error);
    if (!store) {
        std::fprintf(stderr, "vorn-hall: %s\n", error.c_str());
        return 1;
    }
    httplib::Server server;
    server.new_task_queue = [&] { return new httplib::ThreadPool(options.threads); };
    int listening = -1;
    // This callback sees the raw socket, whose descriptor is kept for the second listen call
    // below. SO_REUSEADDR lets a restarted server bind while connections of the last one linger in
    // TIME_WAIT.
    server.set_socket_options([&listening](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    hall_routes(server, *store, options.config);
    // Both ways of binding end in one convention: the bound port, or a negative number on failure.
    // With port 0 the system picks the number, so it must come from the return value.
    const int port = options.port == 0
                         ? server.bind_to_any_port(options.host)
                         : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "vorn-hall: cannot listen on %s:%d: %s\n", options.host.c_str(),
                     options.port, std::strerror(errno));
        return 1;
    }
    // Binding already made the socket listen; a second listen on the same descriptor only changes
    // its backlog.
    if (listening >= 0) ::listen(listening, LISTEN_BACKLOG);
    running = &server;
    signal(SIGINT, stop_on_signal);
    signal(SIGTERM, stop_on_signal);
    std::printf("vorn-hall: listening on http://%s:%d/\n", options.host.c_str(), port);
    // Stdout into a pipe or file is buffered in full, and the next call blocks until the server
    // stops, so without the flush the port would stay unseen.
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
