#pragma once
// The window's menu over the paused game: its pages, where the cursor stands, and what a
// choice asks of the window. No drawing and no SDL here: the host feeds it commands and names
// of pressed keys, and acts on what comes back.
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/options.h"

enum class MenuPage { MAIN, OPTIONS, KEYS, CAPTURE };
enum class MenuItem { RESUME, OPTIONS, KEYS, HELP, QUIT };
// What the player asks of the menu, from keys, buttons or the mouse.
enum class MenuCommand { UP, DOWN, LEFT, RIGHT, CHOOSE, BACK, CLEAR };

// What the window is to do after a command.
struct MenuEffect {
    enum Kind { NONE, RESUME, HELP, QUIT, SETTING } kind = NONE;
    std::string name, value;  // SETTING: a setting or binding and its new value
};

// The settings the options page changes, in its order, with the values it steps through.
struct MenuOption {
    const char* name;
    std::vector<std::string> values;
};
const std::vector<MenuOption>& menu_options();
const std::vector<MenuItem>& menu_items();

// Whether a captured key is a keyboard key or a gamepad button.
enum class CaptureDevice { KEY, PAD };

class WindowMenu {
  public:
    void open();
    MenuPage page() const { return page_; }
    int cursor() const { return cursor_; }
    // The rows of the present page.
    int rows() const;
    // The action the key capture is for (on the keys page: the one under the cursor).
    Action capture_action() const;
    CaptureDevice capture_device() const { return device_; }
    // The last key refused because another action has it, to show.
    struct Clash {
        std::string binding;
        Action other;
    };
    const std::optional<Clash>& clash() const { return clash_; }

    MenuEffect command(MenuCommand c, const Options& settings);
    // Moves the cursor to a row (a click); false when there is none there.
    bool point(int row);
    // A key or button pressed while capturing, by its binding name: added to the action's
    // bindings, or refused with a note when another action has it already.
    MenuEffect capture(CaptureDevice device, const std::string& name, const Options& settings);

  private:
    MenuEffect choose_main();
    MenuEffect step_option(int by, const Options& settings);
    MenuPage page_ = MenuPage::MAIN;
    int cursor_ = 0;
    int keys_cursor_ = 0;
    CaptureDevice device_ = CaptureDevice::KEY;
    std::optional<Clash> clash_;
};

// The bindings of `name` ("key.down") as they stand: the player's, or the default.
std::string binding_value(const Options& settings, const std::string& name);
// The other action that `binding` (a key or button name) is bound to in `device`'s bindings,
// if any.
std::optional<Action> bound_elsewhere(const Options& settings, CaptureDevice device,
                                      const std::string& binding, Action action);
