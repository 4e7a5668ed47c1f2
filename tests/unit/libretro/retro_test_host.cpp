/*
 * Plays RetroArch's side of the libretro interface, so that tests can drive the core in their own
 * process. The constructor registers plain C callbacks; these answer the core from the fields of
 * the one live host and write into it what the core reports. run() opens a sound count for a frame
 * and calls retro_run, during which the video, sound and input callbacks come back here. The host
 * has to be set as current before the first registration and stay so until the core is
 * deinitialised, because the core may call back at any point between.
 */
#include "unit/libretro/retro_test_host.h"

#include <gtest/gtest.h>

#include "frontend/libretro/save_state.h"

namespace {
// The callbacks get no user pointer, so this is their way to the host. Two hosts must not overlap:
// the later one would take over, and its destructor would leave null behind.
RetroTestHost* current = nullptr;

bool RETRO_CALLCONV environment(unsigned cmd, void* data) {
    RetroTestHost& h = *current;
    // Static because the core is handed bare pointers into these strings after the call returns.
    // The next question of the same kind overwrites the text, so a value must be used or copied
    // before another is asked for.
    static std::string save_dir, system_dir, value;
    switch (cmd) {
        case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
            save_dir = h.save.path().string();
            *static_cast<const char**>(data) = save_dir.c_str();
            return true;
        case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
            system_dir = h.system.path().string();
            *static_cast<const char**>(data) = system_dir.c_str();
            return true;
        case RETRO_ENVIRONMENT_GET_VARIABLE: {
            auto* var = static_cast<retro_variable*>(data);
            const auto found = h.options.find(var->key);
            // An option the test has not set is answered with false, which leaves the choice of a
            // default to the core.
            if (found == h.options.end()) return false;
            value = found->second;
            var->value = value.c_str();
            return true;
        }
        case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
            *static_cast<bool*>(data) = h.options_changed;
            h.options_changed = false;
            return true;
        case RETRO_ENVIRONMENT_GET_LANGUAGE:
            *static_cast<unsigned*>(data) = h.language;
            return true;
        case RETRO_ENVIRONMENT_GET_CAN_DUPE:
            *static_cast<bool*>(data) = true;
            return true;
        case RETRO_ENVIRONMENT_SET_MESSAGE:
            h.messages.emplace_back(static_cast<const retro_message*>(data)->msg);
            return true;
        case RETRO_ENVIRONMENT_SHUTDOWN:
            h.shutdown = true;
            return true;
        case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
            h.keyboard = static_cast<const retro_keyboard_callback*>(data)->callback;
            return true;
        case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
            // Accepts only the format of four bytes a pixel, which the pitch check in video()
            // relies on.
            return *static_cast<const retro_pixel_format*>(data) == RETRO_PIXEL_FORMAT_XRGB8888;
        case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
            *static_cast<unsigned*>(data) = h.options_version;
            return true;
        case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL: {
            if (h.options_version < 2) return false;
            const auto* intl = static_cast<const retro_core_options_v2_intl*>(data);
            h.option_categories.clear();
            for (auto* c = intl->us->categories; c->key; ++c) h.option_categories.push_back(c->key);
            // A missing local list gives an empty result and a null text an empty string, so tests
            // can check for either without following null pointers. The entry with a null key ends
            // the array.
            const auto words = [](const retro_core_options_v2* o) {
                std::vector<RetroTestHost::OptionWords> out;
                for (auto* d = o ? o->definitions : nullptr; d && d->key; ++d)
                    out.push_back({d->key, d->desc ? d->desc : "", d->info ? d->info : "",
                                   d->category_key ? d->category_key : ""});
                return out;
            };
            h.options_english = words(intl->us);
            h.options_local = words(intl->local);
            return true;
        }
        case RETRO_ENVIRONMENT_SET_VARIABLES:
            for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v)
                h.variables[v->key] = v->value;
            return true;
        case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
            h.descriptors.clear();
            for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d)
                h.descriptors.push_back({d->port, d->device, d->id, d->description});
            return true;
        case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
            h.ports = 0;
            for (auto* p = static_cast<const retro_controller_info*>(data); p->types; ++p)
                ++h.ports;
            return true;
        case RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS:
            h.quirks = int64_t(*static_cast<const uint64_t*>(data));
            return true;
        case RETRO_ENVIRONMENT_GET_SAVESTATE_CONTEXT:
            // A negative value stands for a frontend that does not know the question.
            if (h.savestate_context < 0) return false;
            *static_cast<int*>(data) = h.savestate_context;
            return true;
        case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        case RETRO_ENVIRONMENT_SET_GEOMETRY:
            return true;
        default:
            return false;
    }
}

