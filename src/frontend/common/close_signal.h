#pragma once
// SIGINT, SIGTERM and SIGHUP (a break, a kill, a logout or a closed terminal) as a request to
// close the run, which a frontend enters as the machine's CLOSE: the handler only sets a flag
// that the frontend polls, so a score file's rewrite under way completes. A second signal after
// the first was taken ends the program at once, as the signal's default does.

void close_signal_install();
// True once for the first signal since the install.
bool close_signal_take();
