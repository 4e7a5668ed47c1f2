#pragma once
// A keyboard as RetroArch's keyboard callback reports it: the game's named keys, and characters
// as typed (others than ASCII through the CP932 table, as the window's input method text).
// With RetroArch's Game Focus on, the keyboard reaches the game only this way.
#include <cstdint>
#include <mutex>
#include <vector>

#include "machine/machine.h"

class KeyboardInput {
  public:
    // From the callback, which some frontends call on a thread of their own.
    void event(bool down, unsigned keycode, uint32_t character, uint16_t modifiers);
    // The keys typed since the last call, in order.
    std::vector<HostKey> take();

  private:
    std::mutex mutex_;
    std::vector<HostKey> keys_;
};

// What one key-down means; none for a key the game has no use for.
std::vector<HostKey> keyboard_keys(unsigned keycode, uint32_t character, uint16_t modifiers);
