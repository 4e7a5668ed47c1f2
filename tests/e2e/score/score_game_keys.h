#pragma once
// A whole game as a key script: title and listing keys, fast drops until the pit fills (108
// points, level 4, chain 2, 12 blocks), the key after the game-over sign at 60 s, the name
// typed from 62 s, and the key that ends the table at 65 s.
#include <cstdio>
#include <string>

// The same up to the name typed, then nothing: the run waits in the name entry.
inline std::string score_game_keys_to_name(const std::string& name_lines) {
    std::string script = "5 RETURN\n7 RETURN\n";
    for (int k = 0; k < 300; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%d.%02d SPACE\n", 10 + k / 20, k % 20 * 5);
        script += line;
    }
    return script + "60 RETURN\n" + name_lines;
}

// `name_lines` are the script's lines that type the name, between 62 and 63 s.
inline std::string score_game_keys(const std::string& name_lines) {
    return score_game_keys_to_name(name_lines) + "63 RETURN\n65 RETURN\n";
}
