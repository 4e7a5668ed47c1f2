#include <cstdio>

#include "score/score_file.h"

namespace {

char letter(int value) {
    return static_cast<char>('A' + value % 26);
}

}  // namespace

// Sums and mixes on 16-bit words: name sum & 0x3FF, digit sum & 0x1FF, (name << 8 | score letter)
// ^ (blocks + level + chain) * 29 & 0x7FFF, and name * 7 + score * 3 + third * 5 & 0x7FFF,
// each reduced mod 26 into A-Z.
void check_code(const char* name, int32_t score, int16_t level, int16_t max_chain,
                int16_t blocks_cleared, char code[3]) {
    int16_t name_sum = 0;
    for (const char* p = name; *p; ++p)
        if (*p != ' ') name_sum = static_cast<int16_t>(name_sum + static_cast<int8_t>(*p));
    char name_letter = letter(name_sum & 0x3FF);

    char digits[16];
    snprintf(digits, sizeof digits, "%ld", static_cast<long>(score));
    int16_t digit_sum = 0;
    for (const char* p = digits; *p; ++p) digit_sum = static_cast<int16_t>(digit_sum + *p);
    char score_letter = letter(digit_sum & 0x1FF);

    int16_t counters = static_cast<int16_t>(blocks_cleared + level + max_chain);
    int16_t word = static_cast<int16_t>(name_letter << 8 | score_letter);
    int16_t mixed = static_cast<int16_t>(word ^ static_cast<int16_t>(counters * 29));
    char third_letter = letter(mixed & 0x7FFF);

    int16_t first = static_cast<int16_t>(name_letter * 7 + score_letter * 3 + third_letter * 5);
    code[0] = letter(first & 0x7FFF);
    code[1] = score_letter;
    code[2] = third_letter;
}
