// The settings-file object on a real file system, each test in a configuration directory of its
// own.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/inifile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFileName[] = "FLITT_SS.INI";
constexpr char kSection[] = "Config";
constexpr std::size_t kTinyDiskBytes = 4096;  // one page: the smallest tmpfs there is

// Equality lets a test compare all three values at once, and the stream operator makes a mismatch
// readable.
struct Settings {
  std::int32_t flitts, size, wasps;
  bool operator==(const Settings& o) const {
    return flitts == o.flitts && size == o.size && wasps == o.wasps;
  }
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << s.flitts << ", " << s.size << ", " << s.wasps;
}

// What the configuration dialog does with the file: one object per operation.
Settings Load() {
  // The defaults 30, 12 and 2 are what the tests below expect wherever nothing usable is stored.
  const TIniFile ini(kFileName);
  return {ini.ReadInteger(kSection, "Flitts", 30), ini.ReadInteger(kSection, "Size", 12),
          ini.ReadInteger(kSection, "Wasps", 2)};
}

// Three separate writes, in the order the keys take in a fresh file. An exception from one of them
// leaves the function, so the later ones are not tried.
void Save(const Settings& s) {
  TIniFile ini(kFileName);
  ini.WriteInteger(kSection, "Flitts", s.flitts);
  ini.WriteInteger(kSection, "Size", s.size);
  ini.WriteInteger(kSection, "Wasps", s.wasps);
}

