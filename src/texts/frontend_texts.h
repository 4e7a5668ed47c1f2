#pragma once
// The frontends' own words in one language (UTF-8): the window's overlays and help, the libretro
// core's messages, the web page's words. The game's texts are in game_texts.h.
#include <vector>

// What each action a player binds does, in a few words, for the help.
struct ActionWords {
    const char* left;
    const char* right;
    const char* up;
    const char* down;
    const char* space;
    const char* enter;
    const char* backspace;
    const char* escape;
    const char* stop;
    const char* pause;
    const char* screenshot;
    const char* fullscreen;
    const char* fast_forward;
    const char* help;
    const char* menu;
    const char* mute;
    const char* louder;
    const char* quieter;
};

// The window's menu: its pages, rows and hints, and the options' names and values.
struct MenuWords {
    const char* title;
    const char* options_title;
    const char* keys_title;
    const char* main_hint;  // how the cursor moves and a choice is made
    const char* options_hint;
    const char* keys_hint;
    const char* capture;       // "Press a key or button for \"%s\"..."
    const char* capture_hint;  // how the capture is cancelled
    const char* clash;         // "%s is taken by \"%s\": not bound"
    const char* keyboard;      // the keys page's column headings
    const char* gamepad;
    const char* next_start;  // beside settings that take effect on the next start
    const char* next_game;   // beside settings that take effect with the next game
    // The rows of the first page.
    const char* resume;
    const char* options;
    const char* keys;
    const char* help;
    const char* quit;
    // The options and their values.
    const char* scale;
    const char* fullscreen;
    const char* aspect;
    const char* volume;
    const char* mute;
    const char* language;
    const char* hall_send;
    const char* value_auto;
    const char* value_on;
    const char* value_off;
    const char* value_square;
    const char* value_fill;
    const char* value_never;
    const char* value_ask;
    const char* value_always;
};

struct PanelWord {
    const char* word;  // as the panel shows it
    const char* meaning;
};

// The window's title: what it adds to "vorn". Templates take their "%s" in order.
struct TitleWords {
    const char* replay;
    const char* replay_fast;
    const char* paused;
    const char* key_resumes;  // "(%s resumes)"
    const char* any_resumes;  // after a lost focus or over the help
    const char* not_saved;    // a save that did not reach the disk
    const char* screenshot;   // "screenshot %s"
    const char* no_screenshot;
    const char* sound_off;
    const char* volume;       // "volume %s"
    const char* sound_next;   // unmuted where the game started without sound
    const char* keys_played;  // a free-running window past its script's last key
};

// The window's overlays. Templates take key names for their "%s" in order.
struct WindowTexts {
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
    const char* closing;      // over the last picture while a closed run ends
    const char* press_key;    // where the program has waited long for any key
    const char* lock_wait;    // the score file's lock held long by another run
    const char* choice_keys;  // under a question: "%s: choose ・ %s: %s" (a key, a key, "no")
    std::vector<PanelWord> panel_words;
    ActionWords actions;
    MenuWords menu;
    TitleWords title;
};

// The libretro core's words on RetroArch's screen.
// What each RetroPad button does, for RetroArch's Controls menu.
struct CoreButtonTexts {
    const char *left, *right, *cycle, *drop, *space, *backspace, *start, *select;
};

// A core option's label and line of help in RetroArch's menu.
struct CoreOptionText {
    const char* label;
    const char* info;
};

struct CoreTexts {
    const char* end_message;  // after a game: how to play again or quit
    CoreButtonTexts buttons;
    // The options' two groups: what takes effect at the next start, and what at once.
    CoreOptionText next_start, at_once;
    CoreOptionText clock, pitch, language, aspect, volume;
    const char* language_auto;  // the language option's "auto"
};

// One of the web page's words: its name (as the page asks for it: `vornWords.t('play')`) and its
// text. A template takes its parts as {0}, {1}, ... in order; a dotted name ("actions.left",
// "keyNames.Enter") is a word of a group the page looks up by a name of its own.
struct PageWord {
    const char* id;
    const char* text;
};
