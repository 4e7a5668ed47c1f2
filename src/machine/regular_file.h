#pragma once
// Files opened for reading only when they are regular files: a FIFO, a device or a folder in a
// file's place is refused at once, never waited on, never read without end.
#include <cstddef>
#include <filesystem>
#include <string>

// A descriptor for `path` opened with `flags` (O_RDONLY or O_RDWR), or -1 with `error` set
// ("cannot read PATH: ...") when it cannot be opened or is no regular file.
int open_regular(const std::filesystem::path& path, int flags, std::string& error);

// The file's bytes; false with `error` set when it cannot be read, is no regular file, or holds
// more than `limit` bytes.
bool read_regular_file(const std::filesystem::path& path, size_t limit, std::string& bytes,
                       std::string& error);
