/*
 * Turns the first SIGINT, SIGTERM or SIGHUP into a request that close_signal_take() hands over
 * once. From then on the handler puts back the signal's default action and raises it again.
 */
#include "frontend/common/close_signal.h"

#include <csignal>

namespace {
constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t taken = 0;

extern "C" void on_close_signal(int sig) {
    if (taken) {
        // the user will not wait for the close already under way
        std::signal(sig, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one acts when the
        // handler returns.
        std::raise(sig);
        return;
    }
    requested = 1;
}
}  // namespace

void close_signal_install() {
    requested = 0;
    taken = 0;
    struct sigaction action {};
    action.sa_handler = on_close_signal;
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : SIGNALS) sigaction(sig, &action, nullptr);
}

bool close_signal_take() {
    if (!requested || taken) return false;
    taken = 1;
    return true;
}
