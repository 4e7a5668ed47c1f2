/*
 * Turns SDL events into InputResults for the caller to act on. Gamepad events pass through pad_
 * and key presses through bindings_, and both end in enter(), so a button and a key bound to one
 * action give the same result. One keystroke can arrive twice, as a key-down and then as a text
 * event; keypad_text_ carries what the first already took over to the second, so events must be
 * translated in the order SDL sends them.
 */
#include "frontend/sdl/sdl_input.h"

#include <cctype>
#include <string>

#include "frontend/common/typed_text.h"
#include "machine/machine.h"

namespace {

InputResult closing() {
    InputResult r;
    r.close = true;
    return r;
}

InputResult redrawing() {
    InputResult r;
    r.redraw = true;
    return r;
}

// What a key or action means goes into the result: a key to enter, or a switch flipped.
void enter(const KeyMeaning& meaning, InputResult& r) {
    if (meaning.key) r.keys.push_back(*meaning.key);
    if (!meaning.window) return;
    switch (*meaning.window) {
        case Action::PAUSE:
            r.pause = true;
            break;
        case Action::SCREENSHOT:
            r.screenshot = true;
            break;
        case Action::FULLSCREEN:
            r.toggle_fullscreen = true;
            break;
        case Action::FAST_FORWARD:
            r.fast_forward = true;
            break;
        case Action::HELP:
            r.help = true;
            break;
        case Action::MENU:
            r.menu = true;
            break;
        case Action::MUTE:
            r.mute = true;
            break;
        case Action::VOLUME_UP:
            r.volume_step = 1;
            break;
        case Action::VOLUME_DOWN:
            r.volume_step = -1;
            break;
        default:
            break;
    }
}

}  // namespace

InputResult SdlInput::translate(const SDL_Event& event, KeyRead reading) {
    if (Gamepad::handles(event.type)) {
        InputResult r;
        for (const Action a : pad_.translate(event, bindings_)) {
            enter(action_meaning(a), r);
            // Set inside the loop, so a gamepad event that yields no action does not count as a
            // press.
            r.pressed = true;
        }
        return r;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            return key_down(event.key, reading);
        case SDL_TEXTINPUT:
            return text_input(event.text.text);
        case SDL_MOUSEBUTTONDOWN: {
            InputResult r;
            r.clicked = true;
            return r;
        }
        // Closing the only window sends SDL_WINDOWEVENT_CLOSE and then SDL_QUIT (the window
        // opens with SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE on): one close, counted once, here.
        case SDL_QUIT:
            return closing();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputResult r;
                r.focus_lost = true;
                return r;
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return redrawing();
            return {};
        default:
            return {};
    }
}

InputResult SdlInput::repeats() {
    InputResult r;
    // pressed stays false: a held direction enters its key again but is no new press.
    for (const Action a : pad_.repeats(SDL_GetTicks64())) enter(action_meaning(a), r);
    return r;
}

InputResult SdlInput::key_down(const SDL_KeyboardEvent& key, KeyRead reading) {
    const KeyMeaning meaning = bindings_.key_down(key.keysym, key.repeat != 0, reading);
    // Overwritten on each key-down, so a mark whose text event never came cannot swallow a later
    // key's text. It also means skip_text() lasts only when called after the key-down has been
    // translated.
    keypad_text_ = meaning.text;
    InputResult r;
    enter(meaning, r);
    r.pressed = key.repeat == 0;
    r.pressed_text = key_text(key.keysym);
    return r;
}

InputResult SdlInput::text_input(const char* text) {
    InputResult r;
    // The mark covers a single text event, whether that one matches or not.
    const char keypad = keypad_text_;
    keypad_text_ = 0;
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // Case is ignored, as Shift may change the letter: a mark of 'a' drops "A" but not "ab". Empty
    // text already fails the first comparison, so text[1] is not read beyond its end.
    if (keypad != 0 && lower(text[0]) == lower(keypad) && text[1] == '\0') return r;
    r.keys = typed_text_keys(text);
    return r;
}
