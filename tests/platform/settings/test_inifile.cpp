// The settings-file object on a real file system, each test in a configuration directory of its
// own: what holds on every system.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/settings/inifile.h"
#include "tests/platform/settings/inifile_fixture.h"

namespace {

using namespace inifile_test;

// Runs TIniFile against real files and checks both the values it returns and the bytes it leaves
// behind. A typical test puts a text in place, loads or saves three numbers (Flitts, Size and
// Wasps, with defaults 30, 12 and 2) and then compares the file and the directory's entries.
// Failed reads fall back to the defaults, whereas failed writes must be reported and leave the old
// content alone.
class IniFileTest : public IniFileFixture {};

TEST_F(IniFileTest, GivesDefaultsWithoutAFileAndCreatesNothing) {
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  // Reading must not create even the configuration directory, so a program that only loads leaves
  // no trace.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(IniFileTest, GivesDefaultsForAMissingSectionOrKey) {
  PutFile("[Other]\nFlitts=45\n");
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  PutFile("[Config]\nSize=8\n");
  EXPECT_EQ(Load(), (Settings{30, 8, 2}));
}

TEST_F(IniFileTest, WritesAFreshFileExactly) {
  Save({30, 12, 2});
  EXPECT_EQ(TextOf(FilePath()), InSystemLines("[Config]\nFlitts=30\nSize=12\nWasps=2\n"));
  // The listing shows that a save leaves no helper file beside the real one.
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, SavesIntoAUserFileKeepingEverythingElse) {
  PutFile(kUserFile);
  Save({45, 8, 3});
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  EXPECT_EQ(TIniFile(kFileName).ReadString("Display", "Mode", ""), "fast");
}

TEST_F(IniFileTest, ReturnsOutOfRangeValuesAsStored) {
  PutFile("[Config]\nFlitts=500\nSize=0xFFFFFFFF\nWasps=0\n");
  // Eight hex digits fill all 32 bits, so 0xFFFFFFFF is read as -1. No range is applied here;
  // limiting 500 or 0 is left to the caller.
  EXPECT_EQ(Load(), (Settings{500, -1, 0}));
}

TEST_F(IniFileTest, ReadsSizeLinesAsTheValueRuleSays) {
  // Blanks around the value are removed before it is parsed, so " $10 \t" gives 16. Quotes stay
  // part of the value, which makes "5" in quotes no integer. The 12 passed to ReadInteger is what
  // a refused value gives.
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
  // The number is 254 zeros, a 7 and an x, 256 characters in all. Cutting at 255 removes just the
  // x, and what is left parses as 7; without the cut the x would make it invalid.
  PutFile("[Config]\nName=" + longValue + "\nSize=" + std::string(254, '0') + "7x\n");
  const TIniFile ini(kFileName);
  EXPECT_EQ(ini.ReadString(kSection, "Name", ""), longValue.substr(0, 255));
  EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), 7);
}

TEST_F(IniFileTest, ReadsBackWhatItWrites) {
  TIniFile ini(kFileName);
  EXPECT_EQ(ini.FileName(), kFileName);
  ini.WriteString("Other", "Greeting", "hello; \"world\"");
  ini.WriteInteger(kSection, "Size", INT32_MIN);
  EXPECT_EQ(ini.ReadString("Other", "Greeting", ""), "hello; \"world\"");
  EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), INT32_MIN);
  // Sections appear in the order of the writes, each new one added at the end.
  EXPECT_EQ(TextOf(FilePath()),
            InSystemLines("[Other]\nGreeting=hello; \"world\"\n[Config]\nSize=-2147483648\n"));
}

TEST_F(IniFileTest, FailsWithADirectoryWhereTheFileShouldBe) {
  // A directory occupies the file's own path, so it can be neither read nor replaced. The file
  // inside shows that a failed save did not clear it away.
  fs::create_directories(FilePath());
  std::ofstream(FilePath() / "inside") << "old content";

  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure);
  EXPECT_EQ(TextOf(FilePath() / "inside"), "old content");
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, FailsWithAFileWhereTheDirectoryShouldBe) {
  PutFile(kUserFile);
  // The path is kept before the switch, because FilePath() follows the configuration directory and
  // would afterwards point below the file.
  const fs::path file = FilePath();
  UseConfigDirectory(file);
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure);
  EXPECT_EQ(TextOf(file), kUserFile);
}

