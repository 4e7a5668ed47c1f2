#include "frontend/libretro/libretro_core.h"

#include <unistd.h>

#include <algorithm>
#include <random>
#include <system_error>

#include "frontend/common/game_dir.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/libretro/core_announce.h"
#include "frontend/libretro/embedded_data.h"
#include "frontend/libretro/game_files.h"
#include "frontend/libretro/movie_keys.h"
#include "machine/regular_file.h"
#include "texts/language_table.h"

namespace fs = std::filesystem;

namespace {
constexpr unsigned END_MESSAGE_FRAMES = 600;
// A movie's keys are kept again at most this often while keys come, and at its end.
constexpr uint64_t MOVIE_KEEP_FRAMES = 57;
constexpr size_t DATA_FILE_LIMIT = 16 << 20;
// Runs kept besides the one playing, for states taken in them to load at once.
constexpr size_t SESSIONS_PARKED = 3;

// RetroArch's languages as language tags, in the order of its enum, for the table of languages to
// pick from.
constexpr const char* RETROARCH_LANGUAGE_TAGS[] = {
    "en",    "ja",    "fr", "es", "de", "it", "nl",          "pt-BR", "pt-PT", "ru", "ko",
    "zh-TW", "zh-CN", "eo", "pl", "vi", "ar", "el",          "tr",    "sk",    "fa", "he",
    "ast",   "fi",    "id", "sv", "uk", "cs", "ca-valencia", "ca",    "en-GB", "hu"};

std::string retroarch_language_tag(unsigned language) {
    return language < std::size(RETROARCH_LANGUAGE_TAGS) ? RETROARCH_LANGUAGE_TAGS[language] : "";
}

// Kept keys are only good for a run that begins exactly as theirs did, so the clock, the machine
// flags, the language and the score file's contents must all match.
bool same_start(const RunStart& a, const RunStart& b) {
    const DateTime &x = a.start, &y = b.start;
    return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
           x.minute == y.minute && x.second == y.second && a.slow_clock == b.slow_clock &&
           a.fixed_pitch == b.fixed_pitch && a.language == b.language &&
           a.score_file == b.score_file;
}

const char* model_name(bool slow_clock, bool fixed_pitch) {
    if (slow_clock) return fixed_pitch ? "slow clock, fixed pitch" : "slow clock";
    return fixed_pitch ? "fixed pitch" : "normal clock";
}

// An empty path stands for a frontend that refuses the query, leaves the pointer null or gives an
// empty string.
fs::path env_dir(retro_environment_t env, unsigned which) {
    const char* dir = nullptr;
    if (env && env(which, &dir) && dir && *dir) return dir;
    return {};
}

// A folder, or a score file whose folder is the game directory.
fs::path content_dir(const std::string& content, std::string& error) {
    std::error_code ec;
    const fs::path path(content);
    if (fs::is_directory(path, ec)) return path;
    // A bare file name such as "vorn.scr" has no parent path, and an empty result would read as
    // failure in load, so the current directory is named as ".".
    if (fs::is_regular_file(path, ec)) return path.parent_path().empty() ? "." : path.parent_path();
    error = "vorn plays without content, in a folder, or with a vorn.scr; not " + content;
    return {};
}
}  // namespace

// This process among others: a picture in a state is put back only by the process it names.
uint64_t process_tag() {
    std::random_device random;
    return (uint64_t(random()) << 32 | random()) ^ uint64_t(::getpid()) << 16;
}

int64_t frame_time(uint64_t k) {
    return retrace_time(k);
}

// No value when there is no environment callback, when it refuses the key or when it leaves the
// value null. The text is copied, so the result does not depend on the frontend's buffer.
std::optional<std::string> LibretroCore::variable(const char* key) const {
    retro_variable var{key, nullptr};
    if (!cb_.environment || !cb_.environment(RETRO_ENVIRONMENT_GET_VARIABLE, &var) || !var.value)
        return std::nullopt;
    return std::string(var.value);
}

