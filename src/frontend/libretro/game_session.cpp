#include "frontend/libretro/game_session.h"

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
        key_time = -1;
        context->yield();
        // The machine stops where an entered key stands, as it does for a scheduled one.
        if (key_time > m.now() && key_time < until) return key_time;
        return until;
    }
    void on_retrace(Machine&) override { frame_due = true; }
};

GameSession::GameSession(const RunStart& start, const std::filesystem::path& game_dir,
                         std::function<void()> program, std::vector<ScriptedKey> keys)
    : start_(start),
      host_(std::make_unique<FrameHost>()),
      machine_(std::make_unique<Machine>(machine_config(start, game_dir), host_.get())),
      keys_(std::move(keys)) {
    for (const ScriptedKey& k : keys_) machine_->schedule_key(k.t, k.key);
    Machine* m = machine_.get();
    context_ = std::make_unique<CoopContext>(
        [this, m, program = std::move(program)] { exit_code_ = machine_run(*m, program); });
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
    ended_ = !context_->resume();
    ++frames_;
    return !ended_;
}

void GameSession::run_to(uint64_t frames) {
    while (frames_ < frames && run_frame()) continue;
}

void GameSession::enter(const HostKey& key) {
    if (ended_) return;
    const int64_t t = machine_->enter_key(machine_->now(), key);
    host_->key_time = t;
    keys_.push_back({t, key});
}
