// The texts in English: plain ASCII, one cell a character, padded where the original is wider.
#include "texts/language_table.h"

namespace {

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
const char* place_word(int place) {
    // The tens digit is tested first, because 11, 12 and 13 would otherwise take the endings of 1,
    // 2 and 3. For 112, 112 % 100 is 12 and 12 / 10 is 1, so it gets "th"; for 22 the result is 2
    // and the switch goes on to "nd". Each ending is two cells wide, which the score line formats
    // below count on.
    if (place % 100 / 10 == 1) return "th";
    switch (place % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        // Takes the last digits 0 and 4 to 9, so 20 and 24 both give "th". Zero and negative
        // numbers end here or in the test above, so the formats get a word for any int.
        default:
            return "th";
    }
}

// The padding keeps each number in its Japanese column. "Chain" has 5 cells where 連鎖 has 4, so 10
// spaces follow the separator instead of 11, and "x" with two blanks fills the 3 cells of a space
// and 回. In the score lines the ending sits right against the number with one more space after it:
// 2 + 2 + 3 cells against 2 + 1 + 2 + 2. The conversions must keep the types and order of the
// Japanese table, since the same arguments go to either one. A hex escape swallows every hex digit
// after it, so no digit or letter A to F may directly follow one.
const GameTexts GAME = {
    .score_format = "\xEB\xCE\xEB\xCF\xEB\xD0\xEB\xBB    %8ld pt",
    .points_format = "This drop\xEB\xBB  %7ld pt",
    .chain_format = "Chain\xEB\xBB          %3dx  ",
    .blocks_format = "Blocks cleared\xEB\xBB%4d   ",
    .bonus_notice =
        "\x1b[22;30H"
        // BONUS!!! in glyphs of its own, as bold as the POINTS after it
        "\xEB\xDC\xEB\xDD\xEB\xDE\xEB\xDF \xEB\xB0\xEB\xAE\xEB\xAE\xEB\xAE\xEB\xB8\xEB\xB9\xEB\xBA",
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

// Unlike GAME these texts are UTF-8, so a dash, an ellipsis or Japanese may stand in them. Each
// "%s" is filled by position: with the keys Return and Esc, `again` reads "Return: play again  ・
// Esc: quit", so the key for playing again must come first. `close_once` and `close_twice` are two
// halves of one sentence and have to be reworded together. Some texts state rules of the game,
// such as "faster every 6 pieces", and must change with them. The vector of panel words is filled
// at program start, so other files' static initialisers must not rely on it.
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
    .close_once = "Closing the window ends the run, keeping a score;",
    .close_twice = "closing it again quits at once.",
    .closing = "Closing…",
    .press_key = "Press a key",
    .lock_wait = "Another vorn is saving…",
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

// The option texts are filled by position, label first and then the line of help; both are plain
// character pointers, so a swapped pair would still compile. The help for `start` and `select`
// describes the same combination from both sides, Start with Select for STOP, so a change to one
// needs the other. The words normal, slow, settable and fixed stand unchanged in the Japanese help
// too. The language help names the languages that auto chooses between, so a further language
// would have to be added to it.
const CoreTexts CORE = {
    .end_message = "Start/Return: play again  -  Select/Esc: quit",
    .buttons =
        {
            .left = "Move left",
            .right = "Move right",
            .cycle = "Cycle the blocks",
            .drop = "Move down, land",
            .space = "Space",
            .backspace = "Backspace (name entry)",
            .start = "Return (start, enter); with Select: STOP",
            .select = "After the game: quit (with Start: STOP)",
        },
    .next_start = {"Machine and language", "From the next start (Restart)"},
    .at_once = {"Picture and sound", "At once"},
    .clock = {"Machine clock", "normal: the 2.4576 MHz model. slow: the 1.9968 MHz model"},
    .pitch = {"Beeper pitch",
              "settable: a model whose beeper pitch can be set. fixed: a model with one pitch"},
    .language = {"Language", "The game's language. auto: RetroArch's (Japanese or English)"},
    .aspect = {"Aspect ratio", "16:10: square pixels. 4:3: the monitors of the time"},
    .volume = {"Volume", "The beeper's loudness, in percent"},
    .language_auto = "auto",
};

// Only the second string of a pair is for translating; the first is the name the page asks for.
// The vector neither sorts the names nor refuses a repeated one, so they must be kept unique by
// hand. Numbered parts may move within a sentence: with 3, 1, "X" and 500, `hallPlaced` gives
// "place 3 of all runs, 1 on X, score 500". The space ending "keyNames. " belongs to the name,
// because browsers report the space bar's key as a single space. Several names share the text
// "Keys" but need their own entries, as `sendKeys` has a different word in Japanese.
const std::vector<PageWord> PAGE = {
    {"play", "Play"},
    {"resume", "Resume"},
    {"playHere", "Play here"},
    {"paused", "PAUSED"},
    {"notKept",
     "This game's score could not be saved in the browser yet; the page keeps it and tries again."},
    {"pausedHint", "Paused — tap or press {0} to resume"},
    {"aKey", "a key"},
    {"otherTab", "vorn is open in another tab."},
    {"otherTabNow", "vorn is now open in another tab."},
    {"ended", "The game has ended. Return: play again"},
    {"replayEnded", "The replay has ended. Return: watch again"},
    {"playAgain", "Play again"},
    {"watchAgain", "Watch again"},
    {"pause", "Pause"},
    {"soundOn", "Sound on"},
    {"soundOff", "Sound off"},
    {"volume", "Volume"},
    {"touch", "Touch controls"},
    {"fullscreen", "Fullscreen"},
    {"keys", "Keys"},
    {"language", "Language"},
    {"menu", "Menu"},
    {"close", "Close"},
    {"toolbar", "Game controls"},
    {"typeName", "Type a name"},
    {"screen", "The vorn game screen: the falling pieces, the score and the messages"},
    {"cycle", "Cycle"},
    {"left", "Left"},
    {"down", "Down"},
    {"right", "Right"},
    {"return", "Return"},
    {"space", "Space"},
    {"back", "Back"},
    {"stop", "STOP"},
    {"hold", "hold"},
    {"stopHold", "Hold STOP to end the game"},
    {"turn", "Turn the phone for a larger picture"},
    {"directionPad", "Direction pad"},
    {"keyPad", "Keys"},
    {"cardTitle", "How to play"},
    {"cardMove",
     "A row of three numbered blocks falls into the pit. ◀ ▶ move it, ⟳ cycles its three blocks, ▼ "
     "pushes it down."},
    {"cardClear",
     "Two blocks side by side or one on the other clear when their numbers add up to 11 (5 and 6, "
     "2 and 9 …); two 1s on each other clear too."},
    {"cardEnd", "The game ends when the blocks reach the top."},
    {"cardPause",
     "Pause: the Pause button or {0}. STOP ends the game without a score: hold the STOP button, or "
     "press {1}."},
    {"helpTitle", "Keys"},
    {"action", "Action"},
    {"keyboard", "Keys"},
    {"gamepad", "Gamepad"},
    {"helpTouch",
     "Touch: the arrows move and cycle the piece; hold STOP to end the game; the name box brings "
     "up the phone's keyboard."},
    {"actions.left", "Move left"},
    {"actions.right", "Move right"},
    {"actions.up", "Cycle the piece"},
    {"actions.down", "Move down"},
    {"actions.space", "Space"},
    {"actions.return", "Return"},
    {"actions.backspace", "Backspace"},
    {"actions.escape", "Escape"},
    {"actions.stop", "STOP (end the game)"},
    {"actions.pause", "Pause"},
    {"actions.fullscreen", "Fullscreen"},
    {"actions.mute", "Sound on or off"},
    {"actions.quieter", "Quieter"},
    {"actions.louder", "Louder"},
    {"keyNames.ArrowLeft", "Left arrow"},
    {"keyNames.ArrowRight", "Right arrow"},
    {"keyNames.ArrowUp", "Up arrow"},
    {"keyNames.ArrowDown", "Down arrow"},
    {"keyNames. ", "Space bar"},
    {"keyNames.Enter", "Return"},
    {"keyNames.Escape", "Esc"},
    {"keyNames.Backspace", "Backspace"},
    {"keyNames.Cancel", "Break"},
    {"keyNames.Pause", "Pause key"},
    {"pad", "Pad"},
    {"padNames.dpleft", "left"},
    {"padNames.dpright", "right"},
    {"padNames.dpup", "up"},
    {"padNames.dpdown", "down"},
    {"padNames.a", "A"},
    {"padNames.b", "B"},
    {"padNames.x", "X"},
    {"padNames.y", "Y"},
    {"padNames.back", "Back"},
    {"padNames.start", "Start"},
    {"padNames.leftshoulder", "L"},
    {"padNames.rightshoulder", "R"},
    {"padNames.guide", "Home"},
    {"padNames.leftstick", "left stick"},
    {"padNames.rightstick", "right stick"},
    {"pageTitle", "vorn — a falling-block number puzzle"},
    {"noIndexedDb", "Scores are not kept in this browser (no IndexedDB)."},
    {"storageUnavailable", "Scores are not kept in this browser ({0})."},
    {"storageRepaired", "The kept score table was damaged; a new one has been made in its place."},
    {"cannotStart", "vorn cannot start: {0}"},
    {"stopped", "vorn stopped: {0}"},
    {"unserved",
     "vorn must be served by a web server, not opened as a file: run \"python3 -m http.server\" in "
     "this folder and open http://localhost:8000/."},
    {"hallFast", "Fast forward"},
    {"hallSend", "Send to the hall"},
    {"hallDaily", "Daily challenge"},
    {"hallLink", "The hall"},
    {"hallWatch", "Watch it"},
    {"hallWatching", "Watching replay {0}."},
    {"hallNoDaily", "The daily challenge comes from a hall of fame; no hall serves this page."},
    {"hallDailyOf", "Daily challenge of {0} (seed {1})."},
    {"hallSending", "Sending the game to the hall…"},
    {"hallPlaced", "In the hall: place {0} of all runs, {1} on {2}, score {3}."},
    {"hallRefused", "The hall did not take the game: {0}"},
    {"hallReplayName", "no replay \"{0}\": a replay is named by a number"},
    {"hallReplayFetch", "replay {0} could not be fetched (HTTP {1})"},
    {"hallNoAnswer", "the hall did not answer ({0})"},
    {"hallNameHeld", "The name {0} is yours in this hall."},
    {"saveFailed", "the score was not saved: {0}"},
    {"sendTitle", "Send this game to the hall of fame?"},
    {"sendAbout",
     "The hall at {0} plays the game again to find its score, and shows it to everyone with the "
     "name."},
    {"sendName", "Name"},
    {"sendScore", "Score"},
    {"sendKeys", "Keys"},
    {"sendWhat",
     "What is sent: the recording of the game (every key with its time, the start time and date), "
     "with your score table as it was at the start (names and scores of earlier games):"},
    {"sendYes", "Send"},
    {"sendNo", "Don't send"},
};

}  // namespace

// The header's extern declaration gives this object external linkage; a const at namespace scope
// would otherwise be private to its file and the table could not point to it. The members are
// references to the tables above, which live as long as the program, so nothing is copied. Country
// 1 selects this record directly in game_texts(), and a country that no record has, such as 49
// now, also ends here because FALLBACK_LANGUAGE is EN.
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
