#pragma once
// A PostgreSQL server of the test's own: a fresh cluster in a scratch folder on a free loopback
// port, run as an unprivileged user when the test runs as root, stopped and removed at the end.
#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

class PostgresServer {
  public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // postgresql://... of the running server; empty when it could not start (see error()).
    const std::string& url() const { return url_; }
    const std::string& error() const { return error_; }

    // The server stopped (fast: its sessions are ended) and started again on the same port.
    bool stop();
    bool start();
    // Runs one statement through psql as the hall's user; its exit code.
    int sql(const std::string& statement) const;

  private:
    int run(const std::string& command) const;

    ScratchDir scratch_;
    std::filesystem::path bin_, data_;
    std::string url_, error_, options_;
    bool started_ = false;
};
