#pragma once
// The game directory's files: DOS names, text mode, and atomic replacement on close; or a
// directory kept in memory, whose writes never reach a disk.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/replace_file.h"

struct DosFile {
    std::FILE* stream = nullptr;
    bool text = false;  // CR LF on write, CR dropped and 0x1A ending the data on read
    bool reading = false;
    bool writing = false;
    bool ended = false;    // 0x1A seen
    bool failed = false;   // a write did not go through
    int failed_errno = 0;  // why
    // a "w" or "wb" file: the data goes to a temporary that takes the file's place on close
    std::unique_ptr<FileReplacement> replacement;
    // a file of a directory in memory: a copy of its bytes, put in place on close when written
    std::unique_ptr<std::string> memory;
    std::string memory_name;
    size_t pos = 0;

    int getc();
    size_t read(void* buffer, size_t size);
    size_t write(const void* data, size_t size);
    int seek(long offset, int whence);

  private:
    int next_byte();
    int put_byte(int c);
};

// The files of a directory in memory, by name as the program wrote them.
using MemoryFiles = std::map<std::string, std::string>;

// How long a lock is waited for before the wait is told.
constexpr int64_t LOCK_NOTICE_NS = 3'000'000'000;
// How long a told wait goes on before the run gives it up.
constexpr int64_t LOCK_GIVE_UP_NS = 30'000'000'000;
// What lock() gives when the wait was given up: nothing is held, and the run's save failed.
constexpr int LOCK_GAVE_UP = -2;

class DosFiles {
    friend struct MachineSnapshot;

  public:
    // Told the whole bytes of every file the program writes to a directory in memory, as it
    // closes it.
    using WriteHook = std::function<void(const std::string& name, const std::string& bytes)>;

    DosFiles() = default;
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // The folder the files are in, from now on on disk.
    void set_dir(const std::filesystem::path& dir);
    const std::filesystem::path& dir() const { return dir_; }
    // A directory in memory from now on: `files` stand in front of the folder `dir` (none when
    // empty), which is only read; whatever the program writes stays in memory, and a lock
    // waits for nothing. The folder's files are read when the program opens them.
    void set_memory(const std::filesystem::path& dir, MemoryFiles files, WriteHook hook = {});
    bool in_memory() const { return in_memory_; }
    // From now on the first lock taken turns a directory in memory to the folder `dir` on
    // disk, where that lock and everything after it are: a run that played again in memory
    // enters its line in the table on disk as it stands then, as any other run would.
    void disk_at_lock(const std::filesystem::path& dir) { disk_at_lock_ = dir; }
    // Files read in place of those the folder lacks (on disk or behind a directory in memory),
    // from now on; never written, and kept through changes of the directory.
    void set_stand_ins(MemoryFiles files) { stand_ins_ = std::move(files); }
    // The files in memory (those given and those written), empty on disk.
    const MemoryFiles& memory_files() const { return memory_; }

    // nullptr when the name is not a bare DOS name, the mode is unknown or the file cannot be had.
    DosFile* open(const char* name, const char* mode);
    // 0, or -1 when the data did not reach the disk (a replaced file then stays as it was).
    int close(DosFile* file);
    bool is_open(const DosFile* file) const;

    // The existing file a name means in the directory: exact match first, then ignoring case.
    std::filesystem::path resolve(const std::string& name) const;

    // Waits for an advisory lock on the named file, as another run holds it, and keeps it until
    // unlock(): the file that has the name when the lock is had, also after a replacement
    // meanwhile. A file of that name not there yet is locked through its folder, until it is
    // made. A lock number, or -1 when neither can be had (nothing is then held). A wait told
    // for give_up_ns, or that on_lock_wait ends, is given up: LOCK_GAVE_UP, a failed save; once
    // a run has given up a wait, later ones end at the notice, untold.
    int lock(const char* name);
    // Called about ten times a second while a lock has been waited for LOCK_NOTICE_NS or more,
    // with the file waited for; `first` on the first call of a wait. False gives the wait up.
    std::function<bool(const std::filesystem::path& file, bool first)> on_lock_wait;
    int64_t give_up_ns = LOCK_GIVE_UP_NS;
    void unlock(int lock);
    // Removes the named file; 0, or -1 when it is not there or stays.
    int remove(const char* name);

    // Writes that did not reach the disk, oldest first, as "cannot write PATH: reason".
    const std::vector<std::string>& failed_saves() const { return failed_saves_; }

  private:
    DosFile* open_memory(const std::string& name, const std::filesystem::path& existing,
                         const std::string& mode);
    int close_memory(std::unique_ptr<DosFile> file);
    const std::string* memory_file(const std::string& name, std::string* key = nullptr) const;
    DosFile* open_copy(const std::string& bytes);
    DosFile* open_reading(const std::filesystem::path& path, bool text, bool update);
    DosFile* open_replacing(const std::filesystem::path& target, bool text);
    DosFile* keep(std::unique_ptr<DosFile> file);
    enum class LockTake { HAD, FAILED, GAVE_UP };
    // Waits for the exclusive lock on fd, telling on_lock_wait of a long wait.
    LockTake take_lock(int fd, const std::filesystem::path& file);
    void save_failed(const std::string& why);

    std::filesystem::path dir_ = ".";
    bool in_memory_ = false;
    MemoryFiles memory_;
    WriteHook write_hook_;
    std::optional<std::filesystem::path> disk_at_lock_;
    MemoryFiles stand_ins_;
    std::vector<std::unique_ptr<DosFile>> open_;
    std::vector<int> locks_;  // descriptors holding a lock
    bool gave_up_ = false;    // a wait for a lock given up
    std::vector<std::string> failed_saves_;
};

// True for a bare file name: no directory part, not "." or "..", not empty.
bool dos_name_valid(const char* name);
