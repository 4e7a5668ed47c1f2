#pragma once
// Every setting a player may choose, declared once: its name in the settings file, its
// command-line option, the values it takes, its help, and how it goes into and comes out of
// the options. The settings file and the command line both read through this table; the
// default of a setting is what fresh options hold.
#include <functional>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/options.h"

// Which runs an option belongs to.
enum class OptionMode { ANY, HEADLESS, WINDOW };

struct Setting {
    const char* name;    // in the settings file
    const char* option;  // on the command line
    std::string values;  // what a value may be: "auto|1-16", "yes|no", "URL"
    std::string help;
    OptionMode mode;
    // What the option means given without a value ("--fullscreen" is "--fullscreen yes");
    // nullptr where it needs one.
    const char* bare;
    std::function<bool(Options&, const std::string&)> set;
    std::function<std::string(const Options&)> get;
};

const std::vector<Setting>& setting_table();
const Setting* setting_named(const std::string& name);

// An older option that stands for a setting with a value ("--slow-clock" for "--clock slow");
// `value` nullptr: the option takes the setting's own values ("--lang en").
struct SettingAlias {
    const char* option;
    const char* setting;
    const char* value;
};
const std::vector<SettingAlias>& setting_aliases();

// The values as a message says them: "auto|opengl|software" -> "auto, opengl or software".
std::string setting_expected(const Setting& setting);

// Whether `name` is a binding ("key.<action>", "pad.<action>") and, when it is, whether every
// name in `value` is known to `check`; false with `why` otherwise.
bool binding_setting(const std::string& name);
bool binding_value_ok(const std::string& name, const std::string& value, const BindingCheck& check,
                      std::string& why);

// The command-line option of a setting or a binding ("--key.pause").
std::string setting_option(const std::string& name);

// A setting's or a binding's value into `o`: false with `why` ("bad value 'x' for scale (expected
// ...)").
bool setting_apply(const std::string& name, const std::string& value, const BindingCheck& check,
                   Options& o, std::string& why);