void LibretroCore::message(const std::string& text, unsigned frames) const {
    if (!cb_.environment) return;
    retro_message msg{text.c_str(), frames};
    cb_.environment(RETRO_ENVIRONMENT_SET_MESSAGE, &msg);
}

// The option's language, or RetroArch's where the game speaks it.
Language LibretroCore::language() const {
    unsigned retroarch = RETRO_LANGUAGE_ENGLISH;
    if (cb_.environment) cb_.environment(RETRO_ENVIRONMENT_GET_LANGUAGE, &retroarch);
    return language_pick(options_.language, retroarch_language_tag(retroarch));
}

void LibretroCore::announce() {
    bool yes = true;
    cb_.environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &yes);
    unsigned retroarch = RETRO_LANGUAGE_ENGLISH;
    cb_.environment(RETRO_ENVIRONMENT_GET_LANGUAGE, &retroarch);
    announce_options(
        cb_.environment,
        language_of_code(retroarch_language_tag(retroarch)).value_or(FALLBACK_LANGUAGE));
}

void LibretroCore::av_info(retro_system_av_info& info) const {
    info.geometry.base_width = info.geometry.max_width = FRAME_WIDTH;
    info.geometry.base_height = info.geometry.max_height = FRAME_HEIGHT;
    info.geometry.aspect_ratio = options_.aspect_4_3 ? 4.0f / 3.0f : 16.0f / 10.0f;
    info.timing.fps = double(LINE_RATE_HZ) / double(RETRACE_LINES);
    info.timing.sample_rate = SYNTH_RATE;
}

// Called at load and again when the frontend reports a change. Volume and aspect take effect at
// once; clock, pitch and language are copied into a run's start by start_session, so a change to
// them waits for the next one.
void LibretroCore::read_options() {
    const bool was_4_3 = options_.aspect_4_3;
    options_ = core_options_read([this](const char* key) { return variable(key); });
    if (audio_) audio_->set_volume(options_.volume);
    if (options_.aspect_4_3 != was_4_3 && cb_.environment) {
        // A new aspect ratio needs only the geometry call, as the picture's size and the timing
        // stay the same.
        retro_system_av_info info{};
        av_info(info);
        cb_.environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &info.geometry);
    }
}

bool LibretroCore::load(const std::string& content) {
    retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (!cb_.environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
    cb_.environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &can_dupe_);
    std::string error;
    game_dir_.clear();
    if (!content.empty()) game_dir_ = content_dir(content, error);
    // A folder of neither data files nor scores is no game folder: its scores are not kept
    // there, where the player did not ask for them.
    const bool no_game_folder = !game_dir_.empty() && !fs::is_regular_file(content) &&
                                missing_data_files(game_dir_).size() == game_data_files().size() &&
                                !has_score_file(game_dir_);
    if (no_game_folder) {
        message("vorn: " + game_dir_.string() +
                " holds no data files of vorn: the core's own play, and the scores stay in "
                "RetroArch's save directory");
        game_dir_.clear();
    }
    if (content.empty() || no_game_folder) {
        const fs::path save = env_dir(cb_.environment, RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY);
        const fs::path system = env_dir(cb_.environment, RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY);
        if (save.empty() && system.empty())
            error = "RetroArch names no save directory for the scores";
        else
            game_dir_ = core_game_dir(save.empty() ? system : save);
        if (error.empty() && !core_game_dir_prepare(game_dir_, system, error)) game_dir_.clear();
    }
    if (game_dir_.empty()) {
        message("vorn: " + error);
        return false;
    }
    read_data_files();
    read_options();
    announce_state_quirks(cb_.environment);
    frames_since_load_ = 0;
    movie_ = 0;
    movie_until_ = 0;
    start_session();
    return true;
}

