/*
 * Runs RetroArch out of a scratch directory and steers it from the test. The constructor picks two
 * loopback ports and writes them into the config; run starts the program with that config while a
 * driver thread calls command and press, which send UDP datagrams, or hold_key, which goes through
 * xdotool. Results come back as files in the directories the config names. A driver should wait
 * for await_playing before it sends what needs a running game.
 */
#include "e2e/retroarch/retroarch_session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
// A UDP port on loopback that nothing holds now.
int free_udp_port() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The bind left the port at 0, which has the kernel choose one; getsockname reads the choice
    // back.
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// What RetroArch's remote RetroPad reads from its port.
struct RemotePadMessage {
    // Sent as raw memory, so the order and widths of the fields are the wire format: 18 bytes of
    // fields, 20 with the padding at the end.
    int32_t port, device, index, id;
    uint16_t state;
};
}  // namespace

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

RetroArchSession::RetroArchSession() : command_port_(free_udp_port()), pad_port_(free_udp_port()) {
    // The config below points RetroArch at these directories, and put_state writes into one of
    // them before any run.
    for (const char* sub : {"save", "system", "states", "shots", "config"})
        fs::create_directories(dir() / sub);
    const std::string d = dir().string();
    std::ofstream cfg(dir() / "retroarch.cfg");
    // Some settings hold the tests up: read_state searches for the core's marker in the plain
    // bytes, so states stay uncompressed; one QUIT must be enough to end a run; and nothing is
    // saved on exit, so a second run of the session starts from the same config.
    cfg << "video_driver = \"gl\"\naudio_driver = \"null\"\ninput_driver = \"x\"\n"
        << "menu_driver = \"rgui\"\nvideo_vsync = \"false\"\nvrr_runloop_enable = "
           "\"true\"\npause_nonactive = \"false\"\n"
        << "config_save_on_exit = \"false\"\nvideo_gpu_screenshot = \"false\"\n"
        << "savestate_file_compression = \"false\"\nnetwork_cmd_enable = \"true\"\n"
        << "network_cmd_port = \"" << command_port_ << "\"\n"
        << "network_remote_enable = \"true\"\nnetwork_remote_enable_user_p1 = \"true\"\n"
        << "network_remote_base_port = \"" << pad_port_ << "\"\n"
        << "libretro_directory = \"" << VORN_CORE_DIR << "\"\n"
        << "libretro_info_path = \"" << VORN_CORE_DIR << "\"\n"
        << "savefile_directory = \"" << d << "/save\"\nsystem_directory = \"" << d << "/system\"\n"
        << "savestate_directory = \"" << d << "/states\"\nscreenshot_directory = \"" << d
        << "/shots\"\n"
        << "quit_press_twice = \"false\"\nuser_language = \"0\"\n"
        << "rgui_config_directory = \"" << d << "/config\"\n"
        << "core_options_path = \"" << d << "/config/retroarch-core-options.cfg\"\n";
}

