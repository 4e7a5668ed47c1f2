// The settings file: good lines land in the options, the command line wins, unknown names
// warn with their line, bad values stop with their line and change nothing.
#include "frontend/common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "frontend/common/setting_table.h"
#include "frontend/sdl/key_bindings.h"
#include "support/scratch_dir.h"

namespace {

// Takes the list by value because the program name goes in front of it. The check is EXPECT and
// not ASSERT, since a fatal assertion can only stand in a function returning void; after a failure
// the caller still gets the Options as they were left.
Options command_line(std::vector<const char*> args) {
    args.insert(args.begin(), "vorn");
    Options o;
    std::string error;
    EXPECT_TRUE(parse_options(static_cast<int>(args.size()), args.data(), o, error)) << error;
    return o;
}

// A predicate instead of an expected value, because the settings land in fields of different types
// and some in the bindings map.
struct Good {
    const char* text;
    std::function<bool(const Options&)> holds;
};

TEST(Settings, GoodLinesSetWhatTheyName) {
    // Beside plain values these pin the syntax: spaces around name and value do not count, a
    // carriage return at the end is dropped, comments may be indented, and of two lines for one
    // name the last wins. "auto" for scale is stored as 0, and an empty binding is kept as an
    // entry with empty text.
    const std::vector<Good> cases = {
        {"scale = 3", [](const Options& o) { return o.scale == 3; }},
        {"scale=auto", [](const Options& o) { return o.scale == 0; }},
        {"  fullscreen   =  yes  ", [](const Options& o) { return o.fullscreen; }},
        {"fullscreen = off", [](const Options& o) { return !o.fullscreen; }},
        {"aspect = 4:3", [](const Options& o) { return o.aspect == Aspect::FOUR_THREE; }},
        {"renderer = software",
         [](const Options& o) { return o.renderer == RendererChoice::SOFTWARE; }},
        {"renderer = opengl",
         [](const Options& o) { return o.renderer == RendererChoice::OPENGL; }},
        {"volume = 0", [](const Options& o) { return o.volume == 0; }},
        {"volume = 100\r", [](const Options& o) { return o.volume == 100; }},
        {"clock = slow", [](const Options& o) { return o.slow_clock; }},
        {"pitch = fixed", [](const Options& o) { return o.fixed_pitch; }},
        {"language = en", [](const Options& o) { return o.language == "en"; }},
        {"language = auto", [](const Options& o) { return o.language == "auto"; }},
        {"key.pause = P, F9",
         [](const Options& o) { return o.bindings.at("key.pause") == "P, F9"; }},
        {"key.screenshot =",
         [](const Options& o) { return o.bindings.at("key.screenshot").empty(); }},
        {"pad.stop = leftshoulder+rightshoulder+start",
         [](const Options& o) { return o.bindings.count("pad.stop") == 1; }},
        {"# scale = 5\n\n   # also a comment", [](const Options& o) { return o.scale == 0; }},
        {"scale = 2\nscale = 4", [](const Options& o) { return o.scale == 4; }},
    };
    for (const Good& c : cases) {
        // Fresh for each case, so the commented-out scale is compared with the default 0 and not
        // with an earlier case's value.
        Options o;
        std::vector<std::string> warnings;
        std::string error;
        // A fatal check, because the predicates use bindings.at(), which throws when a refused
        // line has left no entry.
        ASSERT_TRUE(settings_apply(c.text, "vorn.conf", sdl_binding_check(), o, warnings, error))
            << c.text << ": " << error;
        EXPECT_TRUE(c.holds(o)) << c.text;
        EXPECT_TRUE(warnings.empty()) << c.text;
    }
}

TEST(Settings, BadLinesStopWithTheirLineAndChangeNothing) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"scale = 2\nscale = 0", "line 2: bad value '0' for scale"},
        {"scale = 17", "line 1: bad value '17'"},
        {"scale = -1", "bad value '-1'"},
        {"scale =", "bad value '' for scale"},
        {"fullscreen = maybe", "expected yes or no"},
        {"aspect = 16:9", "expected square, 4:3 or fill"},
        {"renderer = vulkan", "expected auto, opengl or software"},
        {"volume = 101", "expected 0-100"},
        {"clock = turbo", "for clock"},
        {"language = english", "expected auto, ja or en"},
        {"scale 2", "line 1: expected 'name = value'"},
        {"# fine\nkey.left = Lft", "line 2: key.left: unknown key name 'Lft'"},
        {"key.left = Left,", "an empty name"},
        {"pad.up = a+", "unknown gamepad button ''"},
        {"pad.up = triangle", "unknown gamepad button 'triangle'"},
        {"scale = \x1B]0;owned\x07", "bad value '\\e]0;owned\\x07' for scale"},
        {"\x1B[2J", "expected 'name = value', got '\\e[2J'"},
    };
    for (const auto& [text, want] : cases) {
        Options o;
        std::vector<std::string> warnings;
        std::string error;
        EXPECT_FALSE(settings_apply(text, "vorn.conf", sdl_binding_check(), o, warnings, error))
            << text;
        EXPECT_NE(error.find(want), std::string::npos) << text << " -> " << error;
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(error.rfind("vorn.conf line ", 0), 0u) << error;
        EXPECT_EQ(o.scale, 0) << text;  // the good line before a bad one does not stick
    }
}

