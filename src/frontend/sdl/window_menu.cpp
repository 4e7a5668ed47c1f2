/*
 * Runs the window's menu as a small state machine: page_ and cursor_ say where the player is, and
 * command(), point() and capture() move them. Nothing is applied here; the settings come in as
 * const, and a choice goes back as a MenuEffect for the caller to carry out. Choosing a row on the
 * KEYS page leads to CAPTURE, where the next key or button is handed to capture(), which returns
 * the new binding or records a clash.
 */
#include "frontend/sdl/window_menu.h"

#include <algorithm>
#include <cctype>

#include "frontend/common/setting_table.h"
#include "texts/language_table.h"

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* device_prefix(CaptureDevice device) {
    switch (device) {
        case CaptureDevice::KEY:
            return "key.";
        case CaptureDevice::PAD:
            return "pad.";
    }
    return "key.";
}

int wrap(int i, int n) {
    // The second modulo is for negative steps, as C++ keeps the sign: for five rows, -1 gives (-1
    // + 5) % 5 = 4, the last one.
    return ((i % n) + n) % n;
}

// "auto" and every language the game speaks.
std::vector<std::string> language_choices() {
    std::vector<std::string> out{"auto"};
    for (const LanguageRecord* record : languages()) out.emplace_back(record->code);
    return out;
}
}  // namespace

