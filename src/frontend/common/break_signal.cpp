/*
 * One flag carries SIGINT from the handler to the poll, so several signals between two polls count
 * as one.
 */
#include "frontend/common/break_signal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_sigint(int) {
    interrupted = 1;
}
}  // namespace

void break_signal_install() {
    std::signal(SIGINT, on_sigint);
}

bool break_signal_take() {
    if (!interrupted) return false;
    interrupted = 0;
    return true;
}