// One path is used throughout: first with nothing there, then with three things that cannot be
// read as settings.
TEST(Settings, AFileThatIsNoSettingsFileIsRefusedAndOneThatIsMissingIsNone) {
    ScratchDir dir;
    const std::filesystem::path conf = dir.path() / "vorn.conf";
    Options o;
    std::vector<std::string> warnings;
    std::string error;
    // A missing file is a success, so a player without a settings file starts normally.
    EXPECT_TRUE(settings_load(conf, {}, o, warnings, error));
    // Each message is the text that directly follows the file name. An ordinary open of the FIFO
    // for reading would wait for a writer, so its type has to be known before reading. The last
    // file is one byte over the limit, and 1048576 is written out, so a change of
    // SETTINGS_MAX_BYTES has to be made here as well.
    const struct {
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {[&] { std::filesystem::create_directory(conf); }, ": it is a directory"},
        {[&] { ::mkfifo(conf.c_str(), 0644); }, ": not a regular file"},
        {[&] { std::ofstream(conf) << std::string(SETTINGS_MAX_BYTES + 1, '#'); },
         " is larger than 1048576 bytes; not read"},
    };
    for (const auto& c : cases) {
        // Clears what the previous pass made. On the first pass nothing is there, which remove
        // reports by returning false and not by throwing.
        std::filesystem::remove(conf);
        c.make();
        EXPECT_FALSE(settings_load(conf, {}, o, warnings, error)) << c.message;
        EXPECT_NE(error.find("vorn.conf" + c.message), std::string::npos) << error;
    }
}

// Unlike a bad value, an unknown name does not stop the file, so a misspelt line costs only
// itself. A key binding for an action that does not exist counts as an unknown name too.
TEST(Settings, AnUnknownNameWarnsWithItsLineAndTheRestApplies) {
    Options o;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(settings_apply("scael = 3\nscale = 2\nkey.jump = J\n", "vorn.conf", {}, o, warnings,
                               error));
    EXPECT_EQ(o.scale, 2);
    ASSERT_EQ(warnings.size(), 2u);
    // The numbers are those of the lines in the text, 1 and 3, with the good line between them
    // counted.
    EXPECT_EQ(warnings[0], "vorn.conf line 1: unknown setting 'scael', ignored");
    EXPECT_EQ(warnings[1], "vorn.conf line 3: unknown setting 'key.jump', ignored");
}

TEST(Settings, TheCommandLineWins) {
    // Parsing comes first and the file is laid over the same Options, which therefore has to
    // remember which settings were given. The file's volume of 80 then leaves the 30 alone.
    Options o = command_line({"--scale", "1", "--aspect", "square", "--volume", "30", "--mute"});
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(settings_apply("scale = 4\naspect = 4:3\nvolume = 80\nfullscreen = yes\n", "f", {},
                               o, warnings, error));
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.aspect, Aspect::SQUARE);
    EXPECT_EQ(o.volume, 30);
    EXPECT_TRUE(o.fullscreen);  // not on the command line, so the file's
    // A bad value is an error even where the command line overrides it.
    EXPECT_FALSE(settings_apply("scale = huge\n", "f", {}, o, warnings, error));
}

TEST(Settings, ThePrintedSettingsReadBackToTheSame) {
    Options o;
    o.scale = 3, o.fullscreen = true, o.aspect = Aspect::FOUR_THREE, o.volume = 55;
    // An empty binding is not the same as an absent one: pad.stop is set to nothing here and has
    // to be printed that way, while key.stop is not mentioned at all.
    o.slow_clock = true, o.bindings["key.pause"] = "P", o.bindings["pad.stop"] = "";
    o.language = "en";
    const std::string text = settings_text(o);
    Options back;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(settings_apply(text, "printed", sdl_binding_check(), back, warnings, error))
        << error << "\n"
        << text;
    EXPECT_TRUE(warnings.empty());
    // Comparing the two printed texts covers every printed setting without naming the fields, so
    // one added to the output is checked here too.
    EXPECT_EQ(settings_text(back), text);
    // The newline in front ties the match to the start of a line, so the same words inside a
    // comment would not pass.
    EXPECT_NE(text.find("\nlanguage = en\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nkey.pause = P\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npad.stop =\n"), std::string::npos) << text;
    // A binding that was never set is printed with its default keys. Read back it becomes an
    // explicit entry, and the text still comes out the same.
    EXPECT_NE(text.find("\nkey.stop = Pause, F10\n"), std::string::npos) << text;
}

