// The texts in English: plain ASCII, one cell a character, padded where the original is wider.
#include "texts/game_texts.h"

namespace {

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
const char* place_word(int place) {
    // The tens digit goes first, since 11 to 13 break the last-digit rule: 112 % 100 / 10 is 1 and
    // gives "th", while 22 gives 2 and goes on to "nd".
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

}  // namespace

const GameTexts english_texts = {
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
