#pragma once
// The program as it is loaded: each start gets the memory the loader gives, whatever a run
// before it in the same process left (a window playing another game).
void program_load();
