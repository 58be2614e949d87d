/*
 * Checks that a change to the stations file happens whole or not at all, and that writers at the
 * same time keep each other's stations. The changes go through StationStore::Update, directly or
 * by the save command: it takes a lock beside the file, writes the new text to a temporary file
 * and puts that in the old one's place. Conditions that would harm the test process itself
 * (SIGKILL, another user, a file size limit) are set up in a forked child, and the parent then
 * looks at what is left on disk. The last test covers the escaping of names into one line and
 * back.
 */
#include "ctl/stations_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "ctl/station_store.h"
#include "failing_allocation.h"
#include "favourites_fixture.h"
#include "platform/text/text_escape.h"

namespace {

// What a child process did: how it ended and what it wrote to the pipe.
struct ChildEnd {
  // As waitpid gives it, so read it with WIFEXITED, WIFSIGNALED and the like; -1 when no pipe
  // could be made.
  int status;
  std::string text;
};

// Runs body in a child process and waits for it; body's text comes back through a pipe.
// unprivileged: the child first gives up root, whose writes no folder's permissions stop.
ChildEnd InChild(const std::function<std::string()>& body, bool unprivileged = false) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (unprivileged && geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      // The group goes first: after setuid the process no longer has the right to change it.
      // Status 99 tells this failure from a short write, 98.
      if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(99);
    }
    const std::string text = body();
    const ssize_t written = write(pipeEnds[1], text.data(), text.size());
    // _exit runs no destructors or exit handlers, so the child does not tear down the fixture it
    // shares on disk with the parent.
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 98);
  }
  // read reports the end only once no process holds the write end, so the parent's own copy must
  // be closed before the loop.
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  // Waited for only after the pipe is drained: a child with more text than the pipe holds would
  // block in write and never end.
  waitpid(child, &status, 0);
  return {status, text};
}

class StationsFileTest : public FavouritesTest {};

