#include "frontend/common/frame_inputs.h"

#include <cstring>
#include <type_traits>

#include "platform/machine/compositor.h"
#include "platform/machine/machine_parts.h"

namespace {

template <typename T>
bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A part that is not plain data cannot be compared byte for byte: then always compose.
constexpr bool COMPARABLE = std::is_trivially_copyable_v<TextScreen> &&
                            std::is_trivially_copyable_v<UserGlyphs> &&
                            std::is_trivially_copyable_v<GraphicsPages>;

}  // namespace

// The compositor's inputs, as Machine::compose hands them over.
struct FrameInputs::Snapshot {
    TextScreen text;
    UserGlyphs glyphs;
    GraphicsPages graphics;
    bool cursor_on = false;
    bool blink_visible = false;
};

FrameInputs::FrameInputs() : last_(std::make_unique<Snapshot>()) {}
FrameInputs::~FrameInputs() = default;

FrameInputs::Change FrameInputs::changed(Machine& m) {
    if constexpr (!COMPARABLE) {
        return Change::STATE;
    } else {
        const MachineParts& p = m.parts();
        const uint64_t retrace = p.clock.retraces_run();
        const bool cursor_on = cursor_phase_on(retrace);
        const bool blink_visible = blink_phase_visible(retrace);
        Snapshot& s = *last_;
        const bool same_phase = s.cursor_on == cursor_on && s.blink_visible == blink_visible;
        s.cursor_on = cursor_on;
        s.blink_visible = blink_visible;
        if (valid_ && same_bytes(s.text, p.text) && same_bytes(s.glyphs, p.glyphs) &&
            same_bytes(s.graphics, p.graphics))
            return same_phase ? Change::NONE : Change::PHASE;
        std::memcpy(static_cast<void*>(&s.text), &p.text, sizeof(TextScreen));
        std::memcpy(static_cast<void*>(&s.glyphs), &p.glyphs, sizeof(UserGlyphs));
        std::memcpy(static_cast<void*>(&s.graphics), &p.graphics, sizeof(GraphicsPages));
        valid_ = true;
        return Change::STATE;
    }
}
