#pragma once
// The core behind the libretro entry points: one run of the program at a time, a frame per
// retro_run, states as the run's start and keys, and the offer to play again at the end.
#include <libretro.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/common/frame_inputs.h"
#include "frontend/libretro/core_options.h"
#include "frontend/libretro/frame_audio.h"
#include "frontend/libretro/game_session.h"
#include "frontend/libretro/keyboard_input.h"
#include "frontend/libretro/pad_input.h"
#include "frontend/libretro/save_state.h"

// A number unlike any other process's, for the pictures this one takes.
uint64_t process_tag();

struct CoreCallbacks {
    retro_environment_t environment = nullptr;
    retro_video_refresh_t video = nullptr;
    retro_audio_sample_batch_t audio_batch = nullptr;
    retro_input_poll_t input_poll = nullptr;
    retro_input_state_t input_state = nullptr;
};

class LibretroCore {
  public:
    explicit LibretroCore(std::function<void()> program) : program_(std::move(program)) {}

    CoreCallbacks& callbacks() { return cb_; }
    // What RetroArch learns before a game: the options and that no content is needed.
    void announce();
    void av_info(retro_system_av_info& info) const;

    // `content` is empty (no content), a folder, or a score file whose folder holds the data.
    bool load(const std::string& content);
    void unload();
    void reset();
    void run_frame();
    void keyboard_event(bool down, unsigned keycode, uint32_t character, uint16_t modifiers);

    // A state taken before RetroArch has run a frame is the start of a movie (RetroArch takes
    // one as it begins to record, and loads it as it begins to play back): it names the keys
    // the core then keeps for the movie, and its playback enters those keys.
    bool serialize(void* data, std::size_t size);
    bool unserialize(const void* data, std::size_t size);

    const GameSession* session() const { return session_.get(); }
    const std::vector<uint32_t>& frame() const { return frame_; }

  private:
    void start_session();
    void read_options();
    void enter_input();
    void after_end();
    void show_frame();
    void message(const std::string& text, unsigned frames = 240) const;
    Language language() const;
    void keep_movie(bool now);
    void play_movie(const SaveState& start, std::vector<ScriptedKey>& keys);
    std::optional<std::string> variable(const char* key) const;
    uint16_t buttons_held() const;
    void tell_failed_saves();
    void read_data_files();
    bool picture_save(SnapshotOut& out) const;
    bool picture_load(const SaveState& state);
    void replay(const SaveState& state, bool movie_start);
    void new_session(const RunStart& start, std::vector<ScriptedKey> keys = {});
    void drop_session(uint64_t serial);
    std::map<std::string, std::string> replay_files(const SaveState& state) const;

    std::function<void()> program_;
    CoreCallbacks cb_;
    CoreOptions options_;
    std::filesystem::path game_dir_;
    std::map<std::string, std::string> data_files_;  // what a replay reads, by name
    std::map<std::string, std::string> stand_ins_;   // for the data files the folder lacks
    std::unique_ptr<GameSession> session_;
    uint64_t session_serial_ = 0;
    struct Parked {
        uint64_t serial;
        std::unique_ptr<GameSession> session;
    };
    std::vector<Parked> parked_;  // earlier sessions, oldest first
    uint64_t next_serial_ = 1;
    const uint64_t process_tag_ = process_tag();
    std::unique_ptr<FrameAudio> audio_;
    FrameInputs frame_inputs_;
    bool frame_valid_ = false;
    PadInput pad_;
    KeyboardInput keyboard_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(std::size_t(FRAME_WIDTH) * FRAME_HEIGHT);
    bool can_dupe_ = false;
    uint64_t ended_frames_ = 0;  // frames shown since the program ended
    uint16_t held_ = 0;
    uint64_t frames_since_load_ = 0;
    uint64_t movie_ = 0;             // the movie being recorded, 0 for none
    size_t movie_keys_written_ = 0;  // its keys kept so far
    uint64_t movie_written_at_ = 0;  // the frame they were kept at
    uint64_t movie_until_ = 0;       // a movie plays back until this frame: the pad waits
};

// The process's one core, behind the entry points.
LibretroCore& libretro_core();

// Machine time of the picture frame k shows (frame 0 first).
int64_t frame_time(uint64_t k);
