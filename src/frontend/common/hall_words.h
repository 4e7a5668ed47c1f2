#pragma once
// What a client says of the hall, in the run's language: the words the page says it in, from the
// table of languages.
#include <string>

#include "frontend/common/hall_client.h"
#include "frontend/common/hall_submission.h"
#include "machine/records.h"

// One of the hall's words ("sendYes"), its {0}, {1}, ... filled in; the id itself when the
// language has no such word.
std::string hall_word(Language language, const std::string& id,
                      const std::vector<std::string>& args = {});
// What the player is shown before a send: where it goes, the name, the score, the keys, and the
// start of the recording itself.
std::string hall_prompt_words(Language language, const HallSubmission& submission,
                              const std::string& url);
// The hall's answer in one line: the places a stored run took, or why the run was not taken.
std::string hall_answer_words(Language language, const HallAnswer& answer, const std::string& name);
