#pragma once
// The window's own words (pause sign, help, the offer of another game) in the run's language,
// from the language's record; the game's texts are the game's.
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "texts/frontend_texts.h"

// `text` with each "%s" replaced by the next of `names`.
std::string fill_in(const char* text, const std::vector<std::string>& names);

const WindowTexts& overlay_texts(Language language);
// What an action does, in a few words, for the help.
const char* action_words(Action action, Language language);
