/*
 * Draws the menu's present page from the WindowMenu's state and the settings, changing neither.
 * The main page is a panel of its own; the others share a frame, title, cursor bar and hint, with
 * the page's rows in between. row_y places the rows for drawing and menu_row_at turns a height
 * back into a row, so both depend on TOP and LINE. Drawing replaces pixels, so backgrounds and the
 * cursor bar come before the text on them.
 */
#include "frontend/sdl/overlay_menu.h"

#include "frontend/common/setting_table.h"
#include "frontend/sdl/menu_texts.h"

namespace {
constexpr int TOP = 40, LINE = 17;
constexpr int ITEM_X = 40, VALUE_X = 264;
constexpr int KEYS_X = 232, PAD_X = 472;
constexpr int HINT_Y = OverlayImage::H - 28;
constexpr uint32_t HEADING_INK = 0xFF80E0FF;
constexpr uint32_t CURSOR_FILL = 0xFF3050A0;
constexpr uint32_t NOTE_INK = 0xFFFF9080;

int row_y(int row) {
    return TOP + row * LINE;
}

// The first page is a panel over the dimmed game, the others fill the picture as the help does.
constexpr int MAIN_X = 70, MAIN_W = OverlayImage::W - 2 * MAIN_X;
// Sets the panel's height and the place of the hint, so it has to match the number of
// menu_items(): a sixth item at y 125 would run into the hint at 133.
constexpr int MAIN_ROWS = 5;

void cursor_bar(OverlayImage& image, int row, int x, int w) {
    // Starts one pixel above the text and is LINE high, so the bars of neighbouring rows meet
    // without a gap; menu_row_at uses the same bounds.
    image.fill(x + 12, row_y(row) - 1, w - 24, LINE, CURSOR_FILL);
    image.text(x + 16, row_y(row), ">", OVERLAY_KEY_INK);
}

// A list of names cut to the room there is before `end_x`.
void names_text(OverlayImage& image, int x, int end_x, int y, std::string names) {
    if (names.empty()) names = "-";
    // The keyboard column holds (472 - 232 - 8) / 8 = 29 characters, the gamepad column 18. A
    // longer list of keys keeps 26 and gets "...".
    const size_t fits = static_cast<size_t>(end_x - x - 8) / 8;
    if (names.size() > fits) names = names.substr(0, fits - 3) + "...";
    image.text(x, y, names, OVERLAY_KEY_INK);
}

void main_page(OverlayImage& image, int cursor, Language language) {
    const MenuWords& words = menu_texts(language);
    image.fill(0, 0, OverlayImage::W, OverlayImage::H, OVERLAY_DIM);
    overlay_panel(image, MAIN_X, 4, MAIN_W, row_y(MAIN_ROWS + 1) + 12);
    image.text(MAIN_X + 12, 12, words.title, OVERLAY_INK);
    cursor_bar(image, cursor, MAIN_X, MAIN_W);
    for (size_t i = 0; i < menu_items().size(); ++i)
        image.text(MAIN_X + 36, row_y(int(i)), menu_item_words(menu_items()[i], language),
                   OVERLAY_INK);
    image.text(MAIN_X + 12, row_y(MAIN_ROWS) + 8, words.main_hint, OVERLAY_KEY_INK);
}

void options_page(OverlayImage& image, const Options& settings, Language language) {
    const MenuWords& words = menu_texts(language);
    for (size_t i = 0; i < menu_options().size(); ++i) {
        const std::string name = menu_options()[i].name;
        const int y = row_y(int(i));
        image.text(ITEM_X, y, menu_option_words(name, language), OVERLAY_INK);
        // The result is used directly, so a name in menu_options() must also be in the setting
        // table.
        const std::string value = setting_named(name)->get(settings);
        // The value's width changes with the language, so the note beside it starts from the end
        // that text returns.
        const int end = image.text(
            VALUE_X, y, "< " + menu_value_words(name, value, language) + " >", OVERLAY_KEY_INK);
        if (name == "aspect") image.text(end + 16, y, words.next_start, OVERLAY_INK);
        if (name == "language") image.text(end + 16, y, words.next_game, OVERLAY_INK);
    }
}

void keys_page(OverlayImage& image, const WindowMenu& menu, const Options& settings,
               Language language) {
    const MenuWords& words = menu_texts(language);
    image.text(KEYS_X, 12, words.keyboard, HEADING_INK);
    image.text(PAD_X, 12, words.gamepad, HEADING_INK);
    // The cursor bar is placed by menu.cursor(), so the rows follow the table's order. Row 17 ends
    // at 40 + 17 * 17 + 16 = 345, just above the clash line at 352; one more row would touch it.
    for (size_t i = 0; i < action_table().size(); ++i) {
        const ActionRow& row = action_table()[i];
        const int y = row_y(int(i));
        image.text(ITEM_X, y, action_words(row.action, language), OVERLAY_INK);
        // Read from the settings rather than from a KeyBindings, so the names appear as the
        // setting spells them.
        names_text(image, KEYS_X, PAD_X, y,
                   binding_value(settings, std::string("key.") + row.name));
        names_text(image, PAD_X, OverlayImage::W - 16, y,
                   binding_value(settings, std::string("pad.") + row.name));
    }
    if (const auto& clash = menu.clash()) {
        const std::string text =
            fill_in(words.clash, {clash->binding, action_words(clash->other, language)});
        image.text(24, HINT_Y - 20, text, NOTE_INK);
    }
}

void capture_page(OverlayImage& image, const WindowMenu& menu, Language language) {
    const MenuWords& words = menu_texts(language);
    const std::string prompt =
        fill_in(words.capture, {action_words(menu.capture_action(), language)});
    // The panel is as wide as the prompt with 32 pixels on either side, since the action's name
    // varies in length.
    const int w = overlay_text_width(prompt) + 64;
    overlay_panel(image, (OverlayImage::W - w) / 2, 160, w, 80);
    image.text((OverlayImage::W - w) / 2 + 32, 180, prompt, OVERLAY_INK);
    const int hint_w = overlay_text_width(words.capture_hint);
    image.text((OverlayImage::W - hint_w) / 2, 208, words.capture_hint, OVERLAY_KEY_INK);
}

const char* page_title(MenuPage page, const MenuWords& words) {
    switch (page) {
        case MenuPage::MAIN:
            return words.title;
        case MenuPage::OPTIONS:
            return words.options_title;
        case MenuPage::KEYS:
        // A capture lies over the keys page, so it keeps that page's title.
        case MenuPage::CAPTURE:
            return words.keys_title;
    }
    return words.title;
}

const char* page_hint(MenuPage page, const MenuWords& words) {
    switch (page) {
        case MenuPage::MAIN:
            return words.main_hint;
        case MenuPage::OPTIONS:
            return words.options_hint;
        case MenuPage::KEYS:
        case MenuPage::CAPTURE:
            return words.keys_hint;
    }
    return words.main_hint;
}
}  // namespace

