#pragma once
// The program's state as a run starts it, so that one process can run the program again.
void program_reset();
