// The page's keys mean what the window's keys mean.
#include "frontend/web/web_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"

namespace {

struct KeyCase {
    const char* key;
    uint8_t modifiers;
    std::vector<HostKey> expected;
};

constexpr uint8_t SHIFT = 0x01, CTRL = 0x10;

HostKey byte(uint8_t b) {
    return {HostKeyKind::BYTE, b, 0};
}

bool same(const std::vector<HostKey>& a, const std::vector<HostKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].byte != b[i].byte || a[i].shift != b[i].shift)
            return false;
    }
    return true;
}

TEST(WebKeys, KeydownsEnterTheWindowsKeys) {
    const std::vector<KeyCase> cases = {
        // cursor keys and Return report the shift state; other named keys do not
        {"ArrowLeft", 0, {{HostKeyKind::LEFT}}},
        {"ArrowUp", WEB_SHIFT, {{HostKeyKind::UP, 0, SHIFT}}},
        {"ArrowDown", WEB_SHIFT | WEB_CTRL, {{HostKeyKind::DOWN, 0, SHIFT | CTRL}}},
        {"Enter", WEB_CTRL, {{HostKeyKind::RETURN, 0, CTRL}}},
        {"Backspace", WEB_SHIFT, {{HostKeyKind::BS}}},
        {"Escape", 0, {{HostKeyKind::ESC}}},
        {" ", WEB_SHIFT, {{HostKeyKind::SPACE}}},
        // STOP is Pause/Break or F10, as in the window
        {"Pause", 0, {{HostKeyKind::STOP}}},
        {"F10", 0, {{HostKeyKind::STOP}}},
        {"Cancel", WEB_CTRL, {{HostKeyKind::STOP}}},  // Ctrl+Pause
        // characters as typed, the keypad's digits included
        {"a", 0, {byte('a')}},
        {"A", WEB_SHIFT, {byte('A')}},
        {"5", 0, {byte('5')}},
        {"\xE3\x82\x86", 0, {byte(0x82), byte(0xE4)}},  // ゆ
        {"\xEF\xBD\xB1", 0, {byte(0xB1)}},              // half-width ｱ
        // Ctrl-C is the break; other shortcuts and keys the game does not know enter nothing
        {"c", WEB_CTRL, {{HostKeyKind::CTRL_C}}},
        {"C", WEB_CTRL | WEB_SHIFT, {{HostKeyKind::CTRL_C}}},
        {"r", WEB_CTRL, {}},
        {"a", WEB_ALT, {}},
        {"v", WEB_META, {}},
        {"Shift", WEB_SHIFT, {}},
        {"F5", 0, {}},
        {"Tab", 0, {}},
        {"Dead", 0, {}},
        {"Process", 0, {}},
        {"\xE2\x82\xAC", 0, {}},  // € has no Shift JIS code
        {"", 0, {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_TRUE(same(web_key_translate(c.key, c.modifiers), c.expected))
            << "key '" << c.key << "' modifiers " << int(c.modifiers);
    }
}

// The page's named keys are the window's default keys of the bindings table, by the page's names.
TEST(WebKeys, ThePagesKeysAreTheWindowsDefaults) {
    for (const WebKey& key : web_keys()) {
        const bool from_table =
            std::any_of(action_table().begin(), action_table().end(), [&](const ActionRow& a) {
                return a.key == key.kind && !binding_names(a.keyboard).empty();
            });
        EXPECT_TRUE(from_table) << key.name;
    }
    for (const ActionRow& row : action_table()) {
        if (!row.key || binding_names(row.keyboard).empty()) continue;
        const bool on_page = std::any_of(web_keys().begin(), web_keys().end(),
                                         [&](const WebKey& k) { return k.kind == *row.key; });
        EXPECT_TRUE(on_page) << row.name;
    }
    // names the page and the window share stay as they are
    for (const char* same_name : {"Backspace", "Escape", "Pause", "F10"}) {
        EXPECT_TRUE(std::any_of(web_keys().begin(), web_keys().end(), [&](const WebKey& k) {
            return k.name == same_name;
        })) << same_name;
    }
}

TEST(WebKeys, ComposedTextEntersItsBytesAndDropsWhatShiftJisLacks) {
    const std::vector<HostKey> expected = {
        byte('a'), {HostKeyKind::SPACE}, byte(0x82), byte(0xE4), byte('b')};
    EXPECT_TRUE(same(web_text_translate("a \xE3\x82\x86\xE2\x82\xAC"
                                        "b"),
                     expected));
    // a character cut short at the end is dropped, not read past
    EXPECT_TRUE(same(web_text_translate("x\xE3\x82"), {byte('x')}));
}

}  // namespace
