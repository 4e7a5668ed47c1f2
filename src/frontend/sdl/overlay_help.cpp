/*
 * Draws the help page as two columns over one large panel. Both columns walk action_table(): rows
 * with a machine key go left, the window's switches go right, so a new action appears without a
 * change here. Each column moves its own `y` down as it draws, and action_line places the key
 * names and the words of one row.
 */
#include "frontend/sdl/overlays.h"

namespace {
constexpr int LINE = 18;
constexpr int LEFT_X = 16, LEFT_DESC_X = 184;
constexpr int RIGHT_X = 328, RIGHT_DESC_X = 456;
constexpr int TOP = 48;
constexpr uint32_t HEADING_INK = 0xFF80E0FF;

void action_line(OverlayImage& image, const KeyBindings& bindings, Action action, Language language,
                 int x, int desc_x, int y) {
    std::string keys = bound_keys(bindings, action);
    // Alt+Enter is fixed in KeyBindings::key_down and absent from the bindings, so it is added by
    // hand: "F11" becomes "F11, Alt+Enter".
    if (action == Action::FULLSCREEN) keys.append(keys.empty() ? "Alt+Enter" : ", Alt+Enter");
    if (keys.empty()) keys.assign(1, '-');
    // A long list of keys stops short of the words.
    const size_t fits = static_cast<size_t>(desc_x - x - 8) / 8;
    if (keys.size() > fits) keys.resize(fits);
    image.text(x, y, keys, OVERLAY_KEY_INK);
    image.text(desc_x, y, action_words(action, language), OVERLAY_INK);
}

// The game's keys, then what the panel's words mean, on the left.
void game_keys_and_panel(OverlayImage& image, const KeyBindings& bindings, Language language) {
    const WindowTexts& words = overlay_texts(language);
    int y = TOP;
    image.text(LEFT_X, y, words.in_game, HEADING_INK);
    for (const ActionRow& row : action_table()) {
        if (!row.key) continue;
        y += LINE;
        action_line(image, bindings, row.action, language, LEFT_X, LEFT_DESC_X, y);
    }
    image.text(LEFT_X, y += LINE + 8, words.digits, OVERLAY_INK);
    image.text(LEFT_X, y += LINE + 12, words.panel, HEADING_INK);
    for (const PanelWord& p : words.panel_words) {
        // The word moves `y` down and the meaning on the next line reuses it, so the order of the
        // two calls matters.
        image.text(LEFT_X, y += LINE, p.word, OVERLAY_KEY_INK);
        image.text(LEFT_X + 128, y, p.meaning, OVERLAY_INK);
    }
}

// The window's own keys, and what closing it does, on the right.
void window_keys(OverlayImage& image, const KeyBindings& bindings, Language language) {
    const WindowTexts& words = overlay_texts(language);
    int y = TOP;
    image.text(RIGHT_X, y, words.in_window, HEADING_INK);
    for (const ActionRow& row : action_table()) {
        if (row.key) continue;
        y += LINE;
        action_line(image, bindings, row.action, language, RIGHT_X, RIGHT_DESC_X, y);
    }
    image.text(RIGHT_X, y += LINE + 4, words.close_once, OVERLAY_INK);
    image.text(RIGHT_X, y += LINE, words.close_twice, OVERLAY_INK);
}
}  // namespace

OverlayImage help_panel(const KeyBindings& bindings, Language language) {
    const WindowTexts& words = overlay_texts(language);
    OverlayImage image;
    overlay_panel(image, 4, 4, OverlayImage::W - 8, OverlayImage::H - 8);
    image.text(LEFT_X, 16, words.help_title, OVERLAY_INK);
    image.text(OverlayImage::W - 16 - overlay_text_width(words.help_closes), 16, words.help_closes,
               OVERLAY_KEY_INK);
    game_keys_and_panel(image, bindings, language);
    window_keys(image, bindings, language);
    return image;
}
