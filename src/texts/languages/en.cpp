// The texts in English: plain ASCII, one cell a character, padded where the original is wider.
#include "texts/language_table.h"

namespace {

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
const char* place_word(int place) {
    if (place % 100 / 10 == 1) return "th";
    switch (place % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

const GameTexts GAME = {
    .score_format = "\xEB\xCE\xEB\xCF\xEB\xD0\xEB\xBB    %8ld pt",
    .points_format = "This drop\xEB\xBB  %7ld pt",
    .chain_format = "Chain\xEB\xBB          %3dx  ",
    .blocks_format = "Blocks cleared\xEB\xBB%4d   ",
    .bonus_notice =
        "\x1b[22;30H"
        "BONUS!!! \xEB\xB0\xEB\xAE\xEB\xAE\xEB\xAE\xEB\xB8\xEB\xB9\xEB\xBA",
    .stop_message = "Waaah! Someone hit the STOP key~~ Bailing out!",
    .score_file_created = "\n\rMade a brand-new score file m(__)m",
    .score_table_heading = "\n\n\n\r                                  HI-SCORES, YO~\n\r\n\r",
    .score_list_heading = "\n\n\n\r                                  HI-SCORES, YO~\n\r\n",
    .score_table_line_format = "      %2d%s   %s\r",
    .score_table_new_line_format = "      \x1b[36m%2d%s   %s\x1b[m\r",
    .score_list_line_format = "     %2d%s  %s\r",
    .place_word = place_word,
    .score_column_note =
        "\n\n\r(Rank Name Score Level MaxChain Blocks Date Time Password: the format, OK?(^^;)",
};

const WindowTexts WINDOW = {
    .paused = "Paused — %s resumes",
    .focus_paused = "Paused — a click or any key resumes",
    .again = "%s: play again  ・  %s: quit",
    .help_title = "vorn - keys and panel",
    .help_closes = "any key closes",
    .in_game = "In the game",
    .in_window = "In the window",
    .panel = "The panel",
    .digits = "The number keys 4 6 2 5 steer too.",
    .close_once = "Closing the window is STOP;",
    .close_twice = "closing it again quits at once.",
    .panel_words = {{"Next", "the piece to come"},
                    {"Level", "faster every 6 pieces"},
                    {"SCORE", "points so far"},
                    {"追加ﾎﾟｲﾝﾄ", "last piece's points"},
                    {"連鎖", "last piece's chain"},
                    {"消したブロック", "blocks cleared"}},
    .actions =
        {
            .left = "move left",
            .right = "move right",
            .up = "turn the blocks",
            .down = "move down, land",
            .space = "down; a space",
            .enter = "start, confirm",
            .backspace = "rub out",
            .escape = "title, listings",
            .stop = "STOP: end the run",
            .pause = "pause, resume",
            .screenshot = "screenshot (PNG)",
            .fullscreen = "full screen",
            .fast_forward = "fast replay",
            .help = "this help",
        },
};

const CoreTexts CORE = {
    .end_message = "Start/Return: play again  -  Select/Esc: quit",
};

const std::vector<PageWord> PAGE = {
    {"page.title", "vorn — a falling-block number puzzle"},
    {"bar.label", "Game controls"},
    {"bar.pause", "Pause"},
    {"bar.sound-on", "Sound on"},
    {"bar.sound-off", "Sound off"},
    {"bar.volume", "Volume"},
    {"bar.touch", "Touch controls"},
    {"bar.fullscreen", "Fullscreen"},
    {"bar.keys", "Keys"},
    {"bar.language", "Language"},
    {"screen.label", "The vorn game screen: the falling pieces, the score and the messages"},
    {"pause.sign", "PAUSED"},
    {"pause.tap-key", "Paused — tap or press {key} to resume"},
    {"pause.tap", "Paused — tap or press a key to resume"},
    {"pause.resume", "Resume"},
    {"play", "Play"},
    {"tab.now-elsewhere", "vorn is now open in another tab."},
    {"tab.elsewhere", "vorn is open in another tab."},
    {"tab.play-here", "Play here"},
    {"touch.pad", "Direction pad"},
    {"touch.keys", "Keys"},
    {"touch.up", "Cycle the piece"},
    {"touch.left", "Left"},
    {"touch.down", "Down"},
    {"touch.right", "Right"},
    {"touch.return", "Return"},
    {"touch.space", "Space"},
    {"touch.backspace", "Backspace"},
    {"touch.stop", "STOP"},
    {"touch.name", "Type a name"},
    {"status.loading", "Loading…"},
    {"status.cannot-start", "vorn cannot start: {why}"},
    {"status.unserved",
     "vorn must be served by a web server, not opened as a file: run \"python3 -m http.server\" "
     "in this folder and open http://localhost:8000/."},
    {"end.game", "The game has ended. Return: play again"},
    {"end.replay", "The replay has ended. Return: watch again"},
    {"end.play-again", "Play again"},
    {"end.watch-again", "Watch again"},
    {"storage.no-indexeddb", "Scores are not kept in this browser (no IndexedDB)."},
    {"storage.unavailable", "Scores are not kept in this browser ({why})."},
    {"storage.repaired", "The kept score table was damaged; a new one has been made in its place."},
    {"storage.failed", "The score table could not be kept ({why})."},
    {"help.title", "Keys"},
    {"help.action", "Action"},
    {"help.keys", "Keys"},
    {"help.pad", "Gamepad"},
    {"help.space", "Space"},
    {"help.touch",
     "Touch: the arrows move and cycle the piece; the name box brings up the phone's keyboard."},
    {"help.close", "Close"},
    {"action.left", "Move left"},
    {"action.right", "Move right"},
    {"action.up", "Cycle the piece"},
    {"action.down", "Move down"},
    {"action.space", "Space"},
    {"action.return", "Return"},
    {"action.backspace", "Backspace"},
    {"action.escape", "Escape"},
    {"action.stop", "STOP (end the game)"},
    {"action.pause", "Pause"},
    {"action.fullscreen", "Fullscreen"},
    {"action.mute", "Sound on or off"},
    {"action.quieter", "Quieter"},
    {"action.louder", "Louder"},
    {"hall.fast", "Fast forward"},
    {"hall.send", "Send to the hall"},
    {"hall.daily", "Daily challenge"},
    {"hall.link", "The hall"},
    {"hall.watch", "Watch it"},
    {"hall.watching", "Watching replay {id}."},
    {"hall.no-daily", "The daily challenge comes from a hall of fame; no hall serves this page."},
    {"hall.daily-of", "Daily challenge of {date} (seed {seed})."},
    {"hall.sending", "Sending the game to the hall…"},
    {"hall.placed",
     "In the hall: place {place} of all runs, {board_place} on {board}, score {score}."},
    {"hall.refused", "The hall did not take the game: {why}"},
    {"hall.replay-name", "no replay \"{id}\": a replay is named by a number"},
    {"hall.replay-fetch", "replay {id} could not be fetched (HTTP {status})"},
    {"hall.no-answer", "the hall did not answer ({why})"},
    {"send.title", "Send this game to the hall of fame?"},
    {"send.about",
     "The hall at {origin} plays the game again to find its score, and shows it to everyone with "
     "the name."},
    {"send.name", "Name"},
    {"send.score", "Score"},
    {"send.keys", "Keys"},
    {"send.what",
     "What is sent: the recording of the game (every key with its time, the start time and date), "
     "with your score table as it was at the start (names and scores of earlier games):"},
    {"send.yes", "Send"},
    {"send.no", "Don't send"},
};

}  // namespace

const LanguageRecord LANGUAGE_EN = {
    .language = Language::EN,
    .code = "en",
    .name = "English",
    .dos_country = 1,
    .game = GAME,
    .window = WINDOW,
    .core = CORE,
    .page = PAGE,
};