TEST_F(IniFileTest, RefusesAValueThatWouldSpanLines) {
  PutFile(kUserFile);
  // Written as it stands, this value would end the Size line and open a section named Evil, so the
  // write must fail before the file is touched.
  EXPECT_EQ(WriteFailure([] { TIniFile(kFileName).WriteString(kSection, "Size", "8\n[Evil]"); }),
            kWriteFailure);
  EXPECT_EQ(TextOf(FilePath()), kUserFile);
}

TEST_F(IniFileTest, TreatsANameWithADirectoryAsNoFile) {
  fs::create_directories(config_ / "sub");
  // A real file lies where the first name would lead. Were the directory part followed, the read
  // would give 5 and not the default 12, and the write would alter this file.
  std::ofstream(config_ / "sub" / kFileName, std::ios::binary) << "[Config]\nSize=5\n";
  std::vector<std::string> names = {"sub/FLITT_SS.INI", "../FLITT_SS.INI", "/tmp/FLITT_SS.INI"};
#ifdef _WIN32
  // What Windows reads as a path, or as a device that would swallow the text.
  names.insert(names.end(), {"sub\\FLITT_SS.INI", "..\\FLITT_SS.INI", "C:FLITT_SS.INI", "NUL",
                             "con.ini", "FLITT_SS.INI."});
#endif
  for (const std::string& name : names) {
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), 12) << name;
    // The object is made without complaint and the name is refused at the write, with the name as
    // given in the message.
    EXPECT_EQ(WriteFailure([&ini] { ini.WriteInteger(kSection, "Size", 8); }),
              "Unable to write to " + name);
  }
  EXPECT_EQ(TextOf(config_ / "sub" / kFileName), "[Config]\nSize=5\n");
  EXPECT_FALSE(fs::exists(config_.parent_path() / kFileName));
  EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(IniFileTest, KeepsAHardLink) {
  PutFile(kUserFile);
  const fs::path other = root_ / "other.ini";
  // Replacing the file by a new one would leave this second name with the old text. The save must
  // therefore write into the existing file, so that both names still lead to one file.
  fs::create_hard_link(FilePath(), other);
  Save({45, 8, 3});
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
  EXPECT_EQ(TextOf(other), kUserFileAfterSave);
  EXPECT_TRUE(fs::equivalent(FilePath(), other));
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, ReadsTheFileOnceForAllItsReads) {
  PutFile("[Config]\nFlitts=45\nSize=8\n");
  const TIniFile ini(kFileName);
  EXPECT_EQ(ini.ReadInteger(kSection, "Flitts", 30), 45);
  // The file changes after the first read. The same object must still answer from the text it took
  // then, giving 8, so one object never mixes two states of the file; a new object sees 9.
  PutFile("[Config]\nFlitts=99\nSize=9\n");
  EXPECT_EQ(ini.ReadInteger(kSection, "Size", 12), 8);
  EXPECT_EQ(TIniFile(kFileName).ReadInteger(kSection, "Size", 12), 9);
}

// In the last case Size is changed where it stands, while Flitts and Wasps are missing and go
// below it. The former last line gets a lone return, the file's own ending, and not the system's.
TEST_F(IniFileTest, KeepsAByteOrderMarkAndTheFilesLineEnds) {
  const struct {
    const char* what;
    const char* before;
    Settings loaded;
    const char* after;
  } cases[] = {
      {"byte-order mark",
       "\xEF\xBB\xBF[Config]\r\nFlitts=7\r\n",
       {7, 12, 2},
       "\xEF\xBB\xBF[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n"},
      {"lone returns",
       "[Config]\rFlitts=7\r\r[Other]\rA=1\r",
       {7, 12, 2},
       "[Config]\rFlitts=45\rSize=8\rWasps=3\r\r[Other]\rA=1\r"},
      {"both",
       "\xEF\xBB\xBF[Config]\rSize=9",
       {30, 9, 2},
       "\xEF\xBB\xBF[Config]\rSize=8\rFlitts=45\rWasps=3\r"},
  };
  for (const auto& c : cases) {
    PutFile(c.before);
    EXPECT_EQ(Load(), c.loaded) << c.what;
    Save({45, 8, 3});
    EXPECT_EQ(TextOf(FilePath()), c.after) << c.what;
  }
}

}  // namespace
