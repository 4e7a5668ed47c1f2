#pragma once
// The RetroPad as the window's gamepad: the window's default pad bindings, each button on the
// RetroPad button in the same place (the bottom face button cycles on every pad), chords and
// the repeat of a held direction included. RetroArch's own menus remap on top of it.
#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/common/bindings.h"
#include "machine/machine.h"
#include "machine/snapshot_bytes.h"

class PadInput {
  public:
    // A held direction repeats after REPEAT_DELAY_NS, then every REPEAT_NS of machine time.
    static constexpr int64_t REPEAT_DELAY_NS = PAD_REPEAT_DELAY_MS * 1'000'000;
    static constexpr int64_t REPEAT_NS = PAD_REPEAT_MS * 1'000'000;

    PadInput();
    // The keys the buttons held now (bit n for RetroPad button id n) make, given those held at
    // the last call, at machine time now_ns.
    std::vector<HostKey> update(uint16_t held, int64_t now_ns);
    // RetroPad buttons of an action's default binding, for RetroArch's input descriptors.
    struct Chord {
        uint16_t buttons;
        Action action;
    };
    const std::vector<Chord>& chords() const { return chords_; }
    // The buttons held and the repeat due, for a picture of the run.
    void save(SnapshotOut& out) const {
        out.value(held_);
        out.value(repeat_);
    }
    bool load(SnapshotIn& in) { return in.value(held_) && in.value(repeat_); }

  private:
    const Chord* press(int button, uint16_t held, int64_t now_ns);

    std::vector<Chord> chords_;
    uint16_t held_ = 0;
    struct Repeat {
        int button;
        Action action;
        int64_t due;
    };
    std::optional<Repeat> repeat_;
};
