// The settings-file object on a POSIX file system: modes, links, FIFOs, full disks, other
// users and saves cut short, each test in a configuration directory of its own.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/inifile.h"
#include "tests/platform/settings/inifile_fixture.h"

namespace {

using namespace inifile_test;

constexpr unsigned kHangSeconds = 60;         // ends a test that a blocked open would hang
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as the unprivileged user and gives its exit status, so that
// permissions apply as they do to a user (this test runs as root).
int AsNobody(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const bool dropped = setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                         setresuid(kNobody, kNobody, kNobody) == 0;
    _exit(dropped ? body() : 99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int SaveFailsAsExpected() {
  return WriteFailure([] { Save({45, 8, 3}); }) == kWriteFailure ? 0 : 1;
}

int SaveSucceeds() {
  return WriteFailure([] { Save({45, 8, 3}); }) == "(nothing raised)" ? 0 : 1;
}

struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

// Also keeps HOME as it was and takes down a disk a test mounted.
class IniFileTest : public IniFileFixture {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("HOME")) savedHome_ = home;
    IniFileFixture::SetUp();
  }

  void TearDown() override {
    if (savedHome_) {
      setenv("HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    if (!mountPoint_.empty()) umount2(mountPoint_.c_str(), MNT_DETACH);
    IniFileFixture::TearDown();
  }

  // Lets the unprivileged user reach the configuration directory and own it and the file.
  void GiveToNobody() {
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
    fs::create_directories(config_);
    ASSERT_EQ(chown(config_.c_str(), kNobody, kNobody), 0);
    if (fs::exists(FilePath())) {
      ASSERT_EQ(chown(FilePath().c_str(), kNobody, kNobody), 0);
    }
  }

  fs::path mountPoint_;
  std::optional<std::string> savedHome_;
};

TEST_F(IniFileTest, GivesAFreshFileAndItsDirectoriesToTheUserAlone) {
  Save({30, 12, 2});
  EXPECT_EQ(StatusOf(FilePath()).st_mode & 07777, 0600u);
  EXPECT_EQ(StatusOf(config_).st_mode & 07777, 0700u);
  EXPECT_EQ(StatusOf(config_.parent_path()).st_mode & 07777, 0700u);
}

TEST_F(IniFileTest, ReplacesTheFileAtomically) {
  PutFile(kUserFile);
  ASSERT_EQ(chmod(FilePath().c_str(), 0640), 0);
  const ino_t oldInode = StatusOf(FilePath()).st_ino;
  std::ifstream heldOpen(FilePath(), std::ios::binary);

  TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45);

  EXPECT_NE(StatusOf(FilePath()).st_ino, oldInode);
  EXPECT_EQ(StatusOf(FilePath()).st_mode & 07777, 0640u);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(heldOpen), std::istreambuf_iterator<char>()),
            kUserFile);
}

TEST_F(IniFileTest, FailsOnAFullDiskKeepingTheOldFile) {
  const fs::path disk = root_ / "disk";
  fs::create_directory(disk);
  const std::string options = "size=" + std::to_string(kTinyDiskBytes);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a tiny tmpfs here: " << std::strerror(errno);
  }
  mountPoint_ = disk;
  UseConfigDirectory(disk);
  ExpectASaveToFailOnAFullDisk();
}

TEST_F(IniFileTest, UsesHomeConfigWhenXdgConfigHomeIsUnusable) {
  ASSERT_EQ(setenv("HOME", (root_ / "home").c_str(), 1), 0);
  for (const char* xdg : {"", "relative"}) {
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", xdg, 1), 0);
    TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45);
    EXPECT_EQ(TextOf(root_ / "home" / ".config" / kFileName), "[Config]\nFlitts=45\n") << xdg;
  }
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(IniFileTest, ClosesEveryFileItOpens) {
  const auto openFiles = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  PutFile(kUserFile);
  const auto before = openFiles();
  Save({45, 8, 3});
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  fs::remove(FilePath());
  fs::create_directory(FilePath());
  WriteFailure([] { Save({45, 8, 3}); });
  EXPECT_EQ(openFiles(), before);
}

TEST_F(IniFileTest, TreatsAFifoAsNoFileWithoutWaiting) {
  fs::create_directories(config_);
  for (const bool throughLink : {false, true}) {
    const fs::path fifo = throughLink ? root_ / "fifo" : FilePath();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    if (throughLink) fs::create_symlink(fifo, FilePath());
    alarm(kHangSeconds);
    EXPECT_EQ(Load(), (Settings{30, 12, 2})) << throughLink;
    EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure);
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
    fs::remove(FilePath());
  }
}

TEST_F(IniFileTest, RefusesAFileTheUserMayNotWrite) {
  PutFile(kUserFile);
  GiveToNobody();
  ASSERT_EQ(chmod(FilePath().c_str(), 0444), 0);
  EXPECT_EQ(AsNobody(SaveFailsAsExpected), 0);
  EXPECT_EQ(TextOf(FilePath()), kUserFile);
  EXPECT_EQ(StatusOf(FilePath()).st_mode & 07777, 0444u);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});

  ASSERT_EQ(chmod(FilePath().c_str(), 0644), 0);
  EXPECT_EQ(AsNobody(SaveSucceeds), 0);
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
}