// Nothing is read back, so a caller can't tell here whether the datagram had any effect; drivers
// that need a result wait for its file and ask again.
void RetroArchSession::send(int port, const void* data, std::size_t size) const {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(s, data, size, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::close(s);
}

void RetroArchSession::command(const std::string& text) const {
    send(command_port_, text.data(), text.size());
}

void RetroArchSession::press(unsigned id) const {
    // First port, device 1 (libretro's joypad), index 0, the button, and state 1 for down.
    RemotePadMessage m{0, 1, 0, int32_t(id), 1};
    send(pad_port_, &m, sizeof m);
    // The core must see the button down in at least one frame, and up again before the next press,
    // or two presses of one button would merge. Hence a pause after each message.
    sleep_ms(150);
    m.state = 0;
    send(pad_port_, &m, sizeof m);
    sleep_ms(150);
}

std::chrono::steady_clock::time_point RetroArchSession::hold_key(const std::string& key,
                                                                 int ms) const {
    // Without a window manager the keyboard goes where xdotool sets the focus; a RetroArch gone
    // is not waited for.
    const std::string focus =
        "timeout 10 xdotool search --sync --onlyvisible --name RetroArch windowfocus --sync";
    // Focus and key press are one xdotool chain, so the key goes down only once the window has the
    // keyboard.
    if (std::system((focus + " keydown " + key).c_str()) != 0)
        std::fprintf(stderr, "xdotool did not press %s\n", key.c_str());
    // Taken after xdotool returns, so the time spent finding the window is not counted as time
    // held.
    const auto down = std::chrono::steady_clock::now();
    sleep_ms(ms);
    if (std::system(("xdotool keyup " + key).c_str()) != 0)
        std::fprintf(stderr, "xdotool did not let go of %s\n", key.c_str());
    return down;
}

void RetroArchSession::put_state(int slot, const std::vector<uint8_t>& bytes) const {
    // Slot 0 has no number in its name: slot 0 is vorn.state, slot 1 is vorn.state1.
    const fs::path file = state_file().string() + (slot ? std::to_string(slot) : "");
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::string> RetroArchSession::with_config(const std::string& lines) const {
    // One file name for every call: a later call replaces the lines of an earlier one.
    const fs::path extra = dir() / "extra.cfg";
    std::ofstream(extra) << lines;
    return {"--appendconfig", extra.string()};
}

RunResult RetroArchSession::run_free(const std::vector<std::string>& args) {
    // Without the variable-refresh run loop and with no sound to keep pace with, RetroArch
    // runs unthrottled.
    const fs::path free = dir() / "free.cfg";
    std::ofstream(free) << "vrr_runloop_enable = \"false\"\n";
    std::vector<std::string> all = {"--appendconfig", free.string()};
    all.insert(all.end(), args.begin(), args.end());
    return run(all);
}

bool RetroArchSession::await_playing() const {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Each recv gives up after 0.2 s, so 100 tries without an answer make the 20 s.
    timeval wait{0, 200'000};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(command_port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string ask = "GET_STATUS";
    bool playing = false;
    for (int i = 0; i < 100 && !playing; ++i) {
        ::sendto(s, ask.data(), ask.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        char answer[256];
        const ssize_t n = ::recv(s, answer, sizeof answer, 0);
        // The test n > 0 comes first because a timeout gives -1, which must not become a string
        // length. The spaces make PLAYING match as a whole word of the answer.
        playing = n > 0 && std::string(answer, size_t(n)).find(" PLAYING ") != std::string::npos;
    }
    ::close(s);
    return playing;
}

RunResult RetroArchSession::run(const std::vector<std::string>& args,
                                const std::function<void()>& driver) {
    // Its own home: nothing of the account's RetroArch is read or written.
    ::setenv("HOME", dir().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir() / "config").c_str(), 1);
    // The environment is set before the driver thread starts, as that thread may launch programs
    // that read it.
    std::vector<std::string> all = {"--config", (dir() / "retroarch.cfg").string(), "-L",
                                    VORN_CORE_FILE};
    all.insert(all.end(), args.begin(), args.end());
    std::thread driving;
    // run_program returns only with the program's result, so the driver needs a thread of its own
    // to act meanwhile.
    if (driver) driving = std::thread(driver);
    RunResult r = run_program(RETROARCH_BINARY, all, dir(), 60);
    // The driver usually holds references to the caller's locals, so it must finish before this
    // returns. It has to end by itself even when RetroArch exits early.
    if (driving.joinable()) driving.join();
    return r;
}

fs::path newest_png(const fs::path& dir) {
    fs::path best;
    fs::file_time_type when{};
    std::error_code ec;
    // With the error code, a directory that can't be opened gives an empty loop and so an empty
    // path, not an exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".png") continue;
        if (best.empty() || e.last_write_time() > when) best = e.path(), when = e.last_write_time();
    }
    return best;
}
