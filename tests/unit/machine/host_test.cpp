#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "platform/keyboard.h"
#include "platform/machine/clock.h"
#include "platform/machine_time.h"
#include "platform/timing.h"

namespace {
// A paced host in miniature: input "arrives" at a wall time that maps to machine time 5 ms.
class InputAtFiveMs : public Host {
  public:
    int64_t wait_until(Machine& m, int64_t until) override {
        waits.push_back({m.now(), until});
        if (!delivered && until > ARRIVAL) {
            delivered = true;
            m.schedule_key(ARRIVAL, {HostKeyKind::BYTE, 'p'});
            return ARRIVAL;
        }
        return until;
    }
    void on_retrace(Machine& m) override { retraces.push_back(m.now()); }

    static constexpr int64_t ARRIVAL = 5 * MS;
    bool delivered = false;
    std::vector<std::pair<int64_t, int64_t>> waits;
    std::vector<int64_t> retraces;
};

TEST(Host, AnEarlyReturnWithInputLeavesTheMachineStandingThere) {
    InputAtFiveMs host;
    MachineTest t({}, &host);
    int code = 0;
    int64_t at = -1;
    t.run([&] {
        code = key_get();
        at = machine_now();
        delay_ms(31);  // past retrace 2 at 35.44 ms
    });
    EXPECT_EQ(code, 'p');
    EXPECT_EQ(at, InputAtFiveMs::ARRIVAL);
    ASSERT_FALSE(host.waits.empty());
    for (const auto& [now, until] : host.waits) EXPECT_LT(now, until);  // only when time moves
    EXPECT_EQ(host.waits.front().second, retrace_time(1));
    EXPECT_EQ(host.retraces, (std::vector<int64_t>{0, retrace_time(1), retrace_time(2)}));
}
}  // namespace
