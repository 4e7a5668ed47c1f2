/*
 * Opens a path without waiting on it, then checks the open descriptor and refuses anything but a
 * regular file. The bounded reader builds on that opener and collects the contents in chunks until
 * the end of the file or until the limit is passed. Both report failure through an error text, and
 * the opener hands its descriptor to the caller, who must close it.
 */
#include "machine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string why_not_regular(mode_t mode) {
    return S_ISDIR(mode) ? "it is a directory" : "not a regular file";
}

}  // namespace

int open_regular(const std::filesystem::path& path, int flags, std::string& error) {
    // without O_NONBLOCK a FIFO would hold the open until a writer came
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return -1;
    }
    // Zeroed so that a failed fstat leaves mode 0, which why_not_regular reports as "not a regular
    // file".
    struct stat st {};
    // Asking the descriptor rather than the path means the file checked is the very one that was
    // opened, even if the name is given to another file meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path.string() + ": " + why_not_regular(st.st_mode);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool read_regular_file(const std::filesystem::path& path, size_t limit, std::string& bytes,
                       std::string& error) {
    const int fd = open_regular(path, O_RDONLY, error);
    if (fd < 0) return false;
    bytes.clear();
    char chunk[1 << 16];
    // one byte past the limit tells a file that is too large, also one that grows meanwhile
    for (ssize_t n; bytes.size() <= limit;) {
        n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // With a limit of 100000 and a larger file, full chunks bring the size to 65536 and then
    // 131072, where the loop stops without reading the rest.
    if (bytes.size() > limit) {
        error = path.string() + " is larger than " + std::to_string(limit) + " bytes; not read";
        bytes.clear();
        return false;
    }
    return true;
}
