// A program that only polls the keyboard, as the game does while it waits: the window
// frontend's idle cost. Any key ends it.
#include "frontend/main/frontend_main.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"

int main(int argc, char** argv) {
    return frontend_main(argc, argv, [] {
        console_write("\x1b[2J\x1b[>5hpolling; press a key");
        while (key_read() == 0) {
        }
        dos_exit(1);
    });
}
