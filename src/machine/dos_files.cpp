/*
 * Opens, reads, writes, locks and removes files by name, from one folder or from byte strings held
 * in memory in front of that folder. open picks the source and keeps the DosFile in open_; reading
 * and writing go through that object, which also translates text; close decides whether written
 * bytes take effect, by storing them in memory_ or committing a replacement. Reasons for failed
 * saves gather in failed_saves_. lock takes an flock on a file or its folder and keeps the
 * descriptor until unlock or the destructor.
 */
#include "machine/dos_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <limits>
#include <string>
#include <system_error>
#include <thread>

#include "machine/regular_file.h"

namespace fs = std::filesystem;

namespace {
constexpr int DOS_EOF = 0x1A;

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool is_dir(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The same file as the descriptor holds: the name was not given to another meanwhile.
bool still_named(int fd, const fs::path& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// No write permission, or none for anyone: access() grants root every file, but a file nobody
// may write is the player's word that it stays as it is.
// Why the file may not be written, or null when it may.
const char* read_only(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return "the file is read-only";
    return ::access(path.c_str(), W_OK) != 0 ? std::strerror(errno) : nullptr;
}

std::string cannot_write(const fs::path& path, const char* why) {
    return "cannot write " + path.string() + ": " + why;
}

// A file of the folder behind a directory in memory, read whole for a copy to change.
constexpr size_t MEMORY_FILE_LIMIT = 16 << 20;

}  // namespace

// Refuses names with either slash, so that a name joined to dir_ stays a direct entry of it.
bool dos_name_valid(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    return std::strpbrk(name, "/\\") == nullptr;
}

int DosFile::next_byte() {
    if (!memory) return std::fgetc(stream);
    return pos < memory->size() ? static_cast<unsigned char>((*memory)[pos++]) : EOF;
}

int DosFile::put_byte(int c) {
    if (!memory) return std::fputc(c, stream);
    // pos is at most the size, a bound that seek keeps too, so a byte either replaces one or
    // extends the end by one.
    if (pos < memory->size())
        (*memory)[pos] = static_cast<char>(c);
    else
        memory->push_back(static_cast<char>(c));
    ++pos;
    return c;
}

// Text reading drops '\r' and takes 0x1A as the end of the file; ended then holds the file there,
// even if bytes follow, until a seek succeeds. Binary reading passes both through.
int DosFile::getc() {
    if (!reading || ended) return -1;
    for (;;) {
        const int c = next_byte();
        if (c == EOF) return -1;
        if (!text) return c;
        if (c == '\r') continue;
        if (c == DOS_EOF) {
            ended = true;
            return -1;
        }
        return c;
    }
}

size_t DosFile::read(void* buffer, size_t size) {
    if (!reading) return 0;
    if (!text && memory) {
        const size_t n = std::min(size, memory->size() - pos);
        std::memcpy(buffer, memory->data() + pos, n);
        pos += n;
        return n;
    }
    if (!text) return std::fread(buffer, 1, size, stream);
    auto* out = static_cast<unsigned char*>(buffer);
    size_t n = 0;
    for (int c; n < size && (c = getc()) >= 0;) out[n++] = static_cast<unsigned char>(c);
    return n;
}

// In text mode '\n' is stored as '\r' and '\n', but the result counts the caller's bytes: an 'a'
// and a '\n' store three and return 2. The first failure is kept with its errno for close.
size_t DosFile::write(const void* data, size_t size) {
    if (!writing) return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    size_t n = 0;
    for (; n < size; ++n) {
        if (text && in[n] == '\n' && put_byte('\r') == EOF) break;
        if (put_byte(in[n]) == EOF) break;
    }
    if (n < size && !failed) {
        failed = true;
        failed_errno = errno;
    }
    return n;
}

// In memory the new place must lie between 0 and the size: at 4 of 10 bytes, an offset of -5 from
// there is refused and 6 lands on the end. A refused seek changes neither pos nor ended.
int DosFile::seek(long offset, int whence) {
    static constexpr int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) return -1;
    if (memory) {
        const long base = whence == 0 ? 0 : whence == 1 ? long(pos) : long(memory->size());
        if (offset < -base || base + offset > long(memory->size())) return -1;
        pos = size_t(base + offset);
        ended = false;
        return 0;
    }
    if (std::fseek(stream, offset, origins[whence]) != 0) return -1;
    ended = false;
    return 0;
}

DosFiles::~DosFiles() {
    // a file still open when the program ends: a replacement never happened
    for (auto& file : open_) {
        if (file->memory) continue;
        // The stream came from the replacement, so it is ended through that and not with fclose.
        if (file->replacement)
            file->replacement->abort();
        else
            std::fclose(file->stream);
    }
    for (int fd : locks_) ::close(fd);
}

void DosFiles::set_dir(const fs::path& dir) {
    // lock passes a reference to the value inside disk_at_lock_, so dir has to be copied before
    // the reset below.
    dir_ = dir;
    in_memory_ = false;
    memory_.clear();
    write_hook_ = {};
    disk_at_lock_.reset();
}

// dir stays in use behind the files: a name not held in memory is still looked up there. The hook
// runs when a written file closes.
void DosFiles::set_memory(const fs::path& dir, MemoryFiles files, WriteHook hook) {
    dir_ = dir;
    in_memory_ = true;
    memory_ = std::move(files);
    write_hook_ = std::move(hook);
    disk_at_lock_.reset();
}

namespace {
// An exact name wins over one that differs in case. key is left alone when nothing is found, which
// lets open_memory fill in a default first.
const std::string* find_file(const MemoryFiles& files, const std::string& name, std::string* key) {
    auto it = files.find(name);
    if (it == files.end())
        it = std::find_if(files.begin(), files.end(),
                          [&](const auto& f) { return same_ignoring_case(f.first, name); });
    if (it == files.end()) return nullptr;
    if (key) *key = it->first;
    return &it->second;
}
}  // namespace

const std::string* DosFiles::memory_file(const std::string& name, std::string* key) const {
    return find_file(memory_, name, key);
}

DosFile* DosFiles::open_copy(const std::string& bytes) {
    auto file = std::make_unique<DosFile>();
    file->memory = std::make_unique<std::string>(bytes);
    file->reading = true;
    return keep(std::move(file));
}

// An empty path means no such file. The exact name is tried first; the scan then finds an entry in
// another case and returns it in its own spelling.
fs::path DosFiles::resolve(const std::string& name) const {
    if (dir_.empty()) return {};
    const fs::path exact = dir_ / name;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        if (same_ignoring_case(entry.path().filename().string(), name)) return entry.path();
    }
    return {};
}