// The data files a replay reads: the game directory's, else the core's own, which also stand
// in for those the folder lacks in every run (and the player is told which).
void LibretroCore::read_data_files() {
    data_files_.clear();
    stand_ins_.clear();
    for (const EmbeddedFile& f : embedded_data_files()) data_files_[f.name] = std::string(f.bytes);
    for (const std::string& name : game_data_files()) {
        std::string bytes, error;
        if (read_regular_file(game_dir_ / name, DATA_FILE_LIMIT, bytes, error))
            data_files_[name] = std::move(bytes);
    }
    std::string missing;
    for (const std::string& name : missing_data_files(game_dir_)) {
        stand_ins_[name] = data_files_[name];
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        message("vorn: no " + missing + " in " + game_dir_.string() +
                ": the core's own play in their place");
}

void LibretroCore::unload() {
    keep_movie(true);
    movie_ = 0;
    session_.reset();
    parked_.clear();
    audio_.reset();
}

// RetroArch's Restart: the options as they are set now apply to the new start.
void LibretroCore::reset() {
    if (!session_) return;
    read_options();
    start_session();
}

void LibretroCore::start_session() {
    // A movie is one run: what comes after it is not the movie's.
    keep_movie(true);
    movie_ = 0;
    movie_until_ = 0;
    RunStart start;
    start.start = host_local_time();
    start.slow_clock = options_.slow_clock;
    start.fixed_pitch = options_.fixed_pitch;
    start.language = language();
    std::string error;
    // A score file that cannot be read is the game's to report; the state then holds none.
    if (!read_score_file(game_dir_, start.score_file, error)) message("vorn: " + error);
    new_session(start);
    announce_controls(cb_.environment, start.language, pad_);
    audio_ = std::make_unique<FrameAudio>(model_clock_hz(start.slow_clock), 0);
    audio_->set_volume(options_.volume);
    frame_valid_ = false;
    ended_frames_ = 0;
}

// Bit n is the button with libretro id n, so Select (2) and Start (3) held together give 4 + 8 =
// 12. Ids after R are not asked for.
uint16_t LibretroCore::buttons_held() const {
    uint16_t held = 0;
    for (unsigned id = 0; id <= RETRO_DEVICE_ID_JOYPAD_R; ++id) {
        if (cb_.input_state(0, RETRO_DEVICE_JOYPAD, 0, id)) held |= uint16_t(1u << id);
    }
    return held;
}

void LibretroCore::keyboard_event(bool down, unsigned keycode, uint32_t character,
                                  uint16_t modifiers) {
    keyboard_.event(down, keycode, character, modifiers);
}

// Merges keyboard and pad into the session's keys before the frame runs. The keyboard queue is
// emptied and the pad's state brought up to date even when the keys are then dropped, so nothing
// old comes in late.
void LibretroCore::enter_input() {
    cb_.input_poll();
    const uint16_t held = buttons_held();
    const std::vector<HostKey> typed = keyboard_.take();
    // Key repeat is timed by the machine's clock, not the host's, so it keeps pace with the game.
    std::vector<HostKey> pad = pad_.update(held, session_->machine().now());
    // A key bound to the RetroPad reports itself both ways: it enters once.
    const auto same = [](const HostKey& a, const HostKey& b) {
        return a.kind == b.kind && a.byte == b.byte;
    };
    for (const HostKey& k : typed) {
        const auto twin =
            std::find_if(pad.begin(), pad.end(), [&](const HostKey& p) { return same(p, k); });
        // One pad key goes for each typed key: two equal pad keys and one typed leave one of each.
        if (twin != pad.end()) pad.erase(twin);
    }
    // Buttons down now but not at the last frame. One still held when the program ends does not
    // count as an answer to the closing message.
    const uint16_t pressed = held & ~held_;
    held_ = held;
    // A movie's own keys enter its playback; what RetroArch plays back of the pad is dropped.
    if (session_->frames() < movie_until_) return;
    if (session_->ended()) {
        const auto is = [&](HostKeyKind kind) {
            return std::any_of(typed.begin(), typed.end(),
                               [&](const HostKey& k) { return k.kind == kind; });
        };
        if (pressed & (1u << RETRO_DEVICE_ID_JOYPAD_START) || is(HostKeyKind::RETURN)) {
            // run_frame looks at the session again after this, so the new run can have its first
            // frame in the same call.
            start_session();
        } else if (pressed & (1u << RETRO_DEVICE_ID_JOYPAD_SELECT) || is(HostKeyKind::ESC)) {
            cb_.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
        }
        return;
    }
    for (const HostKey& k : typed) session_->enter(k);
    for (const HostKey& k : pad) session_->enter(k);
}

// Composes the picture only when something it is drawn from has changed. Otherwise a null picture
// tells the frontend to show the last one again, or `frame_` is sent as it is when the frontend
// cannot do that.
void LibretroCore::show_frame() {
    Machine& m = session_->machine();
    if (!frame_valid_ || frame_inputs_.changed(m) != FrameInputs::Change::NONE) {
        m.compose(frame_.data());
        frame_valid_ = true;
    } else if (can_dupe_) {
        cb_.video(nullptr, FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH * sizeof(uint32_t));
        return;
    }
    cb_.video(frame_.data(), FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH * sizeof(uint32_t));
}

// The game's screens say nothing of a score that did not reach the disk; RetroArch's messages do.
void LibretroCore::tell_failed_saves() {
    for (const std::string& e : session_->failed_saves().take(session_->machine()))
        message("vorn: the score was not saved: " + e, END_MESSAGE_FRAMES);
}

void LibretroCore::after_end() {
    // The last picture stays; time goes on in silence until the player chooses.
    if (ended_frames_ % END_MESSAGE_FRAMES == 0)
        message(language_record(session_->start().language).core.end_message, END_MESSAGE_FRAMES);
    const uint64_t k = session_->frames() + ended_frames_++;
    const std::vector<int16_t>& pcm = audio_->silence(frame_time(k - 1), frame_time(k));
    if (cb_.audio_batch && !pcm.empty()) cb_.audio_batch(pcm.data(), pcm.size() / 2);
    if (can_dupe_)
        cb_.video(nullptr, FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH * sizeof(uint32_t));
    else
        cb_.video(frame_.data(), FRAME_WIDTH, FRAME_HEIGHT, FRAME_WIDTH * sizeof(uint32_t));
}

void LibretroCore::run_frame() {
    bool updated = false;
    if (cb_.environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &updated) && updated) read_options();
    if (!session_) return;
    ++frames_since_load_;
    enter_input();
    if (session_->ended()) {
        after_end();
        return;
    }
    session_->run_frame();
    tell_failed_saves();
    keep_movie(false);
    show_frame();
    Machine& m = session_->machine();
    const std::vector<int16_t>& pcm = audio_->render(m, m.now());
    if (cb_.audio_batch && !pcm.empty()) cb_.audio_batch(pcm.data(), pcm.size() / 2);
}

