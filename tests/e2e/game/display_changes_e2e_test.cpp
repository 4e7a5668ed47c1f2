// A window composes a frame only when the machine's count of display changes has moved: through
// the intro, the title and a game, a count that stood still between two retraces never hides a
// new picture.
#include <gtest/gtest.h>

#include <vector>

#include "game/main_loop.h"
#include "machine/machine.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {

using Frame = std::vector<uint32_t>;

class StaleFrameCheck : public Host {
  public:
    int64_t wait_until(Machine& /*m*/, int64_t until) override { return until; }
    void on_retrace(Machine& m) override {
        m.compose(frame_.data());
        if (m.display_changes() == changes_ && frame_ != last_) ++stale_;
        if (m.display_changes() == changes_) ++still_;
        changes_ = m.display_changes();
        last_.swap(frame_);
    }

    int stale_ = 0;  // retraces whose frame changed while the count stood still
    int still_ = 0;  // retraces with the count standing still

  private:
    Frame frame_ = Frame(FRAME_WIDTH * FRAME_HEIGHT);
    Frame last_ = Frame(FRAME_WIDTH * FRAME_HEIGHT, 1);
    uint64_t changes_ = ~uint64_t{0};
};

TEST(DisplayChanges, NoFrameChangesWhileTheCountStandsStill) {
    ScratchDir dir;
    copy_game_data(dir.path());
    StaleFrameCheck check;
    MachineConfig config;
    config.game_dir = dir.path();
    Machine game(config, &check);
    auto at = [](double seconds) { return static_cast<int64_t>(seconds * NS_PER_SECOND); };
    game.schedule_key(at(5), {HostKeyKind::RETURN});
    game.schedule_key(at(7), {HostKeyKind::RETURN});
    for (int k = 0; k < 40; ++k) {
        game.schedule_key(at(12 + k * 0.5), {HostKeyKind::BYTE, '4'});
        game.schedule_key(at(12.1 + k * 0.5), {HostKeyKind::SPACE});
    }
    game.set_time_limit(at(35));
    machine_bind(&game);
    ASSERT_EQ(machine_run(game, [] { game_main(); }), 124);
    machine_bind(nullptr);
    EXPECT_EQ(check.stale_, 0);
    EXPECT_GT(check.still_, 100);  // the check did see still counts
}

}  // namespace
