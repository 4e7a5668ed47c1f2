#pragma once
// The languages the game speaks, one row each. `Language` is made from this list, and each row
// names the record of that language's words, `LANGUAGE_<ROW>` (one file in src/texts/languages);
// everything else iterates over the table of those records or switches over `Language`.
#define VORN_LANGUAGES(ROW) \
    ROW(JA)                 \
    ROW(EN)
