#include "frontend/sdl/sdl_frontend.h"

#include <SDL.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/common/close_signal.h"
#include "frontend/common/frontend_start.h"
#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/common/recording.h"
#include "frontend/common/screenshot_path.h"
#include "frontend/common/settings.h"
#include "frontend/common/xdg_dirs.h"
#include "frontend/sdl/gl_probe.h"
#include "frontend/sdl/hall_prompt.h"
#include "frontend/sdl/key_bindings.h"
#include "frontend/sdl/message_box.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_host.h"
#include "frontend/sdl/sdl_video.h"
#include "frontend/sdl/window_memory.h"
#include "run/failed_saves.h"
#include "run/run_config.h"
#include "run/run_exit.h"

namespace {

void save_recording(const Options& options, const SdlHost& host, const RecordingStart& start) {
    if (options.record.empty()) return;
    std::string error;
    if (!recording_write(options.record, start, host.entered(), error))
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
}

// Taken before the game may create or change its score file.
RecordingStart start_of(const Options& options, const MachineConfig& config) {
    std::string warning;
    RecordingStart start = recording_start_of(config, warning);
    if (!options.record.empty() && !warning.empty())
        std::fprintf(stderr, "vorn: warning: %s\n", warning.c_str());
    return start;
}

std::unique_ptr<SdlAudio> open_audio(const Options& options, const MachineConfig& config) {
    if (options.mute || options.free_running) return nullptr;
    auto audio = std::make_unique<SdlAudio>(model_clock_hz(config.slow_clock));
    std::string error;
    audio->set_volume(options.volume);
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
// The kept scale where neither the command line nor the settings chose one, no larger than fits;
// full screen where the window was left so, unless the command line says otherwise.
Options with_kept_scale(const Options& options, const WindowPlace& kept) {
    Options o = options;
    if (kept.fullscreen && !options.given_option("--fullscreen")) o.fullscreen = true;
    if (o.scale != 0 || kept.scale == 0) return o;
    SDL_Rect usable{0, 0, 1 << 15, 1 << 15};
    SDL_GetDisplayUsableBounds(0, &usable);
    o.scale = std::min(kept.scale, window_scale_of(usable.w, usable.h, o.aspect));
    return o;
}

void keep_place(const Options& options, const SdlVideo& video) {
    if (options.window_state.empty()) return;
    if (const auto place = video.place()) window_place_save(options.window_state, *place);
}

// SDL hands an X window its title in the locale's characters, and none at all where they cannot
// hold it: the title speaks the run's language only where the locale is UTF-8.
bool utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::string(codeset) == "UTF-8";
}

// A run after the first starts on the host's clock as it stands then, as a new start would.
MachineConfig next_run(const Options& options, const MachineConfig& config) {
    return run_config(run_start_of(options, host_run_defaults()), config.game_dir);
}

// A scripted or replayed run is the script's one run; --once asks for today's single run.
bool offers_again(const Options& options) {
    return !options.once && options.keys.empty();
}

int run_in_window(const Options& options, MachineConfig config,
                  const std::vector<ScriptedKey>& replay, const std::function<void()>& program) {
    SdlVideo video;
    std::string error;
    const WindowPlace kept =
        options.window_state.empty() ? WindowPlace{} : window_place_load(options.window_state);
    if (!video.open(with_kept_scale(options, kept), error)) {
        desktop_report("cannot open a window: " + error);
        return exit_code(RunExit::REFUSED);
    }
    window_place_restore(video.window(), kept);
    video.start_from(kept);
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
    std::unique_ptr<SdlAudio> audio;
    RecordingStart start;
    SdlHost host(video, nullptr, [&](const SdlHost& abandoned) {
        save_recording(options, abandoned, start);
        keep_place(options, video);
        SDL_Quit();
        std::exit(1);
    });
    // What the menu and the volume keys change is kept in the settings file at once.
    const auto remember = [](const std::string& name, const std::string& value) {
        std::string error;
        if (!settings_store(settings_path(), name, value, error))
            std::fprintf(stderr, "vorn: the settings were not saved: %s\n", error.c_str());
    };
    host.configure({key_bindings_make(options.bindings), screenshot_dir(config.game_dir),
                    options.replay, config.language, options.free_running, options, remember,
                    utf8_locale()});
    for (bool first = true;; first = false) {
        // Each run is the program's own: a new machine, and a new sound that starts with it.
        // A game after the first takes the settings as the menu left them (the language).
        if (!first) {
            config = next_run(host.settings(), config);
            host.set_language(config.language);
        }
        audio.reset();
        audio = open_audio(host.settings(), config);
        host.begin_run(audio.get());
        start = start_of(options, config);
        Machine m(config, &host);
        if (first) host.schedule(m, replay);
        machine_bind(&m);
        int code = machine_run(m, program);
        machine_bind(nullptr);
        code = failed_save_exit(m, code);
        save_recording(options, host, start);
        hall_after_game(host.settings(), config.language, start, host.entered(), config.game_dir,
                        video.window());
        keep_place(options, video);
        // A run the player closed ends the window with it.
        if (!offers_again(options) || host.closed() || !host.offer_again(m)) return code;
    }
}

}  // namespace

int sdl_run(const Options& options, const MachineConfig& config,
            const std::function<void()>& program) {
    std::vector<ScriptedKey> replay;
    std::string error;
    if (options.free_running && options.keys.empty()) {
        desktop_report("--free-running needs --keys or --replay");
        return exit_code(RunExit::REFUSED);
    }
    if (!options.keys.empty() && !load_key_script(options.keys, replay, error)) {
        desktop_report(error);
        return exit_code(RunExit::REFUSED);
    }
    // Asked before SDL starts here: the probe's GL driver stays in its own process.
    Options resolved = options;
    resolved.renderer = renderer_resolve(options.renderer);
    // SIGINT is a break request like the window's close button, not an SDL quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A close of the window is then one SDL_QUIT, which the input counts once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        desktop_report(std::string("cannot open a window: ") + SDL_GetError());
        return exit_code(RunExit::REFUSED);
    }
    // Without game controllers the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "vorn: no gamepads: %s\n", SDL_GetError());
    int code = exit_code(RunExit::REFUSED);
    if (invisible_by_default()) {
        desktop_report("cannot open a window: no display (run it with --headless)");
    } else {
        close_signal_install();
        code = run_in_window(resolved, config, replay, program);
    }
    SDL_Quit();
    return code;
}

Frontend sdl_frontend() {
    return {"window", true, sdl_binding_check, window_state_path, sdl_run, desktop_report};
}
