// The machine's key table and the bindings table drive every reader: key scripts and recordings,
// the keyboard buffer's codes, the actions and --help.
#include <gtest/gtest.h>

#include "frontend/common/bindings.h"
#include "frontend/common/key_script.h"
#include "frontend/common/options.h"
#include "machine/key_buffer.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failed parse callers still get a vector, so they check its
// size before they index it.
std::vector<ScriptedKey> parsed(const std::string& text) {
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(text, keys, error)) << text << ": " << error;
    return keys;
}

TEST(KeyTable, EveryNameRoundTripsThroughKeyScriptsWithItsShiftBehaviour) {
    for (const MachineKey& row : machine_keys()) {
        const std::string name = row.name;
        const std::vector<ScriptedKey> plain = parsed("1 " + name + "\n");
        ASSERT_EQ(plain.size(), 1u) << name;
        EXPECT_EQ(plain[0].key.kind, row.kind) << name;
        EXPECT_EQ(format_key_script(plain), "1 " + name + "\n");
        // Compares addresses: the lookup must hand out the table's own row, not a copy of it.
        EXPECT_EQ(machine_key_named(name), &row);

        const std::string shifted = "2 SHIFT+CTRL+" + name + "\n";
        std::vector<ScriptedKey> keys;
        std::string error;
        // A modifier prefix is an error on a key that does not report shift, so the parser's
        // result has to equal the row's flag.
        EXPECT_EQ(parse_key_script(shifted, keys, error), row.reports_shift) << name;
        // After a refused parse there is no key to look at, so the row ends here.
        if (!row.reports_shift) continue;
        EXPECT_EQ(keys[0].key.shift, KEY_SHIFT | KEY_CTRL) << name;
        EXPECT_EQ(format_key_script(keys), shifted);
    }
}

TEST(KeyTable, TheKeyBufferReadsCodesAndShiftFromTheTable) {
    for (const MachineKey& row : machine_keys()) {
        const HostKey key{row.kind, 0, KEY_SHIFT | KEY_CTRL};
        // The modifiers sit in the high byte above the key's code in the low byte. A key that does
        // not report shift gives a zero high byte even though the modifiers are set in the
        // HostKey.
        const uint16_t shift = row.reports_shift ? (KEY_SHIFT | KEY_CTRL) << 8 : 0;
        EXPECT_EQ(key_read_code(key), shift | row.read_code) << row.name;
        // The direct input code carries no modifiers: the same key with Shift and Ctrl held still
        // gives the bare code of its row.
        EXPECT_EQ(direct_input_code(key), row.code) << row.name;
    }
    // a control byte typed as text reads as the key of its code; cursor left wins over backspace
    EXPECT_EQ(machine_key_of_code(0x08)->kind, HostKeyKind::LEFT);
    // A code without a row gives a null pointer, so callers must test the result before they use
    // it.
    EXPECT_EQ(machine_key_of_code(0x00), nullptr);
    EXPECT_EQ(machine_key_of_code('a'), nullptr);
}

TEST(KeyTable, ActionsEnterTheirMachineKeysAndHelpListsTheirDefaults) {
    const std::string help = options_help();
    for (const ActionRow& row : action_table()) {
        EXPECT_EQ(action_row(row.action).name, row.name);
        EXPECT_EQ(action_from_name(row.name), row.action);
        EXPECT_EQ(default_bindings().at(std::string("key.") + row.name), row.keyboard);
        EXPECT_EQ(default_bindings().at(std::string("pad.") + row.name), row.gamepad);
        EXPECT_NE(help.find(std::string("  ") + row.name + " "), std::string::npos) << row.name;
        EXPECT_NE(help.find(row.keyboard), std::string::npos) << row.name;
        const std::optional<HostKey> key = action_key(row.action, KEY_SHIFT);
        ASSERT_EQ(key.has_value(), row.key.has_value()) << row.name;
        if (!key) continue;
        EXPECT_EQ(key->kind, *row.key);
        EXPECT_EQ(key->shift, key_reports_shift(*row.key) ? KEY_SHIFT : 0) << row.name;
    }
    // Ctrl-C is the one machine key no action enters: the window and the page keep it fixed;
    // CLOSE comes of closing the window or a signal, never of a key.
    for (const MachineKey& key : machine_keys()) {
        const bool bound = std::any_of(action_table().begin(), action_table().end(),
                                       [&](const ActionRow& a) { return a.key == key.kind; });
        EXPECT_EQ(bound, key.kind != HostKeyKind::CTRL_C && key.kind != HostKeyKind::CLOSE)
            << key.name;
    }
}

}  // namespace
