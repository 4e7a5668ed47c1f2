#include <gtest/gtest.h>

#include <vector>

#include "machine/clock.h"
#include "machine_fixture.h"
#include "platform/keyboard.h"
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

// A paced host whose wall clock stands still: each wait finds one more key already typed, as
// when the page or window drains input that queued while the machine ran ahead.
class KeysQueuedWhileAhead : public Host {
  public:
    int64_t wait_until(Machine& m, int64_t until) override {
        if (next >= std::size(TYPED)) return until;
        const HostKey key{HostKeyKind::BYTE, TYPED[next++]};
        const int64_t t = m.enter_key(m.now(), key);
        entered.push_back({t, key});
        return t;
    }

    static constexpr uint8_t TYPED[] = {'a', 'b'};
    size_t next = 0;
    std::vector<std::pair<int64_t, HostKey>> entered;
};

// What the program sees: a key, whether another waits right behind it, then the next key.
struct Seen {
    int first, waiting, second;
    int64_t first_at, second_at;
    bool operator==(const Seen&) const = default;
};

Seen look_at_keys(MachineTest& t) {
    Seen seen{};
    t.run([&] {
        seen.first = key_get();
        seen.first_at = machine_now();
        seen.waiting = key_waiting();
        seen.second = key_get();
        seen.second_at = machine_now();
    });
    return seen;
}

TEST(Host, KeysEnteredLiveReplayAsTheProgramSawThem) {
    KeysQueuedWhileAhead live_host;
    MachineTest live({}, &live_host);
    const Seen lived = look_at_keys(live);
    ASSERT_EQ(live_host.entered.size(), 2u);
    // Both came while the machine stood at one time; the second after the program had looked.
    EXPECT_LT(live_host.entered[0].first, live_host.entered[1].first);

    MachineTest replay;
    for (const auto& [at, key] : live_host.entered) replay.m().schedule_key(at, key);
    const Seen replayed = look_at_keys(replay);
    EXPECT_EQ(lived, replayed);
    EXPECT_EQ(lived.waiting, 0);
}
}  // namespace