DosFile* DosFiles::open(const char* name, const char* mode) {
    if (!dos_name_valid(name) || mode == nullptr) return nullptr;
    const std::string m = mode;
    const fs::path existing = memory_file(name) ? fs::path() : resolve(name);
    const bool reading = m == "r" || m == "rb";
    if (const std::string* stand_in = find_file(stand_ins_, name, nullptr);
        stand_in && reading && existing.empty() && !memory_file(name)) {
        DosFile* file = open_copy(*stand_in);
        file->text = m == "r";
        return file;
    }
    if (in_memory_ && (existing.empty() || !is_dir(existing)))
        return open_memory(name, existing, m);
    if (!existing.empty() && is_dir(existing)) {
        if (m == "w" || m == "wb") save_failed(cannot_write(existing, "it is a directory"));
        return nullptr;
    }
    if (m == "r" || m == "rb" || m == "r+b") {
        if (existing.empty()) return nullptr;
        return open_reading(existing, m == "r", m == "r+b");
    }
    if (m == "w" || m == "wb") {
        // a read-only file stays as it is, as DOS would refuse to write it
        if (const char* why = existing.empty() ? nullptr : read_only(existing)) {
            save_failed(cannot_write(existing, why));
            return nullptr;
        }
        std::error_code ec;
        if (!existing.empty() && !fs::is_regular_file(existing, ec)) {
            save_failed(cannot_write(existing, "not a regular file"));
            return nullptr;
        }
        return open_replacing(existing.empty() ? dir_ / name : existing, m == "w");
    }
    return nullptr;
}

