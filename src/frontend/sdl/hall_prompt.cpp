#include "frontend/sdl/hall_prompt.h"

#include <fstream>
#include <sstream>

#include "frontend/common/hall_client.h"
#include "frontend/common/hall_words.h"
#include "frontend/common/replay_dir.h"
#include "frontend/common/xdg_dirs.h"
#include "texts/language_table.h"

namespace {
constexpr int SEND = 1;

// A file of the player's state folder: empty when there is none.
std::filesystem::path state_file(const char* name) {
    const std::filesystem::path base = xdg_base_dir("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base / "vorn" / name;
}

// The halls the player has seen the contents of a send for.
std::filesystem::path consent_file() {
    return state_file("hall.seen");
}

bool player_says_send(Language language, const HallSubmission& s, const std::string& url,
                      SDL_Window* window) {
    const std::string no = hall_word(language, "sendNo"), yes = hall_word(language, "sendYes");
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, SEND, yes.c_str()}};
    const std::string title = hall_word(language, "sendTitle");
    const std::string text = hall_prompt_words(language, s, url);
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, window, title.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == SEND;
}
}  // namespace

void hall_after_game(const Options& options, Language language, const RecordingStart& start,
                     const std::vector<ScriptedKey>& keys, const std::filesystem::path& game_dir,
                     SDL_Window* window) {
    if (options.hall_send == HallSend::NEVER || options.hall_url.empty() || options.replay) return;
    // The system's message boxes draw with X11's core fonts, which seldom hold kanji.
    if (language != FALLBACK_LANGUAGE) language = FALLBACK_LANGUAGE;
    std::ifstream in(score_file_path(game_dir), std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    HallSubmission s;
    if (!hall_submission_of(start, keys, table.str(), s)) return;
    const std::filesystem::path seen = consent_file();
    const bool ask = options.hall_send == HallSend::ASK || seen.empty() ||
                     !hall_consent_given(seen, options.hall_url);
    if (ask && !player_says_send(language, s, options.hall_url, window)) return;
    if (!seen.empty()) hall_consent_remember(seen, options.hall_url);
    const std::filesystem::path key_file = state_file("hall.keys");
    const std::string name_key = key_file.empty() ? "" : hall_name_key(key_file, options.hall_url);
    const HallAnswer answer = hall_send(options.hall_url, s.recording, name_key);
    const std::string said = hall_answer_words(language, answer, s.name);
    // what the player sees, and for a log what came back
    const std::string got =
        answer.answered ? "HTTP " + std::to_string(answer.status) : answer.message;
    std::fprintf(stderr, "vorn: %s: %s (%s)\n", options.hall_url.c_str(), said.c_str(),
                 got.c_str());
    const std::string title = hall_word(language, "hallLink");
    SDL_ShowSimpleMessageBox(answer.stored ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_WARNING,
                             title.c_str(), said.c_str(), window);
}
