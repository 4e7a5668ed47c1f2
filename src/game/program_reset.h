#pragma once
// The program's state as a run starts it, so that one process can run the program again.
void program_reset();
// Frees what a run of the program keeps until its process would end (music buffers, saved
// glyphs, sprites), without a machine: for a run that ended or was cut short on its own thread.
void program_release();
