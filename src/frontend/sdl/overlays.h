#pragma once
// The window's overlays, each a whole picture's worth of pixels to lay over the frame.
#include <optional>

#include "frontend/sdl/key_bindings.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/overlay_texts.h"

// The keys bound to an action as the window names them ("Left, Keypad 4"); empty if none.
std::string bound_keys(const KeyBindings& bindings, Action action);
// The first of them: "Left".
std::string first_bound_key(const KeyBindings& bindings, Action action);

// The pause sign, beside and below the pit where no play shows; `focus`: paused because the
// window lost its focus, which any key or a click ends.
OverlayImage pause_sign(const KeyBindings& bindings, Language language, bool focus);
// Every key as bound now, what the window's own keys do and what the panel's words mean.
OverlayImage help_panel(const KeyBindings& bindings, Language language);
// A band over the last picture of a finished game: the keys for another game and for quitting.
OverlayImage again_line(const KeyBindings& bindings, Language language);
// A short note in a band above the function-key line: "Closing…", "Press a key".
OverlayImage note_band(const std::string& text);
// Where that band lies: above the function-key line, which a finished run leaves shown.
constexpr int NOTE_BAND_Y = 336, NOTE_BAND_H = 32;

// A question with two answers, in a panel over the dimmed last picture.
struct Question {
    std::string title, text;  // the text wraps to the panel's width
    std::string yes, no;      // the choices, yes first
    std::string hint;         // the keys that answer it
};
OverlayImage question_panel(const Question& question, bool yes_chosen);
// The choice at a point of the overlay (a click): true for yes, false for no, none elsewhere.
std::optional<bool> question_choice_at(const Question& question, int x, int y);
// A panel above the band at the foot of `image` (the offer of another game, a note): a heading
// and a text wrapped to the panel's width.
void answer_panel(OverlayImage& image, const std::string& heading, const std::string& text);
