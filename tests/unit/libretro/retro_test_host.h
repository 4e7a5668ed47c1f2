#pragma once
// A small libretro frontend for tests: it answers the core's questions from fields a test sets,
// records what the core hands over, and holds RetroPad buttons down as told.
#include <libretro.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

struct RetroTestHost {
    ScratchDir save, system;
    std::map<std::string, std::string> options;
    bool options_changed = false;
    uint16_t held = 0;  // RetroPad buttons, bit n for id n
    retro_keyboard_event_t keyboard = nullptr;
    unsigned language = RETRO_LANGUAGE_JAPANESE;  // RetroArch's

    unsigned options_version = 2;  // RetroArch's core options API
    int savestate_context = -1;    // none offered when negative

    // What the core announced.
    struct Descriptor {
        unsigned port, device, id;
        std::string text;
    };
    std::vector<Descriptor> descriptors;
    unsigned ports = 0;
    struct OptionWords {
        std::string key, desc, info, category;
    };
    std::vector<OptionWords> options_english, options_local;  // version 2
    std::vector<std::string> option_categories;
    std::map<std::string, std::string> variables;  // the old call
    int64_t quirks = -1;

    std::vector<std::string> messages;
    bool shutdown = false;
    int videos = 0, dupes = 0;
    std::vector<size_t> audio_frames;  // stereo frames handed over at each retro_run
    uint64_t audio_hash = 0;           // of every sample handed over

    // Makes this the frontend of the core and loads it without content.
    explicit RetroTestHost(bool load = true);
    ~RetroTestHost();
    RetroTestHost(const RetroTestHost&) = delete;
    RetroTestHost& operator=(const RetroTestHost&) = delete;

    // retro_set_environment again, as a frontend does before it loads a core.
    void announce_again();
    void run(int frames = 1);
    // Holds `buttons` for one frame, then lets go for one.
    void press(uint16_t buttons);
    std::vector<uint8_t> save_state() const;
    bool load_state(const std::vector<uint8_t>& state);
};

// The state as another process finds it: with no picture that process could put back.
std::vector<uint8_t> from_another_process(const std::vector<uint8_t>& state);

constexpr uint16_t pad(unsigned id) {
    return uint16_t(1u << id);
}