// A file in memory, or one of the folder behind: read where it is, copied to be written.
DosFile* DosFiles::open_memory(const std::string& name, const fs::path& existing,
                               const std::string& mode) {
    const bool update = mode == "r+b", replace = mode == "w" || mode == "wb";
    if (!update && !replace && mode != "r" && mode != "rb") return nullptr;
    std::string key = existing.empty() ? name : existing.filename().string();
    const std::string* held = memory_file(name, &key);
    if (!replace && !held) {
        if (existing.empty()) return nullptr;
        if (!update) return open_reading(existing, mode == "r", false);
    }
    auto file = std::make_unique<DosFile>();
    file->memory = std::make_unique<std::string>();
    // The open file works on its own copy, so others opening the name see the old bytes until this
    // one closes.
    if (held && !replace) {
        *file->memory = *held;
    } else if (update) {
        std::string error;
        if (!read_regular_file(existing, MEMORY_FILE_LIMIT, *file->memory, error)) return nullptr;
    }
    file->memory_name = key;
    file->text = mode == "r" || mode == "w";
    file->reading = !replace;
    file->writing = update || replace;
    return keep(std::move(file));
}

// Stores the bytes under the name chosen at opening, then calls the hook with the stored copy. Of
// two writers to one name, the later close wins.
int DosFiles::close_memory(std::unique_ptr<DosFile> file) {
    if (!file->writing || !in_memory_) return 0;
    std::string& bytes = memory_[file->memory_name];
    bytes = std::move(*file->memory);
    if (write_hook_) write_hook_(file->memory_name, bytes);
    return 0;
}

DosFile* DosFiles::open_reading(const fs::path& path, bool text, bool update) {
    std::string error;
    const int fd = open_regular(path, update ? O_RDWR : O_RDONLY, error);
    if (fd < 0) return nullptr;
    // Binary for text files too, since getc does the translation. Once this succeeds, fclose on
    // the stream also closes fd.
    std::FILE* stream = ::fdopen(fd, update ? "r+b" : "rb");
    if (stream == nullptr) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<DosFile>();
    file->stream = stream;
    file->text = text;
    file->reading = true;
    file->writing = update;
    return keep(std::move(file));
}

// Bytes go to the replacement's stream, and close commits or aborts it. The replacement moves into
// the DosFile so that it lives as long as the stream is used.
DosFile* DosFiles::open_replacing(const fs::path& target, bool text) {
    auto replacement = std::make_unique<FileReplacement>();
    std::string error;
    if (!replacement->open(target, error)) {
        save_failed(error);
        return nullptr;
    }
    auto file = std::make_unique<DosFile>();
    file->stream = replacement->stream();
    file->text = text;
    file->writing = true;
    file->replacement = std::move(replacement);
    return keep(std::move(file));
}

// The DosFile sits on the heap, so the returned pointer stays good while open_ grows, until close.
DosFile* DosFiles::keep(std::unique_ptr<DosFile> file) {
    open_.push_back(std::move(file));
    return open_.back().get();
}

bool DosFiles::is_open(const DosFile* file) const {
    return file != nullptr && std::any_of(open_.begin(), open_.end(),
                                          [file](const auto& f) { return f.get() == file; });
}

// Takes the file out of open_ first, so it is gone whatever the outcome. An unknown pointer gives
// -1, and so does an earlier failed write, even if fclose succeeds; a replacement is then aborted
// and the reason recorded.
int DosFiles::close(DosFile* file) {
    auto it =
        std::find_if(open_.begin(), open_.end(), [file](const auto& f) { return f.get() == file; });
    if (it == open_.end()) return -1;
    std::unique_ptr<DosFile> owned = std::move(*it);
    open_.erase(it);
    if (owned->memory) return close_memory(std::move(owned));
    if (!owned->replacement) {
        const bool closed = std::fclose(owned->stream) == 0;
        return closed && !owned->failed ? 0 : -1;
    }
    if (owned->failed) {
        owned->replacement->abort();
        save_failed(cannot_write(owned->replacement->target(), std::strerror(owned->failed_errno)));
        return -1;
    }
    std::string error;
    if (owned->replacement->commit(error)) return 0;
    save_failed(error);
    return -1;
}

void DosFiles::save_failed(const std::string& why) {
    failed_saves_.push_back(why);
}

