#pragma once
// Files that take another's place whole: written to a temporary beside the target, made durable,
// then renamed over it, so a reader never sees half a file and a failure keeps the old one.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// One replacement in progress. The temporary is removed unless commit() succeeds.
class FileReplacement {
  public:
    FileReplacement() = default;
    ~FileReplacement() { abort(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary in the target's folder, with the target's permissions if it exists;
    // false (and `error` set) when it cannot be made. A target that is a symbolic link is
    // replaced where the link leads (in that file's folder), the link kept.
    bool open(const std::filesystem::path& target, std::string& error);
    bool is_open() const { return stream_ != nullptr; }
    // Where the data goes while the replacement is open.
    std::FILE* stream() const { return stream_; }
    // The file replaced: the target named, or where its links lead.
    const std::filesystem::path& target() const { return target_; }
    // Syncs the data and renames it over the target; false (temporary gone, target as it was)
    // when any step fails or a write to stream() failed.
    bool commit(std::string& error);
    // As commit(), but only when nothing has the target's name yet: a file made meanwhile stays.
    bool commit_new(std::string& error);
    // Drops the temporary; the target stays as it was.
    void abort();

  private:
    bool finish(bool replace, std::string& error);

    std::FILE* stream_ = nullptr;
    std::filesystem::path target_;
    std::filesystem::path temp_;
};

// Replaces `path` with `bytes` through a FileReplacement; false with `error` set on failure.
bool replace_file(const std::filesystem::path& path, std::string_view bytes, std::string& error);
