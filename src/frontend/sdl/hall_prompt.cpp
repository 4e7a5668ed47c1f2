#include "frontend/sdl/hall_prompt.h"

#include <fstream>
#include <sstream>

#include "frontend/common/hall_client.h"
#include "frontend/common/hall_words.h"
#include "frontend/common/replay_dir.h"
#include "frontend/common/xdg_dirs.h"

namespace {
// A file of the player's state folder: empty when there is none.
std::filesystem::path state_file(const char* name) {
    const std::filesystem::path base = xdg_base_dir("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base / "vorn" / name;
}

// The halls the player has seen the contents of a send for.
std::filesystem::path consent_file() {
    return state_file("hall.seen");
}

Question send_question(Language language, const HallSubmission& s, const std::string& url) {
    return {hall_word(language, "sendTitle"), hall_prompt_words(language, s, url),
            hall_word(language, "sendYes"), hall_word(language, "sendNo"), ""};
}
}  // namespace

HallOutcome hall_after_game(const Options& options, Language language, const RecordingStart& start,
                            const std::vector<ScriptedKey>& keys,
                            const std::filesystem::path& game_dir, SdlHost& host, Machine& m) {
    if (options.hall_send == HallSend::NEVER || options.hall_url.empty() || options.replay)
        return {};
    std::ifstream in(score_file_path(game_dir), std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    HallSubmission s;
    if (!hall_submission_of(start, keys, table.str(), s)) return {};
    const std::filesystem::path seen = consent_file();
    const bool ask = options.hall_send == HallSend::ASK || seen.empty() ||
                     !hall_consent_given(seen, options.hall_url);
    if (ask) {
        const std::optional<bool> send = host.ask(m, send_question(language, s, options.hall_url));
        if (!send) return {true, "", ""};
        if (!*send) return {};
    }
    if (!seen.empty()) hall_consent_remember(seen, options.hall_url);
    const std::filesystem::path key_file = state_file("hall.keys");
    const std::string name_key = key_file.empty() ? "" : hall_name_key(key_file, options.hall_url);
    HallAnswer answer;
    std::string said;
    for (;;) {
        const bool open = host.while_working(m, hall_word(language, "hallSending"), [&] {
            answer = hall_send(options.hall_url, s.recording, name_key);
        });
        said = hall_answer_words(language, answer, s.name);
        // what the player sees, and for a log what came back
        const std::string got =
            answer.answered ? "HTTP " + std::to_string(answer.status) : answer.message;
        std::fprintf(stderr, "vorn: %s: %s (%s)\n", options.hall_url.c_str(), said.c_str(),
                     got.c_str());
        if (!open) return {true, hall_word(language, "hallLink"), said};
        if (!answer.worth_again()) break;
        // A hall that could not take it now is offered the game again: a second send of the
        // same recording never makes a second entry.
        const std::optional<bool> again =
            host.ask(m, {hall_word(language, "sendTitle"), said, hall_word(language, "sendYes"),
                         hall_word(language, "sendNo"), ""});
        if (!again) return {true, "", ""};
        if (!*again) break;
    }
    return {false, hall_word(language, "hallLink"), said};
}