// A save keeps the file its owner's, root's included, so that the user's next save works; only
// root may give a file away, so a user's save of a file someone else owns makes it the user's.
TEST_F(IniFileTest, KeepsTheFilesOwnerAndGroupWhoeverSaves) {
  constexpr gid_t kUsers = 100;
  const struct {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool byNobody;  // else by root
    uid_t ownerAfter;
    gid_t groupAfter;
  } cases[] = {
      {kNobody, kNobody, 0600, false, kNobody, kNobody},
      {kNobody, kUsers, 0640, false, kNobody, kUsers},
      {0, 0, 0666, true, kNobody, kNobody},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.owner) + ":" + std::to_string(c.group) +
                             (c.byNobody ? " saved by the user" : " saved by root");
    PutFile(kUserFile);
    GiveToNobody();
    ASSERT_EQ(chown(FilePath().c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(FilePath().c_str(), c.mode), 0);
    if (c.byNobody) {
      EXPECT_EQ(AsNobody(SaveSucceeds), 0) << what;
    } else {
      Save({45, 8, 3});
    }
    const struct stat after = StatusOf(FilePath());
    EXPECT_EQ(after.st_uid, c.ownerAfter) << what;
    EXPECT_EQ(after.st_gid, c.groupAfter) << what;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << what;
    EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave) << what;
    EXPECT_EQ(AsNobody(SaveSucceeds), 0) << what << ", then by the user";
  }
}

TEST_F(IniFileTest, WritesThroughASymbolicLinkKeepingIt) {
  const fs::path dotfiles = root_ / "dotfiles";
  const struct {
    const char* what;
    fs::path link;       // what FLITT_SS.INI points to
    fs::path second;     // a link that link is, when not empty, pointing to the file
    fs::path file;       // the file the links lead to
    const char* before;  // its content, or nothing when it does not exist yet
  } cases[] = {
      {"relative", "../../dotfiles/flitt.ini", {}, dotfiles / "flitt.ini", kUserFile},
      {"absolute", dotfiles / "flitt.ini", {}, dotfiles / "flitt.ini", kUserFile},
      {"a chain of two", dotfiles / "link.ini", dotfiles / "flitt.ini", dotfiles / "flitt.ini",
       kUserFile},
      {"to no file yet", dotfiles / "new.ini", {}, dotfiles / "new.ini", nullptr},
  };
  for (const auto& c : cases) {
    fs::remove_all(dotfiles);
    fs::remove_all(config_);
    fs::create_directories(dotfiles);
    fs::create_directories(config_);
    if (c.before) std::ofstream(c.file, std::ios::binary) << c.before;
    fs::create_symlink(c.link, FilePath());
    if (!c.second.empty()) fs::create_symlink(c.second, c.link);

    Save({45, 8, 3});

    EXPECT_EQ(fs::read_symlink(FilePath()), c.link) << c.what;
    EXPECT_EQ(TextOf(c.file),
              c.before ? kUserFileAfterSave : "[Config]\nFlitts=45\nSize=8\nWasps=3\n")
        << c.what;
    EXPECT_EQ(Load(), (Settings{45, 8, 3})) << c.what;
    std::size_t entries = std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator());
    EXPECT_EQ(entries, c.second.empty() ? 1u : 2u) << c.what;
    EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName}) << c.what;
  }
}

TEST_F(IniFileTest, FailsOnALinkThatLeadsToNoFileToWrite) {
  fs::create_directories(config_);
  const fs::path loop = config_ / "loop.ini";
  const fs::path directory = root_ / "a directory";
  fs::create_directory(directory);
  for (const fs::path& target : {loop, directory}) {
    fs::create_symlink(target, FilePath());
    if (target == loop) fs::create_symlink(FilePath(), loop);
    EXPECT_EQ(Load(), (Settings{30, 12, 2})) << target;
    EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure) << target;
    EXPECT_EQ(fs::read_symlink(FilePath()), target);
    fs::remove(FilePath());
    fs::remove(loop);
  }
  EXPECT_TRUE(fs::is_empty(directory));
  EXPECT_TRUE(fs::is_empty(config_));
}

