#include "platform/machine/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>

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

mode_t new_file_mode(const fs::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool sync_and_close(std::FILE* stream) {
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    ok = ::fsync(::fileno(stream)) == 0 && ok;
    return std::fclose(stream) == 0 && ok;
}

void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool dos_name_valid(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    return std::strpbrk(name, "/\\") == nullptr;
}

int DosFile::getc() {
    if (!reading || ended) return -1;
    for (;;) {
        const int c = std::fgetc(stream);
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
    if (!text) return std::fread(buffer, 1, size, stream);
    auto* out = static_cast<unsigned char*>(buffer);
    size_t n = 0;
    for (int c; n < size && (c = getc()) >= 0;) out[n++] = static_cast<unsigned char>(c);
    return n;
}

size_t DosFile::write(const void* data, size_t size) {
    if (!writing) return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    size_t n = 0;
    for (; n < size; ++n) {
        if (text && in[n] == '\n' && std::fputc('\r', stream) == EOF) break;
        if (std::fputc(in[n], stream) == EOF) break;
    }
    if (n < size) failed = true;
    return n;
}

int DosFile::seek(long offset, int whence) {
    static constexpr int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) return -1;
    if (std::fseek(stream, offset, origins[whence]) != 0) return -1;
    ended = false;
    return 0;
}

DosFiles::~DosFiles() {
    // a file still open when the program ends: a replacement never happened
    for (auto& file : open_) {
        std::fclose(file->stream);
        if (!file->temp.empty()) ::unlink(file->temp.c_str());
    }
}

fs::path DosFiles::resolve(const std::string& name) const {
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
    const fs::path existing = resolve(name);
    if (!existing.empty() && is_dir(existing)) return nullptr;
    if (m == "r" || m == "rb" || m == "r+b") {
        if (existing.empty()) return nullptr;
        return open_reading(existing, m == "r", m == "r+b");
    }
    if (m == "w" || m == "wb") {
        // a read-only file stays as it is, as DOS would refuse to write it
        if (!existing.empty() && ::access(existing.c_str(), W_OK) != 0) return nullptr;
        return open_replacing(existing.empty() ? dir_ / name : existing, m == "w");
    }
    return nullptr;
}

DosFile* DosFiles::open_reading(const fs::path& path, bool text, bool update) {
    std::FILE* stream = std::fopen(path.c_str(), update ? "r+b" : "rb");
    if (stream == nullptr) return nullptr;
    auto file = std::make_unique<DosFile>();
    file->stream = stream;
    file->text = text;
    file->reading = true;
    file->writing = update;
    file->target = path;
    return keep(std::move(file));
}

DosFile* DosFiles::open_replacing(const fs::path& target, bool text) {
    // built piece by piece: g++ 12 warns falsely on a chain of string additions here
    std::string temp = target.parent_path().string();
    temp += "/.";
    temp += target.filename().string();
    temp += ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return nullptr;
    ::fchmod(fd, new_file_mode(target));
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(temp.c_str());
        return nullptr;
    }
    auto file = std::make_unique<DosFile>();
    file->stream = stream;
    file->text = text;
    file->writing = true;
    file->target = target;
    file->temp = temp;
    return keep(std::move(file));
}

DosFile* DosFiles::keep(std::unique_ptr<DosFile> file) {
    open_.push_back(std::move(file));
    return open_.back().get();
}

bool DosFiles::is_open(const DosFile* file) const {
    return file != nullptr && std::any_of(open_.begin(), open_.end(),
                                          [file](const auto& f) { return f.get() == file; });
}

int DosFiles::close(DosFile* file) {
    auto it =
        std::find_if(open_.begin(), open_.end(), [file](const auto& f) { return f.get() == file; });
    if (it == open_.end()) return -1;
    std::unique_ptr<DosFile> owned = std::move(*it);
    open_.erase(it);
    if (owned->temp.empty()) {
        const bool closed = std::fclose(owned->stream) == 0;
        return closed && !owned->failed ? 0 : -1;
    }
    const bool durable = sync_and_close(owned->stream) && !owned->failed;
    if (!durable || ::rename(owned->temp.c_str(), owned->target.c_str()) != 0) {
        ::unlink(owned->temp.c_str());
        return -1;
    }
    sync_directory(owned->target.parent_path());
    return 0;
}
