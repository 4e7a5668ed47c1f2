/*
 * Serves the program's memory requests from the machine's own heap.
 */
#include "platform/memory.h"

#include <cstring>

#include "machine/machine_parts.h"

void* mem_alloc(size_t bytes) {
    return machine().parts().heap.alloc(bytes);
}

void* mem_calloc(size_t count, size_t bytes) {
    // Dividing the capacity keeps count * bytes from wrapping to a small size; zero bytes must
    // skip the division.
    if (bytes != 0 && count > GameHeap::CAPACITY / bytes) return nullptr;
    void* block = mem_alloc(count * bytes);
    if (block != nullptr) std::memset(block, 0, count * bytes);
    return block;
}

void mem_free(void* block) {
    machine().parts().heap.free(block);
}
