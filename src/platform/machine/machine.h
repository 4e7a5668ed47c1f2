#pragma once
// The virtual machine behind the services: one clock, its parts, and the entry points that
// frontends and tests use. The flat services act on the machine bound with machine_bind. A host
// needs no other header of the machine: this one brings the plain records, the model's facts,
// the character set and the calendar that hosts read and check their input with.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/cp932.h"
#include "platform/machine/display_rows.h"
#include "platform/machine/dos_calendar.h"
#include "platform/machine/machine_keys.h"
#include "platform/machine/machine_model.h"
#include "platform/machine/records.h"

class Machine;

// What a frontend provides. Every call comes on the game thread from inside a service call.
class Host {
  public:
    virtual ~Host() = default;
    // The machine lets time pass from m.now() towards `until`, the next due event. A free-running
    // host returns `until` at once; a paced host sleeps until the wall clock reaches it. A host may
    // return an earlier time t (now <= t <= until): the machine then stands at t. Host input that
    // arrives meanwhile is entered with m.schedule_key(t, key) for that t, so that a recording of
    // (t, key) replays exactly.
    virtual int64_t wait_until(Machine& m, int64_t until) = 0;
    // At the start of every vertical retrace.
    virtual void on_retrace(Machine& /*m*/) {}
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

    // Host input entering the keyboard now (STOP and window close raise a break instead).
    void press(const HostKey& key);
    // Scripted input at machine time t (t not before now); a free-running run stops there.
    void schedule_key(int64_t t, const HostKey& key);
    // STOP key, SIGINT, window close.
    void request_break();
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
    const std::vector<BeepEvent>& beep_log() const;

    MachineParts& parts();
    const MachineParts& parts() const;

  private:
    std::unique_ptr<MachineParts> parts_;
};

void machine_bind(Machine* machine);
Machine& machine();

// Runs a program on the bound machine until it exits; returns its return code, or 124 when the
// time limit is reached first.
int machine_run(Machine& m, const std::function<void()>& program);
