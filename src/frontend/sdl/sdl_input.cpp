#include "frontend/sdl/sdl_input.h"

#include <cctype>
#include <string>
#include <string_view>

#include "platform/machine/machine.h"

namespace {

constexpr uint8_t SHIFT_BIT = 0x01;
constexpr uint8_t CTRL_BIT = 0x10;

HostKey byte_key(char c) {
    return HostKey{HostKeyKind::BYTE, static_cast<uint8_t>(c), 0};
}

// The UTF-8 text cut into its characters (a stray byte stands alone).
std::vector<std::string> utf8_characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        size_t k = 1;
        while (k < n && i + k < text.size() &&
               (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
            ++k;
        out.emplace_back(text.substr(i, k));
        i += k;
    }
    return out;
}

uint8_t shift_state(uint16_t mod) {
    return ((mod & KMOD_SHIFT) ? SHIFT_BIT : 0) | ((mod & KMOD_CTRL) ? CTRL_BIT : 0);
}

char keypad_digit(SDL_Scancode code) {
    if (code == SDL_SCANCODE_KP_0) return '0';
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
    return 0;
}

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

// The character a key's text event carries, if it makes one.
char text_of(const SDL_Keysym& key) {
    if (const char digit = keypad_digit(key.scancode)) return digit;
    if (key.sym >= 0x20 && key.sym < 0x7F) return static_cast<char>(key.sym);
    return 0;
}

}  // namespace

InputResult SdlInput::translate(const SDL_Event& event) {
    if (Gamepad::handles(event.type)) {
        InputResult r;
        for (const Action a : pad_.translate(event, bindings_)) action_apply(a, 0, r);
        return r;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            return key_down(event.key);
        case SDL_TEXTINPUT:
            return text_input(event.text.text);
        case SDL_QUIT:
            return closing();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return closing();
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
    for (const Action a : pad_.repeats(SDL_GetTicks64())) action_apply(a, 0, r);
    return r;
}

InputResult SdlInput::key_down(const SDL_KeyboardEvent& key) {
    keypad_text_ = 0;
    InputResult r;
    const uint16_t mod = key.keysym.mod;
    if (key.keysym.sym == SDLK_RETURN && (mod & KMOD_ALT)) {
        r.toggle_fullscreen = !key.repeat;
        return r;
    }
    // With Ctrl held no text event comes, so the key-down is the only report.
    if (key.keysym.sym == SDLK_c && (mod & KMOD_CTRL)) {
        r.keys.push_back({HostKeyKind::CTRL_C});
        return r;
    }
    if (const std::optional<Action> action = bindings_.key(key.keysym.sym)) {
        keypad_text_ = text_of(key.keysym);
        if (!key.repeat || action_repeats(*action)) action_apply(*action, shift_state(mod), r);
        return r;
    }
    if (const char digit = keypad_digit(key.keysym.scancode)) {
        keypad_text_ = digit;
        r.keys.push_back(byte_key(digit));
    }
    return r;
}

InputResult SdlInput::text_input(const char* text) {
    InputResult r;
    const char keypad = keypad_text_;
    keypad_text_ = 0;
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    if (keypad != 0 && lower(text[0]) == lower(keypad) && text[1] == '\0') return r;
    for (const std::string& ch : utf8_characters(text)) {
        const auto c = static_cast<unsigned char>(ch[0]);
        if (ch == " ") {
            r.keys.push_back({HostKeyKind::SPACE});
        } else if (ch.size() == 1 && c > 0x20 && c < 0x7F) {
            r.keys.push_back(byte_key(ch[0]));
        } else if (c >= 0x80) {
            // A character Shift JIS cannot hold is dropped, the rest of the text still enters.
            std::string sjis;
            if (!utf8_to_cp932(ch, sjis)) continue;
            for (char b : sjis) r.keys.push_back(byte_key(b));
        }
    }
    return r;
}
