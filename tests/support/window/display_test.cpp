/*
 * Keeps one display in a static pointer for the whole suite; each test's SetUp checks that it has
 * a name.
 */
#include "support/window/display_test.h"

XvfbDisplay* DisplayTest::display_ = nullptr;

void DisplayTest::SetUpTestSuite() {
    display_ = new XvfbDisplay;
}

void DisplayTest::TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
}

void DisplayTest::SetUp() {
    ASSERT_FALSE(display_->name().empty()) << display_->error();
}
