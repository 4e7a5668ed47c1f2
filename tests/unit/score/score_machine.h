#pragma once
// A machine on a scratch game directory with a score file, scripted keys and screen readouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "machine/machine.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

// Shift JIS text as the text dump shows it.
std::string utf8(const std::string& sjis);

// What create_score_file leaves on disk.
std::string new_score_file();
// A line as it stands on disk, CR LF at its end.
std::string disk_line(const std::string& line);
// One line of a text dump, 1-based.

// Runs free and keeps what showed at the first retrace at or after a chosen time.
class SnapshotHost : public Host {
  public:
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override;

    int64_t at = INT64_MAX;
    bool taken = false;
    std::string dump;
    int display_page = -1;
    int tone = -1;
};

class ScoreMachine : public testing::Test {
  protected:
    void SetUp() override { boot(DateTime{}); }
    void boot(const DateTime& start);

    std::string read_file() const;
    void write_file(const std::string& bytes) const;
    void write_data(const char* name, const std::string& bytes) const;
    int run(const std::function<void()>& program) { return machine_run(*m_, program); }

    // Keys go in one after another, 100 ms of machine time apart, from one second on.
    void type(const std::string& bytes);
    void press(HostKeyKind kind);
    // All at one machine time, as an input method hands over a double-byte character.
    void type_together(const std::string& bytes);
    int64_t next_key_time() const { return next_key_; }

    std::string row(int r) const { return dump_row(m_->text_dump(), r); }
    Machine& m() { return *m_; }

    ScratchDir dir_;
    SnapshotHost snapshot_;

  private:
    std::unique_ptr<Machine> m_;
    int64_t next_key_ = NS_PER_SECOND;
};