OverlayImage menu_overlay(const WindowMenu& menu, const Options& settings, Language language) {
    const MenuWords& words = menu_texts(language);
    OverlayImage image;
    if (menu.page() == MenuPage::MAIN) {
        main_page(image, menu.cursor(), language);
        return image;
    }
    overlay_panel(image, 4, 4, OverlayImage::W - 8, OverlayImage::H - 8);
    image.text(16, 12, page_title(menu.page(), words), OVERLAY_INK);
    // Has to come before the rows, or the bar would cover the chosen one.
    if (menu.page() != MenuPage::CAPTURE) cursor_bar(image, menu.cursor(), 4, OverlayImage::W - 8);
    switch (menu.page()) {
        // Returned above already; the case keeps the switch complete.
        case MenuPage::MAIN:
            break;
        case MenuPage::OPTIONS:
            options_page(image, settings, language);
            break;
        case MenuPage::KEYS:
            keys_page(image, menu, settings, language);
            break;
        case MenuPage::CAPTURE:
            // The page is drawn first, then the prompt's panel over it.
            keys_page(image, menu, settings, language);
            capture_page(image, menu, language);
            break;
    }
    image.text(16, HINT_Y, page_hint(menu.page(), words), OVERLAY_KEY_INK);
    return image;
}

int menu_row_at(int overlay_y) {
    // Tested before dividing, because division rounds towards zero: a height of 30 would give -9 /
    // 17 = 0, the first row. Heights 39 to 55 are row 0 and 56 starts row 1. There is no upper
    // limit, so a height below the last row gives a number past it.
    if (overlay_y < TOP - 1) return -1;
    return (overlay_y - TOP + 1) / LINE;
}
