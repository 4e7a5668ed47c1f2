#pragma once
// Every variable of the program that a run changes, as places in memory (this thread's copies of
// the thread-local ones): a frontend that pictures a run copies them out and back. A new global
// belongs in program_state() (game/program_state.cpp), or pictures of a run are not whole.
#include <cstddef>
#include <vector>

struct StateBlock {
    void* at;
    size_t size;
};

template <class T>
StateBlock state_block(T& variable) {
    return {&variable, sizeof variable};
}

std::vector<StateBlock> program_state();

// The variables kept in their own files, out of others' reach.
StateBlock pit_line_state();
StateBlock mark_list_state();
StateBlock saved_glyphs_state();
StateBlock sprite_registry_state();
StateBlock sprite_count_state();
StateBlock stored_line_state();
