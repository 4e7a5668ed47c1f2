// Key scripts and recordings that are no such thing: refused at once with exit 2 and a message
// that names the file, never read without end, never quoting raw bytes to the terminal.
#include <gtest/gtest.h>

#include <random>

#include "files_fixture.h"

namespace {

using namespace files_e2e;

// One kind of bad input: make puts it at the path it is given, and message is the text that must
// follow "keys.txt" directly in stderr, so it starts with its own colon or space.
struct KeyFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string message;  // a part of the one line on stderr
    // Takes the text of message unless a case gives a fourth value, so it has to be declared after
    // message.
    std::string replay_message = message;
};

// The fixed seed gives the same bytes on every run. Without NULs each zero byte becomes an ESC, so
// the size stays as asked and control bytes remain.
std::string junk(size_t size, bool with_nul) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() % 256);
        if (!with_nul && c == 0) c = 0x1B;
    }
    return bytes;
}

TEST(KeyFileE2e, WhatIsNoKeyScriptIsRefusedWithExit2) {
    const KeyFileCase cases[] = {
        {"a directory", [](const fs::path& p) { put_in_place(p, Stand::DIRECTORY); },
         ": it is a directory"},
        {"a FIFO", [](const fs::path& p) { put_in_place(p, Stand::FIFO); }, ": not a regular file"},
        {"/dev/zero", [](const fs::path& p) { put_in_place(p, Stand::DEV_ZERO); },
         ": not a regular file"},
        {"a file over 64 MB",
         [](const fs::path& p) { write_bytes(p, std::string((64 << 20) + 1, '#')); },
         " is larger than 67108864 bytes; not read"},
        {"binary junk", [](const fs::path& p) { write_bytes(p, junk(1 << 20, true)); },
         ": binary data, not a key script"},
        {"junk without NUL", [](const fs::path& p) { write_bytes(p, junk(1 << 20, false)); },
         ": line 1: ", ": not a vorn recording"},
    };
    for (const KeyFileCase& c : cases) {
        // Each option gets a directory of its own, so make always finds a fresh place for
        // keys.txt.
        for (const char* option : {"--keys", "--replay"}) {
            GameDir dir;
            c.make(dir.path() / "keys.txt");
            const RunResult r = dir.run({option, "keys.txt"});
            const std::string what = std::string(c.name) + " for " + option;
            EXPECT_EQ(r.exit_code, 2) << what << ": " << r.err;
            // The third character tells the options apart: 'k' in "--keys", 'r' in "--replay".
            const std::string& message = option[2] == 'k' ? c.message : c.replay_message;
            EXPECT_NE(r.err.find("keys.txt" + message), std::string::npos) << what << ": " << r.err;
            EXPECT_EQ(count_of(r.err, "\n"), 1u) << what;
            EXPECT_TRUE(terminal_safe(r.err)) << what;
            EXPECT_LT(r.err.size(), 300u) << what;
        }
    }
}

TEST(KeyFileE2e, ABadLineIsQuotedWithItsControlBytesEscapedAndCut) {
    // The literal is split after \x9B because a hex escape takes every hex digit that follows and
    // would swallow the "31".
    const std::string retitle =
        "\x1B]0;owned\x07\x1B[2J\x9B"
        "31m";
    // shown is matched as a beginning only: the second case has 1048576 ESC bytes, of which three
    // are compared, and the size limit below proves the cut.
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"1 " + retitle, "unknown key '\\e]0;owned\\x07\\e[2J\\x9B31m'"},
        {"1 x" + std::string(1 << 20, '\x1B'), "unknown key 'x\\e\\e\\e"},
        {retitle + " SPACE", "bad time '\\e]0;owned\\x07\\e[2J\\x9B31m'"},
    };
    for (const auto& c : cases) {
        GameDir dir;
        write_bytes(dir.path() / "keys.txt", "0.5 RETURN\n" + c.line + "\n");
        const RunResult r = dir.run({"--keys", "keys.txt"});
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_NE(r.err.find("keys.txt: line 2: " + c.shown), std::string::npos) << r.err;
        EXPECT_TRUE(terminal_safe(r.err));
        EXPECT_LT(r.err.size(), 300u);
    }
}

}  // namespace
