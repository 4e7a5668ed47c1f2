#include "frontend/sdl/sdl_frontend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/common/break_signal.h"
#include "frontend/common/key_script.h"
#include "frontend/sdl/key_recording.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_host.h"
#include "frontend/sdl/sdl_video.h"

namespace {

// As for a command line that cannot be followed; the program itself always ends with 1.
constexpr int START_FAILED = 2;
constexpr uint32_t CLOCK_HZ = 2457600, SLOW_CLOCK_HZ = 1996800;

void save_recording(const Options& options, const SdlHost& host, const DateTime& start) {
    if (options.record.empty()) return;
    std::string error;
    if (!key_recording_write(options.record, host.entered(), start, error))
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
}

std::unique_ptr<SdlAudio> open_audio(const Options& options, const MachineConfig& config) {
    if (options.mute) return nullptr;
    auto audio = std::make_unique<SdlAudio>(config.slow_clock ? SLOW_CLOCK_HZ : CLOCK_HZ);
    std::string error;
    if (audio->open(error)) return audio;
    // A machine without a sound device still plays, silently.
    std::fprintf(stderr, "vorn: no sound: %s\n", error.c_str());
    return nullptr;
}

// SDL falls back to an invisible window when there is no display; nobody could see or close
// it, so only a driver asked for by name may be one of those.
bool invisible_by_default() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return true;
    const std::string name = driver;
    return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

// The run itself, between SDL's start and end.
int run_in_window(const Options& options, const MachineConfig& config,
                  const std::vector<ScriptedKey>& replay, const std::function<void()>& program) {
    SdlVideo video;
    std::string error;
    if (!video.open(options, error)) {
        std::fprintf(stderr, "vorn: cannot open a window: %s\n", error.c_str());
        return START_FAILED;
    }
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
    std::unique_ptr<SdlAudio> audio = open_audio(options, config);
    SdlHost host(video, audio.get(), [&](const SdlHost& abandoned) {
        save_recording(options, abandoned, config.start);
        SDL_Quit();
        std::exit(1);
    });
    Machine m(config, &host);
    host.schedule(m, replay);
    machine_bind(&m);
    const int code = machine_run(m, program);
    machine_bind(nullptr);
    save_recording(options, host, config.start);
    return code;
}

}  // namespace

int sdl_run(const Options& options, const MachineConfig& config,
            const std::function<void()>& program) {
    std::vector<ScriptedKey> replay;
    std::string error;
    if (!options.keys.empty() && !load_key_script(options.keys, replay, error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return START_FAILED;
    }
    // SIGINT is a break request like the window's close button, not an SDL quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vorn: cannot open a window: %s\n", SDL_GetError());
        return START_FAILED;
    }
    int code = START_FAILED;
    if (invisible_by_default()) {
        std::fputs("vorn: cannot open a window: no display (run it with --headless)\n", stderr);
    } else {
        break_signal_install();
        code = run_in_window(options, config, replay, program);
    }
    SDL_Quit();
    return code;
}
