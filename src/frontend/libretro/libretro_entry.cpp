// The libretro entry points, over the one core of the process.
#include <libretro.h>

#include <cstring>

#include "frontend/libretro/libretro_core.h"
#include "game/main_loop.h"

// The core is built on the first call, whichever entry point makes it, and lives until the process
// ends. It is given game_main as the program to run.
LibretroCore& libretro_core() {
    static LibretroCore instance(game_main);
    return instance;
}

namespace {
LibretroCore& core() {
    return libretro_core();
}

// libretro's keyboard callback carries no user pointer, so it reaches the core through the one
// instance. It only queues the key; the session gets it in the next frame.
void RETRO_CALLCONV on_key(bool down, unsigned keycode, uint32_t character, uint16_t modifiers) {
    core().keyboard_event(down, keycode, character, modifiers);
}
}  // namespace

RETRO_API unsigned retro_api_version(void) {
    return RETRO_API_VERSION;
}

RETRO_API void retro_set_environment(retro_environment_t cb) {
    // The callback is stored first because announce calls it without a check.
    core().callbacks().environment = cb;
    core().announce();
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t cb) {
    core().callbacks().video = cb;
}
// Sound goes out through the batch callback alone.
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) {
    core().callbacks().audio_batch = cb;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t cb) {
    core().callbacks().input_poll = cb;
}
RETRO_API void retro_set_input_state(retro_input_state_t cb) {
    core().callbacks().input_state = cb;
}

RETRO_API void retro_init(void) {}
RETRO_API void retro_deinit(void) {
    core().unload();
}

RETRO_API void retro_get_system_info(retro_system_info* info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = "vorn";
    info->library_version = VORN_VERSION;
    info->valid_extensions = "scr";
    // The core needs the path itself, not the file's bytes, as the game directory is found from
    // it.
    info->need_fullpath = true;
    info->block_extract = true;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
    std::memset(info, 0, sizeof *info);
    core().av_info(*info);
}

RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_reset(void) {
    core().reset();
}

RETRO_API void retro_run(void) {
    core().run_frame();
}

// The same for every state, however many keys it holds, since a frontend sizes its buffer once and
// a run's keys grow.
RETRO_API size_t retro_serialize_size(void) {
    return SAVE_STATE_BYTES;
}
RETRO_API bool retro_serialize(void* data, size_t size) {
    return core().serialize(data, size);
}
RETRO_API bool retro_unserialize(const void* data, size_t size) {
    return core().unserialize(data, size);
}

RETRO_API void retro_cheat_reset(void) {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

// A missing game or path becomes the empty string, which load takes as a start without content.
RETRO_API bool retro_load_game(const retro_game_info* game) {
    retro_keyboard_callback keyboard{on_key};
    core().callbacks().environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
    return core().load(game && game->path ? game->path : "");
}
RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
    return false;
}
RETRO_API void retro_unload_game(void) {
    core().unload();
}

RETRO_API unsigned retro_get_region(void) {
    return RETRO_REGION_NTSC;
}
// No memory is offered to the frontend, so null goes with the size of 0 below.
RETRO_API void* retro_get_memory_data(unsigned) {
    return nullptr;
}
RETRO_API size_t retro_get_memory_size(unsigned) {
    return 0;
}
