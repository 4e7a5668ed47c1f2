#include "frontend/libretro/libretro_core.h"

#include <algorithm>
#include <system_error>

#include "frontend/common/game_dir.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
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

// RetroArch's languages as language tags, in the order of its enum, for the table of languages to
// pick from.
constexpr const char* RETROARCH_LANGUAGE_TAGS[] = {
    "en",    "ja",    "fr", "es", "de", "it", "nl",          "pt-BR", "pt-PT", "ru", "ko",
    "zh-TW", "zh-CN", "eo", "pl", "vi", "ar", "el",          "tr",    "sk",    "fa", "he",
    "ast",   "fi",    "id", "sv", "uk", "cs", "ca-valencia", "ca",    "en-GB", "hu"};

std::string retroarch_language_tag(unsigned language) {
    return language < std::size(RETROARCH_LANGUAGE_TAGS) ? RETROARCH_LANGUAGE_TAGS[language] : "";
}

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
    if (fs::is_regular_file(path, ec)) return path.parent_path().empty() ? "." : path.parent_path();
    error = "vorn plays without content, in a folder, or with a vorn.scr; not " + content;
    return {};
}
}  // namespace

int64_t frame_time(uint64_t k) {
    return retrace_time(k);
}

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
    static std::vector<std::string> texts;
    static std::vector<retro_variable> vars;
    if (vars.empty()) {
        for (const CoreOptionDef& d : core_option_defs()) {
            std::string text = std::string(d.label) + "; ";
            for (size_t i = 0; i < d.values.size(); ++i)
                text += (i ? "|" : "") + std::string(d.values[i]);
            texts.push_back(text);
        }
        for (size_t i = 0; i < texts.size(); ++i)
            vars.push_back({core_option_defs()[i].key, texts[i].c_str()});
        vars.push_back({nullptr, nullptr});
    }
    cb_.environment(RETRO_ENVIRONMENT_SET_VARIABLES, vars.data());
}

void LibretroCore::av_info(retro_system_av_info& info) const {
    info.geometry.base_width = info.geometry.max_width = FRAME_WIDTH;
    info.geometry.base_height = info.geometry.max_height = FRAME_HEIGHT;
    info.geometry.aspect_ratio = options_.aspect_4_3 ? 4.0f / 3.0f : 16.0f / 10.0f;
    info.timing.fps = double(LINE_RATE_HZ) / double(RETRACE_LINES);
    info.timing.sample_rate = SYNTH_RATE;
}

