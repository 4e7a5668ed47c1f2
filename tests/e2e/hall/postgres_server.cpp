/*
 * Sets up a throwaway PostgreSQL cluster and controls it through the server's own command line
 * tools, each run by one shell helper that appends their output to pg.log. The constructor works
 * through its steps in order and stops at the first failure with a reason in error_. url_ is
 * filled in last, so a non-empty one means the server has started. The options, port included, are
 * kept so that a later start() comes back at the same address.
 */
#include "postgres_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "free_port.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t UNPRIVILEGED = 65534;  // nobody: PostgreSQL refuses to run as root

// Takes the first version folder that holds pg_ctl, in whatever order the directory lists them. A
// missing folder sets ec and gives an empty path, not an exception.
fs::path postgres_bin() {
    std::error_code ec;
    for (fs::directory_iterator it("/usr/lib/postgresql", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (fs::exists(it->path() / "bin" / "pg_ctl")) return it->path() / "bin";
    }
    return {};
}

}  // namespace

int PostgresServer::run(const std::string& command) const {
    const std::string as =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    return std::system(
        (as + command + " >>" + (scratch_.path() / "pg.log").string() + " 2>&1").c_str());
}

PostgresServer::PostgresServer() {
    bin_ = postgres_bin();
    if (bin_.empty()) {
        error_ = "no PostgreSQL server installed (Debian package postgresql)";
        return;
    }
    data_ = scratch_.path() / "cluster";
    // The execute bits let the unprivileged user pass through the scratch folder to the cluster
    // without listing it.
    fs::permissions(scratch_.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directory(data_);
    if (::geteuid() == 0 && ::chown(data_.c_str(), UNPRIVILEGED, UNPRIVILEGED) != 0) {
        error_ = "cannot hand the cluster folder to nobody";
        return;
    }
    const int port = free_port();
    const std::string d = data_.string();
    if (run((bin_ / "initdb").string() + " -D " + d + " -A trust -U hall --no-sync") != 0) {
        error_ = "initdb failed";
        return;
    }
    options_ = "-c listen_addresses=127.0.0.1 -c unix_socket_directories=" + d +
               " -c fsync=off -c max_connections=200 -p " + std::to_string(port);
    if (!start()) {
        error_ = "pg_ctl start failed";
        return;
    }
    url_ = "postgresql://hall@127.0.0.1:" + std::to_string(port) + "/postgres";
}

bool PostgresServer::start() {
    const std::string d = data_.string();
    started_ = run((bin_ / "pg_ctl").string() + " -D " + d + " -l " + d +
                   "/server.log -w -t 60 -o '" + options_ + "' start") == 0;
    return started_;
}

bool PostgresServer::stop() {
    // A failed stop leaves started_ true, so the destructor tries again.
    started_ = run((bin_ / "pg_ctl").string() + " -D " + data_.string() + " -m fast -w stop") != 0;
    return !started_;
}

int PostgresServer::sql(const std::string& statement) const {
    return run((bin_ / "psql").string() + " -q -X -d " + url_ + " -c \"" + statement + "\"");
}

PostgresServer::~PostgresServer() {
    if (started_) stop();
    if (::geteuid() == 0 && !data_.empty()) {
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
}
