#pragma once
// Command-line options of the program, shared by the frontends.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/recording.h"
#include "machine/machine.h"

// Square pixels in whole multiples, stretched to 4:3, or square pixels as large as the screen
// lets them be (sharp, not whole multiples).
enum class Aspect { SQUARE, FOUR_THREE, FILL };
// Whether a finished window game goes to the hall of fame.
enum class HallSend { NEVER, ASK, ALWAYS };

// How a window draws: chosen by the GL driver (a software rasteriser gets the window surface),
// an accelerated renderer, or the window surface without GL.
enum class RendererChoice { AUTO, OPENGL, SOFTWARE };

// "auto", "opengl" or "software"; false for anything else.
bool parse_renderer(const std::string& text, RendererChoice& into);
const char* renderer_name(RendererChoice choice);

// A screenshot of the frame shown at machine time t.
struct Shot {
    int64_t t;
    std::filesystem::path file;
};

// The name of the frontend that runs without a window, which the headless options need.
constexpr char HEADLESS_FRONTEND[] = "headless";

struct Options {
    std::string frontend;   // --frontend NAME (--headless names the headless one); empty: default
    bool headless = false;  // the frontend named is the headless one
    bool help = false;
    bool version = false;
    bool print_config = false;
    std::vector<std::string> args;   // as given, after the program name
    std::vector<std::string> given;  // the options named in args

    bool given_option(const std::string& name) const;

    std::filesystem::path dir = ".";  // the game directory (a window's default: see game_dir.h)
    bool time_given = false;          // --time; otherwise headless 12:00:00, a window the host's
    bool date_given = false;          // --date; otherwise headless 2026-01-01, a window the host's
    DateTime start;                   // --time and --date as given, defaults elsewhere
    std::filesystem::path keys;       // key script to replay; empty for none
    bool replay = false;              // --replay: keys is a recording, its header gives the start
    bool slow_clock = false;          // machine models, as MachineConfig has them
    bool fixed_pitch = false;
    // --lang: auto, ja or en; empty: none chosen (headless ja, a window auto). A recording
    // carries the language it was played in.
    std::string language;
    bool daily = false;          // the day's challenge: its date's pieces, whatever the title took
    RecordedTable replay_table;  // --replay: the score file the recording began with
    std::filesystem::path record;  // --record: the session's keys and start go here

    // headless
    int64_t run_for = -1;  // machine nanoseconds, -1 for no limit
    std::filesystem::path dump_text, png, wav;
    std::filesystem::path dump_score;  // the score file as the run left it
    std::vector<Shot> shots;

    // window
    int scale = 0;  // 0: the largest whole factor that fits, at most 2
    bool fullscreen = false;
    Aspect aspect = Aspect::SQUARE;
    RendererChoice renderer = RendererChoice::AUTO;
    bool mute = false;
    int volume = 100;      // percent
    std::string hall_url;  // the hall of fame's address; empty: none
    HallSend hall_send = HallSend::NEVER;
    bool once = false;  // the window ends with the program, offering no further run
    // A scripted window run on a free-running clock, as a headless run's: for tests that look
    // at the window without waiting its real seconds.
    bool free_running = false;
    std::filesystem::path window_state;  // keeps the window's scale and place; empty: not kept
    // Key and gamepad bindings that differ from the defaults: "key.pause" -> "F9, P".
    std::map<std::string, std::string> bindings;
};

// False with a one-line message in `error` when the command line is not understood.
// Settings are options too ("--scale auto", "--fullscreen=no", "--key.pause F9"); `check` says
// which key and button names a binding may use (a null check takes any).
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error,
                   const BindingCheck& check = {});
// One line per option.
std::string options_help();

// Decimal machine seconds ("12", "0.5", "3.25") to nanoseconds, exactly; false when malformed.
bool parse_seconds(const std::string& text, int64_t& ns);
bool parse_time_of_day(const std::string& text, DateTime& into);  // HH:MM:SS
bool parse_date(const std::string& text, DateTime& into);         // YYYY-MM-DD, a real date
