#pragma once
// The window's overlays, each a whole picture's worth of pixels to lay over the frame.
#include "frontend/sdl/key_bindings.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/overlay_texts.h"

// The keys bound to an action as the window names them ("Left, Keypad 4"); empty if none.
std::string bound_keys(const KeyBindings& bindings, Action action);

// The pause sign, beside and below the pit where no play shows; `focus`: paused because the
// window lost its focus, which any key or a click ends.
OverlayImage pause_sign(const KeyBindings& bindings, Language language, bool focus);
// Every key as bound now, what the window's own keys do and what the panel's words mean.
OverlayImage help_panel(const KeyBindings& bindings, Language language);
// A band over the last picture of a finished game: the keys for another game and for quitting.
OverlayImage again_line(const KeyBindings& bindings, Language language);
// A short note in a band above the function-key line: "Closing…", "Press a key".
OverlayImage note_band(const std::string& text);
