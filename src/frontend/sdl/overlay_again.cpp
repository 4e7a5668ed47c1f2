/*
 * Draws a one-line band, used here to offer another game with the keys that accept it or open the
 * menu.
 */
#include "frontend/sdl/overlays.h"

std::string first_bound_key(const KeyBindings& bindings, Action action) {
    const std::string keys = bound_keys(bindings, action);
    // Without a comma find gives npos and the whole text stays; an unbound action gives an empty
    // string.
    return keys.substr(0, keys.find(','));
}

OverlayImage again_line(const KeyBindings& bindings, Language language) {
    const std::string text = fill_in(
        overlay_texts(language).again,
        {first_bound_key(bindings, Action::RETURN), first_bound_key(bindings, Action::MENU)});
    return note_band(text);
}

OverlayImage note_band(const std::string& text) {
    OverlayImage image;
    const int w = overlay_text_width(text) + 48;
    overlay_panel(image, (OverlayImage::W - w) / 2, NOTE_BAND_Y, w, NOTE_BAND_H);
    image.text((OverlayImage::W - w) / 2 + 24, NOTE_BAND_Y + 8, text, OVERLAY_INK);
    return image;
}
