#pragma once
// SIGINT as a break request: the signal handler only sets a flag that the frontend polls.

void break_signal_install();
// True once for each SIGINT since the last call.
bool break_signal_take();
