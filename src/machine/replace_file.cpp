/*
 * Replaces a file by writing a hidden temporary in the same folder and moving it into place once
 * its data is synced. A caller opens the replacement, writes to its stream and then commits; an
 * abort, or destruction before a commit, removes the temporary. Both commits share one finishing
 * step, which differs only in whether an existing target may be overwritten. Error texts are built
 * from errno, so they are made before any cleanup call can change it.
 */
#include "machine/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// mkstemp creates files with mode 0600, so the mode the target should have is worked out here: the
// existing file's own, or what the umask leaves of 0666, such as 0644 under a umask of 022.
mode_t new_file_mode(const fs::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The flush must precede fsync, which sees only what has reached the kernel. Each step runs even
// after an earlier one failed, so the stream is closed in every case.
bool sync_and_close(std::FILE* stream) {
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    ok = ::fsync(::fileno(stream)) == 0 && ok;
    return std::fclose(stream) == 0 && ok;
}

// Makes the new name itself durable, which syncing the file's data does not do. It is best effort:
// a failure is not reported, as the file is already in place.
void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Where a path leads through its symbolic links: a file kept elsewhere (shared between
// accounts, in a synced folder) is replaced there, and the link stays a link.
fs::path link_target(const fs::path& path) {
    constexpr int MAX_LINKS = 40;  // as the kernel follows, against a loop
    fs::path at = path;
    std::error_code ec;
    for (int i = 0; i < MAX_LINKS && fs::is_symlink(at, ec); ++i) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/save pointing to ../b/save
        // leads to /a/../b/save.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

std::string reason(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

bool FileReplacement::open(const fs::path& named, std::string& error) {
    abort();
    const fs::path target = link_target(named);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // built piece by piece: g++ 12 warns falsely on a chain of string additions here
    std::string temp = dir.string();
    temp += "/.";
    temp += target.filename().string();
    temp += ".XXXXXX";
    // The temporary sits beside the target because a rename cannot cross file systems. mkstemp
    // fills in the X's in place, so temp holds the real name from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = reason("cannot write", target);
        return false;
    }
    ::fchmod(fd, new_file_mode(target));
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        error = reason("cannot write", target);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Set only once the stream exists, so a failed open leaves nothing for abort to remove.
    target_ = target;
    temp_ = temp;
    return true;
}

bool FileReplacement::commit(std::string& error) {
    return finish(true, error);
}

bool FileReplacement::commit_new(std::string& error) {
    return finish(false, error);
}

bool FileReplacement::finish(bool replace, std::string& error) {
    if (stream_ == nullptr) {
        error = "cannot write " + target_.string() + ": nothing open";
        return false;
    }
    const bool durable = sync_and_close(stream_);
    // The stream is closed by now whatever the outcome; clearing it keeps the destructor from
    // closing it again.
    stream_ = nullptr;
    bool placed = false;
    if (durable) {
        // rename swaps the target in one step, while link refuses a name that is taken. That
        // refusal, EEXIST, counts as success, and the existing file stays.
        placed = replace ? ::rename(temp_.c_str(), target_.c_str()) == 0
                         : ::link(temp_.c_str(), target_.c_str()) == 0 || errno == EEXIST;
    }
    if (!placed) error = reason("cannot write", target_);
    // after a rename the temporary's name is gone already; after a link it is still there
    if (!placed || !replace) ::unlink(temp_.c_str());
    if (placed) sync_directory(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
    temp_.clear();
    return placed;
}

void FileReplacement::abort() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(temp_.c_str());
    temp_.clear();
}

bool replace_file(const fs::path& path, std::string_view bytes, std::string& error) {
    FileReplacement file;
    if (!file.open(path, error)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        error = reason("cannot write", path);
        // Leaving here destroys file, whose abort removes the temporary.
        return false;
    }
    return file.commit(error);
}