void LibretroCore::read_options() {
    const bool was_4_3 = options_.aspect_4_3;
    options_ = core_options_read([this](const char* key) { return variable(key); });
    if (audio_) audio_->set_volume(options_.volume);
    if (options_.aspect_4_3 != was_4_3 && cb_.environment) {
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
    if (!content.empty()) {
        game_dir_ = content_dir(content, error);
    } else {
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
    frames_since_load_ = 0;
    movie_ = 0;
    movie_until_ = 0;
    start_session();
    return true;
}

// The data files a replay reads: the game directory's, else the core's own.
void LibretroCore::read_data_files() {
    data_files_.clear();
    for (const EmbeddedFile& f : embedded_data_files()) data_files_[f.name] = std::string(f.bytes);
    for (const std::string& name : game_data_files()) {
        std::string bytes, error;
        if (read_regular_file(game_dir_ / name, DATA_FILE_LIMIT, bytes, error))
            data_files_[name] = std::move(bytes);
    }
}

void LibretroCore::unload() {
    keep_movie(true);
    movie_ = 0;
    session_.reset();
    audio_.reset();
}

void LibretroCore::reset() {
    if (session_) start_session();
}

void LibretroCore::start_session() {
    // A movie is one run: what comes after it is not the movie's.
    keep_movie(true);
    movie_ = 0;
    movie_until_ = 0;
    session_.reset();
    RunStart start;
    start.start = host_local_time();
    start.slow_clock = options_.slow_clock;
    start.fixed_pitch = options_.fixed_pitch;
    start.language = language();
    std::string error;
    // A score file that cannot be read is the game's to report; the state then holds none.
    if (!read_score_file(game_dir_, start.score_file, error)) message("vorn: " + error);
    session_ = std::make_unique<GameSession>(start, game_dir_, program_);
    audio_ = std::make_unique<FrameAudio>(model_clock_hz(start.slow_clock), 0);
    audio_->set_volume(options_.volume);
    frame_valid_ = false;
    ended_frames_ = 0;
}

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

void LibretroCore::enter_input() {
    cb_.input_poll();
    const uint16_t held = buttons_held();
    const std::vector<HostKey> typed = keyboard_.take();
    std::vector<HostKey> pad = pad_.update(held, session_->machine().now());
    // A key bound to the RetroPad reports itself both ways: it enters once.
    const auto same = [](const HostKey& a, const HostKey& b) {
        return a.kind == b.kind && a.byte == b.byte;
    };
    for (const HostKey& k : typed) {
        const auto twin =
            std::find_if(pad.begin(), pad.end(), [&](const HostKey& p) { return same(p, k); });
        if (twin != pad.end()) pad.erase(twin);
    }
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
            start_session();
        } else if (pressed & (1u << RETRO_DEVICE_ID_JOYPAD_SELECT) || is(HostKeyKind::ESC)) {
            cb_.environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
        }
        return;
    }
    for (const HostKey& k : typed) session_->enter(k);
    for (const HostKey& k : pad) session_->enter(k);
}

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
    keep_movie(false);
    show_frame();
    Machine& m = session_->machine();
    const std::vector<int16_t>& pcm = audio_->render(m, m.now());
    if (cb_.audio_batch && !pcm.empty()) cb_.audio_batch(pcm.data(), pcm.size() / 2);
}

bool LibretroCore::serialize(void* data, std::size_t size) {
    if (!session_ || size < SAVE_STATE_BYTES) return false;
    SaveState state{VORN_VERSION, session_->start(), session_->frames(), 0, {}};
    // A movie being played back holds keys still to come: the state has those entered so far.
    const int64_t now = session_->machine().now();
    for (const ScriptedKey& k : session_->keys()) {
        if (k.t <= now) state.keys.push_back(k);
    }
    if (frames_since_load_ == 0 && session_->frames() == 0 && movie_until_ == 0) {
        if (movie_ == 0) movie_ = movie_name_new();
        state.movie = movie_;
        movie_keys_prune(game_dir_);
        keep_movie(true);
    }
    if (save_state_write(state, static_cast<uint8_t*>(data), size)) return true;
    message("vorn: this run has too many keys for a save state");
    return false;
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
    const SaveState run{VORN_VERSION, session_->start(), frames, movie_, session_->keys()};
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
    SaveState run;
    std::string error;
    if (movie_keys_read(game_dir_, start.movie, run, error)) {
        if (same_start(run.start, start.start)) {
            keys = run.keys;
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
    if (!save_state_read(static_cast<const uint8_t*>(data), size, state, error)) {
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
    if (!error.empty()) {
        message("vorn: cannot load " + error);
        return false;
    }
    keep_movie(true);
    movie_ = 0;
    movie_until_ = 0;
    std::vector<ScriptedKey> keys = state.keys;
    if (frames_since_load_ == 0 && state.frames == 0 && state.movie != 0) play_movie(state, keys);
    session_.reset();
    // The run plays again in memory and goes on there until it takes the score file's lock:
    // from then on it is in the game directory, and enters its line in the table as it stands
    // then (re-read under the lock), as another run's would be.
    session_ = std::make_unique<GameSession>(state.start, game_dir_, program_, keys);
    session_->machine().set_game_memory({}, replay_files(state));
    session_->run_to(state.frames);
    session_->machine().set_game_dir_at_lock(game_dir_);
    audio_ = std::make_unique<FrameAudio>(model_clock_hz(state.start.slow_clock),
                                          session_->machine().now());
    audio_->set_volume(options_.volume);
    frame_valid_ = false;
    ended_frames_ = 0;
    session_->machine().compose(frame_.data());
    frame_valid_ = true;
    return true;
}
