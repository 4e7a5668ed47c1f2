#pragma once
// A machine on a scratch game directory, with the pattern registry emptied around each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/scratch_dir.h"

class GfxTest : public ::testing::Test {
  protected:
    GfxTest();
    ~GfxTest() override;
    // Runs the body on the machine with page 0 drawn on and cleared.
    void run(const std::function<void()>& body);
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes);
    uint8_t pixel(int x, int y) const { return machine_->gfx_pixel(0, x, y); }
    // Pixels of page 0 that are not colour 0.
    int lit_pixels() const;

    ScratchDir dir_;
    std::unique_ptr<Machine> machine_;
};