const std::vector<MenuOption>& menu_options() {
    // Built on the first call and kept. The cursor on the OPTIONS page indexes this list, so its
    // order is the order of the rows, and each name has to exist in the setting table, because
    // step_option() uses the lookup unchecked.
    static const std::vector<MenuOption> options = {
        {"scale", {"auto", "1", "2", "3", "4"}},
        {"fullscreen", {"no", "yes"}},
        {"aspect", {"square", "4:3", "fill"}},
        {"volume", {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {"mute", {"no", "yes"}},
        {"language", language_choices()},
        {"hall.send", {"never", "ask", "always"}},
    };
    return options;
}

const std::vector<MenuItem>& menu_items() {
    static const std::vector<MenuItem> items = {MenuItem::RESUME, MenuItem::OPTIONS, MenuItem::KEYS,
                                                MenuItem::HELP, MenuItem::QUIT};
    return items;
}

std::string binding_value(const Options& settings, const std::string& name) {
    const auto own = settings.bindings.find(name);
    // The player's own binding replaces the default entirely, even when it is empty. A name with
    // no default throws from at().
    return own != settings.bindings.end() ? own->second : default_bindings().at(name);
}

std::optional<Action> bound_elsewhere(const Options& settings, CaptureDevice device,
                                      const std::string& binding, Action action) {
    for (const ActionRow& row : action_table()) {
        // The action's own bindings are no clash; capture() deals with a repeat there itself.
        if (row.action == action) continue;
        // The prefix keeps the devices apart, so a key is compared only with keys and a gamepad
        // button only with buttons.
        const std::string name = device_prefix(device) + std::string(row.name);
        for (const std::string& bound : binding_names(binding_value(settings, name))) {
            if (lower(bound) == lower(binding)) return row.action;
        }
    }
    return std::nullopt;
}

void WindowMenu::open() {
    page_ = MenuPage::MAIN;
    cursor_ = 0;
    clash_.reset();
}

int WindowMenu::rows() const {
    switch (page_) {
        case MenuPage::MAIN:
            return static_cast<int>(menu_items().size());
        case MenuPage::OPTIONS:
            return static_cast<int>(menu_options().size());
        case MenuPage::KEYS:
            return static_cast<int>(action_table().size());
        case MenuPage::CAPTURE:
            return 0;
    }
    return 0;
}

Action WindowMenu::capture_action() const {
    // Reads keys_cursor_ and not cursor_, so the action stays known on the CAPTURE page, which has
    // no rows of its own.
    return action_table()[static_cast<size_t>(keys_cursor_)].action;
}

bool WindowMenu::point(int row) {
    // On the CAPTURE page rows() is 0, so every row is refused there.
    if (row < 0 || row >= rows()) return false;
    cursor_ = row;
    if (page_ == MenuPage::KEYS) keys_cursor_ = row;
    return true;
}

MenuEffect WindowMenu::choose_main() {
    switch (menu_items()[static_cast<size_t>(cursor_)]) {
        case MenuItem::RESUME:
            return {MenuEffect::RESUME, "", ""};
        case MenuItem::OPTIONS:
            page_ = MenuPage::OPTIONS, cursor_ = 0;
            return {};
        case MenuItem::KEYS:
            // Returns to the row last visited, while OPTIONS starts at its top again.
            page_ = MenuPage::KEYS, cursor_ = keys_cursor_;
            return {};
        case MenuItem::HELP:
            return {MenuEffect::HELP, "", ""};
        case MenuItem::QUIT:
            return {MenuEffect::QUIT, "", ""};
    }
    return {};
}

namespace {
// Where a value between the steps (a volume of 75, a scale of 8) stands: the step just past it
// the way the player steps, by number; the first step when it is no number.
int step_of(const std::vector<std::string>& values, const std::string& now, int by) {
    const auto at = std::find(values.begin(), values.end(), now);
    if (at != values.end()) return static_cast<int>(at - values.begin());
    const auto number = [](const std::string& v) {
        return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos
                   ? std::stoi(v.substr(0, 6))
                   : -1;
    };
    // The caller adds `by` to the index returned, so the result is one step short of the target. A
    // volume of 75 going up finds 80 at index 8 and returns 7; going down, the last smaller value
    // is 70 at index 7, so it returns 8.
    const int n = number(now);
    if (n < 0) return 0;
    // Past the largest value, a step up wraps around: a scale of 8 returns index 4 of five values,
    // and 4 + 1 wraps to "auto".
    int past = by > 0 ? static_cast<int>(values.size()) - 1 : 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const int v = number(values[i]);
        // Stopping at the first larger number relies on the values standing in ascending order.
        if (by > 0 && v > n) return static_cast<int>(i) - 1;
        if (by < 0 && v >= 0 && v < n) past = static_cast<int>(i) + 1;
    }
    return past;
}
}  // namespace

MenuEffect WindowMenu::step_option(int by, const Options& settings) {
    const MenuOption& option = menu_options()[static_cast<size_t>(cursor_)];
    const std::string now = setting_named(option.name)->get(settings);
    const int i = step_of(option.values, now, by);
    const int n = static_cast<int>(option.values.size());
    // The new value is only proposed. Until the caller stores it in the settings, the same step
    // gives the same answer again.
    return {MenuEffect::SETTING, option.name, option.values[static_cast<size_t>(wrap(i + by, n))]};
}

MenuEffect WindowMenu::command(MenuCommand c, const Options& settings) {
    // A clash notice lasts until the next command, whatever that is.
    clash_.reset();
    // Dealt with before the cursor moves: rows() is 0 on this page, and wrap() would divide by it.
    if (page_ == MenuPage::CAPTURE) {
        // Only a way back: every key and button else is captured.
        if (c == MenuCommand::BACK) page_ = MenuPage::KEYS, cursor_ = keys_cursor_;
        return {};
    }
    if (c == MenuCommand::UP || c == MenuCommand::DOWN) {
        cursor_ = wrap(cursor_ + (c == MenuCommand::UP ? -1 : 1), rows());
        // Kept in step with the cursor, since capture_action() and the way back to this page both
        // read it.
        if (page_ == MenuPage::KEYS) keys_cursor_ = cursor_;
        return {};
    }
    if (c == MenuCommand::BACK) {
        if (page_ == MenuPage::MAIN) return {MenuEffect::RESUME, "", ""};
        const MenuItem from = page_ == MenuPage::OPTIONS ? MenuItem::OPTIONS : MenuItem::KEYS;
        page_ = MenuPage::MAIN;
        // The cursor lands on the entry the player came in by, found by value so that the main
        // page can be reordered.
        cursor_ = static_cast<int>(std::find(menu_items().begin(), menu_items().end(), from) -
                                   menu_items().begin());
        return {};
    }
    switch (page_) {
        case MenuPage::MAIN:
            return c == MenuCommand::CHOOSE ? choose_main() : MenuEffect{};
        case MenuPage::OPTIONS:
            if (c == MenuCommand::CLEAR) return {};
            // Only LEFT goes back; CHOOSE steps forward, so one button is enough to go round all
            // the values.
            return step_option(c == MenuCommand::LEFT ? -1 : 1, settings);
        case MenuPage::KEYS: {
            const std::string name = "key." + std::string(action_table()[size_t(cursor_)].name);
            if (c == MenuCommand::CLEAR) {
                // Back to the defaults.
                return {MenuEffect::SETTING, name, default_bindings().at(name)};
            }
            if (c == MenuCommand::CHOOSE) page_ = MenuPage::CAPTURE;
            return {};
        }
        case MenuPage::CAPTURE:
            return {};
    }
    return {};
}

MenuEffect WindowMenu::capture(CaptureDevice device, const std::string& binding,
                               const Options& settings) {
    if (page_ != MenuPage::CAPTURE) return {};
    device_ = device;
    const Action action = capture_action();
    // The page closes whatever comes of the capture, so after a clash the player has to choose the
    // row again to try another key.
    page_ = MenuPage::KEYS, cursor_ = keys_cursor_;
    if (const std::optional<Action> other = bound_elsewhere(settings, device, binding, action)) {
        clash_ = Clash{binding, *other};
        return {};
    }
    const std::string name = device_prefix(device) + std::string(action_row(action).name);
    const std::string now = binding_value(settings, name);
    for (const std::string& bound : binding_names(now)) {
        // Already bound to this action, in whatever case it is written, so there is nothing to
        // change and no duplicate is added.
        if (lower(bound) == lower(binding)) return {};
    }
    // A capture adds to the bindings and does not replace them: "F5" with P captured becomes "F5,
    // P", and an empty binding becomes just "P".
    return {MenuEffect::SETTING, name, now.empty() ? binding : now + ", " + binding};
}
