// A program that shows a new count at every key, as a game answers a key at once: each new
// picture in the window after a key is that key's echo, for the key-to-screen latency.
#include <cstdio>

#include "frontend/main/frontend_main.h"
#include "platform/console.h"
#include "platform/keyboard.h"

int main(int argc, char** argv) {
    return frontend_main(argc, argv, [] {
        console_write("\x1b[2J\x1b[>5hkeys:");
        for (unsigned count = 0;;) {
            if (key_read() == 0) continue;
            char line[32];
            std::snprintf(line, sizeof line, "\x1b[1;7H%u", ++count);
            console_write(line);
        }
    });
}