// The message of the Exception `write` raises, or a note that it raised none.
std::string WriteFailure(const std::function<void()>& write) {
  // Only Exception is caught; anything else reaches the test framework and fails the test.
  try {
    write();
  } catch (const Exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

std::string TextOf(const fs::path& path) {
  // Binary mode keeps CR LF pairs as they are. A file that can't be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The word struct is needed because the function stat hides the type of the same name. A failed
// call is reported but doesn't stop the test; the caller then sees zeros.
struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string root = (fs::temp_directory_path() / "flitt-ini-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so root is a modifiable string and is
    // copied to root_ only afterwards.
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    root_ = root;
    if (const char* home = std::getenv("HOME")) savedHome_ = home;
    // Neither "xdg" nor "flitt" exists yet, so a first write has to create two levels of
    // directory.
    UseConfigDirectory(root_ / "xdg" / "flitt");
  }

  void TearDown() override {
    // HOME is put back because one test changes it. XDG_CONFIG_HOME needs no such care between
    // these tests, as each SetUp sets it anew.
    if (savedHome_) {
      setenv("HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    // Must precede remove_all, which cannot remove a directory that is still a mount point.
    // MNT_DETACH works even while something in it is open.
    if (!mountPoint_.empty()) umount2(mountPoint_.c_str(), MNT_DETACH);
    fs::remove_all(root_);
  }

  void UseConfigDirectory(const fs::path& directory) {
    config_ = directory;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", config_.c_str(), 1), 0);
  }

  fs::path FilePath() const { return config_ / kFileName; }

  void PutFile(const std::string& text) {
    fs::create_directories(config_);
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // next line reads it back.
    std::ofstream(FilePath(), std::ios::binary) << text;
    ASSERT_EQ(TextOf(FilePath()), text);
  }

  std::vector<std::string> ConfigEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(config_))
      names.push_back(entry.path().filename().string());
    // Directories are listed in no particular order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  fs::path config_;
  // Empty unless a test has mounted something; TearDown unmounts only then.
  fs::path mountPoint_;
  // No value means HOME was unset, which is not the same as set to an empty string.
  std::optional<std::string> savedHome_;
};

// A file a user has edited: comments, blank lines, other sections, CRLF and LF lines, odd spacing.
const char kUserFile[] =
    "; Flitt screen saver settings\r\n"
    "\r\n"
    "[Display]\r\n"
    "Mode=fast   \r\n"
    "Flitts=7\r\n"
    "\r\n"
    "[Config]\r\n"
    "Flitts=30\r\n"
    "; larger looks better\r\n"
    "Size = 12\r\n"
    "Colour=$FF00\r\n"
    "\r\n"
    "[Unknown Section]\n"
    "key with spaces = value with spaces\n"
    "no final line break";

// Differs from the text above in three lines. Flitts changes under [Config] but not under
// [Display], Size keeps the spaces round its equals sign, and the new Wasps line goes before the
// blank line that ends the section, with CR LF like its neighbours.
const char kUserFileAfterSave[] =
    "; Flitt screen saver settings\r\n"
    "\r\n"
    "[Display]\r\n"
    "Mode=fast   \r\n"
    "Flitts=7\r\n"
    "\r\n"
    "[Config]\r\n"
    "Flitts=45\r\n"
    "; larger looks better\r\n"
    "Size = 8\r\n"
    "Colour=$FF00\r\n"
    "Wasps=3\r\n"
    "\r\n"
    "[Unknown Section]\n"
    "key with spaces = value with spaces\n"
    "no final line break";

TEST_F(IniFileTest, GivesDefaultsWithoutAFileAndCreatesNothing) {
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  // Even the upper of the two missing directories must not appear through reading alone.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(IniFileTest, GivesDefaultsForAMissingSectionOrKey) {
  // The value 45 stands in another section and must not be picked up for [Config].
  PutFile("[Other]\nFlitts=45\n");
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  PutFile("[Config]\nSize=8\n");
  EXPECT_EQ(Load(), (Settings{30, 8, 2}));
}

TEST_F(IniFileTest, WritesAFreshFileExactly) {
  Save({30, 12, 2});
  EXPECT_EQ(TextOf(FilePath()), "[Config]\nFlitts=30\nSize=12\nWasps=2\n");
  // The mask drops the file type bits and keeps the permissions: owner only, for the file and for
  // both directories created on the way.
  EXPECT_EQ(StatusOf(FilePath()).st_mode & 07777, 0600u);
  EXPECT_EQ(StatusOf(config_).st_mode & 07777, 0700u);
  EXPECT_EQ(StatusOf(config_.parent_path()).st_mode & 07777, 0700u);
}

TEST_F(IniFileTest, SavesIntoAUserFileKeepingEverythingElse) {
  PutFile(kUserFile);
  Save({45, 8, 3});
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  // The spaces after "fast" are dropped on reading, though the saved file still has them.
  EXPECT_EQ(TIniFile(kFileName).ReadString("Display", "Mode", ""), "fast");
}

TEST_F(IniFileTest, ReturnsOutOfRangeValuesAsStored) {
  // Nothing is clamped to a sensible range. 0xFFFFFFFF fills all 32 bits, which read as a signed
  // number is -1.
  PutFile("[Config]\nFlitts=500\nSize=0xFFFFFFFF\nWasps=0\n");
  EXPECT_EQ(Load(), (Settings{500, -1, 0}));
}

TEST_F(IniFileTest, ReadsSizeLinesAsTheValueRuleSays) {
  // Both 0x and $ mark hexadecimal, so 10 gives 16, and the key matches in either case. The
  // default passed below is 12, so the lines "abc", an empty value and the quoted 5 show it coming
  // back.
  const struct {
    const char* line;
    std::int32_t size;
  } cases[] = {
      {"Size=0x10\r\n", 16}, {"Size = $10 \t\n", 16}, {"size=0X10", 16},
      {"Size=12abc\n", 12},  {"Size=-0x10\n", 12},    {"Size=abc\n", 12},
      {"Size=\n", 12},       {"Size=\"5\"\n", 12},    {"Size=+5\n", 5},
  };
  for (const auto& c : cases) {
    PutFile(std::string("[Config]\n") + c.line);
    EXPECT_EQ(TIniFile(kFileName).ReadInteger(kSection, "Size", 12), c.size)
        << testing::PrintToString(c.line);
  }
}

TEST_F(IniFileTest, TakesAtMost255CharactersOfAValue) {
  const std::string longValue(300, 'v');
  // The 7 is the 255th character of the value and the x the 256th. The cut removes the x and
  // leaves 254 zeros and a 7, which reads as 7.
  PutFile("[Config]\nName=" + longValue + "\nSize=" + std::string(254, '0') + "7x\n");
  const TIniFile ini(kFileName);
  EXPECT_EQ(ini.ReadString(kSection, "Name", ""), longValue.substr(0, 255));
  EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), 7);
}

TEST_F(IniFileTest, ReadsBackWhatItWrites) {
  TIniFile ini(kFileName);
  EXPECT_EQ(ini.FileName(), kFileName);
  ini.WriteString("Other", "Greeting", "hello; \"world\"");
  // The lowest value is the hard one: its magnitude, 2147483648, doesn't fit a signed 32-bit
  // integer.
  ini.WriteInteger(kSection, "Size", INT32_MIN);
  EXPECT_EQ(ini.ReadString("Other", "Greeting", ""), "hello; \"world\"");
  EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), INT32_MIN);
  EXPECT_EQ(TextOf(FilePath()), "[Other]\nGreeting=hello; \"world\"\n[Config]\nSize=-2147483648\n");
}

TEST_F(IniFileTest, ReplacesTheFileAtomically) {
  PutFile(kUserFile);
  // Unlike the 0600 of a fresh file, so the check below can tell a kept mode from a newly chosen
  // one.
  ASSERT_EQ(chmod(FilePath().c_str(), 0640), 0);
  const ino_t oldInode = StatusOf(FilePath()).st_ino;
  // Opened before the write and held across it. The stream stays on the old inode, which also
  // keeps that inode's number from being given to the new file.
  std::ifstream heldOpen(FilePath(), std::ios::binary);

  TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45);

  EXPECT_NE(StatusOf(FilePath()).st_ino, oldInode);
  EXPECT_EQ(StatusOf(FilePath()).st_mode & 07777, 0640u);
  // No temporary file may stay behind next to the settings.
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
  // A reader that had the file open still gets the whole old text, which an overwrite in place
  // would have spoilt.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(heldOpen), std::istreambuf_iterator<char>()),
            kUserFile);
}

