#pragma once
// The plain records that pass between the machine, its parts and its hosts.
#include <cstdint>
#include <filesystem>

#include "machine/language_list.h"

constexpr int64_t NS_PER_SECOND = 1'000'000'000;

// The composed frame: 640x400 pixels, 0xAARRGGBB, row by row.
constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 400;

enum class HostKeyKind : uint8_t {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    SPACE,
    RETURN,
    BS,
    ESC,
    STOP,
    CTRL_C,
    BYTE,
    // the run is asked to end (a window close, a signal): a break that a program may take as
    // "finish what must be kept, then end"
    CLOSE
};

// One host input. BYTE carries a character byte: printable ASCII, or one byte of a Shift JIS
// character typed through the input method (lead byte first, then trail byte).
struct HostKey {
    HostKeyKind kind;
    uint8_t byte = 0;
    uint8_t shift = 0;  // bit 0 SHIFT, bit 4 CTRL
};

// How the program last read the keyboard: for keys (the BIOS read that steering uses), for
// characters (the console's direct input, which name entry polls), or waiting for any key.
enum class KeyRead : uint8_t { KEYS, CHARACTERS, ANY_KEY };

struct DateTime {
    int year = 2026, month = 1, day = 1, hour = 12, minute = 0, second = 0;
};

// The language of the system the game runs on: a Japanese one, an English one (as DOS/V), ...
enum class Language : uint8_t {
#define VORN_LANGUAGE_ENUM(code) code,
    VORN_LANGUAGES(VORN_LANGUAGE_ENUM)
#undef VORN_LANGUAGE_ENUM
};

struct MachineConfig {
    std::filesystem::path game_dir = ".";
    bool slow_clock = false;   // the 1.9968 MHz model
    bool fixed_pitch = false;  // a model whose tone pitch cannot be set
    DateTime start;            // date and time of day at machine time 0; advances with machine time
    // The daily challenge: `start` is the date and time at the program's first read of either,
    // however long the title took, so that every run of the day gets the same pieces.
    bool calendar_from_first_read = false;
    Language language = Language::JA;
};

// A palette colour's red, green and blue levels, 0-15 each.
struct PaletteLevels {
    uint8_t r, g, b;
};

// A beeper change at a machine time: the sound is a pure function of this log.
struct BeepEvent {
    int64_t t;
    uint16_t divisor;  // 0 stands for 65536
    bool on;
};