// The command line takes every setting as the file does, under the setting's option.
TEST(Settings, TheCommandLineTakesTheSettingsAsTheFileDoes) {
    // A switch such as --fullscreen takes the next word only if that word can be its value: "no"
    // is taken, "--mute" is left to be read as an option of its own. An empty value needs the form
    // with the equals sign, as in "--pad.stop=".
    const std::vector<std::pair<std::vector<const char*>, std::function<bool(const Options&)>>>
        cases = {
            {{"--scale", "auto"}, [](const Options& o) { return o.scale == 0; }},
            {{"--scale=3"}, [](const Options& o) { return o.scale == 3; }},
            {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }},
            {{"--fullscreen", "no"}, [](const Options& o) { return !o.fullscreen; }},
            {{"--fullscreen=no"}, [](const Options& o) { return !o.fullscreen; }},
            {{"--fullscreen", "--mute"}, [](const Options& o) { return o.fullscreen && o.mute; }},
            {{"--mute=off"}, [](const Options& o) { return !o.mute; }},
            {{"--slow-clock"}, [](const Options& o) { return o.slow_clock; }},
            {{"--clock", "slow", "--pitch=fixed"},
             [](const Options& o) { return o.slow_clock && o.fixed_pitch; }},
            {{"--hall-send", "ask"}, [](const Options& o) { return o.hall_send == HallSend::ASK; }},
            {{"--key.pause", "P, F9"},
             [](const Options& o) { return o.bindings.at("key.pause") == "P, F9"; }},
            {{"--pad.stop="}, [](const Options& o) { return o.bindings.at("pad.stop").empty(); }},
        };
    for (const auto& [args, holds] : cases) {
        const Options o = command_line(args);
        EXPECT_TRUE(holds(o)) << args[0];
    }
    // "maybe" as a separate word is not a yes or no, so it is left over and reported as an unknown
    // option; joined by an equals sign it can only be the value and is reported as a bad one. With
    // --headless even --fullscreen=no is refused, since the option itself belongs to a window.
    const std::vector<std::pair<std::vector<const char*>, const char*>> bad = {
        {{"--fullscreen", "maybe"}, "unknown option 'maybe'"},
        {{"--fullscreen=maybe"}, "bad value 'maybe' for --fullscreen (expected yes or no)"},
        {{"--scale"}, "--scale needs a value (auto|1-16)"},
        {{"--slow-clock=no"}, "--slow-clock takes no value"},
        {{"--key.left", "Lft"}, "--key.left: unknown key name 'Lft'"},
        {{"--key.jump", "J"}, "unknown option '--key.jump'"},
        {{"--headless", "--fullscreen=no"}, "--fullscreen is a window option"},
    };
    // A copy and not a reference, because the program name is inserted into it. After that args[1]
    // is the first word of the case.
    for (auto [args, want] : bad) {
        args.insert(args.begin(), "vorn");
        Options o;
        std::string error;
        EXPECT_FALSE(parse_options(static_cast<int>(args.size()), args.data(), o, error,
                                   sdl_binding_check()))
            << args[1];
        // The wanted text has to open the message; what follows it, such as the list of key names,
        // is left free.
        EXPECT_EQ(error.rfind(want, 0), 0u) << error;
    }
}

// What --print-config prints is what the command line takes: each "name = value" line given as
// its option gives the same settings back.
TEST(Settings, EveryPrintedLineIsAlsoAnOption) {
    Options o;
    // Values of several kinds are set: a number, switches, a clock model, a choice and a binding
    // whose text contains a space and a comma.
    o.scale = 3, o.fullscreen = true, o.mute = true, o.volume = 40, o.slow_clock = true;
    o.language = "en", o.hall_send = HallSend::ALWAYS, o.bindings["key.pause"] = "P, F9";
    const std::string text = settings_text(o);
    std::vector<std::string> words{"vorn"};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // What is left after blank lines and comments has to be a setting, because the lines below
        // take the " =" for granted.
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find(" =");
        // A line without a value ends at the equals sign, so the text is taken only if something
        // follows. In "key.pause = P, F9" eq is 9 and the value starts at 12; in "pad.stop =" eq
        // is 8, and 10 is not below the size of 10, so the value is empty.
        const std::string value = eq + 2 < line.size() ? line.substr(eq + 3) : "";
        // Joined into one word, an empty value still reaches its option and one with spaces stays
        // whole.
        words.push_back(setting_option(line.substr(0, eq)) + "=" + value);
    }
    // Filled only once words is complete: a push_back can move the strings, and pointers taken
    // before that would dangle.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    Options back;
    std::string error;
    ASSERT_TRUE(
        parse_options(static_cast<int>(argv.size()), argv.data(), back, error, sdl_binding_check()))
        << error;
    EXPECT_EQ(settings_text(back), text);
}

