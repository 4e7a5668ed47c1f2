// nginx (Debian's) in front of two vorn-hall processes on one PostgreSQL server, as the
// packaging's example sets them up: runs sent through nginx while one hall is killed with
// SIGKILL; no acknowledged run is lost, and the other hall goes on serving.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bot_game.h"
#include "free_port.h"
#include "hall_process.h"
#include "postgres_server.h"
#include "support/game_data.h"
#include "support/kernel_waits.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The loop index also fills the minute field of each recording's DateTime, so the count must stay
// at or below 60. A third of it, 13, sets when the hall is killed.
constexpr int RUNS = 40;
// Each client has one request outstanding at a time, so this is also the largest number of runs
// the kill can catch in flight.
constexpr int CLIENTS = 4;

// nginx in the foreground on a loopback port, with the example's proxy settings.
class Nginx {
  public:
    // The folder must exist and outlive the object, since nginx keeps its configuration, logs and
    // temporary files there. A start that fails leaves port() at 0 instead of throwing.
    Nginx(const fs::path& dir, int a, int b) : port_(free_port()) {
        const std::string d = dir.string();
        // The unnamed stream is closed at the end of this statement, so the whole configuration is
        // on disk before the fork. With master_process off there is a single nginx process, and
        // the pid from fork is the one to signal.
        std::ofstream(dir / "nginx.conf")
            << "daemon off; master_process off; pid " << d << "/nginx.pid;\n"
            << "error_log " << d << "/error.log;\nevents { worker_connections 256; }\n"
            << "http {\n access_log off;\n client_body_temp_path " << d << "/body;\n"
            << " proxy_temp_path " << d << "/proxy;\n fastcgi_temp_path " << d << "/f;\n"
            << " uwsgi_temp_path " << d << "/u;\n scgi_temp_path " << d << "/s;\n"
            << " upstream vorn_hall { server 127.0.0.1:" << a << " max_fails=1 fail_timeout=5s;"
            << " server 127.0.0.1:" << b << " max_fails=1 fail_timeout=5s; keepalive 8; }\n"
            << " server { listen 127.0.0.1:" << port_ << "; client_max_body_size 256k;\n"
            << "  location / { proxy_pass http://vorn_hall; proxy_http_version 1.1;\n"
            << "   proxy_set_header Connection \"\"; proxy_set_header Host $http_host;\n"
            << "   proxy_set_header X-Forwarded-For $remote_addr;\n"
            << "   proxy_next_upstream error timeout http_503; proxy_connect_timeout 2s; } }\n}\n";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/usr/sbin/nginx", "nginx", "-p", d.c_str(), "-c", (dir / "nginx.conf").c_str(),
                    "-e", (dir / "error.log").c_str(), nullptr);
            // Reached only when execl fails. _exit ends the child without running the test
            // program's exit handlers or flushing its copied buffers a second time.
            _exit(127);
        }
        // nginx writes its pid file once its listening socket is open
        if (!file_appears(dir / "nginx.pid", std::chrono::seconds(10))) port_ = 0;
    }
    // A failed fork leaves pid_ at -1, and kill(-1) would signal every process this user may
    // signal, hence the guard. Waiting for the exit reaps the child and keeps the folder in place
    // until nginx is done with it.
    ~Nginx() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status;
        ::waitpid(pid_, &status, 0);
    }
    int port() const { return port_; }

  private:
    pid_t pid_ = -1;
    // 0 once nginx has failed to write its pid file in time.
    int port_;
};