TEST_F(IniFileTest, FailsWithADirectoryWhereTheFileShouldBe) {
  fs::create_directories(FilePath());
  // With something inside, the directory cannot simply be removed or replaced to make room for a
  // file.
  std::ofstream(FilePath() / "inside") << "old content";

  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), "Unable to write to FLITT_SS.INI");
  EXPECT_EQ(TextOf(FilePath() / "inside"), "old content");
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, FailsWithAFileWhereTheDirectoryShouldBe) {
  PutFile(kUserFile);
  const fs::path file = FilePath();
  // The settings path now runs through a regular file, so no directory can be made or opened
  // there.
  UseConfigDirectory(file);
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), "Unable to write to FLITT_SS.INI");
  EXPECT_EQ(TextOf(file), kUserFile);
}

TEST_F(IniFileTest, FailsOnAFullDiskKeepingTheOldFile) {
  const fs::path disk = root_ / "disk";
  fs::create_directory(disk);
  const std::string options = "size=" + std::to_string(kTinyDiskBytes);
  // Mounting takes privileges that a test run may lack, so a refusal skips the test instead of
  // failing it.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a tiny tmpfs here: " << std::strerror(errno);
  }
  // Set only once the mount has succeeded, and before any check that could end the test early.
  mountPoint_ = disk;
  UseConfigDirectory(disk);
  std::string fullDisk = "[Config]\nFlitts=30\n;";
  // Pads the comment line to 4095 bytes; the line break makes 4096, the whole disk. The new value
  // 45 is as long as 30, so an overwrite in place would fit, while a second copy of the file finds
  // no room.
  fullDisk.resize(kTinyDiskBytes - 1, '-');
  fullDisk += '\n';
  PutFile(fullDisk);

  EXPECT_EQ(WriteFailure([] { TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45); }),
            "Unable to write to FLITT_SS.INI");
  EXPECT_EQ(TextOf(FilePath()), fullDisk);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, RefusesAValueThatWouldSpanLines) {
  PutFile(kUserFile);
  // Written as it stands, this value would end its line early and start a section of its own.
  EXPECT_EQ(WriteFailure([] { TIniFile(kFileName).WriteString(kSection, "Size", "8\n[Evil]"); }),
            "Unable to write to FLITT_SS.INI");
  EXPECT_EQ(TextOf(FilePath()), kUserFile);
}

TEST_F(IniFileTest, TreatsANameWithADirectoryAsNoFile) {
  // A real file with Size=5 lies at the first of the names, so getting 12 proves that it was not
  // read.
  fs::create_directories(config_ / "sub");
  std::ofstream(config_ / "sub" / kFileName) << "[Config]\nSize=5\n";
  for (const std::string name : {"sub/FLITT_SS.INI", "../FLITT_SS.INI", "/tmp/FLITT_SS.INI"}) {
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), 12) << name;
    EXPECT_EQ(WriteFailure([&ini] { ini.WriteInteger(kSection, "Size", 8); }),
              "Unable to write to " + name);
  }
  EXPECT_EQ(TextOf(config_ / "sub" / kFileName), "[Config]\nSize=5\n");
  // This is where "../FLITT_SS.INI" would have landed.
  EXPECT_FALSE(fs::exists(config_.parent_path() / kFileName));
}

TEST_F(IniFileTest, UsesHomeConfigWhenXdgConfigHomeIsUnusable) {
  ASSERT_EQ(setenv("HOME", (root_ / "home").c_str(), 1), 0);
  for (const char* xdg : {"", "relative"}) {
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", xdg, 1), 0);
    TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45);
    EXPECT_EQ(TextOf(root_ / "home" / ".config" / kFileName), "[Config]\nFlitts=45\n") << xdg;
  }
  // A relative setting taken at its word would have made a directory under the current one.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(IniFileTest, ClosesEveryFileItOpens) {
  const auto openFiles = [] {
    // The descriptor that lists the directory is counted too, but equally in both counts, so it
    // cancels out.
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  PutFile(kUserFile);
  const auto before = openFiles();
  Save({45, 8, 3});
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  fs::remove(FilePath());
  // A directory in the file's place makes the next save fail, so the error path is checked for
  // leaks as well.
  fs::create_directory(FilePath());
  WriteFailure([] { Save({45, 8, 3}); });
  EXPECT_EQ(openFiles(), before);
}

}  // namespace
