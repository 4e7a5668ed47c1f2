// The game in a web page: the machine over the page's canvas, keyboard, speaker and storage.
#include <sys/stat.h>

#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/web/web_host.h"
#include "frontend/web/web_page.h"
#include "game/main_loop.h"
#include "platform/machine/machine.h"

namespace {

// The page mounts the game directory here, holding the data files and the kept score file.
constexpr const char* GAME_DIR = "/vorn";

}  // namespace

int main() {
    // Emscripten starts with a umask of 0777, which would make new files unreadable to the game.
    umask(022);
    MachineConfig config;
    config.game_dir = GAME_DIR;
    config.start = host_local_time();
    config.language = language_pick(page_language_choice(), page_browser_language());
    WebHost host(model_clock_hz(config.slow_clock));
    Machine m(config, &host);
    machine_bind(&m);
    const int code = machine_run(m, game_main);
    // The last lines and the closing banner come after the last retrace.
    host.finish(m);
    machine_bind(nullptr);
    page_ended(code);
    return code;
}