// Null data means the last picture again, which the answer to GET_CAN_DUPE allows. Such a frame
// counts in both videos and dupes.
void RETRO_CALLCONV video(const void* data, unsigned width, unsigned height, size_t pitch) {
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 400u);
    EXPECT_EQ(pitch, 640u * 4);
    ++current->videos;
    if (data == nullptr) ++current->dupes;
}

size_t RETRO_CALLCONV audio_batch(const int16_t* data, size_t frames) {
    current->audio_frames.back() += frames;
    // Samples are interleaved stereo, hence two values a frame. The hash runs on from frame to
    // frame, so order counts and a difference carries into later frames. The cast keeps -1 as
    // 0xFFFF instead of spreading its sign over all 64 bits.
    for (size_t i = 0; i < 2 * frames; ++i)
        current->audio_hash = (current->audio_hash ^ uint16_t(data[i])) * 0x100000001B3ull;
    return frames;
}

void RETRO_CALLCONV input_poll() {}

int16_t RETRO_CALLCONV input_state(unsigned port, unsigned device, unsigned, unsigned id) {
    // Bit n of held is button n: Start has id 3, so held = 8 gives 1 for it. Ids above 15 have no
    // bit and read as released.
    if (port != 0 || device != RETRO_DEVICE_JOYPAD || id > 15) return 0;
    return (current->held >> id) & 1;
}
}  // namespace

RetroTestHost::RetroTestHost(bool load) {
    current = this;
    retro_set_environment(environment);
    retro_set_video_refresh(video);
    retro_set_audio_sample_batch(audio_batch);
    retro_set_input_poll(input_poll);
    retro_set_input_state(input_state);
    retro_init();
    if (load) {
        EXPECT_TRUE(retro_load_game(nullptr));
    }
}

RetroTestHost::~RetroTestHost() {
    retro_unload_game();
    retro_deinit();
    current = nullptr;
}

void RetroTestHost::announce_again() {
    // The core announces its options from within this call, so a test can change options_version
    // first and see the other form.
    retro_set_environment(environment);
}

void RetroTestHost::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Added before the core runs, since audio_batch adds to the last entry; a frame without
        // sound keeps its 0.
        audio_frames.push_back(0);
        retro_run();
    }
}

// The released frame lets the next press of the same button count as a new one. Whatever was held
// before is dropped.
void RetroTestHost::press(uint16_t buttons) {
    held = buttons;
    run();
    held = 0;
    run();
}

std::vector<uint8_t> RetroTestHost::save_state() const {
    std::vector<uint8_t> state(retro_serialize_size());
    EXPECT_TRUE(retro_serialize(state.data(), state.size()));
    return state;
}

bool RetroTestHost::load_state(const std::vector<uint8_t>& state) {
    return retro_unserialize(state.data(), state.size());
}

// Reads the state into its parsed form and writes it out anew, so the result holds what
// save_state_write puts there and not a copy of the bytes. The buffer keeps the size of the state
// given.
std::vector<uint8_t> from_another_process(const std::vector<uint8_t>& state) {
    SaveState parsed;
    std::string error;
    EXPECT_TRUE(save_state_read(state.data(), state.size(), parsed, error)) << error;
    std::vector<uint8_t> bytes(state.size());
    EXPECT_TRUE(save_state_write(parsed, bytes.data(), bytes.size()));
    return bytes;
}
