#pragma once
// The virtual machine behind the services: one clock, its parts, and the entry points that
// frontends and tests use. The flat services act on the machine bound with machine_bind. A host
// needs no other header of the machine: this one brings the plain records, the model's facts,
// the character set and the calendar that hosts read and check their input with.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machine/cp932.h"
#include "machine/display_rows.h"
#include "machine/dos_calendar.h"
#include "machine/machine_keys.h"
#include "machine/machine_model.h"
#include "machine/records.h"

class Machine;

// What a frontend provides. Every call comes on the game thread from inside a service call.
class Host {
  public:
    virtual ~Host() = default;
    // The machine lets time pass from m.now() towards `until`, the next due event. A free-running
    // host returns `until` at once; a paced host sleeps until the wall clock reaches it. A host may
    // return an earlier time t (now < t <= until): the machine then stands at t. Host input that
    // arrives meanwhile is entered with m.enter_key(t, key), and the time it returns is the one
    // to record, so that a recording of (time, key) replays exactly.
    virtual int64_t wait_until(Machine& m, int64_t until) = 0;
    // At the start of every vertical retrace.
    virtual void on_retrace(Machine& /*m*/) {}
    // While the program waits long for a lock on `file` that another run holds (machine time
    // stands still meanwhile): about ten times a second, `first` on the first call of a wait.
    // False gives the wait up (the player closed the run meanwhile).
    virtual bool on_lock_wait(Machine& /*m*/, const std::filesystem::path& /*file*/,
                              bool /*first*/) {
        return true;
    }
};

struct MachineParts;

class Machine {
  public:
    explicit Machine(const MachineConfig& config, Host* host = nullptr);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    int64_t now() const;
    // Machine time of the next vertical retrace.
    int64_t next_retrace_time() const;
    const MachineConfig& config() const;
    // The interval timer's and tone generator's clock of the configured model.
    uint32_t timer_clock_hz() const;

    // Host input entering the keyboard now (STOP and CLOSE raise a break instead).
    void press(const HostKey& key);
    // Scripted input at machine time t (t not before now); a free-running run stops there.
    void schedule_key(int64_t t, const HostKey& key);
    // Input a host enters while the program runs: at t, but after the present nanosecond, at
    // which the program may already have looked at the keyboard; a replay, with every key
    // scheduled ahead, then finds the program in the same place when the key comes. Returns
    // the time the key takes.
    int64_t enter_key(int64_t t, const HostKey& key);
    // The STOP key's break.
    void request_break();
    // Whether a CLOSE key has come: the run is asked to end.
    bool closing() const;
    // Whether the program said it is in its ending (run_ending_begin): its waits for any key
    // are then the game-over sign's and the final table's.
    bool in_ending() const;
    // The directory the program's files are opened in from now on (a run re-played in a copy
    // of its start goes on in the real one).
    void set_game_dir(const std::filesystem::path& dir);
    // A game directory in memory from now on: `files` stand in front of the folder `dir` (only
    // read; none when empty), what the program writes stays in memory, and `written` hears the
    // whole bytes of each file written as the program closes it. Nothing reaches a disk.
    void set_game_memory(const std::filesystem::path& dir, std::map<std::string, std::string> files,
                         std::function<void(const std::string&, const std::string&)> written = {});
    // From now on the program's first lock turns a game directory in memory to the folder
    // `dir`, where the lock and all after it are (a replayed run rejoins the table on disk).
    void set_game_dir_at_lock(const std::filesystem::path& dir);
    // Files the program reads in place of those the game directory lacks, from now on.
    void set_game_stand_ins(std::map<std::string, std::string> files);
    // The files of a game directory in memory, given and written; none on disk.
    const std::map<std::string, std::string>& game_memory() const;
    // Whether the program's latest key read took characters (a name being typed) or keys
    // (steering): a host lets a bound letter type itself where characters are read.
    KeyRead last_key_read() const;
    // The run ends with return code 124 when machine time reaches t.
    void set_time_limit(int64_t t);

    // The composed 640x400 frame as it shows now, 0xAARRGGBB per pixel, row by row.
    void compose(uint32_t* rgba) const;
    // The same for only the text rows in `rows` (see DisplayRows), each at its place in rgba;
    // the other pixels are left as they are.
    void compose_rows(uint32_t* rgba, uint32_t rows) const;
    // Grows whenever something the composed frame is made from changes: text cells, the cursor
    // and the function-key line, user glyphs, the graphics pages shown and their palette, and
    // the blink phases of cursor and text. While it stands still, compose() gives the same frame.
    uint64_t display_changes() const;
    // The part of display_changes() that the blink phases make: when both grew by the same
    // amount, only the phases changed (which a frame may not show).
    uint64_t display_phase_steps() const;
    // The text screen as 25 lines of UTF-8 (user glyph k as U+E000 + k, trailing blanks trimmed).
    std::string text_dump() const;
    // Cell of the text screen (1-based): its character code and attribute byte.
    uint16_t text_code(int col, int row) const;
    uint8_t text_attr(int col, int row) const;
    int cursor_col() const;
    int cursor_row() const;
    // Colour number 0-15 of a pixel of graphics page 0 or 1, and the page shown.
    uint8_t gfx_pixel(int page, int x, int y) const;
    int gfx_display_page() const;
    // The beeper's changes that no sound output has taken yet, oldest first. A frontend's sound
    // output (speaker, WAV file, web page, libretro core) renders them and then drops what it
    // took with beep_log_consume(count); a frontend without sound drops them all. Nothing else
    // shortens the log, so that memory stays flat only where the log is consumed.
    const std::vector<BeepEvent>& beep_log() const;
    // The date and time of the program's first read of either (the pieces of a game follow
    // from it); false when it has read neither.
    bool first_calendar_read(DateTime& at) const;
    void beep_log_consume(size_t count);

    // Saves of the game that did not reach the disk ("cannot write PATH: reason"), oldest
    // first. The game says nothing of them; a frontend tells the player.
    const std::vector<std::string>& failed_saves() const;

    MachineParts& parts();
    const MachineParts& parts() const;

  private:
    std::unique_ptr<MachineParts> parts_;
};

// A character's 16 rows from the character ROM, for a host's own texts: a single-byte code
// (below 0x100) is 8 dots wide (one byte a row), a Shift JIS double-byte code 16 (two bytes a
// row); false when the ROM has no shape for it.
bool char_rom_shape(uint16_t code, uint8_t rows[32], int& width);

void machine_bind(Machine* machine);
Machine& machine();

// Return code of a run stopped by its time limit.
constexpr int TIME_LIMIT_EXIT = 124;

// Runs a program on the bound machine until it exits; returns its return code, or
// TIME_LIMIT_EXIT when the time limit is reached first.
int machine_run(Machine& m, const std::function<void()>& program);
