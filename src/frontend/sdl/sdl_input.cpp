#include "frontend/sdl/sdl_input.h"

#include <string>
#include <string_view>

#include "frontend/common/key_script.h"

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

}  // namespace

InputResult SdlInput::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return key_down(event.key);
        case SDL_TEXTINPUT:
            return text_input(event.text.text);
        case SDL_QUIT:
            return closing();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return closing();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                return redrawing();
            return {};
        default:
            return {};
    }
}

InputResult SdlInput::key_down(const SDL_KeyboardEvent& key) {
    keypad_text_ = 0;
    InputResult r;
    const uint16_t mod = key.keysym.mod;
    const uint8_t shift = shift_state(mod);
    if (const char digit = keypad_digit(key.keysym.scancode)) {
        keypad_text_ = digit;
        r.keys.push_back(byte_key(digit));
        return r;
    }
    switch (key.keysym.sym) {
        case SDLK_RETURN:
            if (mod & KMOD_ALT) {
                r.toggle_fullscreen = true;
                break;
            }
            [[fallthrough]];
        case SDLK_KP_ENTER:
            r.keys.push_back({HostKeyKind::RETURN, 0, shift});
            break;
        case SDLK_F11:
            r.toggle_fullscreen = true;
            break;
        case SDLK_PAUSE:
        case SDLK_F10:
            r.keys.push_back({HostKeyKind::STOP});
            break;
        case SDLK_LEFT:
            r.keys.push_back({HostKeyKind::LEFT, 0, shift});
            break;
        case SDLK_RIGHT:
            r.keys.push_back({HostKeyKind::RIGHT, 0, shift});
            break;
        case SDLK_UP:
            r.keys.push_back({HostKeyKind::UP, 0, shift});
            break;
        case SDLK_DOWN:
            r.keys.push_back({HostKeyKind::DOWN, 0, shift});
            break;
        case SDLK_BACKSPACE:
            r.keys.push_back({HostKeyKind::BS});
            break;
        case SDLK_ESCAPE:
            r.keys.push_back({HostKeyKind::ESC});
            break;
        case SDLK_c:
            // With Ctrl held no text event comes, so the key-down is the only report.
            if (mod & KMOD_CTRL) r.keys.push_back({HostKeyKind::CTRL_C});
            break;
        default:
            break;
    }
    return r;
}

InputResult SdlInput::text_input(const char* text) {
    InputResult r;
    const char keypad = keypad_text_;
    keypad_text_ = 0;
    if (keypad != 0 && text[0] == keypad && text[1] == '\0') return r;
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
