#pragma once
// The window's host: paces machine time to the wall clock, sleeping while the program polls,
// and enters the host's input at the machine time of its arrival.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/common/pacer.h"
#include "frontend/sdl/event_wait.h"
#include "frontend/sdl/overlay_texts.h"
#include "frontend/sdl/overlays.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_input.h"
#include "frontend/sdl/sdl_video.h"
#include "frontend/sdl/window_menu.h"
#include "machine/machine.h"
#include "run/failed_saves.h"
#include "texts/language_table.h"

// What the player's session adds to the run.
struct HostPlay {
    KeyBindings bindings = key_bindings_make({});
    std::filesystem::path shot_dir = ".";   // where the screenshot key writes
    bool watching = false;                  // a replay: the player's game keys do not enter
    Language language = FALLBACK_LANGUAGE;  // of the window's own overlays
    bool free_running = false;              // machine time runs free, never waits for the wall
    // The settings as they stand (volume, mute, bindings...), which the menu and the volume
    // keys change; `remember` keeps each change (in the settings file).
    Options settings;
    std::function<void(const std::string& name, const std::string& value)> remember;
    // Whether the window's title may carry other characters than ASCII (a UTF-8 locale).
    bool utf8_titles = false;
};

// What holds the machine still: nothing, the pause key, a lost focus, the help or the menu shown.
enum class Hold { NONE, PAUSE_KEY, PAUSE_FOCUS, HELP, MENU };

class SdlHost : public Host {
  public:
    // `audio` may be null (muted); `abandon` runs on a second close request and does not return.
    // A first close enters the machine's CLOSE and lets the machine run unpaced to its end.
    SdlHost(SdlVideo& video, SdlAudio* audio, std::function<void(const SdlHost&)> abandon);

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;
    // Tells of the wait on stderr and over the frame, and takes the window's events meanwhile.
    bool on_lock_wait(Machine& m, const std::filesystem::path& file, bool first) override;

    // Every key that entered, as (machine time, key).
    const std::vector<ScriptedKey>& entered() const { return entered_; }
    // Keys of a replayed script enter at their own times.
    void schedule(Machine& m, const std::vector<ScriptedKey>& keys);
    void configure(HostPlay play);
    // The language of the window's own words from the next game on.
    void set_language(Language language) { play_.language = language; }
    // A new run on the same window: a new machine from time 0, nothing entered yet; `audio`
    // (null: silent) plays it.
    void begin_run(SdlAudio* audio);
    // After the program ended, over its last picture: each of these waits ends (false, or
    // none) at a close of the window or a signal.
    // The keys for another game, with the hall's answer (`heading`, `answer`) above them when
    // there is one. True when the player asks for another game.
    bool offer_again(Machine& m, const std::string& heading = "", const std::string& answer = "");
    // A question answered with the keys (Return chooses, Escape says no, the direction keys
    // move), a click or the pad as the menu is driven: true for yes. Its hint is filled in
    // here, with the keys as bound now.
    std::optional<bool> ask(Machine& m, Question question);
    // `note` shown while `work` runs on a thread of its own, the window answering meanwhile.
    bool while_working(Machine& m, const std::string& note, const std::function<void()>& work);
    // A heading and a text shown until a key, a click or a pad's button.
    bool tell(Machine& m, const std::string& heading, const std::string& text);

    // The settings as the menu and the volume keys left them.
    const Options& settings() const { return play_.settings; }
    // Whether the player asked the window to close during this run.
    bool closed() const { return closing_; }
    // While held (paused, or the help shown), machine time stands still: wait_until does not
    // return.
    bool paused() const { return hold_ != Hold::NONE; }
    // A replay shown faster than real time.
    static constexpr int FAST_FACTOR = 8;

  private:
    // Acts on one event at machine time t; true when keys entered the machine.
    bool handle(Machine& m, const SDL_Event& event, int64_t t);
    bool apply(Machine& m, const InputResult& r, int64_t t);
    // `pump`: ask the display connection first; otherwise only what SDL already holds.
    bool drain_events(Machine& m, int64_t t, bool pump = true);
    void request_close(Machine& m, int64_t t);
    void enter(Machine& m, int64_t t, const HostKey& key);
    void set_hold(Hold hold);
    // Whether an input ends the present hold.
    bool ends_hold(const InputResult& r) const;
    // Blocks while held, handling the window's events and redrawing it.
    void hold(Machine& m);
    void toggle_fast();
    // An event while the menu is shown; true when keys entered the machine (a quit).
    bool menu_event(Machine& m, const SDL_Event& event, int64_t t);
    bool menu_effect(Machine& m, const MenuEffect& effect, int64_t t);
    std::optional<MenuCommand> menu_command(const SDL_Event& event, const InputResult& r) const;
    bool menu_capture(Machine& m, const SDL_Event& event, int64_t t);
    // A setting changed here: into the settings, the window, the sound, and remembered.
    void change_setting(const std::string& name, const std::string& value);
    void sound_keys(const InputResult& r);
    void apply_volume();
    void take_screenshot(const Machine& m);
    // Shows a message in the title for a few seconds, or the lasting title when `message` is
    // empty or has run out.
    void update_title(const std::string& message = "");
    const TitleWords& title_words() const;
    // Tells of saves that failed since the last look: on stderr, and for good in the title.
    void tell_failed_saves(const Machine& m);
    void tell_keys_played(const Machine& m);
    // Wall time as the pacer counts it: FAST_FACTOR times faster while fast-forwarding.
    int64_t paced_wall() const;
    // Shows "press a key" where the ending has waited a while for any key, and takes it down
    // when the wait ends.
    void update_hint(const Machine& m);
    // Lays a note band over the frame, or nothing for null.
    void show_note(const char* text);
    // Waits a while for an event at a screen over the last picture, doing what the window's
    // own keys ask; false at a close or a signal.
    bool modal_wait(Machine& m, SDL_Event& event, InputResult& r);
    // Waits up to sleep_ns for an event, on the display connection where it can.
    bool wait_event(SDL_Event& event, int64_t sleep_ns);

    SdlVideo& video_;
    SdlAudio* audio_;
    std::function<void(const SdlHost&)> abandon_;
    SdlInput input_;
    EventWait waiter_;
    uint64_t display_calls_ = 0;  // the video's count when the waiter last heard of it
    Pacer pacer_;
    HostPlay play_;
    bool closing_ = false;
    bool redraw_ = true;
    Hold hold_ = Hold::NONE;
    WindowMenu menu_;
    bool fast_ = false;
    std::string message_, title_;
    int64_t message_until_ = 0;   // wall ns
    int64_t pumped_ = 0;          // wall ns of the last look at the display connection
    bool answering_ = false;      // input entered since the last retrace
    int64_t any_key_since_ = -1;  // wall ns since which the program waits for any key
    bool hinting_ = false;        // the "press a key" note is shown
    bool lock_noted_ = false;     // the note of a long wait for the score file's lock is shown
    std::vector<ScriptedKey> entered_;
    int64_t script_end_ = -1;  // machine ns of the last scheduled key, until the title told it
    FailedSaveNotice failed_saves_;
};

// Wall-clock nanoseconds (monotonic).
int64_t host_wall_ns();