TEST_F(IniFileTest, ASaveRemovesTheLeftoversOfCutShortSavesOnly) {
  PutFile(kUserFile);
  const fs::path victim = root_ / "victim";
  std::ofstream(victim) << "not ours";
  for (const char* leftover : {".FLITT_SS.INI.saving-a1B2c3", ".FLITT_SS.INI.saving-zzzzzz"})
    std::ofstream(config_ / leftover) << "[Config]\nFlit";
  const std::vector<std::string> kept = {
      ".FLITT_SS.INI.saving-held01", ".FLITT_SS.INI.saving-link01", ".FLITT_SS.INI.saving-seven77",
      ".FLITT_SS.INI.backup",        ".OTHER.INI.saving-a1B2c3",    "FLITT_SS.INI.saving-a1B2c3"};
  for (const std::string& name : kept) std::ofstream(config_ / name) << "kept";
  fs::remove(config_ / kept[1]);
  fs::create_symlink(victim, config_ / kept[1]);
  // A save still running elsewhere holds a lock on its new file.
  const int held = open((config_ / kept[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  Save({45, 8, 3});
  close(held);

  std::vector<std::string> expected = kept;
  expected.push_back(kFileName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ConfigEntries(), expected);
  EXPECT_EQ(TextOf(victim), "not ours");
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
}

// What the processes of a concurrent test count, in memory they share.
struct SharedTally {
  std::atomic<int> failed{0};  // saves that raised
  std::atomic<int> torn{0};    // reads that found no writer's whole text
  std::atomic<int> taken{0};   // temporaries a stand-in sweep found unlocked while in use
  std::atomic<bool> done{false};
};

// What another process's sweep does, over and over until `done`: locks every temporary it can
// and removes it. Every writer here lives to its end, so a temporary that it can lock and that
// still has its name is one a save is still making.
void SweepLikeAnotherProcess(const fs::path& directory, SharedTally& tally) {
  const std::string prefix = std::string(".") + kFileName + ".saving-";
  while (!tally.done) {
    for (const auto& entry : fs::directory_iterator(directory)) {
      const std::string name = entry.path().filename();
      if (name.rfind(prefix, 0) != 0) continue;
      const int file = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat opened {}, named {};
      if (file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 &&
          lstat(entry.path().c_str(), &named) == 0 && named.st_ino == opened.st_ino) {
        ++tally.taken;
        unlink(entry.path().c_str());
      }
      if (file >= 0) close(file);
    }
  }
}

// Whether this file system makes nameless files here (O_TMPFILE).
bool MakesNamelessFiles(const fs::path& directory) {
  const int file = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (file < 0) return false;
  close(file);
  return true;
}

// Writers saving at once into one directory, each its own value, each reading the file after
// every save it made, beside a stand-in for another process's sweep: no save fails because of
// another, every read finds one writer's whole text, nothing is left over, and where the file
// system makes nameless files no sweep ever finds a temporary in use unlocked.
TEST_F(IniFileTest, SavesAtTheSameMomentNeitherFailNorTear) {
  constexpr int kWriters = 4;
  constexpr int kSavesEach = 500;
  constexpr std::size_t kValueLength = 16 << 10;  // several pages, so that a torn file shows
  const auto valueOf = [](int writer) {
    return std::string(kValueLength, static_cast<char>('a' + writer));
  };
  std::vector<std::string> texts;
  for (int writer = 0; writer < kWriters; ++writer)
    texts.push_back("[Config]\nWriter=" + valueOf(writer) + "\n");
  fs::create_directories(config_);
  void* shared = mmap(nullptr, sizeof(SharedTally), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  SharedTally& tally = *new (shared) SharedTally;

  const pid_t sweeper = fork();
  if (sweeper == 0) {
    SweepLikeAnotherProcess(config_, tally);
    _exit(0);
  }
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      for (int save = 0; save < kSavesEach; ++save) {
        const std::string failure = WriteFailure(
            [&] { TIniFile(kFileName).WriteString(kSection, "Writer", valueOf(writer)); });
        if (failure != "(nothing raised)") {
          ++tally.failed;
        } else if (std::find(texts.begin(), texts.end(), TextOf(FilePath())) == texts.end()) {
          ++tally.torn;
        }
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  for (const pid_t writer : writers) waitpid(writer, nullptr, 0);
  tally.done = true;
  waitpid(sweeper, nullptr, 0);

  EXPECT_EQ(tally.failed, 0) << "of " << kWriters * kSavesEach << " saves";
  EXPECT_EQ(tally.torn, 0);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
  if (MakesNamelessFiles(config_)) {
    EXPECT_EQ(tally.taken, 0) << "a sweep found a temporary in use unlocked";
  }
  RecordProperty("temporaries_taken", tally.taken);
  munmap(shared, sizeof(SharedTally));
}

// Saves killed at random points, then one that runs to its end: nothing is left but the file.
TEST_F(IniFileTest, KilledSavesLeaveNothingAfterTheNextSave) {
  constexpr std::size_t kLeftoversWanted = 3;
  constexpr int kMostKills = 200;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
  PutFile("[Config]\nFlitts=30\n" + std::string(8 << 20, '\n'));  // slow enough to catch
  for (int kill = 0; kill < kMostKills && TemporaryEntries().size() < kLeftoversWanted &&
                     std::chrono::steady_clock::now() < deadline;
       ++kill) {
    const pid_t child = fork();
    if (child == 0) {
      for (;;) WriteFailure([] { Save({45, 8, 3}); });
    }
    const std::size_t before = TemporaryEntries().size();
    while (TemporaryEntries().size() == before && std::chrono::steady_clock::now() < deadline) {
    }
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  ASSERT_GE(TemporaryEntries().size(), 1u) << "no save was cut short";

  Save({46, 9, 4});
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
  EXPECT_EQ(Load(), (Settings{46, 9, 4}));
}

}  // namespace
