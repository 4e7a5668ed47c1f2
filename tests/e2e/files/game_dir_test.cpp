// The game directory as --dir names it: checked before a run, what it lacks said once, and
// nothing in place of a game file that would hang the run or feed it without end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "files_fixture.h"

namespace {

using namespace files_e2e;

struct DirCase {
    const char* name;
    std::function<fs::path(const fs::path&)> make;  // the --dir, made inside a scratch folder
    int exit_code;
    std::string message;  // "%" stands for the --dir
};

TEST(GameDirE2e, DirIsCheckedAndWhatItLacksIsSaidOnce) {
    const DirCase cases[] = {
        {"a file",
         [](const fs::path& base) {
             write_bytes(base / "file", "x");
             return base / "file";
         },
         2, "vorn: not a directory: %\n"},
        {"nothing", [](const fs::path& base) { return base / "none"; }, 2,
         "vorn: not a directory: %\n"},
        {"an empty folder",
         [](const fs::path& base) {
             fs::create_directory(base / "empty");
             return base / "empty";
         },
         124,
         "vorn: no vorn.fnt, vorn.gp0, vorn.bgm in %: the game plays without what it cannot "
         "read\n"},
        {"a full folder",
         [](const fs::path& base) {
             copy_game_data(base);
             return base;
         },
         124, ""},
    };
    for (const DirCase& c : cases) {
        ScratchDir base;
        const fs::path dir = c.make(base.path());
        const RunResult r =
            run_program(vorn_binary(), {"--headless", "--dir", dir.string(), "--run-for", "20"},
                        base.path(), 60);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.err;
        std::string message = c.message;
        if (const size_t at = message.find('%'); at != std::string::npos)
            message.replace(at, 1, dir.string());
        EXPECT_EQ(r.err, message) << c.name;
    }
}

// A data file that is there but holds nothing the game can use is named for what it is, once.
TEST(GameDirE2e, DamagedDataFilesAreNamedForWhatTheyAre) {
    struct Damage {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Damage damages[] = {
        {"vorn.fnt", "", " is empty"},
        {"vorn.fnt", "BFNT\x1A\x00\x00", " is damaged: its pictures are not all there"},    // cut
        {"vorn.gp0", std::string(64, 'j'), " is damaged: its pictures are not all there"},  // junk
        {"vorn.gp0", file_bytes(game_data_dir() / "vorn.gp0").substr(0, 8000),
         " is damaged: its pictures are not all there"},  // cut in its pictures
        {"vorn.bgm", "", " is empty"},
    };
    for (const Damage& d : damages) {
        GameDir dir;
        write_bytes(dir.path() / d.name, d.bytes);
        const RunResult r = dir.run({"--run-for", "1"});
        EXPECT_EQ(r.exit_code, 124) << d.name << ": " << r.err;
        EXPECT_EQ(r.err, "vorn: " + std::string(d.name) + " in " + dir.path().string() + d.said +
                             ": the game plays without what it cannot read\n")
            << d.name;
    }
}

// Files and a folder the player may not read are named for the permission they lack, not as
// missing or as something else. Root may read anything: the run then goes as another user.
TEST(GameDirE2e, MissingPermissionsAreNamedAsSuch) {
    struct Lack {
        const char* what;
        const char* file;  // made unreadable, or null: the folder's mode is `dir_mode`
        fs::perms dir_mode;
        std::string said;  // "%" stands for the folder
    };
    const fs::perms open_dir = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    const Lack lacks[] = {
        {"an unreadable file", "vorn.fnt", open_dir,
         "vorn: cannot read vorn.fnt in %: Permission denied"},
        {"a folder without read permission", nullptr, fs::perms::owner_all | fs::perms::others_exec,
         "vorn: cannot look in %: Permission denied"},
        {"a folder without search permission", nullptr,
         fs::perms::owner_all | fs::perms::others_read,
         "vorn: cannot read vorn.fnt in %: Permission denied; cannot read vorn.gp0 in %: "
         "Permission denied; cannot read vorn.bgm in %: Permission denied"},
    };
    const bool root = ::geteuid() == 0;
    for (const Lack& l : lacks) {
        GameDir dir;
        if (l.file) fs::permissions(dir.path() / l.file, fs::perms::none);
        fs::permissions(dir.path(), l.dir_mode);
        std::vector<std::string> args{"--headless", "--dir", dir.path().string(), "--run-for", "1"};
        if (root)
            args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                       vorn_binary().string()});
        const RunResult r = run_program(root ? "/usr/bin/setpriv" : vorn_binary(), args, "/", 60);
        fs::permissions(dir.path(), fs::perms::owner_all);
        std::string said = l.said;
        for (size_t at; (at = said.find('%')) != std::string::npos;)
            said.replace(at, 1, dir.path().string());
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                  said + ": the game plays without what it cannot read")
            << l.what;
    }
}

TEST(GameDirE2e, NoFileInAGameFilesPlaceHangsTheRun) {
    const char* const names[] = {"vorn.scr", "vorn.fnt", "vorn.gp0", "vorn.bgm"};
    for (const char* name : names) {
        for (Stand stand : {Stand::FIFO, Stand::DIRECTORY, Stand::DEV_ZERO}) {
            GameDir dir;
            put_in_place(dir.path() / name, stand);
            write_bytes(dir.path() / "keys.txt", "5 RETURN\n7 RETURN\n");
            const RunResult r = dir.run({"--keys", "keys.txt", "--run-for", "30"});
            const std::string what = std::string(name) + " as " + stand_name(stand);
            EXPECT_NE(r.err.find(std::string(name) + " in " + dir.path().string() +
                                 " is not a regular file"),
                      std::string::npos)
                << what << ": " << r.err;
            // the score file cannot be made in its place: a failed save, said as such
            const bool score = std::string(name) == "vorn.scr";
            EXPECT_EQ(r.exit_code, score ? 3 : 124) << what << ": " << r.err;
            if (score) {
                EXPECT_NE(r.err.find("cannot write"), std::string::npos) << what;
            }
        }
    }
}

TEST(GameDirE2e, StaleTemporariesOfTheGamesFilesAreRemovedAtStartUp) {
    struct Temp {
        const char* name;
        bool old;
        bool removed;
    };
    const Temp temps[] = {
        {".vorn.scr.Ab3xY9", true, true},    // a rewrite killed before its rename
        {".VORN.FNT.q1w2e3", true, true},    // a seeding killed, the name as the player's
        {".vorn.scr.Zz9Zz9", false, false},  // young: maybe another run's, being written
        {".notes.txt.Ab3xY9", true, false},  // not the game's
        {".vorn.scr.Ab3xY", true, false},    // not the helper's pattern
        {"vorn.scr.Ab3xY9", true, false},
    };
    GameDir dir;
    for (const Temp& t : temps) {
        write_bytes(dir.path() / t.name, "half a table");
        if (t.old)
            fs::last_write_time(dir.path() / t.name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const RunResult r = dir.run({"--run-for", "1"});
    EXPECT_EQ(r.exit_code, 124) << r.err;
    for (const Temp& t : temps) EXPECT_EQ(fs::exists(dir.path() / t.name), !t.removed) << t.name;
}

}  // namespace
