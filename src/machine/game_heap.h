#pragma once
// The program's own memory, as DOS hands it out: blocks of one area that belongs to the
// machine, so that a picture of the machine holds every block the program's variables point
// to, at the address they point to.
#include <cstddef>
#include <cstdint>
#include <memory>

class GameHeap {
  public:
    // Address space only: pages are taken as blocks reach them.
    static constexpr size_t CAPACITY = size_t(8) << 20;

    GameHeap();
    // A block of at least `bytes`, 16-byte aligned; nullptr when the area is full.
    void* alloc(size_t bytes);
    // A block of another heap, or nullptr, is left alone.
    void free(void* block);
    bool owns(const void* p) const;

    // The area in use: everything the blocks (and the bookkeeping) hold is in its first bytes.
    const uint8_t* area() const { return area_.get(); }
    size_t used() const { return top_; }
    // The area as a picture showed it: `bytes` of used() size become the start of the area.
    void restore(const uint8_t* bytes, size_t used);

  private:
    struct Header;
    Header* at(size_t offset) const;

    std::unique_ptr<uint8_t[]> area_;
    size_t top_ = 0;
};
