#pragma once
// A test suite in windows on one private X display, started for the suite and stopped after it.
#include <gtest/gtest.h>

#include "support/window/xvfb_display.h"

class DisplayTest : public testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Fails the test when the display could not start; a derived SetUp calls this first.
    void SetUp() override;

  private:
    static XvfbDisplay* display_;
};
