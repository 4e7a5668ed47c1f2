/*
 * Checks that a file's contents are replaced as a whole or not at all, through replace_file and
 * through the FileReplacement class beneath the later tests. A FileReplacement is opened on a
 * path, written through its stream and then committed; dropping it uncommitted gives the new data
 * up. Besides the contents, the tests compare the names in the scratch folder, so that a leftover
 * working file would be noticed.
 */
#include "machine/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;

// A set, because directory_iterator gives entries in no fixed order. Subfolders are listed by name
// but not entered.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(ReplaceFile, TakesTheOldFilesPlaceAndKeepsItsPermissions) {
    ScratchDir dir;
    const fs::path path = dir.path() / "scores";
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the replacement starts.
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0640);
    std::string error;
    // The length is needed because of the NUL inside: 3 + 1 + 4 = 8 bytes. Without it the string
    // would end after "new".
    ASSERT_TRUE(replace_file(path, std::string("new\0data", 8), error)) << error;
    EXPECT_EQ(file_bytes(path), std::string("new\0data", 8));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"scores"});
}

// A file kept elsewhere through links (relative, absolute, a chain, one not made yet) is
// replaced where they lead, in that folder; the links stay links.
TEST(ReplaceFile, ALinkedFileIsReplacedWhereTheLinkLeads) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "game");
    fs::create_directories(dir.path() / "shared");
    const fs::path kept = dir.path() / "shared" / "table";
    std::ofstream(kept) << "old";
    struct Case {
        const char* name;
        fs::path to;
    };
    // The order matters: "chain" points at the link "relative", which the first pass makes. Each
    // pass writes its own name, so the shared table ends up holding "chain", the last of the three
    // that lead to it.
    for (const Case& c : {Case{"relative", "../shared/table"}, Case{"absolute", kept},
                          Case{"chain", "relative"}, Case{"unmade", "../shared/later"}}) {
        const fs::path link = dir.path() / "game" / c.name;
        fs::create_symlink(c.to, link);
        std::string error;
        ASSERT_TRUE(replace_file(link, c.name, error)) << error;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(file_bytes(link), c.name);
    }
    EXPECT_EQ(file_bytes(kept), "chain");
    EXPECT_EQ(file_bytes(dir.path() / "shared" / "later"), "unmade");
    EXPECT_EQ(names_in(dir.path() / "shared"), (std::set<std::string>{"later", "table"}));
    EXPECT_EQ(names_in(dir.path() / "game"),
              (std::set<std::string>{"absolute", "chain", "relative", "unmade"}));
}

TEST(ReplaceFile, AFailedReplacementLeavesTheFolderAsItWas) {
    ScratchDir dir;
    fs::create_directory(dir.path() / "taken");
    std::ofstream(dir.path() / "taken" / "inside") << "x";
    // Two ways to fail: the target is a folder with something in it, or its parent folder does not
    // exist. The error must name the path asked for, and the missing parent must not be created.
    for (const fs::path& path : {dir.path() / "taken", dir.path() / "missing" / "file"}) {
        std::string error;
        EXPECT_FALSE(replace_file(path, "data", error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"taken"});
    EXPECT_EQ(names_in(dir.path() / "taken"), std::set<std::string>{"inside"});
}

TEST(FileReplacement, NothingChangesUntilCommitAndAnAbortLeavesNoTrace) {
    ScratchDir dir;
    const fs::path path = dir.path() / "f";
    std::ofstream(path) << "old";
    std::string error;
    {
        FileReplacement file;
        ASSERT_TRUE(file.open(path, error)) << error;
        std::fputs("half", file.stream());
        // Without the flush the text could still sit in the stream's buffer, and the old contents
        // would prove nothing.
        std::fflush(file.stream());
        EXPECT_EQ(file_bytes(path), "old");
    }  // dropped without a commit
    EXPECT_EQ(file_bytes(path), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"f"});
}

TEST(FileReplacement, CommitNewNeverTakesAnExistingFilesPlace) {
    ScratchDir dir;
    const fs::path made = dir.path() / "made";
    const fs::path fresh = dir.path() / "fresh";
    std::ofstream(made) << "the player's";
    for (const fs::path& path : {made, fresh}) {
        FileReplacement file;
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        std::fputs("copy", file.stream());
        // commit_new reports success for both paths, though "made" keeps its old contents. True
        // therefore does not mean that the new data took the place.
        EXPECT_TRUE(file.commit_new(error)) << error;
    }
    EXPECT_EQ(file_bytes(made), "the player's");
    EXPECT_EQ(file_bytes(fresh), "copy");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"made", "fresh"}));
}

}  // namespace