// A key two actions have is said with both, and which keeps it; a name SDL does not know is
// said with the names it does.
TEST(Settings, ClashesWarnWithBothActionsAndBadNamesListTheGoodOnes) {
    Options o;
    std::vector<std::string> warnings;
    std::string error;
    // Defaults take part as well: the text never names key.left or pad.menu, yet their default
    // Left and guide clash with what it sets. A clash only warns, and the file is still applied.
    ASSERT_TRUE(settings_apply("key.pause = Left\nkey.up = X\nkey.down = X\npad.stop = guide\n",
                               "vorn.conf", sdl_binding_check(), o, warnings, error))
        << error;
    const std::vector<std::string> want = {
        "vorn.conf: key.up and key.down both have X; key.down keeps it",
        "vorn.conf: key.left and key.pause both have Left; key.pause keeps it",
        "vorn.conf: pad.menu and pad.stop both have guide; pad.stop keeps it",
    };
    // Compared whole, so the number and order of the warnings count. The order is not the file's:
    // the clash over X comes before the one over Left, which stands on the first line.
    EXPECT_EQ(warnings, want);
    EXPECT_FALSE(
        settings_apply("key.left = Lft\n", "vorn.conf", sdl_binding_check(), o, warnings, error));
    EXPECT_NE(error.find("unknown key name 'Lft'; the names are: "), std::string::npos) << error;
    // The space before and the comma after tie each name to the end of an entry in the list.
    // "Keypad Enter" shows that a key name may itself contain a space.
    for (const char* name : {" Left,", " PageUp,", " Keypad Enter,", " F12,", " A,"})
        EXPECT_NE(error.find(name), std::string::npos) << name;
    EXPECT_FALSE(settings_apply("pad.up = triangle\n", "vorn.conf", sdl_binding_check(), o,
                                warnings, error));
    EXPECT_NE(error.find("'triangle'; the names are: a, b, x, y, back, guide, start,"),
              std::string::npos)
        << error;
}

// A change the window makes goes into the player's own file as one line: comments, unknown
// names and the order stay.
TEST(Settings, AnUpdateRewritesItsOwnLineAndKeepsTheRest) {
    // Each row is the text, the name, the new value and the text wanted. A last line without a
    // newline gets one before anything is appended. The rewritten line loses its odd spacing but
    // keeps its carriage return, a commented-out setting is not taken for the setting, and an
    // empty value leaves no space after the equals sign.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"# mine\nscale = 2\n# more\nvolme = 3\n", "scale", "3",
         "# mine\nscale = 3\n# more\nvolme = 3\n"},
        {"# mine\nscale = 2", "volume", "40", "# mine\nscale = 2\nvolume = 40\n"},
        {"scale = 2\nscale = 4\n", "scale", "1", "scale = 2\nscale = 1\n"},  // the last wins
        {"  key.down  =  Down\r\n", "key.down", "Down, S", "key.down = Down, S\r\n"},
        {"# scale = 9\n", "scale", "auto", "# scale = 9\nscale = auto\n"},
        {"", "key.stop", "", "key.stop =\n"},
    };
    for (const auto& [text, name, value, want] : cases)
        EXPECT_EQ(settings_update(text, name, value), want) << text;
}

TEST(Settings, AStoreMakesTheFileAndFolderAndReplacesItWhole) {
    ScratchDir dir;
    // The folder does not exist yet, so the first store has to create it along with the file.
    const std::filesystem::path conf = dir.path() / "vorn" / "vorn.conf";
    std::string error;
    ASSERT_TRUE(settings_store(conf, "volume", "30", error)) << error;
    // The second store has to start from what the first one wrote. If it began with an empty text,
    // the volume read below would be lost.
    ASSERT_TRUE(settings_store(conf, "mute", "yes", error)) << error;
    Options o;
    std::vector<std::string> warnings;
    ASSERT_TRUE(settings_load(conf, {}, o, warnings, error)) << error;
    EXPECT_EQ(o.volume, 30);
    EXPECT_TRUE(o.mute);
    // A file that cannot be read stays as it is.
    std::filesystem::remove(conf);
    // A directory under the file's name cannot be read by any user, whereas cleared permission
    // bits would not stop root. The store has to give up and leave it in place.
    std::filesystem::create_directory(conf);
    EXPECT_FALSE(settings_store(conf, "volume", "20", error));
    EXPECT_TRUE(std::filesystem::is_directory(conf));
}

}  // namespace
