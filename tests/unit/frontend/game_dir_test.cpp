// Seeding the player's game directory: made when missing, filled where a file is missing, a
// player's file never replaced; the XDG rules for where it and the pictures folder are.
#include "frontend/common/game_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/common/screenshot_path.h"
#include "frontend/common/xdg_dirs.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
// The temporary stream closes at the end of the statement, so the text is on file before the next
// line looks at it. An existing file is overwritten.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
std::string read(const fs::path& file) {
    return file_bytes(file);
}

// Two sources that overlap in one file: vorn.gp0 is in both, vorn.fnt only in installed and
// vorn.bgm only in build. The game directory itself is not made here, so a test that needs it
// beforehand creates it.
class Seeding : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(installed);
        fs::create_directories(build);
        write(installed / "vorn.fnt", "installed font");
        write(installed / "vorn.gp0", "installed sprites");
        write(build / "vorn.gp0", "build sprites");
        write(build / "vorn.bgm", "build music");
    }
    // Must stay above the paths: members are initialised in the order declared, and each path is
    // built from scratch.
    ScratchDir scratch;
    fs::path installed = scratch.path() / "share" / "vorn";
    fs::path build = scratch.path() / "build" / "data";
    fs::path game = scratch.path() / "home" / ".local" / "share" / "vorn";
};

TEST_F(Seeding, AFreshDirectoryGetsEachFileFromTheFirstSourceThatHasIt) {
    std::string error;
    // The order of the sources is their priority: installed comes first, so its vorn.gp0 wins over
    // the one in build.
    ASSERT_TRUE(game_dir_seed(game, {installed, build}, error)) << error;
    EXPECT_EQ(read(game / "vorn.fnt"), "installed font");
    EXPECT_EQ(read(game / "vorn.gp0"), "installed sprites");
    EXPECT_EQ(read(game / "vorn.bgm"), "build music");
    // No copy is left half-way under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 3);
}

TEST_F(Seeding, LinksPlantedAtNamesACopyMightUseAreNeverFollowed) {
    fs::create_directories(game);
    const fs::path victim = scratch.path() / "victim";
    write(victim, "not to be touched");
    // A copy written through one of these links would end up in victim, so its unchanged text
    // shows that no link was followed.
    for (const char* name : {"vorn.fnt.seeding", ".vorn.fnt.seeding", ".vorn.fnt.tmp", "vorn.fnt~"})
        fs::create_symlink(victim, game / name);
    std::string error;
    ASSERT_TRUE(game_dir_seed(game, {installed, build}, error)) << error;
    EXPECT_EQ(read(victim), "not to be touched");
    EXPECT_EQ(read(game / "vorn.fnt"), "installed font");
    // Reading through a link could give the right text too, so the file's own type is checked as
    // well.
    EXPECT_FALSE(fs::is_symlink(game / "vorn.fnt"));
}

TEST_F(Seeding, APlayersFilesAreNeverReplacedWhateverTheirCase) {
    fs::create_directories(game);
    write(game / "vorn.gp0", "my own sprites");
    // Upper case on purpose: it must count as the vorn.bgm that build offers, even where the file
    // system tells the two names apart.
    write(game / "VORN.BGM", "my own music");
    write(game / "vorn.scr", "my scores");
    std::string error;
    ASSERT_TRUE(game_dir_seed(game, {installed, build}, error)) << error;
    EXPECT_EQ(read(game / "vorn.gp0"), "my own sprites");
    EXPECT_EQ(read(game / "VORN.BGM"), "my own music");
    EXPECT_FALSE(fs::exists(game / "vorn.bgm"));
    EXPECT_EQ(read(game / "vorn.scr"), "my scores");
    // Files already present don't stop the seeding: the one still missing is filled in.
    EXPECT_EQ(read(game / "vorn.fnt"), "installed font");
    // A second start changes nothing.
    ASSERT_TRUE(game_dir_seed(game, {installed, build}, error)) << error;
    EXPECT_EQ(read(game / "vorn.gp0"), "my own sprites");
}

TEST_F(Seeding, AFileNoSourceHoldsIsLeftForTheGameToReport) {
    std::string error;
    // A missing source is no error at this point. The call succeeds and leaves an empty directory.
    ASSERT_TRUE(game_dir_seed(game, {scratch.path() / "nowhere"}, error)) << error;
    EXPECT_TRUE(fs::is_directory(game));
    EXPECT_TRUE(fs::is_empty(game));
}

TEST_F(Seeding, ADirectoryThatCannotBeMadeIsAnErrorThatNamesIt) {
    // A plain file at home blocks the creation of home/.local/share/vorn beneath it.
    write(scratch.path() / "home", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(game_dir_seed(game, {installed}, error));
    EXPECT_NE(error.find(game.string()), std::string::npos) << error;
}

TEST(XdgDirs, AnAbsoluteValueCountsARelativeOneDoesNot) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    // The variable names the parent folder, and vorn is added to it. Without a usable value the
    // parent is .local/share under HOME.
    EXPECT_EQ(default_game_dir(), fs::path("/data/vorn"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(default_game_dir(), fs::path("/home/player/.local/share/vorn"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(default_game_dir(), fs::path("/home/player/.local/share/vorn"));
}

TEST(XdgDirs, ThePicturesFolderOfUserDirs) {
    // The parser gets the text and the home as arguments, so no file or environment variable
    // matters here. An empty path means that no pictures folder is set.
    const fs::path home = "/home/player";
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/player/Bilder"},
        {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // disabled: the home itself
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"pics\"\n", ""},        // relative: not allowed
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},  // unquoted: not the file's form
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(xdg_pictures_from(text, home), want) << text;
}

TEST(ScreenshotPath, NamedByDateAndTimeAndNeverReplacingAnother) {
    ScratchDir dir;
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become 2026 and 12 in the name.
    t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 20, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5;
    const fs::path first = screenshot_file(dir.path(), t);
    EXPECT_EQ(first.filename(), "vorn-20261220-030405.png");
    // The name counts as taken once a file exists under it, so the test writes one before asking
    // again. Numbering starts at 2, the plain name being the first.
    write(first, "png");
    EXPECT_EQ(screenshot_file(dir.path(), t).filename(), "vorn-20261220-030405-2.png");
    write(dir.path() / "vorn-20261220-030405-2.png", "png");
    EXPECT_EQ(screenshot_file(dir.path(), t).filename(), "vorn-20261220-030405-3.png");
}

TEST(ScreenshotPath, WithoutAPicturesFolderTheGameDirectory) {
    ScratchDir dir;
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    // The config folder doesn't exist yet, so there is no user-dirs.dirs to read. The game
    // directory is then returned as it is, with no vorn folder added.
    EXPECT_EQ(screenshot_dir("/games/vorn"), fs::path("/games/vorn"));
    fs::create_directories(dir.path() / "config");
    write(dir.path() / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    // The pictures folder gets a vorn folder of its own. Pictures was never created here, so the
    // path is chosen without it having to exist.
    EXPECT_EQ(screenshot_dir("/games/vorn"), dir.path() / "Pictures" / "vorn");
}

}  // namespace
