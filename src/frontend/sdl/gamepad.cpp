/*
 * Turns SDL controller events into actions. translate keeps the open controllers and passes
 * presses to button and stick movement to axis, which track what each pad holds. Both start a
 * repeat through hold and end it through release; there is one repeat for all pads, so the latest
 * direction replaces the one before. repeats must be called regularly with the same clock, as no
 * event arrives while a direction is simply held.
 */
#include "frontend/sdl/gamepad.h"

#include <algorithm>

namespace {}  // namespace

Gamepad::~Gamepad() {
    for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

bool Gamepad::handles(uint32_t event_type) {
    return event_type == SDL_CONTROLLERDEVICEADDED || event_type == SDL_CONTROLLERDEVICEREMOVED ||
           event_type == SDL_CONTROLLERBUTTONDOWN || event_type == SDL_CONTROLLERBUTTONUP ||
           event_type == SDL_CONTROLLERAXISMOTION;
}

std::vector<Action> Gamepad::translate(const SDL_Event& event, const KeyBindings& bindings) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, an instance id in every other event.
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // Opening a controller that is already open adds a reference in SDL, so the extra
                // one is given back and each entry in open_ owns exactly one.
                if (open_.count(id))
                    SDL_GameControllerClose(c);
                else
                    open_[id] = c;
            }
            return {};
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto found = open_.find(event.cdevice.which); found != open_.end()) {
                SDL_GameControllerClose(found->second);
                open_.erase(found);
            }
            // Done even for a pad that was not in open_, so that no held button or running repeat
            // outlives the device.
            forget(event.cdevice.which);
            return {};
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return button(event.cbutton.which,
                          static_cast<SDL_GameControllerButton>(event.cbutton.button),
                          event.type == SDL_CONTROLLERBUTTONDOWN, bindings, SDL_GetTicks64());
        case SDL_CONTROLLERAXISMOTION:
            return axis(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                        event.caxis.value, SDL_GetTicks64());
        default:
            return {};
    }
}

std::vector<Action> Gamepad::button(int pad, SDL_GameControllerButton b, bool down,
                                    const KeyBindings& bindings, uint64_t now_ms) {
    std::set<SDL_GameControllerButton>& held = held_[pad];
    if (!down) {
        // Letting go of a button yields no action; it only ends the repeat that this button
        // started.
        held.erase(b);
        release(pad, b);
        return {};
    }
    // A second press without a release between is ignored, so one push cannot act twice.
    if (!held.insert(b).second) return {};
    // The largest chord the press completes wins: Back+Start is STOP, not Start's RETURN.
    const PadChord* best = nullptr;
    // A chord must contain the button just pressed, so holding Back+Start and then pressing
    // another button does not fire STOP again. Of equally large chords the first in the bindings
    // wins.
    for (const PadChord& chord : bindings.pad) {
        const bool has_b =
            std::find(chord.buttons.begin(), chord.buttons.end(), b) != chord.buttons.end();
        const bool all_held = std::all_of(chord.buttons.begin(), chord.buttons.end(),
                                          [&](auto x) { return held.count(x) > 0; });
        if (has_b && all_held && (!best || chord.buttons.size() > best->buttons.size()))
            best = &chord;
    }
    if (!best) return {};
    // Only a single-button binding can repeat; release looks for one source, and a chord has
    // several.
    if (best->buttons.size() == 1) hold(pad, b, best->action, now_ms);
    return {best->action};
}

std::vector<Action> Gamepad::axis(int pad, SDL_GameControllerAxis a, int value, uint64_t now_ms) {
    if (a != SDL_CONTROLLER_AXIS_LEFTX && a != SDL_CONTROLLER_AXIS_LEFTY) return {};
    // Between RELEASE and PUSH the earlier state stands, so a stick trembling near a threshold
    // does not act repeatedly: 12000 stays pushed if it came from 17000 and stays at rest if it
    // came from 5000.
    int& state = stick_[{pad, a}];
    int now = state;
    if (value <= -PUSH)
        now = -1;
    else if (value >= PUSH)
        now = 1;
    else if (value > -RELEASE && value < RELEASE)
        now = 0;
    const bool moved = now != state && now != 0;
    // The old direction's repeat ends before hold starts the new one; a stick thrown straight from
    // left to right passes through here with both to do.
    if (now != state) release(pad, STICK + a);
    state = now;
    if (!moved) return {};
    const Action action = a == SDL_CONTROLLER_AXIS_LEFTX ? (now < 0 ? Action::LEFT : Action::RIGHT)
                                                         : (now < 0 ? Action::UP : Action::DOWN);
    hold(pad, STICK + a, action, now_ms);
    return {action};
}

// An action that does not repeat leaves a running repeat alone, so a held direction carries on
// while another button is pressed.
void Gamepad::hold(int pad, int source, Action action, uint64_t now_ms) {
    if (pad_action_repeats(action))
        repeat_ = Repeat{pad, source, action, now_ms + PAD_REPEAT_DELAY_MS};
}

// The source must match: with left held and then up pressed, letting go of left keeps up
// repeating.
void Gamepad::release(int pad, int source) {
    if (repeat_ && repeat_->pad == pad && repeat_->source == source) repeat_.reset();
}

std::vector<Action> Gamepad::repeats(uint64_t now_ms) {
    if (!repeat_ || now_ms < repeat_->due_ms) return {};
    // One at a time: a host that was held up does not get a burst.
    repeat_->due_ms += PAD_REPEAT_MS;
    // With a period of 50 ms and a repeat due at 1000, a call at 1030 sets the next to 1050,
    // keeping the rhythm; a call at 1200 finds 1050 already past and sets 1250.
    if (repeat_->due_ms <= now_ms) repeat_->due_ms = now_ms + PAD_REPEAT_MS;
    return {repeat_->action};
}

void Gamepad::forget(int pad) {
    if (repeat_ && repeat_->pad == pad) repeat_.reset();
    held_.erase(pad);
    stick_.erase({pad, SDL_CONTROLLER_AXIS_LEFTX});
    stick_.erase({pad, SDL_CONTROLLER_AXIS_LEFTY});
}
