#pragma once
// Which text rows of the composed frame may differ from the last look, so that a host composes
// and uploads only those. It keeps a copy of what each row is made from and compares it, so it
// never misses a change: the shown page's plane bytes, the cells, the cursor, the blink phase,
// the user glyphs and the palette.
#include <cstdint>
#include <memory>

class Machine;

// Bit r-1 stands for text row r (1-25), its 16 pixel lines.
constexpr uint32_t ALL_TEXT_ROWS = (uint32_t{1} << 25) - 1;

class DisplayRows {
  public:
    DisplayRows();
    ~DisplayRows();
    DisplayRows(const DisplayRows&) = delete;
    DisplayRows& operator=(const DisplayRows&) = delete;

    // The rows whose pixels may have changed since the last call; all of them the first time.
    uint32_t changed(const Machine& m);

  private:
    struct Seen;
    std::unique_ptr<Seen> seen_;
};