TEST(HallBehindNginx, OneHallKilledMidLoadLosesNoAcknowledgedRun) {
    if (!fs::exists("/usr/sbin/nginx")) GTEST_SKIP() << "no nginx (Debian package nginx)";
    PostgresServer pg;
    if (pg.url().empty()) GTEST_SKIP() << pg.error();
    std::vector<std::string> runs;
    // A different name and time for each run keeps the recordings distinct, as a run that is
    // already stored is answered with 200, not 201.
    for (int i = 0; i < RUNS; ++i)
        runs.push_back(bot_recording(2 * NS_PER_SECOND, "nginx" + std::to_string(i),
                                     DateTime{2026, 6, 1, 9, i, 0}, game_data_dir()));
    // Both halls get the same database, so a run acknowledged by either can be read from the
    // other.
    const std::vector<std::string> args{
        "--db", pg.url(),         "--data", game_data_dir().string(), "--rate",
        "0",    "--replay-share", "0",      "--trusted-proxy",        "127.0.0.1"};
    HallProcess a(args), b(args);
    ASSERT_NE(a.port(), 0) << a.output();
    ASSERT_NE(b.port(), 0) << b.output();
    ScratchDir dir;
    Nginx nginx(dir.path(), a.port(), b.port());
    ASSERT_NE(nginx.port(), 0) << "nginx did not start";

    std::mutex lock;
    // Pairs of the id the hall gave and the index into runs, guarded by lock together with
    // statuses.
    std::vector<std::pair<int64_t, size_t>> stored;
    std::vector<int> statuses;
    std::atomic<size_t> next{0};
    std::atomic<int> after_kill{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < CLIENTS; ++i)
        clients.emplace_back([&] {
            httplib::Client c("127.0.0.1", nginx.port());
            c.set_read_timeout(30);
            // The shared counter hands each index to one client, and a run that fails is not sent
            // again. Every client makes one last claim past the end, so the counter finishes at
            // 44.
            for (size_t k; (k = next++) < runs.size();) {
                next.notify_all();
                const auto r = c.Post("/api/runs", runs[k], "text/plain");
                // Taken only after the answer is in, so that the clients' requests overlap.
                std::lock_guard<std::mutex> hold(lock);
                statuses.push_back(r ? r->status : 0);
                if (!r || r->status != 201) continue;
                stored.emplace_back(json::parse(r->body)["id"], k);
                after_kill += killed.load();
            }
        });
    // Wakes at each claim and goes on once 13 runs have been claimed; wait(n) returns only when
    // the value differs from n, so a claim made in between is not missed.
    for (size_t n; (n = next) < RUNS / 3;) next.wait(n);
    ::kill(a.pid(), SIGKILL);
    killed = true;
    for (std::thread& t : clients) t.join();

    EXPECT_GT(after_kill, 0) << "the other hall did not go on serving";
    // At least 36 of the 40 must be stored, one loss being allowed for each client.
    EXPECT_GE(stored.size(), runs.size() - CLIENTS) << "more lost than were in flight at the kill";
    // 502 is accepted because nginx does not pass a POST it has already sent on to the next server
    // unless non_idempotent is set. A missing answer was recorded as 0 and fails here.
    for (const int status : statuses)
        EXPECT_TRUE(status == 201 || status == 502) << "refused with " << status;
    // the page's own origin through nginx is the hall's own: on to the run (sent already)
    httplib::Client page("127.0.0.1", nginx.port());
    const std::string origin = "http://127.0.0.1:" + std::to_string(nginx.port());
    // at() matters here: the EXPECT checks above do not stop the test, and with nothing stored it
    // throws instead of reading past the end.
    const auto again =
        page.Post("/api/runs", {{"Origin", origin}}, runs[stored.at(0).second], "text/plain");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200) << again->body;
    EXPECT_EQ(json::parse(again->body).value("id", int64_t{-1}), stored.at(0).first);
    // Asks the surviving hall without nginx, including for runs the killed one acknowledged.
    httplib::Client direct("127.0.0.1", b.port());
    for (const auto& [id, k] : stored) {
        const auto r = direct.Get("/api/runs/" + std::to_string(id) + "/replay");
        EXPECT_TRUE(r && r->body == runs[k]) << "run " << id << " acknowledged, not stored";
    }
}
}  // namespace