bool LibretroCore::serialize(void* data, std::size_t size) {
    if (!session_ || size < SAVE_STATE_BYTES) return false;
    SaveState state;
    state.version = VORN_VERSION;
    state.start = session_->start();
    state.frames = session_->frames();
    if (const std::vector<uint64_t>* frames = session_->key_frames()) {
        state.by_frame = true;
        const std::vector<ScriptedKey>& keys = session_->keys();
        state.frame_keys.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            state.frame_keys.push_back({(*frames)[i], keys[i].key});
    } else {
        // A movie being played back holds keys still to come: the state has those entered so far.
        const int64_t now = session_->machine().now();
        for (const ScriptedKey& k : session_->keys()) {
            if (k.t <= now) state.keys.push_back(k);
        }
    }
    if (frames_since_load_ == 0 && session_->frames() == 0 && movie_until_ == 0) {
        if (movie_ == 0) movie_ = movie_name_new();
        state.movie = movie_;
        movie_keys_prune(game_dir_);
        keep_movie(true);
    }
    if (state.frames > SAVE_STATE_MAX_FRAMES) {
        message("vorn: a save state holds at most 48 hours of play; this run is longer");
        return false;
    }
    // A run fed keys by their time (a movie played back, an older state) is played again: its
    // keys still to come are not the state's. A state for another instance of the core (run-ahead
    // in a second instance) holds no picture that instance could put back.
    int context = RETRO_SAVESTATE_CONTEXT_UNKNOWN;
    cb_.environment(RETRO_ENVIRONMENT_GET_SAVESTATE_CONTEXT, &context);
    const bool pictured = state.by_frame && context != RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_BINARY;
    const auto picture = [this](SnapshotOut& out) { return picture_save(out); };
    if (save_state_write(state, static_cast<uint8_t*>(data), size,
                         pictured ? picture : std::function<bool(SnapshotOut&)>{}))
        return true;
    message("vorn: this run has too many keys for a save state");
    return false;
}

