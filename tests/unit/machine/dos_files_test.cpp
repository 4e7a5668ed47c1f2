/*
 * Checks the DOS-style file calls and the DOS clock against real files in a scratch directory.
 * Most tests run a lambda on a MachineTest, where the dos_ calls work on that machine's directory,
 * then compare the host's view of the files, the directory's entry count and the list of failed
 * saves. The lock tests leave the machine out and let several DosFiles objects on one directory
 * stand for several programs, with threads for those that must block. Values read inside a run or
 * thread are kept in locals and checked once it has ended. Later tests swap the directory for one
 * in memory and show when writes reach the folder.
 */
#include "machine/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"
#include "platform/machine_time.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/kernel_waits.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps CR, LF and 0x1A as given. The stream is a temporary that closes at the end of
// the statement, so the file is complete when this returns; earlier content is replaced.
void put_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_all(const char* name, const char* mode) {
    std::string out;
    DosFile* f = dos_open(name, mode);
    if (f == nullptr) return "<none>";
    for (int c; (c = dos_getc(f)) >= 0;) out += static_cast<char>(c);
    dos_close(f);
    return out;
}

// Counts files and folders directly in dir, without descending. The tests compare it with the
// number they expect, so a leftover temporary or a file made by a refused open shows as one too
// many.
int entries(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(DosFiles, TextModeWritesCrLfAndReadsBackWithoutCrUpToEof) {
    MachineTest t;
    // The literal is split because "\x1Aaf" would be read as one longer hex escape. The count 12
    // takes the eight bytes of the two lines, the 0x1A and "aft", so there is something behind the
    // end mark for text mode to stop short of.
    put_file(t.dir.path() / "in.txt", std::string("ab\r\ncd\r\n\x1A"
                                                  "after",
                                                  12));
    std::string text, binary;
    size_t block = 0;
    char buf[16] = {};
    t.run([&] {
        DosFile* f = dos_open("out.txt", "w");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(dos_puts(f, "one\ntwo\n"), 0);
        EXPECT_EQ(dos_close(f), 0);
        text = read_all("in.txt", "r");
        binary = read_all("in.txt", "rb");
        DosFile* g = dos_open("in.txt", "r");
        // A block read follows the same text rules as dos_getc: with room for 16 bytes it returns
        // 6, "ab\ncd\n", as the two CRs are dropped and 0x1A ends the file.
        block = dos_read(g, buf, sizeof buf);
        EXPECT_EQ(dos_getc(g), -1);  // the end stays the end
        dos_close(g);
    });
    EXPECT_EQ(file_bytes(t.dir.path() / "out.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(text, "ab\ncd\n");
    EXPECT_EQ(binary, std::string("ab\r\ncd\r\n\x1A"
                                  "after",
                                  12));
    EXPECT_EQ(std::string(buf, block), "ab\ncd\n");
}

TEST(DosFiles, NamesMatchWithoutRegardToCaseExactMatchFirst) {
    MachineTest t;
    // The tests need a file system that tells case apart: both.txt and BOTH.TXT have to be two
    // files for the exact match to be seen winning.
    put_file(t.dir.path() / "VORN.SCR", "upper");
    put_file(t.dir.path() / "both.txt", "lower");
    put_file(t.dir.path() / "BOTH.TXT", "upper");
    std::string scr, exact_upper, exact_lower;
    t.run([&] {
        scr = read_all("vorn.scr", "r");
        exact_upper = read_all("BOTH.TXT", "r");
        exact_lower = read_all("both.txt", "r");
        DosFile* f = dos_open("Vorn.Scr", "w");  // replaces the file that is there
        dos_puts(f, "new");
        dos_close(f);
        DosFile* g = dos_open("Fresh.Txt", "wb");  // a new file takes the name as given
        dos_close(g);
    });
    EXPECT_EQ(scr, "upper");
    EXPECT_EQ(exact_upper, "upper");
    EXPECT_EQ(exact_lower, "lower");
    EXPECT_EQ(file_bytes(t.dir.path() / "VORN.SCR"), "new");
    EXPECT_FALSE(fs::exists(t.dir.path() / "Vorn.Scr"));
    EXPECT_TRUE(fs::exists(t.dir.path() / "Fresh.Txt"));
    // The three files put there and Fresh.Txt. Writing through "Vorn.Scr" went into VORN.SCR and
    // added no entry.
    EXPECT_EQ(entries(t.dir.path()), 4);
}

TEST(DosFiles, NamesWithADirectoryPartAndDirectoriesAreRefused) {
    MachineTest t;
    fs::create_directory(t.dir.path() / "sub");
    put_file(t.dir.path() / "sub" / "x", "x");
    fs::create_directory(t.dir.path() / "vorn.scr");
    // The backslash counts as a separator as in DOS, though Linux would take "..\\x" as a plain
    // file name. The last name is well formed and is refused because a directory has it.
    const char* bad[] = {"", ".", "..", "sub/x", "../x", "..\\x", "/etc/passwd", "vorn.scr"};
    t.run([&] {
        for (const char* name : bad) {
            for (const char* mode : {"r", "rb", "w", "wb", "r+b"}) {
                EXPECT_EQ(dos_open(name, mode), nullptr) << "'" << name << "' " << mode;
            }
        }
        EXPECT_EQ(dos_open("missing", "r"), nullptr);
        EXPECT_EQ(dos_open("missing", "r+b"), nullptr);
        // Append is not among the modes taken; to append, a file is opened with "r+b" and moved to
        // its end.
        EXPECT_EQ(dos_open("new", "a"), nullptr);
    });
    // Just the two folders made above: neither the refused writes nor "r+b" on a missing name left
    // a file behind.
    EXPECT_EQ(entries(t.dir.path()), 2);
}

TEST(DosFiles, UpdateModeAppendsAfterASeekToTheEnd) {
    MachineTest t;
    put_file(t.dir.path() / "vorn.scr", "line\r\n");
    t.run([&] {
        DosFile* f = dos_open("vorn.scr", "r+b");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(dos_seek(f, 0, DOS_SEEK_END), 0);
        // The end mark goes in as a raw byte behind the existing CR LF. Update mode changes the
        // file's own content and does not start from an empty one, as "w" does.
        EXPECT_EQ(dos_write(f, "\x1A", 1), 1u);
        EXPECT_EQ(dos_close(f), 0);
    });
    EXPECT_EQ(file_bytes(t.dir.path() / "vorn.scr"), "line\r\n\x1A");
}

TEST(DosFiles, AFailedReplacementLeavesTheOldFileAndNoTemporary) {
    MachineTest t;
    put_file(t.dir.path() / "vorn.scr", "old table");
    int closed = 0;
    t.run([&] {
        DosFile* f = dos_open("vorn.scr", "w");
        ASSERT_NE(f, nullptr);
        // Set after the open, so that the open succeeds, and in force until the lambda ends, so
        // that both the write and the close run under it.
        FileSizeLimit limit(16);
        dos_write(f, std::string(4096, 'x').data(), 4096);
        // The result of the write is not looked at: a caller that checks the close alone must
        // still learn that the data did not get through.
        closed = dos_close(f);
    });
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(file_bytes(t.dir.path() / "vorn.scr"), "old table");
    EXPECT_EQ(entries(t.dir.path()), 1);
    // The message carries the full host path and the system's own reason, and one failed
    // replacement is recorded once.
    EXPECT_EQ(t.m().failed_saves(),
              std::vector<std::string>{"cannot write " + (t.dir.path() / "vorn.scr").string() +
                                       ": File too large"});
}

TEST(DosFiles, OnlyRegularFilesAreOpenedAndNothingElseIsWaitedOn) {
    MachineTest t;
    const fs::path dir = t.dir.path();
    ::mkfifo((dir / "fifo").c_str(), 0644);  // with no writer, a blocking open would wait for ever
    // The link leads to a device whose reading never ends, so the check has to look at what the
    // name leads to, not just at the name.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");
    t.run([&] {
        for (const char* name : {"fifo", "zero", "folder"}) {
            for (const char* mode : {"r", "rb", "r+b", "w", "wb"})
                EXPECT_EQ(dos_open(name, mode), nullptr) << name << " " << mode;
            // Locking refuses these names too, and at once: a lock that opened the fifo in the
            // blocking way would hang the test.
            EXPECT_EQ(dos_lock(name), -1) << name;
        }
    });
    // each refused write is a failed save; refused reads are no failure of the game's
    EXPECT_EQ(t.m().failed_saves().size(), 6u);
    // The list is in the order of the attempts, two per name for "w" and "wb": fifo at 0 and 1,
    // zero at 2 and 3, folder at 4 and 5. Neither "r+b" nor a refused lock adds an entry.
    EXPECT_EQ(t.m().failed_saves()[0],
              "cannot write " + (dir / "fifo").string() + ": not a regular file");
    EXPECT_EQ(t.m().failed_saves()[4],
              "cannot write " + (dir / "folder").string() + ": it is a directory");
}

TEST(DosFiles, ALockWaitsForItsHolderAndIsThenOnTheFileAsReplaced) {
    ScratchDir dir;
    put_file(dir.path() / "vorn.scr", "old");
    // Each object opens the file for itself, so their locks compete inside one process as those of
    // separate programs would.
    DosFiles first, second;
    first.set_dir(dir.path());
    second.set_dir(dir.path());
    // The lock finds its file without regard to case, so this one and the waiter's "vorn.scr" meet
    // on the same file.
    const int held = first.lock("VORN.SCR");
    ASSERT_GE(held, 0);
    std::string seen;
    std::thread waiter([&] {
        // Blocks until the main thread has replaced the file and let go. The file locked at first
        // no longer has the name by then, so the lock has to be taken again on the new one.
        const int lock = second.lock("vorn.scr");
        DosFile* f = second.open("vorn.scr", "rb");
        for (int c; f && (c = f->getc()) >= 0;) seen += static_cast<char>(c);
        second.close(f);
        // the lock is on the file that has the name now: a third taker waits for it
        DosFiles third;
        third.set_dir(dir.path());
        // Runs in a thread of its own because it must block while second still holds the lock. The
        // unlock below comes after it has been seen waiting.
        std::thread late([&] { third.unlock(third.lock("vorn.scr")); });
        while (lock_waiters(dir.path() / "vorn.scr") < 1) std::this_thread::yield();
        second.unlock(lock);
        late.join();
    });
    while (lock_waiters(dir.path() / "vorn.scr") < 1) std::this_thread::yield();
    // The waiter is blocked by now, so the replacement happens under its wait, which is the case
    // to be tested.
    DosFile* f = first.open("vorn.scr", "wb");
    f->write("new", 3);
    ASSERT_EQ(first.close(f), 0);
    // Unlocking comes after the close that puts the new file in place; the other way round the
    // waiter could still read "old".
    first.unlock(held);
    waiter.join();
    EXPECT_EQ(seen, "new");
}

// A wait told for its whole time is given up as a failed save, and later waits of the run end at
// the notice untold; the holder's lock, once released, is not kept by the waits given up.
TEST(DosFiles, AWaitGivenUpHoldsNothingAndLaterWaitsEndAtTheNotice) {
    ScratchDir dir;
    put_file(dir.path() / "vorn.scr", "old");
    DosFiles holder, waiter;
    holder.set_dir(dir.path());
    waiter.set_dir(dir.path());
    // With no time allowed, the first wait ends as soon as it has been told, and the test need not
    // sit out a real delay.
    waiter.give_up_ns = 0;
    int told = 0;
    // The comma counts the call and then returns true.
    waiter.on_lock_wait = [&](const fs::path&, bool) { return ++told, true; };
    const int held = holder.lock("vorn.scr");
    ASSERT_GE(held, 0);
    EXPECT_EQ(waiter.lock("vorn.scr"), LOCK_GAVE_UP);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(waiter.failed_saves().size(), 1u);
    EXPECT_NE(waiter.failed_saves()[0].find("another program kept it locked"), std::string::npos);
    // The holder still has the lock, so this attempt fails as well, but without calling
    // on_lock_wait again: told stays at 1.
    EXPECT_EQ(waiter.lock("vorn.scr"), LOCK_GAVE_UP);
    EXPECT_EQ(told, 1) << "told once";
    holder.unlock(held);
    // both given-up waiters take the lock as it goes and let it go at once
    DosFiles next;
    // A fresh object, since waiter has given up once and its later waits are cut short. It gets
    // the lock only if the abandoned waits do not keep it after the holder's release.
    next.set_dir(dir.path());
    next.on_lock_wait = [](const fs::path&, bool) { return false; };
    EXPECT_GE(next.lock("vorn.scr"), 0);
}

// A file not made yet is locked through its folder, so that two runs that both find it missing
// never write it at once; the lock goes on to the file once one made it.
TEST(DosFiles, ALockOnAMissingFileHoldsItsFolderUntilTheFileIsMade) {
    ScratchDir dir;
    DosFiles first, second;
    first.set_dir(dir.path());
    second.set_dir(dir.path());
    const int held = first.lock("vorn.scr");
    ASSERT_GE(held, 0);
    // A separate open of the folder has its own claim to flock, so it conflicts with first's lock
    // even within this process. LOCK_NB makes the conflict an immediate error instead of a hang.
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(::flock(folder, LOCK_EX | LOCK_NB), 0) << "the folder is held";
    ::close(folder);
    std::string seen;
    std::thread waiter([&] {
        // The file is still missing, so this waits on the folder. When it returns, first has made
        // the file, and the open below must find it complete.
        const int lock = second.lock("vorn.scr");
        DosFile* f = second.open("vorn.scr", "rb");
        for (int c; f && (c = f->getc()) >= 0;) seen += static_cast<char>(c);
        second.close(f);
        second.unlock(lock);
    });
    while (lock_waiters(dir.path()) < 1) std::this_thread::yield();
    // Made while the folder is held and the waiter is blocked on it. The lock is released after
    // the close, so the waiter reads "made" and not a missing or partial file.
    DosFile* f = first.open("vorn.scr", "wb");
    f->write("made", 4);
    ASSERT_EQ(first.close(f), 0);
    first.unlock(held);
    waiter.join();
    EXPECT_EQ(seen, "made");
}

TEST(DosFiles, AReplacementNeverClosedLeavesTheOldFile) {
    MachineTest t;
    put_file(t.dir.path() / "vorn.scr", "old table");
    t.run([&] {
        DosFile* f = dos_open("vorn.scr", "w");
        dos_puts(f, "half");
        // Ends the program with the replacement still open and "half" written to it.
        dos_exit(1);
    });
    // Destroys the machine now, not at the end of the test, so that whatever it does with the open
    // handle is done before the folder is checked.
    t.machine.reset();
    EXPECT_EQ(file_bytes(t.dir.path() / "vorn.scr"), "old table");
    EXPECT_EQ(entries(t.dir.path()), 1);
}

// A file nobody may write stays as it is, also for root, who may write anything.
TEST(DosFiles, ReadOnlyFilesAndDirectoriesAreNotReplaced) {
    MachineTest t;
    put_file(t.dir.path() / "locked.scr", "kept");
    fs::permissions(t.dir.path() / "locked.scr", fs::perms::owner_read);
    fs::create_directory(t.dir.path() / "ro");
    t.run([&] {
        EXPECT_EQ(dos_open("locked.scr", "w"), nullptr);
        EXPECT_NE(dos_open("locked.scr", "r"), nullptr);
    });
    EXPECT_EQ(file_bytes(t.dir.path() / "locked.scr"), "kept");
    // One entry, from the refused write; opening the same file for reading succeeded and is no
    // failure.
    ASSERT_EQ(t.m().failed_saves().size(), 1u);
    EXPECT_NE(t.m().failed_saves()[0].find("read-only"), std::string::npos);
    if (geteuid() == 0) return;  // a folder root may always write in
    // Without the write permission the folder can be entered and searched, but no file can be made
    // in it, so the open must fail for a name that does not exist yet.
    fs::permissions(t.dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    MachineConfig config;
    config.game_dir = t.dir.path() / "ro";
    Machine ro(config);
    machine_run(ro, [] { EXPECT_EQ(dos_open("vorn.scr", "w"), nullptr); });
    fs::permissions(t.dir.path() / "ro", fs::perms::owner_all);
    // Another machine ran in between, and ro is destroyed before t when the test ends, so the
    // fixture's own machine is bound again.
    machine_bind(t.machine.get());
}

TEST(DosFiles, ClosedOrForeignHandlesDoNothing) {
    MachineTest t;
    t.run([&] {
        DosFile* f = dos_open("a", "w");
        EXPECT_EQ(dos_close(f), 0);
        // The stale pointer is passed on purpose. Each call has to notice that it is no longer an
        // open file and answer with its failure value: -1 from close and getc, 0 bytes from write.
        EXPECT_EQ(dos_close(f), -1);
        EXPECT_EQ(dos_getc(f), -1);
        EXPECT_EQ(dos_write(f, "x", 1), 0u);
        EXPECT_EQ(dos_close(nullptr), -1);
    });
}

// A machine started at start and moved on by after_ns nanoseconds must show date and time.
// Weekdays count from Sunday as 0, so Thursday, 1 January 2026, is 4.
struct DateCase {
    DateTime start;
    int64_t after_ns;
    DosDate date;
    DosTime time;
};

// A directory in memory reads its own files before the folder's, keeps every write to itself
// (the folder stays as it was, byte for byte), tells each written file, and locks nothing.
TEST(DosFiles, ADirectoryInMemoryReadsThroughAndKeepsItsWrites) {
    MachineTest t;
    put_file(t.dir.path() / "VORN.SCR", "disk\r\n");
    put_file(t.dir.path() / "data.bin", "folder");
    const fs::path read_only = t.dir.path() / "ro.txt";
    put_file(read_only, "old");
    // Write-protected on disk, where opening it for writing would be refused; in memory the write
    // below is accepted, as it never touches this file.
    chmod(read_only.c_str(), 0444);
    std::vector<std::pair<std::string, std::string>> heard;
    t.m().set_game_memory(t.dir.path(), {{"given.txt", "mem\r\n"}},
                          [&](const std::string& name, const std::string& bytes) {
                              heard.emplace_back(name, bytes);
                          });
    std::string given, folder, scores, appended, rewritten;
    int lock = -1;
    t.run([&] {
        given = read_all("GIVEN.TXT", "r");
        folder = read_all("Data.Bin", "rb");
        scores = read_all("vorn.scr", "r");
        // Nothing on disk is locked, yet the result is not -1, so a program that locks before it
        // writes goes on the same way.
        lock = dos_lock("vorn.scr");
        DosFile* w = dos_open("vorn.scr", "w");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dos_puts(w, "new\n"), 0);
        EXPECT_EQ(dos_close(w), 0);
        dos_unlock(lock);
        DosFile* u = dos_open("data.bin", "r+b");
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(dos_seek(u, 0, DOS_SEEK_END), 0);
        EXPECT_EQ(dos_write(u, "\x1A", 1), 1u);
        // One byte past the end is refused, so a seek cannot leave a gap in the file.
        EXPECT_EQ(dos_seek(u, 1, DOS_SEEK_END), -1);
        dos_close(u);
        appended = read_all("data.bin", "rb");
        rewritten = read_all("vorn.scr", "r");
        // Opened for writing and closed with nothing written: that still counts as a written file,
        // and the listener hears of it with empty bytes.
        DosFile* r = dos_open("ro.txt", "w");
        ASSERT_NE(r, nullptr);
        dos_close(r);
        EXPECT_EQ(dos_open("missing", "r"), nullptr);
    });
    EXPECT_EQ(given, "mem\n");
    EXPECT_EQ(folder, "folder");
    EXPECT_EQ(scores, "disk\n");
    EXPECT_NE(lock, -1);
    EXPECT_EQ(appended, "folder\x1A");
    EXPECT_EQ(rewritten, "new\n");
    EXPECT_EQ(file_bytes(t.dir.path() / "VORN.SCR"), "disk\r\n");
    EXPECT_EQ(file_bytes(t.dir.path() / "data.bin"), "folder");
    EXPECT_EQ(file_bytes(read_only), "old");
    EXPECT_EQ(entries(t.dir.path()), 3);
    // In the order of the closes, under the name as the folder spells it, not as the program did.
    // The bytes are the whole file as it would be on disk: CR LF from text mode, and "folder" with
    // the mark behind it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"VORN.SCR", "new\r\n"}, {"data.bin", "folder\x1A"}, {"ro.txt", ""}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(t.m().game_memory().at("VORN.SCR"), "new\r\n");
    EXPECT_TRUE(t.m().failed_saves().empty());
}

// Without a folder only the given files are there. Told to, the first lock turns it to a folder
// on disk, where the locked file is read and written; back on disk, writes reach the folder.
TEST(DosFiles, ADirectoryInMemoryWithoutAFolderTurnsToDiskAtALock) {
    MachineTest t;
    put_file(t.dir.path() / "vorn.scr", "disk");
    // The empty path stands for no folder, so vorn.scr on disk stays out of sight and b.txt is
    // missing until the program writes it.
    t.m().set_game_memory({}, {{"a.txt", "x"}, {"vorn.scr", "memory"}});
    std::string a, before, locked;
    t.run([&] {
        a = read_all("a.txt", "rb");
        EXPECT_EQ(dos_open("b.txt", "r"), nullptr);
        dos_close(dos_open("b.txt", "w"));
    });
    EXPECT_EQ(a, "x");
    EXPECT_EQ(t.m().game_memory().count("b.txt"), 1u);
    // This only arms the change: the read before the lock still gives "memory", and the same read
    // after it gives "disk".
    t.m().set_game_dir_at_lock(t.dir.path());
    t.run([&] {
        before = read_all("vorn.scr", "rb");
        const int lock = dos_lock("vorn.scr");
        locked = read_all("vorn.scr", "rb");
        DosFile* w = dos_open("vorn.scr", "wb");
        dos_puts(w, "merged");
        dos_close(w);
        dos_unlock(lock);
    });
    EXPECT_EQ(before, "memory");
    EXPECT_EQ(locked, "disk");
    EXPECT_EQ(file_bytes(t.dir.path() / "vorn.scr"), "merged");
    EXPECT_TRUE(t.m().game_memory().empty());
    // No lock this time, and in a later run: once turned, the directory stays on disk.
    t.run([&] { dos_close(dos_open("c.txt", "w")); });
    EXPECT_TRUE(fs::exists(t.dir.path() / "c.txt"));
}

TEST(DosClock, DateAndTimeAdvanceWithMachineTime) {
    // The second row: 61,239 s are 17 h 0 min 39 s, so noon becomes 05:00:39 the next day, and the
    // extra 5 ms are cut off, being less than a hundredth. The third crosses into a new year with
    // half a second left over, 50 hundredths; the fourth reaches 29 February of a leap year.
    const DateCase cases[] = {
        {{2026, 1, 1, 12, 0, 0}, 0, {2026, 1, 1, 4}, {12, 0, 0, 0}},
        {{2026, 1, 1, 12, 0, 0}, 61'239 * NS_PER_SECOND + 5 * MS, {2026, 1, 2, 5}, {5, 0, 39, 0}},
        {{2026, 12, 31, 23, 59, 59}, 1'500'000'000, {2027, 1, 1, 5}, {0, 0, 0, 50}},
        {{2028, 2, 28, 23, 0, 0}, 3600 * NS_PER_SECOND + 990 * MS, {2028, 2, 29, 2}, {0, 0, 0, 99}},
    };
    for (const DateCase& c : cases) {
        // The start is part of the configuration, so each case needs a machine of its own.
        MachineConfig config;
        config.start = c.start;
        MachineTest t(config);
        DosDate date{};
        DosTime time{};
        t.run([&] {
            // Machine time begins at zero with the start date, so the time to advance to is the
            // same number as the time passed.
            machine_advance_to(c.after_ns);
            dos_get_date(&date);
            dos_get_time(&time);
        });
        EXPECT_EQ(date.year, c.date.year);
        EXPECT_EQ(date.month, c.date.month);
        EXPECT_EQ(date.day, c.date.day);
        EXPECT_EQ(date.weekday, c.date.weekday);
        EXPECT_EQ(time.hour, c.time.hour);
        EXPECT_EQ(time.minute, c.time.minute);
        EXPECT_EQ(time.second, c.time.second);
        EXPECT_EQ(time.hundredths, c.time.hundredths);
    }
}
}  // namespace
