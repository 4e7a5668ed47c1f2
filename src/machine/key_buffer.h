#pragma once
// The 16-entry key buffer, scripted input waiting for its time, and the break state.
#include <cstdint>
#include <deque>
#include <map>

#include "machine/records.h"

constexpr int KEY_BUFFER_SIZE = 16;
// Empty key_waiting checks at one machine time that cost no time: a buffer's worth.
constexpr int FREE_EMPTY_POLLS = KEY_BUFFER_SIZE;

// The code key_read gives for a host key: low byte the character, high byte the shift state.
uint16_t key_read_code(const HostKey& key);
// The code the console's direct input gives: backspace is 0x08 like cursor left.
uint8_t direct_input_code(const HostKey& key);

class KeyBuffer {
    friend struct MachineSnapshot;

  public:
    // Enters a key; a full buffer drops it, as the machine's did.
    void push(const HostKey& key);
    bool empty() const { return keys_.empty(); }
    const HostKey& front() const { return keys_.front(); }
    HostKey pop();
    int size() const { return static_cast<int>(keys_.size()); }

    void schedule(int64_t t, const HostKey& key) { scheduled_.emplace(t, key); }
    bool has_scheduled() const { return !scheduled_.empty(); }
    int64_t next_scheduled_time() const { return scheduled_.begin()->first; }
    HostKey take_scheduled();

    // Counts a check that found the buffer empty; true when the program has checked more than
    // a burst at this machine time and the machine should run on to its next event.
    bool poll_found_nothing(int64_t now);

    // A break waits here until the machine next lets time pass or a checking call looks.
    void request_break();
    bool break_pending() const { return break_pending_; }
    void clear_break() { break_pending_ = false; }
    int (*break_handler)() = nullptr;
    // Set by every read of the keyboard services, for the host to know what a key means.
    KeyRead last_read = KeyRead::KEYS;
    bool in_break_handler = false;
    // A CLOSE came: the program is asked to end, keeping what it must.
    bool closing = false;
    // The program is in its ending (a game over): a close finishes it rather than breaking off.
    bool ending = false;

  private:
    std::deque<HostKey> keys_;
    std::multimap<int64_t, HostKey> scheduled_;  // equal times keep their order
    bool break_pending_ = false;
    int64_t empty_poll_time_ = -1;
    int empty_polls_ = 0;
};