// The picture of the running program: whose it is (this process, this session), what the core
// keeps of the pad and the sound, and the session's own.
bool LibretroCore::picture_save(SnapshotOut& out) const {
    out.value(process_tag_);
    out.value(session_serial_);
    out.value(held_);
    pad_.save(out);
    out.value(ended_frames_);
    audio_->save(out);
    return session_->save(out);
}

// Puts a picture of this process back, into the session it was taken of while this core still
// has it; false, with the run as it was, when that cannot be.
bool LibretroCore::picture_load(const SaveState& state) {
    SnapshotIn in(state.picture, state.picture_size);
    uint64_t tag = 0, serial = 0, ended_frames = 0;
    uint16_t held = 0;
    if (!in.value(tag) || tag != process_tag_ || !in.value(serial)) return false;
    GameSession* session = session_serial_ == serial ? session_.get() : nullptr;
    const auto parked = std::find_if(parked_.begin(), parked_.end(),
                                     [&](const Parked& p) { return p.serial == serial; });
    if (!session && parked != parked_.end()) session = parked->session.get();
    if (!session) return false;
    PadInput pad = pad_;
    auto audio = std::make_unique<FrameAudio>(model_clock_hz(state.start.slow_clock), 0);
    bool changed = false;
    if (!in.value(held) || !pad.load(in) || !in.value(ended_frames) || !audio->load(in) ||
        !session->load(in, changed)) {
        if (changed) drop_session(serial);
        return false;
    }
    if (session != session_.get()) {
        std::swap(parked->session, session_);
        std::swap(parked->serial, session_serial_);
    }
    held_ = held;
    pad_ = pad;
    ended_frames_ = ended_frames;
    audio_ = std::move(audio);
    audio_->set_volume(options_.volume);
    return true;
}

// A session whose picture was half put back is of no further use.
void LibretroCore::drop_session(uint64_t serial) {
    if (serial == session_serial_) {
        session_.reset();
        session_serial_ = 0;
        return;
    }
    std::erase_if(parked_, [&](const Parked& p) { return p.serial == serial; });
}

// A new session for a run; the one before waits, for a picture of it to be put back.
void LibretroCore::new_session(const RunStart& start, std::vector<ScriptedKey> keys) {
    if (session_) {
        parked_.push_back({session_serial_, std::move(session_)});
        if (parked_.size() > SESSIONS_PARKED) parked_.erase(parked_.begin());
    }
    session_ = std::make_unique<GameSession>(start, game_dir_, program_, std::move(keys));
    session_->machine().set_game_stand_ins(stand_ins_);
    session_serial_ = next_serial_++;
}

// The game directory as the state's run found it, in memory: the data files as this core read
// them, and the score file the state holds.
std::map<std::string, std::string> LibretroCore::replay_files(const SaveState& state) const {
    std::map<std::string, std::string> files = data_files_;
    if (state.start.score_file) files["vorn.scr"] = *state.start.score_file;
    return files;
}

