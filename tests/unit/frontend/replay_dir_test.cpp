// Scratch directories of replays: gone when the replay ends, and swept at the next start when a
// killed run left one, never while a live replay holds it.
#include "frontend/common/replay_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;

void age(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(ReplayDir, StaleScratchDirectoriesAreSweptLiveAndYoungOnesKept) {
    ScratchDir temp;
    const char* kept_tmpdir = std::getenv("TMPDIR");
    const std::string old_tmpdir = kept_tmpdir ? kept_tmpdir : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    struct Entry {
        const char* name;
        bool old;
        bool swept;
    };
    const Entry entries[] = {
        {"vorn-replay-Ab3xY9", true, true},    // a killed run's
        {"vorn-replay-Zz9Zz9", false, false},  // young: maybe being made
        {"vorn-replay-notours", true, false},  // not the pattern
        {"other-Ab3xY9", true, false},
    };
    for (const Entry& e : entries) {
        fs::create_directory(temp.path() / e.name);
        if (e.old) age(temp.path() / e.name);
    }
    fs::create_directory(temp.path() / "elsewhere");
    fs::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "vorn-replay-L1nk00");
    {
        ReplayDir live;
        std::string error;
        ASSERT_TRUE(live.make({}, {}, error)) << error;
        age(live.path());
        ReplayDir next;  // its start sweeps
        ASSERT_TRUE(next.make({}, {}, error)) << error;
        EXPECT_TRUE(fs::exists(live.path())) << "held by a live replay";
        for (const Entry& e : entries)
            EXPECT_EQ(fs::exists(temp.path() / e.name), !e.swept) << e.name;
        EXPECT_TRUE(fs::is_symlink(temp.path() / "vorn-replay-L1nk00"));
        EXPECT_TRUE(fs::exists(temp.path() / "elsewhere"));
    }
    int scratch_left = 0;
    for (const auto& e : fs::directory_iterator(temp.path()))
        scratch_left += e.path().filename().string().size() == 18 && !e.is_symlink();
    EXPECT_EQ(scratch_left, 1) << "only the young one: both replays removed their own";
    if (kept_tmpdir)
        ::setenv("TMPDIR", old_tmpdir.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