// Returns a handle for unlock, -1 on failure, or LOCK_GAVE_UP when the wait was given up. With
// disk_at_lock_ set, a lock in memory mode first switches to that folder.
int DosFiles::lock(const char* name) {
    if (!dos_name_valid(name)) return -1;
    if (in_memory_ && disk_at_lock_) set_dir(*disk_at_lock_);
    // nothing else writes a directory in memory: its lock, which no descriptor can be, holds none
    if (in_memory_) return std::numeric_limits<int>::max();
    for (;;) {
        const fs::path path = resolve(name);
        // a file not made yet: its folder's lock, which every run that finds it missing takes
        const fs::path file = path.empty() ? dir_ / name : path;
        std::string error;
        const int fd = path.empty() ? ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                    : open_regular(path, O_RDONLY, error);
        if (fd < 0) return -1;
        const LockTake taken = take_lock(fd, file);
        // An flock belongs to the opened file, not to its name, so it counts only if the name
        // still leads to that file, or is still missing when the folder was locked.
        if (taken == LockTake::HAD &&
            (path.empty() ? resolve(name).empty() : still_named(fd, path))) {
            locks_.push_back(fd);
            return fd;
        }
        // made or replaced while this run waited: the lock must be on the file as it is now
        ::close(fd);
        switch (taken) {
            case LockTake::HAD:
                break;
            case LockTake::FAILED:
                return -1;
            case LockTake::GAVE_UP:
                save_failed(cannot_write(file, "another program kept it locked"));
                return LOCK_GAVE_UP;
        }
    }
}

// Tries without waiting first, and leaves a lock held elsewhere to a waiting thread. A wait
// shorter than LOCK_NOTICE_NS passes without a call to on_lock_wait.
DosFiles::LockTake DosFiles::take_lock(int fd, const fs::path& file) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockTake::HAD;
    if (errno != EWOULDBLOCK) return LockTake::FAILED;
    // The wait itself blocks in the kernel, where other runs see it queued; this thread only
    // watches the time. The waiter locks fd's open file through a copy of its own, so that a
    // wait given up ends with the lock released as soon as the waiter has it.
    const int waiter = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (waiter < 0) return LockTake::FAILED;
    std::promise<bool> promise;
    std::future<bool> waited = promise.get_future();
    // The thread owns the promise and its descriptor and uses nothing else of this call, so it can
    // outlive both the call and this object.
    std::thread([waiter, promise = std::move(promise)]() mutable {
        int locked;
        while ((locked = ::flock(waiter, LOCK_EX)) != 0 && errno == EINTR) {
        }
        ::close(waiter);
        promise.set_value(locked == 0);
    }).detach();
    const auto had = [&] { return waited.get() ? LockTake::HAD : LockTake::FAILED; };
    if (waited.wait_for(std::chrono::nanoseconds(LOCK_NOTICE_NS)) == std::future_status::ready)
        return had();
    // After one wait has been given up, later ones end at the notice time instead of waiting
    // give_up_ns again.
    if (gave_up_) return LockTake::GAVE_UP;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::nanoseconds(give_up_ns);
    for (bool first = true;; first = false) {
        // The callback may return false to end the wait. The lock still gets 100 ms to arrive
        // before that answer or the deadline is acted on.
        const bool waiting = !on_lock_wait || on_lock_wait(file, first);
        if (waited.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready)
            return had();
        if (!waiting || std::chrono::steady_clock::now() >= give_up) {
            gave_up_ = true;
            return LockTake::GAVE_UP;
        }
    }
}

// Handles not in locks_ are ignored, which covers the one lock gives out in memory mode. Closing
// the descriptor releases the lock, and erasing it from locks_ keeps the destructor from closing
// it again.
void DosFiles::unlock(int lock) {
    const auto it = std::find(locks_.begin(), locks_.end(), lock);
    if (it == locks_.end()) return;
    locks_.erase(it);
    ::close(lock);
}

// In memory mode a file of the folder behind is left alone and gives -1. key brings back the
// stored spelling, which erase needs.
int DosFiles::remove(const char* name) {
    if (!dos_name_valid(name)) return -1;
    if (in_memory_) {
        std::string key;
        if (!memory_file(name, &key)) return -1;
        memory_.erase(key);
        return 0;
    }
    const fs::path path = resolve(name);
    std::error_code error;
    return !path.empty() && fs::remove(path, error) ? 0 : -1;
}
