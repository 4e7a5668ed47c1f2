/*
 * Checks how keys reach a program through key_read, console_direct_input, key_get and key_waiting,
 * and how far each read moves machine time. Keys come in two ways: press() puts one in at the
 * current moment, schedule_key() sets one for a later machine time. Each test runs a lambda as the
 * program, copies what it saw into locals and compares them after the run. The last two tests look
 * at the machine's side: which kind of read a host finds waiting, and what a close does to a
 * waiting read.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"
#include "platform/machine_time.h"

namespace {
constexpr uint8_t SHIFT = 0x01, CTRL = 0x10;

struct KeyCase {
    HostKey key;
    uint16_t key_read;  // with the shift state in the high byte
    int direct;         // console direct input and key_get
};

// The two columns differ where the reads differ: BS is 0x0F to key_read but 0x08 to the others.
// With SHIFT, Return reads as 0x010D, the state 0x01 above the code 0x0D, while 'a' stays 0x0061.
const KeyCase KEY_CASES[] = {
    {{HostKeyKind::LEFT}, 0x0008, 0x08},
    {{HostKeyKind::RIGHT}, 0x000C, 0x0C},
    {{HostKeyKind::UP}, 0x000B, 0x0B},
    {{HostKeyKind::DOWN}, 0x000A, 0x0A},
    {{HostKeyKind::BS}, 0x000F, 0x08},
    {{HostKeyKind::RETURN}, 0x000D, 0x0D},
    {{HostKeyKind::SPACE}, 0x0020, 0x20},
    {{HostKeyKind::ESC}, 0x001B, 0x1B},
    {{HostKeyKind::CTRL_C}, 0x0003, 0x03},
    {{HostKeyKind::BYTE, '6'}, 0x0036, 0x36},
    {{HostKeyKind::BYTE, 0x82}, 0x0082, 0x82},
    // the shift state shows for Return and the cursor keys only
    {{HostKeyKind::RETURN, 0, SHIFT}, 0x010D, 0x0D},
    {{HostKeyKind::LEFT, 0, CTRL}, 0x1008, 0x08},
    {{HostKeyKind::BYTE, 'a', SHIFT}, 0x0061, 0x61},
    {{HostKeyKind::BS, 0, SHIFT}, 0x000F, 0x08},
};

TEST(Keyboard, EachReadMapsHostKeysItsOwnWay) {
    for (const KeyCase& c : KEY_CASES) {
        // A new machine for each case, so no key or shift state carries over.
        MachineTest t;
        uint16_t read = 0;
        int direct = 0, got = 0;
        t.run([&] {
            t.m().press(c.key);
            read = key_read();
            t.m().press(c.key);
            direct = console_direct_input();
            t.m().press(c.key);
            got = key_get();
        });
        EXPECT_EQ(read, c.key_read) << "kind " << int(c.key.kind);
        EXPECT_EQ(direct, c.direct) << "kind " << int(c.key.kind);
        EXPECT_EQ(got, c.direct) << "kind " << int(c.key.kind);
    }
}

TEST(Keyboard, BufferHoldsSixteenKeysAndDropsTheRest) {
    MachineTest t;
    std::vector<int> codes;
    t.run([&] {
        // Twenty presses, 'A' to 'T', with no read between them: the first sixteen stay and the
        // last four are lost, so the final code is 'A' + 15, 'P'.
        for (int i = 0; i < 20; ++i) t.m().press({HostKeyKind::BYTE, uint8_t('A' + i)});
        // An empty buffer reads as 0, which ends the loop; none of the pressed codes is 0.
        for (int c; (c = console_direct_input()) != 0;) codes.push_back(c);
    });
    ASSERT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes.front(), 'A');
    EXPECT_EQ(codes.back(), 'A' + 15);
}

TEST(Keyboard, ABurstOfEmptyChecksCostsNoTimeAndAnEmptyReadRunsToTheNextEvent) {
    MachineTest t;
    int64_t after_burst = -1, after_more = -1, after_full = -1;
    t.run([&] {
        for (int i = 0; i < 16; ++i) EXPECT_EQ(key_waiting(), 0);  // a flush of the buffer
        after_burst = machine_now();
        // Sixteen empty checks have left the time at 0. This further empty read still returns 0
        // but lets time run on, so a program that polls does not stand still.
        EXPECT_EQ(key_read(), 0);
        after_more = machine_now();
        t.m().press({HostKeyKind::SPACE});
        // With a key present, even more than sixteen checks cost no time, and they leave the key
        // in place for the key_read below.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(key_waiting(), 1);
        EXPECT_EQ(key_read(), 0x20);
        after_full = machine_now();
    });
    EXPECT_EQ(after_burst, 0);
    EXPECT_EQ(after_more, 17'720'499);  // the first retrace after time 0
    EXPECT_EQ(after_full, after_more);
}

// A loop that polls an empty buffer would spin forever if empty checks never moved the time. Each
// kind of read must get to the key at 500 ms and find it at exactly that time, not at a later
// retrace.
TEST(Keyboard, PollingLoopsOfEachReadSeeTimePass) {
    for (int which = 0; which < 3; ++which) {
        MachineTest t;
        t.m().schedule_key(500 * MS, {HostKeyKind::BYTE, 'k'});
        int64_t seen = -1;
        t.run([&] {
            if (which == 0) {
                while (key_read() == 0) {
                }
            } else if (which == 1) {
                while (console_direct_input() == 0) {
                }
            } else {
                while (key_waiting() == 0) {
                }
            }
            seen = machine_now();
        });
        EXPECT_EQ(seen, 500 * MS) << which;
    }
}

TEST(Keyboard, ScriptedKeyStopsAFreeRunAtItsExactTime) {
    MachineTest t;
    // A time that is neither a whole millisecond nor a retrace, so rounding to either would show.
    const int64_t at = 1'234'567'891;
    t.m().schedule_key(at, {HostKeyKind::BYTE, 'x'});
    int64_t seen = -1;
    int code = 0;
    t.run([&] {
        code = key_get();
        seen = machine_now();
    });
    EXPECT_EQ(code, 'x');
    EXPECT_EQ(seen, at);
}

TEST(Keyboard, KeysScheduledAtOneTimeArriveInOrder) {
    MachineTest t;
    // The bytes are in neither rising nor falling order, so sorting by value would show.
    for (uint8_t b : {0x93, 0xFA, 0x61}) t.m().schedule_key(5 * MS, {HostKeyKind::BYTE, b});
    std::vector<int> codes;
    t.run([&] {
        for (int i = 0; i < 3; ++i) codes.push_back(key_get());
    });
    EXPECT_EQ(codes, (std::vector<int>{0x93, 0xFA, 'a'}));
}
}  // namespace

// What a host sees while the program waits in a read: a name entry's character input asks for
// characters; the steering's key read and the waits for any key ask for keys.
class ReadWatcher : public Host {
  public:
    // Returning until unchanged lets the machine run the whole wait; the host only notes which
    // read was last made.
    int64_t wait_until(Machine& m, int64_t until) override {
        seen.push_back(m.last_key_read());
        return until;
    }
    std::vector<KeyRead> seen;
};

TEST(Keyboard, TheHostSeesWhichKindOfReadIsWaiting) {
    ReadWatcher host;
    MachineTest t({}, &host);
    std::vector<KeyRead> during;
    t.run([&] {
        const auto watch = [&](auto read) {
            // Entries from the read before must go, or back() could report the wrong kind. The key
            // is set 1 ms ahead so that the program has to wait at least once.
            host.seen.clear();
            t.m().schedule_key(machine_now() + MS, {HostKeyKind::BYTE, 'a'});
            while (read() == 0) {
            }
            ASSERT_FALSE(host.seen.empty());
            during.push_back(host.seen.back());
        };
        watch([] { return key_read(); });
        watch([] { return console_direct_input(); });
        watch([] { return key_get(); });
    });
    EXPECT_EQ(during, (std::vector<KeyRead>{KeyRead::KEYS, KeyRead::CHARACTERS, KeyRead::ANY_KEY}));
}

// A close is a break that a handler may take as "finish and end": the waits for any key then
// return at once, and the machine says it is closing, and whether the program said its ending
// had begun.
TEST(Keyboard, AClosingRunsWaitForAnyKeyReturnsAtOnce) {
    MachineTest t;
    int got = -1, closing_before = -1, closing_after = -1;
    t.run([&] {
        break_handler_install([] { return 1; });
        run_ending_begin();
        // Saying that the ending has begun does not yet count as closing; run_closing turns 1 only
        // once the CLOSE key has arrived.
        closing_before = run_closing();
        t.m().schedule_key(machine_now() + MS, {HostKeyKind::CLOSE});
        // The wait ends with 0, which is no key's code, so a caller can tell a close from a key.
        got = key_get();
        closing_after = run_closing();
    });
    EXPECT_EQ(closing_before, 0);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(closing_after, 1);
    EXPECT_TRUE(t.m().closing());
    EXPECT_TRUE(t.m().in_ending());
}
