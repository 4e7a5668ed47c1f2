#pragma once
// The program's memory: blocks of the machine's own heap, as DOS hands them out. The game takes
// every block it keeps from here, so that a picture of the machine holds them all.
#include <cstddef>

// nullptr when the heap is full.
void* mem_alloc(size_t bytes);
// Cleared to zero.
void* mem_calloc(size_t count, size_t bytes);
// nullptr, or a block of an earlier machine, is left alone.
void mem_free(void* block);
