/*
 * Hands out blocks from one fixed area in which headers and blocks lie end to end from offset 0 to
 * top_. There is no separate free list: alloc() and free() walk from header to header by size, so
 * a damaged size misleads every later walk. Blocks never move, and restore() writes into the same
 * area, so pointers into it keep their meaning.
 */
#include "machine/game_heap.h"

#include <cstring>

struct GameHeap::Header {
    uint64_t size;  // of the block after the header
    uint64_t free;
};

namespace {
constexpr size_t ALIGN = 16;
// A header as long as ALIGN keeps each block as aligned as the area's start.
static_assert(sizeof(uint64_t) * 2 == ALIGN);

// 1 gives 16, 16 stays 16, 17 gives 32.
size_t rounded(size_t n) {
    return (n + ALIGN - 1) / ALIGN * ALIGN;
}
}  // namespace

GameHeap::GameHeap() : area_(new uint8_t[CAPACITY]) {}

GameHeap::Header* GameHeap::at(size_t offset) const {
    return reinterpret_cast<Header*>(area_.get() + offset);
}

bool GameHeap::owns(const void* p) const {
    const auto* b = static_cast<const uint8_t*>(p);
    return b >= area_.get() + sizeof(Header) && b < area_.get() + top_;
}

void* GameHeap::alloc(size_t bytes) {
    const size_t size = rounded(bytes == 0 ? 1 : bytes);
    if (size > CAPACITY) return nullptr;
    // First fit among the freed blocks, split when the rest can hold a block of its own.
    for (size_t off = 0; off < top_; off += sizeof(Header) + at(off)->size) {
        Header* h = at(off);
        if (!h->free || h->size < size) continue;
        // The rest needs a header and 16 bytes: 32 wanted from a free 64 leaves a block of 16, but
        // a free 48 is handed out whole.
        if (h->size >= size + sizeof(Header) + ALIGN) {
            Header* rest = at(off + sizeof(Header) + size);
            rest->size = h->size - size - sizeof(Header);
            rest->free = 1;
            h->size = size;
        }
        h->free = 0;
        return h + 1;
    }
    if (top_ + sizeof(Header) + size > CAPACITY) return nullptr;
    Header* h = at(top_);
    h->size = size;
    h->free = 0;
    top_ += sizeof(Header) + size;
    return h + 1;
}

void GameHeap::free(void* block) {
    // owns() checks only the range; the header is read just before `block`, so it must be a
    // pointer alloc() gave.
    if (block == nullptr || !owns(block)) return;
    static_cast<Header*>(block)[-1].free = 1;
    // Free neighbours become one block; free blocks at the end give the area back.
    size_t last_used_end = 0;
    for (size_t off = 0; off < top_;) {
        Header* h = at(off);
        if (h->free) {
            size_t next = off + sizeof(Header) + h->size;
            while (next < top_ && at(next)->free) {
                h->size += sizeof(Header) + at(next)->size;
                next = off + sizeof(Header) + h->size;
            }
        } else {
            last_used_end = off + sizeof(Header) + h->size;
        }
        off += sizeof(Header) + h->size;
    }
    // Free blocks after the last used one fall away here; with none used, top_ returns to 0.
    top_ = last_used_end;
}

void GameHeap::restore(const uint8_t* bytes, size_t used) {
    if (used != 0) std::memcpy(area_.get(), bytes, used);
    top_ = used;
}
