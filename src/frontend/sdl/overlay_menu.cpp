#include "frontend/sdl/overlay_menu.h"

#include "frontend/common/setting_table.h"
#include "frontend/sdl/menu_texts.h"

namespace {
constexpr int TOP = 40, LINE = 17;
constexpr int ITEM_X = 40, VALUE_X = 320;
constexpr int KEYS_X = 232, PAD_X = 472;
constexpr int HINT_Y = OverlayImage::H - 28;
constexpr uint32_t HEADING_INK = 0xFF80E0FF;
constexpr uint32_t CURSOR_FILL = 0xFF3050A0;
constexpr uint32_t NOTE_INK = 0xFFFF9080;

int row_y(int row) {
    return TOP + row * LINE;
}

void cursor_bar(OverlayImage& image, int row) {
    image.fill(16, row_y(row) - 1, OverlayImage::W - 32, LINE, CURSOR_FILL);
    image.text(20, row_y(row), ">", OVERLAY_KEY_INK);
}

// A list of names cut to the room there is before `end_x`.
void names_text(OverlayImage& image, int x, int end_x, int y, std::string names) {
    if (names.empty()) names = "-";
    const size_t fits = static_cast<size_t>(end_x - x - 8) / 8;
    if (names.size() > fits) names = names.substr(0, fits - 3) + "...";
    image.text(x, y, names, OVERLAY_KEY_INK);
}

void main_page(OverlayImage& image, Language language) {
    for (size_t i = 0; i < menu_items().size(); ++i)
        image.text(ITEM_X, row_y(int(i)), menu_item_words(menu_items()[i], language), OVERLAY_INK);
}

void options_page(OverlayImage& image, const Options& settings, Language language) {
    const MenuTexts& words = menu_texts(language);
    for (size_t i = 0; i < menu_options().size(); ++i) {
        const std::string name = menu_options()[i].name;
        const int y = row_y(int(i));
        image.text(ITEM_X, y, menu_option_words(name, language), OVERLAY_INK);
        const std::string value = setting_named(name)->get(settings);
        const int end = image.text(
            VALUE_X, y, "< " + menu_value_words(name, value, language) + " >", OVERLAY_KEY_INK);
        if (name == "aspect" || name == "language")
            image.text(end + 16, y, words.next_start, OVERLAY_INK);
    }
}

void keys_page(OverlayImage& image, const WindowMenu& menu, const Options& settings,
               Language language) {
    const MenuTexts& words = menu_texts(language);
    image.text(KEYS_X, 12, words.keyboard, HEADING_INK);
    image.text(PAD_X, 12, words.gamepad, HEADING_INK);
    for (size_t i = 0; i < action_table().size(); ++i) {
        const ActionRow& row = action_table()[i];
        const int y = row_y(int(i));
        image.text(ITEM_X, y, action_words(row.action, language), OVERLAY_INK);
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
    const MenuTexts& words = menu_texts(language);
    const std::string prompt =
        fill_in(words.capture, {action_words(menu.capture_action(), language)});
    const int w = overlay_text_width(prompt) + 64;
    overlay_panel(image, (OverlayImage::W - w) / 2, 160, w, 80);
    image.text((OverlayImage::W - w) / 2 + 32, 180, prompt, OVERLAY_INK);
    const int hint_w = overlay_text_width(words.capture_hint);
    image.text((OverlayImage::W - hint_w) / 2, 208, words.capture_hint, OVERLAY_KEY_INK);
}

const char* page_title(MenuPage page, const MenuTexts& words) {
    switch (page) {
        case MenuPage::MAIN:
            return words.title;
        case MenuPage::OPTIONS:
            return words.options_title;
        case MenuPage::KEYS:
        case MenuPage::CAPTURE:
            return words.keys_title;
    }
    return words.title;
}

const char* page_hint(MenuPage page, const MenuTexts& words) {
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
    const MenuTexts& words = menu_texts(language);
    OverlayImage image;
    overlay_panel(image, 4, 4, OverlayImage::W - 8, OverlayImage::H - 8);
    image.text(16, 12, page_title(menu.page(), words), OVERLAY_INK);
    if (menu.page() != MenuPage::CAPTURE) cursor_bar(image, menu.cursor());
    switch (menu.page()) {
        case MenuPage::MAIN:
            main_page(image, language);
            break;
        case MenuPage::OPTIONS:
            options_page(image, settings, language);
            break;
        case MenuPage::KEYS:
            keys_page(image, menu, settings, language);
            break;
        case MenuPage::CAPTURE:
            keys_page(image, menu, settings, language);
            capture_page(image, menu, language);
            break;
    }
    image.text(16, HINT_Y, page_hint(menu.page(), words), OVERLAY_KEY_INK);
    return image;
}

int menu_row_at(int overlay_y) {
    if (overlay_y < TOP - 1) return -1;
    return (overlay_y - TOP + 1) / LINE;
}
