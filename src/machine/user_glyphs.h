#pragma once
// The user-defined glyph memory: 256 glyphs of 16x16, initially blank. It counts its writes,
// which may change what the text screen shows.
#include <array>
#include <cstdint>

class UserGlyphs {
  public:
    static constexpr int COUNT = 256;
    static constexpr int BYTES = 32;  // 16 rows of a left byte then a right byte, MSB leftmost

    // Indices outside 0-255 read as blank and are not written.
    void read(int index, uint8_t glyph[BYTES]) const;
    void write(int index, const uint8_t glyph[BYTES]);
    const uint8_t* shape(int index) const { return memory_[index].data(); }

    // Glyph k shows as JIS row 0x76/0x77: the index of a Shift JIS code, or -1 when none.
    static int index_of(uint16_t sjis);

    // Grows with every write that changes a glyph.
    uint64_t changes() const { return changes_; }

  private:
    std::array<std::array<uint8_t, BYTES>, COUNT> memory_{};
    uint64_t changes_ = 0;
};
