#pragma once
// A scratch game directory with the built data files, and the real game run headless in it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"

namespace files_e2e {

namespace fs = std::filesystem;

// What may stand in a file's place and must never be waited on or read without end.
enum class Stand { FIFO, DIRECTORY, DEV_ZERO };

inline const char* stand_name(Stand s) {
    return s == Stand::FIFO ? "a FIFO" : s == Stand::DIRECTORY ? "a directory" : "/dev/zero";
}

inline void put_in_place(const fs::path& path, Stand s) {
    fs::remove(path);
    if (s == Stand::FIFO) ::mkfifo(path.c_str(), 0644);
    if (s == Stand::DIRECTORY) fs::create_directory(path);
    if (s == Stand::DEV_ZERO) fs::create_symlink("/dev/zero", path);
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// True when the text holds no control byte but the line ends.
inline bool terminal_safe(const std::string& text) {
    for (unsigned char c : text) {
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    }
    return true;
}

inline size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class GameDir {
  public:
    GameDir() { copy_game_data(path()); }
    const fs::path& path() const { return dir_.path(); }
    // The game headless in this directory; a run that would hang is killed after 60 s.
    RunResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--headless", "--dir", path().string()});
        return run_program(vorn_binary(), args, path(), 60);
    }

  private:
    ScratchDir dir_;
};

}  // namespace files_e2e
