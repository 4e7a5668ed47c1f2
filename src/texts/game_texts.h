#pragma once
// The texts the game writes in words, one table per language with the same fields (each in its
// record of src/texts/language_table.h). The table follows the system's country; every English text
// takes no more cells than its Japanese original and puts its numbers in the same cells, so that
// nothing on screen moves.

struct GameTexts {
    // Side panel lines: label, the separator glyph, the number, the unit.
    const char* score_format;   // score, "%8ld"
    const char* points_format;  // points of the landing, "%7ld"
    const char* chain_format;   // chain, "%3d"
    const char* blocks_format;  // blocks cleared, "%4d"
    // The notice of the bottom-row bonus, placing itself on row 22.
    const char* bonus_notice;
    // At the top left of the cleared screen after the STOP key, with no line end.
    const char* stop_message;
    // After a first start has made the score file.
    const char* score_file_created;
    // Heading of the table after a game, and of the listing before one.
    const char* score_table_heading;
    const char* score_list_heading;
    // Lines of the table (the new one in cyan) and of the listing: place, place word, line.
    const char* score_table_line_format;
    const char* score_table_new_line_format;
    const char* score_list_line_format;
    // The word beside a place number (1 and up).
    const char* (*place_word)(int place);
    // The note under the table and the listing that names its columns.
    const char* score_column_note;
    // The program's last words on a line of its own (the STOP message ends without one).
    const char* closing_banner;
};

// The table of the system's language, found by the system's country code.
const GameTexts& game_texts();
