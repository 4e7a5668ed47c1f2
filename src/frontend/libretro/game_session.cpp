/*
 * Runs the program on a cooperative context, a frame for each resume, with keys entered live,
 * replayed by frame or scheduled by time. Control comes back when FrameHost yields inside one of
 * the machine's waits. Keys of all three kinds pass through note_key, which keeps the list and a
 * hash of each prefix of it. A picture holds only the count and hash of the keys, and load uses
 * them to tell whether it lies on this session's own path.
 */
#include "frontend/libretro/game_session.h"

#include "game/program_state.h"
#include "machine/machine_snapshot.h"

namespace {
uint64_t mixed(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
}  // namespace

// Lets machine time run free, but hands control back to the frontend at the first wait after
// each retrace, when everything of that instant has been drawn.
class GameSession::FrameHost : public Host {
  public:
    CoopContext* context = nullptr;
    bool frame_due = false;
    int64_t key_time = -1;  // a key entered while the frontend had control stands here

    int64_t wait_until(Machine& m, int64_t until) override {
        if (!frame_due) return until;
        frame_due = false;
        // Cleared before the yield, so that a time found here afterwards was put there during the
        // pause, by enter or by load.
        key_time = -1;
        context->yield();
        // The machine stops where an entered key stands, as it does for a scheduled one.
        if (key_time > m.now() && key_time < until) return key_time;
        return until;
    }
    void on_retrace(Machine&) override { frame_due = true; }
};

// Whether a schedule was given settles by_frame_ for good. Scheduled keys are noted at once, so
// keys() can hold some whose time is still to come.
GameSession::GameSession(const RunStart& start, const std::filesystem::path& game_dir,
                         std::function<void()> program, std::vector<ScriptedKey> keys)
    : start_(start),
      host_(std::make_unique<FrameHost>()),
      machine_(std::make_unique<Machine>(machine_config(start, game_dir), host_.get())),
      by_frame_(keys.empty()) {
    for (const ScriptedKey& k : keys) {
        machine_->schedule_key(k.t, k.key);
        note_key(k, 0);
    }
    Machine* m = machine_.get();
    context_ = std::make_unique<CoopContext>(
        [this, m, program = std::move(program)] { exit_code_ = machine_run(*m, program); });
    // Needed before the program's first wait after a retrace, since wait_until yields through it.
    host_->context = context_.get();
}

GameSession::~GameSession() {
    // The program's stack unwinds while its machine is still there.
    machine_bind(machine_.get());
    context_.reset();
    machine_bind(nullptr);
}

bool GameSession::run_frame() {
    if (ended_) return false;
    // Each session binds its own machine: a re-run may have stood in between.
    machine_bind(machine_.get());
    // The call in which the program ends still counts as a frame; later calls do nothing.
    ended_ = !context_->resume();
    ++frames_;
    return !ended_;
}

void GameSession::run_to(uint64_t frames) {
    while (frames_ < frames && run_frame()) continue;
}

void GameSession::replay(const std::vector<FrameKey>& keys, uint64_t frames) {
    auto next = keys.begin();
    while (frames_ < frames && !ended_) {
        // Needs the keys in order of frame. Keys at 0, 2 and 2 enter before the first frame and,
        // both together, after the second; one stamped `frames` or later is not entered.
        for (; next != keys.end() && next->frame <= frames_; ++next) enter(next->key);
        run_frame();
    }
}

void GameSession::enter(const HostKey& key) {
    if (ended_) return;
    // The key is noted with the time enter_key gives it, not with the present time, so that a
    // schedule made from keys() puts it at the same instant.
    const int64_t t = machine_->enter_key(machine_->now(), key);
    host_->key_time = t;
    note_key({t, key}, frames_);
}

void GameSession::note_key(const ScriptedKey& k, uint64_t frame) {
    keys_.push_back(k);
    if (by_frame_) key_frames_.push_back(frame);
    // Each hash builds on the one before, so key_hashes_ is one longer than keys_ and its entry n
    // stands for the first n keys in their order.
    uint64_t h = mixed(key_hashes_.back(), uint64_t(k.t));
    h = mixed(h, uint64_t(k.key.kind) | uint64_t(k.key.byte) << 8 | uint64_t(k.key.shift) << 16);
    key_hashes_.push_back(h);
}

const std::vector<uint64_t>* GameSession::key_frames() const {
    return by_frame_ ? &key_frames_ : nullptr;
}

// load reads in this same order. The blocks of program_state go out without their sizes, so both
// sides must see the same list.
bool GameSession::save(SnapshotOut& out) const {
    out.value(frames_);
    out.value(ended_);
    out.value(exit_code_);
    out.value(host_->frame_due);
    out.value(host_->key_time);
    out.value(uint64_t(keys_.size()));
    out.value(key_hashes_.back());
    if (!MachineSnapshot::save(*machine_, out)) return false;
    for (const StateBlock& b : program_state()) out.bytes(b.at, b.size);
    return context_->save(out);
}

bool GameSession::load(SnapshotIn& in, bool& changed) {
    changed = false;
    uint64_t frames = 0, count = 0, hash = 0;
    bool ended = false, frame_due = false;
    int exit_code = 0;
    int64_t key_time = 0;
    if (!in.value(frames) || !in.value(ended) || !in.value(exit_code) || !in.value(frame_due) ||
        !in.value(key_time) || !in.value(count) || !in.value(hash))
        return false;
    // With 5 keys held there are 6 hashes: a picture of 3 keys is compared with entry 3, and one
    // of 6 keys is refused before the index is used.
    if (count >= key_hashes_.size() || key_hashes_[count] != hash) return false;
    // Up to here everything went into locals. From here a failure leaves the session half
    // restored, and `changed` tells the caller to drop it.
    changed = true;
    keys_.resize(count);
    if (by_frame_) key_frames_.resize(count);
    key_hashes_.resize(count + 1);
    if (!MachineSnapshot::load(*machine_, in)) return false;
    for (const StateBlock& b : program_state()) {
        if (!in.bytes(b.at, b.size)) return false;
    }
    if (!context_->load(in)) return false;
    frames_ = frames;
    ended_ = ended;
    exit_code_ = exit_code;
    host_->frame_due = frame_due;
    host_->key_time = key_time;
    return true;
}
