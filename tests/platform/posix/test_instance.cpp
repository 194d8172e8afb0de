// The running-copy lock: its name per display, where it lives, who can take it, and that it
// dies with its holder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix/instance_lock.h"
#include "platform/services.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a new directory of its own, which mkdtemp makes with mode 0700 for the running
// user, so base_ can itself pass as a fit runtime directory.
class InstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/instance-lock-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array, copied
    // into base_ only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
  }
  void TearDown() override { fs::remove_all(base_); }

  // The fallback directory expected under base_, with the user's id in its name; the tests make it
  // beforehand, in an unfit form, or look for it afterwards.
  std::string PrivateDir() const {
    return base_ + "/flitt_ss-" + std::to_string(getuid());
  }

  std::string base_;
};

TEST(InstanceLockName, OneNamePerDisplayWhateverTheScreenOrSpelling) {
  struct Case {
    const char* display;
    const char* name;
  };
  // The screen after the last colon's number is dropped and "unix" counts as the local display, so
  // "unix:0.2" gives ":0". Other hosts stay in the name. Bytes such as '/' become %XX to keep the
  // name a single path component, and '%' itself becomes %25.
  const Case cases[] = {
      {":0", "flitt_ss-:0.lock"},
      {":0.0", "flitt_ss-:0.lock"},
      {":0.1", "flitt_ss-:0.lock"},
      {"unix:0", "flitt_ss-:0.lock"},
      {"unix:0.2", "flitt_ss-:0.lock"},
      {":1", "flitt_ss-:1.lock"},
      {":10", "flitt_ss-:10.lock"},
      {"remote.example.org:10.0", "flitt_ss-remote.example.org:10.lock"},
      {"[::1]:3", "flitt_ss-%5B::1%5D:3.lock"},
      {"/tmp/launch-x/org.x:0", "flitt_ss-%2Ftmp%2Flaunch-x%2Forg.x:0.lock"},
      {"a b%c:0", "flitt_ss-a%20b%25c:0.lock"},
      {"", "flitt_ss-.lock"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceLockName(c.display), c.name) << c.display;
}

TEST_F(InstanceLockTest, UsesAnAbsoluteRuntimeDirectoryOfOurs) {
  EXPECT_EQ(InstanceLockPath(base_.c_str(), ":0", "/nonexistent"), base_ + "/flitt_ss-:0.lock");
}

TEST_F(InstanceLockTest, FallsBackToAPrivateDirectoryWhenTheRuntimeDirectoryIsUnfit) {
  std::string not_a_dir = base_ + "/plain-file";
  std::ofstream(not_a_dir) << "";
  const char* unfit[] = {nullptr, "", "relative/dir", "/nonexistent-runtime-dir",
                         not_a_dir.c_str()};
  // The private directory is absent at the start, so later rounds also cover finding one that an
  // earlier round left.
  for (const char* runtime_dir : unfit) {
    EXPECT_EQ(InstanceLockPath(runtime_dir, ":0", base_), PrivateDir() + "/flitt_ss-:0.lock")
        << (runtime_dir ? runtime_dir : "(unset)");
  }
  struct stat info;
  // lstat does not follow links, so a link to a directory would not pass here.
  ASSERT_EQ(lstat(PrivateDir().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(InstanceLockTest, RefusesAFallbackThatIsASymbolicLink) {
  fs::create_directory(base_ + "/elsewhere");
  // The target is open to its owner alone, which leaves the link itself as the only ground for
  // refusal.
  fs::permissions(base_ + "/elsewhere", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(base_ + "/elsewhere", PrivateDir());
  EXPECT_EQ(InstanceLockPath(nullptr, ":0", base_), "");
}

TEST_F(InstanceLockTest, RefusesAFallbackOpenToOthers) {
  fs::create_directory(PrivateDir());
  fs::permissions(PrivateDir(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec,
                  fs::perm_options::replace);
  EXPECT_EQ(InstanceLockPath(nullptr, ":0", base_), "");
}

// Both attempts come from one process, so a lock owned by the process, as with fcntl's F_SETLK,
// would let the second succeed. A refused attempt must leave its descriptor at -1, and closing the
// first frees the lock.
TEST_F(InstanceLockTest, ASecondOpenFileDescriptionCannotTakeIt) {
  std::string path = base_ + "/flitt_ss.lock";
  int first = -1, second = -1;
  ASSERT_EQ(TakeLock(path, first), LockResult::Taken);
  EXPECT_EQ(TakeLock(path, second), LockResult::Held);
  EXPECT_EQ(second, -1);
  close(first);
  EXPECT_EQ(TakeLock(path, second), LockResult::Taken);
  close(second);
}

TEST_F(InstanceLockTest, FailsWhenTheFileCannotBeOpened) {
  int fd = -1;
  EXPECT_EQ(TakeLock(base_ + "/missing-dir/flitt_ss.lock", fd), LockResult::Failed);
  // The link's target does not exist, so an open that followed the link and created the file would
  // succeed.
  fs::create_symlink(base_ + "/target", base_ + "/lock-link");
  EXPECT_EQ(TakeLock(base_ + "/lock-link", fd), LockResult::Failed);
}

// A child process that asks whether another copy runs, reports the answer through a pipe and
// then, if asked to, keeps running (holding whatever it took) until killed.
pid_t AskInChild(const std::string& runtime_dir, const char* display, bool stay,
                 bool& another) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    // Set after the fork, so the test process keeps its own environment.
    setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
    setenv("DISPLAY", display, 1);
    char answer = AnotherInstanceRunning() ? 'y' : 'n';
    if (write(pipe_fds[1], &answer, 1) != 1) _exit(2);
    while (stay) pause();
    _exit(0);
  }
  // While the parent held this end open, a child that died without answering would leave the read
  // below waiting forever; with it closed, the read gives 0 and the result is -1.
  close(pipe_fds[1]);
  char answer = '?';
  bool got = read(pipe_fds[0], &answer, 1) == 1;
  close(pipe_fds[0]);
  another = answer == 'y';
  return got ? pid : -1;
}

// A child started with stay never exits by itself, so it needs kill_first or waitpid would block.
// Once waitpid returns, the child's descriptors are closed and its lock is gone.
void Reap(pid_t pid, bool kill_first) {
  if (kill_first) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

TEST_F(InstanceLockTest, AnotherProcessSeesTheHolderUntilItDies) {
  bool another = true;
  pid_t holder = AskInChild(base_, ":7", true, another);
  ASSERT_GT(holder, 0);
  EXPECT_FALSE(another) << "the first copy runs alone";

  // ":7.0" names the same lock file as the holder's ":7".
  pid_t second = AskInChild(base_, ":7.0", false, another);
  ASSERT_GT(second, 0);
  Reap(second, false);
  EXPECT_TRUE(another) << "a second copy sees the first";

  int fd = -1;
  // Ties the children's answers to the file in the runtime directory they were given.
  EXPECT_EQ(TakeLock(base_ + "/flitt_ss-:7.lock", fd), LockResult::Held);

  Reap(holder, true);
  pid_t third = AskInChild(base_, ":7", false, another);
  ASSERT_GT(third, 0);
  Reap(third, false);
  EXPECT_FALSE(another) << "a crashed holder leaves no stale lock";
}

TEST_F(InstanceLockTest, ACopyOnAnotherDisplayRunsBesideTheFirst) {
  bool another = true;
  pid_t holder = AskInChild(base_, ":7", true, another);
  ASSERT_GT(holder, 0);
  // The second display shares the number 7 with the holder, so only its host tells them apart. The
  // holder lives through both rounds, keeping its lock taken.
  for (const char* display : {":8", "remote.example.org:7"}) {
    pid_t other = AskInChild(base_, display, false, another);
    ASSERT_GT(other, 0);
    Reap(other, false);
    EXPECT_FALSE(another) << display << " is another display";
  }
  Reap(holder, true);
}

}  // namespace
