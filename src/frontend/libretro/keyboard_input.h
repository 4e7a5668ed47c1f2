#pragma once
// A keyboard as RetroArch's keyboard callback reports it: the keys the bindings table gives the
// window by default (the same names, as RetroArch's codes), and characters as typed, as every
// frontend types them.
// With RetroArch's Game Focus on, the keyboard reaches the game only this way.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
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

// RetroArch's code of a key by the window's name for it; none for a name the core does not know.
std::optional<unsigned> retro_key_code(const std::string& window_name);