// The recorded movie's keys so far, when there are new ones and the last were kept a while ago,
// or `now`.
void LibretroCore::keep_movie(bool now) {
    if (movie_ == 0 || !session_) return;
    const size_t keys = session_->keys().size();
    const uint64_t frames = session_->frames();
    if (!now && (keys == movie_keys_written_ || frames < movie_written_at_ + MOVIE_KEEP_FRAMES))
        return;
    SaveState run;
    run.version = VORN_VERSION;
    run.start = session_->start();
    run.frames = frames;
    run.movie = movie_;
    run.keys = session_->keys();
    std::string error;
    if (!movie_keys_write(game_dir_, run, error)) {
        message("vorn: " + error);
        movie_ = 0;
        return;
    }
    movie_keys_written_ = keys;
    movie_written_at_ = frames;
}

// The keys of the movie that begins with `start`, when the core kept them; else a word why not,
// and the movie plays from RetroArch's record of the pad.
void LibretroCore::play_movie(const SaveState& start, std::vector<ScriptedKey>& keys) {
    // On failure `keys` and `movie_until_` are left as they were, so the state's own keys are used
    // and the pad is not shut out.
    SaveState run;
    std::string error;
    if (movie_keys_read(game_dir_, start.movie, run, error)) {
        if (same_start(run.start, start.start)) {
            keys = run.keys;
            // For a movie of 500 frames, enter_input drops the live keys while the session's count
            // is 0 to 499 and lets them in from 500.
            movie_until_ = run.frames;
            return;
        }
        error = "the keys kept for this movie are of another start";
    }
    message("vorn: " + error + "; the movie plays RetroArch's record of the pad");
}

bool LibretroCore::unserialize(const void* data, std::size_t size) {
    if (!session_) return false;
    SaveState state;
    std::string error;
    const RunStart& now = session_->start();
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!save_state_read(bytes, size, state, error, false)) {
        error = "it: " + error;
    } else if (state.version != VORN_VERSION) {
        error = "a state of vorn " + state.version + "; this is vorn " VORN_VERSION;
    } else if (state.start.slow_clock != now.slow_clock ||
               state.start.fixed_pitch != now.fixed_pitch) {
        error = std::string("a state of the ") +
                model_name(state.start.slow_clock, state.start.fixed_pitch) +
                " machine; this one has " + model_name(now.slow_clock, now.fixed_pitch) +
                " (the core options choose, from the next start)";
    }
    const bool movie_start = frames_since_load_ == 0 && state.frames == 0 && state.movie != 0;
    const bool put_back = error.empty() && !movie_start && state.picture && picture_load(state);
    if (!put_back && error.empty() && !save_state_read(bytes, size, state, error))
        error = "it: " + error;
    if (!error.empty()) {
        message("vorn: cannot load " + error);
        return false;
    }
    keep_movie(true);
    movie_ = 0;
    movie_until_ = 0;
    if (!put_back) replay(state, movie_start);
    frame_valid_ = false;
    session_->machine().compose(frame_.data());
    frame_valid_ = true;
    return true;
}

// A state of another process, or of a run this core no longer holds, is played again from its
// start. The run plays in memory and goes on there until it takes the score file's lock: from
// then on it is in the game directory, and enters its line in the table as it stands then
// (re-read under the lock), as another run's would be.
void LibretroCore::replay(const SaveState& state, bool movie_start) {
    std::vector<ScriptedKey> keys = state.keys;
    if (movie_start) play_movie(state, keys);
    // A movie's own keys come by their time.
    const bool by_frame = state.by_frame && movie_until_ == 0;
    new_session(state.start, by_frame ? std::vector<ScriptedKey>{} : keys);
    session_->machine().set_game_memory({}, replay_files(state));
    if (by_frame)
        session_->replay(state.frame_keys, state.frames);
    else
        session_->run_to(state.frames);
    session_->machine().set_game_dir_at_lock(game_dir_);
    audio_ = std::make_unique<FrameAudio>(model_clock_hz(state.start.slow_clock),
                                          session_->machine().now());
    audio_->set_volume(options_.volume);
    ended_frames_ = 0;
}
