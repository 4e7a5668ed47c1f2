/*
 * Turns hall results into text in the player's language. Words are looked up by id in the
 * language's page table and have their numbered places filled; a word the table lacks falls back
 * to its id, the hall's own text or the HTTP status. The prompt before a send and the line after
 * it are both put together from such words.
 */
#include "frontend/common/hall_words.h"

#include <optional>

#include "frontend/common/text_lines.h"
#include "texts/language_table.h"

namespace {
// Lines of the recording shown before a send: its start and the first keys.
constexpr size_t RECORDING_LINES_SHOWN = 8;

// One pass over the word: filled-in text is not scanned again, so a player's name holding {0}
// stays as typed. With the arguments "a" and "b", "{1}!" gives "b!", a number past the arguments
// gives nothing, and other braces are copied as they are.
std::string filled(const std::string& word, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c =
            i + 2 < word.size() && word[i] == '{' && word[i + 2] == '}' ? word[i + 1] : 0;
        if (c >= '0' && c <= '9') {
            const size_t n = static_cast<size_t>(c - '0');
            if (n < args.size()) out += args[n];
            // Skips the digit and the closing brace; the loop's own step passes the opening one.
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

std::optional<std::string> known(Language language, const std::string& id,
                                 const std::vector<std::string>& args) {
    for (const PageWord& w : language_record(language).page)
        if (id == w.id) return filled(w.text, args);
    return std::nullopt;
}

// A board as the hall names it ("seed/12", "daily/2027-01-03") in the language's words.
std::string board_words(Language language, const std::string& board) {
    const size_t slash = board.find('/');
    if (slash == std::string::npos) return board;
    // "seed/12" looks up "boards.seed" with "12" as {0}; a kind the table lacks is shown as it
    // came, like a name without a slash.
    return known(language, "boards." + board.substr(0, slash), {board.substr(slash + 1)})
        .value_or(board);
}

// A refusal in the language's words: its code's, the hall's own message for a code the client
// does not know, the status for an answer without one; and when to try again.
std::string refusal_words(Language language, const HallAnswer& a, const std::string& name) {
    std::optional<std::string> said;
    if (!a.error.empty()) said = known(language, "refusals." + a.error, {name});
    if (!said && !a.message.empty()) said = a.message;
    if (!said) said = "HTTP " + std::to_string(a.status);
    if (a.retry_after_s < 0) return *said;
    if (a.retry_after_s < 120)
        return hall_word(language, "hallRetrySeconds", {*said, std::to_string(a.retry_after_s)});
    // Rounded up so that the time shown is not shorter than the hall asked for: 121 seconds become
    // (121 + 59) / 60 = 3 minutes, 120 stay 2.
    return hall_word(language, "hallRetryMinutes",
                     {*said, std::to_string((a.retry_after_s + 59) / 60)});
}
}  // namespace

std::string hall_word(Language language, const std::string& id,
                      const std::vector<std::string>& args) {
    return known(language, id, args).value_or(id);
}

std::string hall_prompt_words(Language language, const HallSubmission& s, const std::string& url) {
    std::string text = hall_word(language, "sendAbout", {url}) + "\n\n" +
                       hall_word(language, "sendName") + ": " + s.name + "\n" +
                       hall_word(language, "sendScore") + ": " + std::to_string(s.score) + "\n" +
                       hall_word(language, "sendKeys") + ": " + std::to_string(s.keys) + "\n\n" +
                       hall_word(language, "sendWhat") + "\n";
    const std::vector<std::string> lines = text_lines(s.recording);
    for (size_t i = 0; i < lines.size() && i < RECORDING_LINES_SHOWN; ++i) text += lines[i] + "\n";
    if (lines.size() > RECORDING_LINES_SHOWN) text += "…\n";
    return text;
}

std::string hall_answer_words(Language language, const HallAnswer& a, const std::string& name) {
    if (!a.answered) return hall_word(language, "hallNoAnswer");
    if (!a.stored) return hall_word(language, "hallRefused", {refusal_words(language, a, name)});
    std::string said = hall_word(language, "hallPlaced",
                                 {std::to_string(a.place), std::to_string(a.board_place),
                                  board_words(language, a.board), std::to_string(a.score)});
    if (a.name_held) said += " " + hall_word(language, "hallNameHeld", {a.name});
    return said;
}
