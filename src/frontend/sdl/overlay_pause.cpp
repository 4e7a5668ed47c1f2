#include "frontend/sdl/overlays.h"

namespace {
// Below the pit and left of the corner picture: backdrop on the play screen.
constexpr int SIGN_X = 16, SIGN_Y = 300, SIGN_H = 56;
}  // namespace

std::string bound_keys(const KeyBindings& bindings, Action action) {
    std::string names;
    for (const auto& [code, bound] : bindings.keys) {
        if (bound != action) continue;
        if (!names.empty()) names += ", ";
        names += SDL_GetKeyName(code);
    }
    return names;
}

OverlayImage pause_sign(const KeyBindings& bindings, Language language, bool focus) {
    const WindowTexts& words = overlay_texts(language);
    std::string key = bound_keys(bindings, Action::PAUSE);
    key = key.substr(0, key.find(','));
    const std::string text =
        focus || key.empty() ? words.focus_paused : fill_in(words.paused, {key});
    OverlayImage image;
    image.fill(0, 0, OverlayImage::W, OverlayImage::H, OVERLAY_DIM);
    const int text_w = overlay_text_width(text);
    overlay_panel(image, SIGN_X, SIGN_Y, text_w + 64, SIGN_H);
    // The two bars of a pause sign, then the words.
    image.fill(SIGN_X + 16, SIGN_Y + 14, 6, 28, OVERLAY_INK);
    image.fill(SIGN_X + 28, SIGN_Y + 14, 6, 28, OVERLAY_INK);
    image.text(SIGN_X + 48, SIGN_Y + 20, text, OVERLAY_INK);
    return image;
}