TEST_F(StationsFileTest, AKillBetweenWritingAndRenamingLeavesTheOldFile) {
  const std::string old = "# mine\n104.00\tRadio One\n";
  WriteFile(old);
  const ctl::StationStore store(File());
  const ChildEnd killed = InChild([&] {
    // Set in the child's copy of memory only, so the parent's own Update further down runs to its
    // end.
    ctl::beforeReplacingFile = [](const std::filesystem::path&) { raise(SIGKILL); };
    store.Update([](ctl::StationList& list) {
      list.Save("Jazz", 94.2L);
      return true;
    });
    return std::string("not killed");
  });
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << killed.text;
  EXPECT_EQ(FileText(), old);
  // The temporary file that the killed run left in the folder is written afresh by the next.
  std::filesystem::path temporary = File();
  temporary += ".tmp";
  EXPECT_TRUE(std::filesystem::exists(temporary));
  store.Update([](ctl::StationList& list) {
    list.Save("Rock", 99.1L);
    return true;
  });
  // Jazz was only in the killed run's temporary file and must not come back with Rock.
  EXPECT_EQ(FileText(), old + "99.10\tRock\n");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(StationsFileTest, AFolderThatCannotBeWrittenFailsAndLeavesTheFile) {
  const std::string old = "104.00\tRadio One\n";
  WriteFile(old);
  // The folder can still be listed and entered, but no file can be created in it or renamed.
  chmod(Folder().c_str(), 0555);
  // For the unprivileged child, the test's folders must be open to all.
  chmod(Home().c_str(), 0755);
  chmod(File().c_str(), 0644);
  const ChildEnd child = InChild(
      [&] {
        const Result result = Ctl({"play", "tune", "94.2", "save", "Jazz"}, DefaultCards());
        return std::to_string(result.status) + "\n" + result.err;
      },
      true);
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  std::filesystem::path lock = File();
  lock += ".lock";
  // The lock is the first file the save needs to create, so it is the one named in the message.
  EXPECT_EQ(child.text,
            "1\ntvfm-ctl: save: cannot lock " + lock.string() + ": Permission denied\n");
  EXPECT_EQ(FileText(), old);
  // With the lock file there from an earlier run, the temporary file is refused instead.
  chmod(Folder().c_str(), 0755);
  { std::ofstream(lock).put('\n'); }
  // The child may run as another user than the lock's owner, so the lock is opened to all.
  chmod(lock.c_str(), 0666);
  chmod(Folder().c_str(), 0555);
  const ChildEnd again = InChild(
      [&] {
        const Result result = Ctl({"play", "tune", "94.2", "save", "Jazz"}, DefaultCards());
        return std::to_string(result.status) + "\n" + result.err;
      },
      true);
  EXPECT_EQ(again.text,
            "1\ntvfm-ctl: save: cannot write " + File().string() + ".tmp: Permission denied\n");
  EXPECT_EQ(FileText(), old);
}

TEST_F(StationsFileTest, AWriteThatDoesNotFitFailsAndLeavesTheFile) {
  // A file size limit fails the write as a full disk does, at the same point.
  const std::string old = "104.00\tRadio One\n";
  WriteFile(old);
  const ChildEnd child = InChild([&] {
    // By default SIGXFSZ would kill the child; ignored, it lets the write fail with an error that
    // save can report.
    signal(SIGXFSZ, SIG_IGN);
    // The old text is 17 bytes, so the limit is 21, while the new text with its 11 more bytes
    // needs 28.
    const rlimit limit{old.size() + 4, old.size() + 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Result result = Ctl({"play", "tune", "94.2", "save", "Jazz"}, DefaultCards());
    return std::to_string(result.status) + "\n" + result.err;
  });
  EXPECT_EQ(child.text,
            "1\ntvfm-ctl: save: cannot write " + File().string() + ".tmp: File too large\n");
  EXPECT_EQ(FileText(), old);
  std::filesystem::path temporary = File();
  temporary += ".tmp";
  // Unlike after a kill, the failing save is still running and takes its temporary file away.
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Whichever allocation of a change fails, the file is the old one or the new one, whole, and
// neither the temporary file nor the lock's descriptor is left behind.
TEST_F(StationsFileTest, MemoryThatRunsOutLeavesTheOldFileOrTheNew) {
  const std::string old = "# mine\n104.00\tRadio One\n";
  const std::string changed = old + "94.20\tJazz\n";
  const ctl::StationStore store(File());
  const auto save = [](ctl::StationList& list) {
    list.Save("Jazz", 94.2L);
    return true;
  };
  std::filesystem::path temporary = File();
  temporary += ".tmp";
  WriteFile(old);
  // Armed with 0, no allocation fails and this run just counts them; the loop then fails the
  // first, the second and so on to that count.
  failing_allocation::Arm(0);
  store.Update(save);
  const std::size_t allocations = failing_allocation::Disarm();
  for (std::size_t failAt = 1; failAt <= allocations; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt));
    // An earlier round may have got through and left the new text, so each starts from the old.
    WriteFile(old);
    // dup returns the lowest free descriptor: the same number before and after the change means
    // that none was left open.
    const int nextDescriptor = dup(0);
    close(nextDescriptor);
    failing_allocation::Arm(failAt);
    try {
      store.Update(save);
    } catch (const std::bad_alloc&) {
    }
    // Disarmed before the checks, which allocate memory themselves.
    failing_allocation::Disarm();
    const auto text = FileText();
    EXPECT_TRUE(text == old || text == changed) << text.value_or("(none)");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    const int descriptor = dup(0);
    close(descriptor);
    EXPECT_EQ(descriptor, nextDescriptor) << "a descriptor was left open";
  }
}

TEST_F(StationsFileTest, TwoWritersAtOnceLoseNoStation) {
  const ctl::StationStore store(File());
  constexpr int kWriters = 6;
  constexpr int kSavesEach = 15;
  std::vector<std::thread> writers;
  // One slot for each writer, made before the threads start, so they share no string and need no
  // lock here.
  std::vector<std::string> failures(kWriters);
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // Each writer its own store, as another process would have.
      const ctl::StationStore own(File());
      for (int i = 0; i < kSavesEach; ++i) {
        try {
          own.Update([&](ctl::StationList& list) {
            // The names all differ, but a writer's 15 stations share one frequency, so 6 * 15 = 90
            // must remain, told apart by name.
            list.Save("w" + std::to_string(w) + "s" + std::to_string(i), 88.0L + w);
            return true;
          });
        } catch (const ctl::StationsFailure& failure) {
          failures[w] = failure.message;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  const auto stations = store.Read().Stations();
  EXPECT_EQ(stations.size(), static_cast<std::size_t>(kWriters * kSavesEach));
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kSavesEach; ++i) {
      const std::string name = "w" + std::to_string(w) + "s" + std::to_string(i);
      EXPECT_NE(store.Read().Find(name), nullptr) << name;
    }
  }
}

TEST_F(StationsFileTest, ALinkedFileStaysLinked) {
  const std::filesystem::path elsewhere = Home() / "dotfiles-stations";
  { std::ofstream(elsewhere) << "104.00\tRadio One\n"; }
  std::filesystem::create_directories(Folder());
  std::filesystem::create_symlink(elsewhere, File());
  ctl::StationStore(File()).Update([](ctl::StationList& list) {
    list.Save("Jazz", 94.2L);
    return true;
  });
  // A rename onto the link itself would leave a plain file here; the new text must have gone to
  // the file it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(FileText(), "104.00\tRadio One\n94.20\tJazz\n");
}

TEST(EscapedLineTest, ReadsBackWhatOneLineWrites) {
  const std::string names[] = {
      "plain",
      "a\\b\\\\c",
      std::string("nul\0byte", 8),
      "\n\t\r\x01\x7f",
      "\xC2\x85 \xE2\x80\xA8 \xE2\x80\x8B \xF3\xA0\x81\x81",
      "\xFF\xC0\x80\xED\xA0\x80 broken",
      "\\x41 literal escapes \\u0041",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(platform::OneLine(name));
    EXPECT_EQ(platform::ReadOneLine(platform::OneLine(name)), name);
  }
  // What the reader must refuse: an escape cut short, digits that are not hex, a letter it does
  // not know, half of a surrogate pair (DFFF), and a value past the last code point, 10FFFF.
  const struct {
    const char* line;
    std::optional<std::string> text;
  } read[] = {
      {"\\u00e9", "\xC3\xA9"},  // hex digits in either case
      {"\\U0001F600", "\xF0\x9F\x98\x80"},
      {"trailing\\", std::nullopt},
      {"\\x4", std::nullopt},
      {"\\xZZ", std::nullopt},
      {"\\uDFFF", std::nullopt},
      {"\\U00110000", std::nullopt},
      {"\\a", std::nullopt},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::ReadOneLine(c.line), c.text);
  }
}

}  // namespace
