/*
 * Opens the path first and then examines the open descriptor, so the check and the reads concern
 * the same file even if the name changes hands. The descriptor closes on every return.
 */
#include "frontend/common/capped_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

CappedRead read_capped(const std::filesystem::path& path, size_t cap, std::string& bytes,
                       std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat() could
    // reject it.
    const Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT) return CappedRead::MISSING;
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return CappedRead::FAILED;
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path.string() + ": not a regular file";
        return CappedRead::FAILED;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            return CappedRead::FAILED;
        }
        if (n == 0) return CappedRead::READ;
        // Counting what really arrives also covers a file that grows while it is read. Exactly cap
        // bytes still pass; on failure bytes keeps the part read so far.
        if (bytes.size() + static_cast<size_t>(n) > cap) {
            error = path.string() + " is over " + std::to_string(cap / 1024) + " KiB";
            return CappedRead::FAILED;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}
