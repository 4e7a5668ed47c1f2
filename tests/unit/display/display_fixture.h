#pragma once
// A machine bound for display tests, with readouts of the text screen by row.
#include <gtest/gtest.h>

#include <string>

#include "machine/machine.h"
#include "machine/machine_parts.h"

class DisplayTest : public ::testing::Test {
  protected:
    DisplayTest() : machine_(config_) { machine_bind(&machine_); }

    Machine& m() { return machine_; }
    MachineParts& parts() { return machine_.parts(); }
    // Row 1-25 of the text dump.
    std::string row_text(int row) const {
        std::string dump = machine_.text_dump();
        size_t begin = 0;
        for (int r = 1; r < row; ++r) begin = dump.find('\n', begin) + 1;
        return dump.substr(begin, dump.find('\n', begin) - begin);
    }

  private:
    MachineConfig config_;
    Machine machine_;
};
