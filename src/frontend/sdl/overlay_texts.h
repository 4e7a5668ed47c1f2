#pragma once
// The window's own words (pause sign, help, the offer of another game, the notes) in each language
// it speaks; the game's texts are the game's.
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/options.h"

struct PanelWord {
    const char* word;  // as the panel shows it
    const char* meaning;
};

// Templates take key names for their "%s" in order.
struct OverlayTexts {
    const char* paused;        // "Paused — %s resumes"
    const char* focus_paused;  // a pause on a lost focus, which a click or any key ends
    const char* again;         // "%s: play again ・ %s: quit"
    const char* help_title;
    const char* help_closes;  // "any key closes"
    const char* in_game;      // headings of the help's parts
    const char* in_window;
    const char* panel;
    const char* digits;      // the number keys that steer too
    const char* close_once;  // what closing the window does, two lines
    const char* close_twice;
    const char* closing;    // the run ends after a close
    const char* press_key;  // a hint where the program waits for any key
    const char* lock_wait;  // the score file is locked by another run for long
    std::vector<PanelWord> panel_words;
};

// `text` with each "%s" replaced by the next of `names`.
std::string fill_in(const char* text, const std::vector<std::string>& names);

const OverlayTexts& overlay_texts(Language language);
// What an action does, in a few words, for the help.
const char* action_words(Action action, Language language);
