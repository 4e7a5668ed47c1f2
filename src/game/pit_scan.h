#pragma once
// The steps of a resolution pass that look at the pit: gravity, and the scan that marks cells.
#include <cstdint>

// Worst case of one scan: every horizontal pair (105) and every vertical pair (112) marked, both
// cells each, plus every cell of the pit marked by the special rule.
constexpr int MARK_LIST_SIZE = 2 * 105 + 2 * 112 + 8 * 15;

struct Mark {
    int8_t x, y;
    const char* glyph;  // the text the cell showed when it was removed
};

struct MarkList {
    Mark marks[MARK_LIST_SIZE];
    int count;
};

// Twenty top-down sweeps; true when a block moved.
bool apply_gravity();

struct ScanResult {
    bool activity;
    bool pair_marked;
};
// Marks the cells that clear, in scan order; the pit is left as it is.
ScanResult scan_pit(MarkList& list);
