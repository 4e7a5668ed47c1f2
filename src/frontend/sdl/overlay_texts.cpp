/*
 * Finds the window's words in the language's record and puts names into them. overlay_texts is the
 * way in, action_words picks one action's words from it, and fill_in replaces the "%s" marks of a
 * text in order.
 */
#include "frontend/sdl/overlay_texts.h"

#include "texts/language_table.h"

std::string fill_in(const char* text, const std::vector<std::string>& names) {
    std::string out = text;
    size_t at = 0;
    for (const std::string& name : names) {
        at = out.find("%s", at);
        if (at == std::string::npos) break;
        out.replace(at, 2, name);
        // Goes on behind the inserted name, so a "%s" within a name is left alone. In "Press %s or
        // %s" the name "Return" goes in at 6 and the search resumes at 12. Spare names are ignored
        // and spare marks stay.
        at += name.size();
    }
    return out;
}

const WindowTexts& overlay_texts(Language language) {
    return language_record(language).window;
}

const char* action_words(Action action, Language language) {
    const ActionWords& words = overlay_texts(language).actions;
    switch (action) {
        case Action::LEFT:
            return words.left;
        case Action::RIGHT:
            return words.right;
        case Action::UP:
            return words.up;
        case Action::DOWN:
            return words.down;
        case Action::SPACE:
            return words.space;
        case Action::RETURN:
            return words.enter;
        case Action::BACKSPACE:
            return words.backspace;
        case Action::ESCAPE:
            return words.escape;
        case Action::STOP:
            return words.stop;
        case Action::PAUSE:
            return words.pause;
        case Action::SCREENSHOT:
            return words.screenshot;
        case Action::FULLSCREEN:
            return words.fullscreen;
        case Action::FAST_FORWARD:
            return words.fast_forward;
        case Action::HELP:
            return words.help;
        case Action::MENU:
            return words.menu;
        case Action::MUTE:
            return words.mute;
        case Action::VOLUME_UP:
            return words.louder;
        case Action::VOLUME_DOWN:
            return words.quieter;
    }
    // For a value outside the cases above; a new action needs its own case, or it would show the
    // help's words.
    return words.help;
}
