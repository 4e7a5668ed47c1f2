#pragma once
// Reading a whole file that comes from outside: regular files only, never more than a cap.
#include <cstddef>
#include <filesystem>
#include <string>

enum class CappedRead { READ, MISSING, FAILED };

// READ with the bytes; MISSING when nothing has that name; FAILED with a message in `error` for
// anything else (not a regular file, over `cap` bytes, a read error). A FIFO never blocks.
CappedRead read_capped(const std::filesystem::path& path, size_t cap, std::string& bytes,
                       std::string& error);
