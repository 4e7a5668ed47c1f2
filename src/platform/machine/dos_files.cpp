/*
 * Gives the game DOS-style files inside one host directory. Opening checks the bare name, finds it
 * without regard to case, and then either opens the file itself or starts a replacement that takes
 * effect only at close. The open_ list owns each DosFile, and the raw pointers handed out serve as
 * handles that are looked up there. Text translation happens byte by byte in getc and write, and a
 * failed write is remembered until close decides the outcome.
 */
#include "platform/machine/dos_files.h"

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
    // The sizes must match first, since std::equal reads as many bytes from b as a has. The
    // unsigned char parameters matter because tolower is undefined for negative values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool is_dir(const fs::path& path) {
    // With an error code the query does not throw for a file system error; a path that cannot be
    // examined counts as no directory.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

// Refusing both separators and the two dot names keeps the joined path directly inside the game
// directory.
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
        // Every CR is dropped, not just one before LF, so a lone CR never reaches the game in text
        // mode.
        if (c == '\r') continue;
        if (c == DOS_EOF) {
            // Later reads keep returning -1 although bytes may follow the mark; only a successful
            // seek lifts this.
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
    // Goes through getc so that CR removal and the 0x1A end apply here too; n counts the bytes
    // delivered, not those consumed from the file.
    for (int c; n < size && (c = getc()) >= 0;) out[n++] = static_cast<unsigned char>(c);
    return n;
}

size_t DosFile::write(const void* data, size_t size) {
    if (!writing) return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    size_t n = 0;
    for (; n < size; ++n) {
        // The added CR is not counted: "ab\n" puts four bytes in the file and returns 3, which
        // callers compare with the size they passed.
        if (text && in[n] == '\n' && std::fputc('\r', stream) == EOF) break;
        if (std::fputc(in[n], stream) == EOF) break;
    }
    // Stays set for the life of the handle, so close reports failure even if later writes succeed.
    if (n < size) failed = true;
    return n;
}

int DosFile::seek(long offset, int whence) {
    static constexpr int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) return -1;
    // Offsets count raw file bytes, including the CRs that text reads hide. On an "r+b" stream
    // this is also the repositioning C requires when switching between reading and writing.
    if (std::fseek(stream, offset, origins[whence]) != 0) return -1;
    ended = false;
    return 0;
}

DosFiles::~DosFiles() {
    // a file still open when the program ends: a replacement never happened
    for (auto& file : open_) {
        if (file->replacement)
            file->replacement->abort();
        else
            std::fclose(file->stream);
    }
}

fs::path DosFiles::resolve(const std::string& name) const {
    const fs::path exact = dir_ / name;
    std::error_code ec;
    // An exact match wins; otherwise the first entry differing only in case is taken, in whatever
    // order the directory lists them. An empty path means not found.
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
        // Writing to the existing spelling makes "SCORE.DAT" replace a present "score.dat" instead
        // of adding a second file beside it.
        return open_replacing(existing.empty() ? dir_ / name : existing, m == "w");
    }
    return nullptr;
}

DosFile* DosFiles::open_reading(const fs::path& path, bool text, bool update) {
    // Opened as binary even for text mode, because getc does the translation itself.
    std::FILE* stream = std::fopen(path.c_str(), update ? "r+b" : "rb");
    if (stream == nullptr) return nullptr;
    auto file = std::make_unique<DosFile>();
    file->stream = stream;
    file->text = text;
    file->reading = true;
    file->writing = update;
    return keep(std::move(file));
}

DosFile* DosFiles::open_replacing(const fs::path& target, bool text) {
    auto replacement = std::make_unique<FileReplacement>();
    std::string error;
    if (!replacement->open(target, error)) return nullptr;
    auto file = std::make_unique<DosFile>();
    // The stream belongs to the replacement, so it is finished through commit or abort and not by
    // fclose here.
    file->stream = replacement->stream();
    file->text = text;
    file->writing = true;
    file->replacement = std::move(replacement);
    return keep(std::move(file));
}

DosFile* DosFiles::keep(std::unique_ptr<DosFile> file) {
    open_.push_back(std::move(file));
    // The list holds pointers, so its growth does not move the DosFile and the returned address
    // stays good until close.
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
    // Taken out of the list before finishing, so the handle is gone whatever the outcome, while
    // the object lives until return.
    std::unique_ptr<DosFile> owned = std::move(*it);
    open_.erase(it);
    if (!owned->replacement) {
        // fclose comes before the check of failed, so the stream is released either way; its
        // result also reveals errors in flushing buffered data.
        const bool closed = std::fclose(owned->stream) == 0;
        return closed && !owned->failed ? 0 : -1;
    }
    // One failed write abandons the whole replacement, so the old file is not exchanged for a
    // truncated one.
    if (owned->failed) {
        owned->replacement->abort();
        return -1;
    }
    std::string error;
    return owned->replacement->commit(error) ? 0 : -1;
}
