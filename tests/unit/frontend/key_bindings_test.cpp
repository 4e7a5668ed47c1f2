// Keys as the settings bind them: the window's own keys, rebound game keys, a bound letter's
// text not typed as well (and typed alone where the program reads characters), unbinding, and
// held keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/sdl/sdl_input.h"
#include "support/window/sdl_events.h"

namespace {

// What a row of events did, in a few words: keys by kind (and byte), then the switches.
std::string outcome(SdlInput& input, const std::vector<SDL_Event>& events,
                    KeyRead reading = KeyRead::KEYS) {
    std::string out;
    for (const SDL_Event& e : events) {
        const InputResult r = input.translate(e, reading);
        for (const HostKey& k : r.keys) {
            out += k.kind == HostKeyKind::BYTE ? std::string(1, static_cast<char>(k.byte))
                                               : "#" + std::to_string(static_cast<int>(k.kind));
            if (k.shift) out += "^" + std::to_string(k.shift);
            out += " ";
        }
        if (r.pause) out += "pause ";
        if (r.screenshot) out += "shot ";
        if (r.fast_forward) out += "fast ";
        if (r.toggle_fullscreen) out += "full ";
        if (r.help) out += "help ";
        if (r.menu) out += "menu ";
        if (r.mute) out += "mute ";
        if (r.volume_step != 0) out += "volume" + std::to_string(r.volume_step) + " ";
    }
    return out;
}

std::string kind(HostKeyKind k) {
    return "#" + std::to_string(static_cast<int>(k)) + " ";
}

struct Case {
    std::map<std::string, std::string> bindings;
    std::vector<SDL_Event> events;
    std::string want;
    KeyRead reading = KeyRead::KEYS;
};

TEST(KeyBindings, KeysDoWhatTheBindingsSay) {
    const std::vector<Case> cases = {
        {{},
         {key_down(SDLK_F9), key_down(SDLK_F12), key_down(SDLK_TAB), key_down(SDLK_F11)},
         "pause shot fast full "},
        {{}, {key_down(SDLK_F1)}, "help "},
        {{},
         {key_down(SDLK_ESCAPE), key_down(SDLK_F8), key_down(SDLK_PAGEUP), key_down(SDLK_PAGEDOWN)},
         "menu mute volume1 volume-1 "},
        // The game's Escape sits beside the menu's; a key the player binds is theirs, whatever
        // has it by default.
        {{}, {key_down(SDLK_F2)}, kind(HostKeyKind::ESC)},
        {{{"key.escape", "Escape"}}, {key_down(SDLK_ESCAPE)}, kind(HostKeyKind::ESC)},
        {{}, {key_down(SDLK_LEFT, KMOD_LSHIFT)}, "#0^1 "},
        {{},
         {key_down(SDLK_SPACE), text(" "), key_down(SDLK_a), text("a")},
         kind(HostKeyKind::SPACE) + "a "},
        // Where the program reads characters (a name entry), a bound letter types itself in
        // either case; the keys without a character still act as bound.
        {{{"key.left", "A, Left"}, {"key.pause", "P"}},
         {key_down(SDLK_a), text("a"), key_down(SDLK_a, KMOD_LSHIFT), text("A"), key_down(SDLK_p),
          text("p"), key_down(SDLK_LEFT), key_down(SDLK_F9)},
         "a A p " + kind(HostKeyKind::LEFT),
         KeyRead::CHARACTERS},
        {{{"key.left", "A"}}, {key_down(SDLK_a), text("a")}, kind(HostKeyKind::LEFT)},
        {{}, {key_down(SDLK_p), text("p")}, "p "},
        // A bound letter acts, and its text, in either case, is not typed as well.
        {{{"key.pause", "P"}},
         {key_down(SDLK_p), text("p"), key_down(SDLK_p, KMOD_LSHIFT), text("P"), key_down(SDLK_q),
          text("q")},
         "pause pause q "},
        {{{"key.pause", "Space"}}, {key_down(SDLK_SPACE), text(" ")}, "pause "},
        {{{"key.up", "W, Up"}},
         {key_down(SDLK_w), text("w"), key_down(SDLK_UP)},
         kind(HostKeyKind::UP) + kind(HostKeyKind::UP)},
        {{{"key.left", ""}}, {key_down(SDLK_LEFT)}, ""},
        {{{"key.stop", "Escape"}, {"key.escape", "Pause"}},
         {key_down(SDLK_ESCAPE), key_down(SDLK_PAUSE)},
         kind(HostKeyKind::STOP) + kind(HostKeyKind::ESC)},
        // Held down, a game key repeats; the window's switches do not.
        {{}, {key_held(SDLK_F9), key_held(SDLK_F11), key_held(SDLK_DOWN)}, kind(HostKeyKind::DOWN)},
        {{{"key.return", "F1"}},
         {key_down(SDLK_RETURN, KMOD_LALT), key_down(SDLK_c, KMOD_LCTRL)},
         "full " + kind(HostKeyKind::CTRL_C)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SdlInput input;
        input.bind(key_bindings_make(cases[i].bindings));
        EXPECT_EQ(outcome(input, cases[i].events, cases[i].reading), cases[i].want) << "case " << i;
    }
}

// Every default key of the bindings table does in the window what its action's row says.
TEST(KeyBindings, TheWindowsDefaultsAreTheTables) {
    SdlInput input;
    for (const ActionRow& row : action_table()) {
        for (const std::string& name : binding_names(row.keyboard)) {
            const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
            ASSERT_NE(code, SDLK_UNKNOWN) << name;
            const InputResult r = input.translate(key_down(code, KMOD_LSHIFT));
            if (!row.key) {
                EXPECT_TRUE(r.keys.empty()) << name;
                EXPECT_TRUE(r.pause || r.screenshot || r.toggle_fullscreen || r.fast_forward ||
                            r.help || r.menu || r.mute || r.volume_step != 0)
                    << name;
                continue;
            }
            ASSERT_EQ(r.keys.size(), 1u) << name;
            EXPECT_EQ(r.keys[0].kind, *row.key) << name;
            EXPECT_EQ(r.keys[0].shift, key_reports_shift(*row.key) ? KEY_SHIFT : 0) << name;
        }
    }
}

}  // namespace
