// The settings-file object on Windows' file system (Wine's, on a real Linux directory): the
// roaming folder, read-only files, files held open or locked, other names, leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/settings/path.h"
#include "platform/settings/store.h"
#include "platform/settings/inifile.h"
#include "platform/win32/win.h"
#include "tests/platform/settings/inifile_fixture.h"

namespace {

using namespace inifile_test;


// What Wine calls the file a Windows path names on the Linux side, or nothing outside Wine.
std::optional<std::string> UnixFileName(const fs::path& path) {
  using Convert = char*(CDECL*)(const wchar_t*);
  // The function is looked up at run time because Windows' own kernel32.dll does not have it, and
  // linking to it directly would keep the program from starting there. The cast goes through void*
  // because compilers may warn about casting one function pointer type to an unrelated one.
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return std::nullopt;
  char* name = convert(path.c_str());
  if (name == nullptr) return std::nullopt;
  // The name is copied before the buffer goes back to the process heap that it was allocated from.
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// A Linux file as Windows programs see it under Wine: Wine's Z: drive is the Linux root.
fs::path FromUnix(const std::string& unixPath) { return fs::u8path("Z:" + unixPath); }

// Asking for the attributes alone and sharing everything disturbs other users of the file as
// little as possible. The backup flag is what lets CreateFileW open a directory too. If the call
// fails, the expectations report it and the facts stay zero.
BY_HANDLE_FILE_INFORMATION FactsOf(const fs::path& path) {
  BY_HANDLE_FILE_INFORMATION facts{};
  const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(GetFileInformationByHandle(file, &facts)) << path;
  CloseHandle(file);
  return facts;
}

std::uint64_t FileIndexOf(const fs::path& path) {
  const auto facts = FactsOf(path);
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // The joined number identifies a file within its volume.
  return (static_cast<std::uint64_t>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow;
}

// `path` opened as another program would, with the access and sharing given; closed at the end
// of the scope, so that a failed assertion leaves nothing open.
class OtherProgramsHandle {
 public:
  OtherProgramsHandle(const fs::path& path, DWORD access, DWORD share)
      : file_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(file_, INVALID_HANDLE_VALUE) << path;
  }
  ~OtherProgramsHandle() { Close(); }
  // A copy would hold the same handle and close it a second time.
  OtherProgramsHandle(const OtherProgramsHandle&) = delete;
  OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;

  HANDLE get() const { return file_; }
  // Can be called early to release the file, and again by the destructor: the handle is reset to
  // the invalid value, so the second call does nothing.
  void Close() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE file_;
};

class IniFileTest : public IniFileFixture {};

TEST_F(IniFileTest, FirstSaveCreatesTheFolderAndTheFileInTheRoamingFolder) {
  // Setting an empty value removes the variable, so the directory has to come from the system's
  // roaming folder.
  ASSERT_EQ(_wputenv_s(L"APPDATA", L""), 0);
  const auto roaming = ConfigDirectory();
  ASSERT_TRUE(roaming);
  // This test writes into the user's real folder, so it takes a random name and stops if that name
  // is already there.
  const std::string name = "FLITT_SS-" + std::to_string(std::random_device()()) + ".INI";
  const fs::path file = fs::u8path(*roaming) / name;
  ASSERT_FALSE(fs::exists(file));

  TIniFile(name).WriteInteger(kSection, "Flitts", 45);
  // All that the checks need is gathered first and the file removed before any of them, so neither
  // a failure nor the skip leaves it in the user's folder.
  const std::string text = TextOf(file);
  const bool underWine = UnixFileName(file).has_value();
  const char* prefix = std::getenv("WINEPREFIX");
  const char* user = std::getenv("USERNAME");
  // The Linux path is put together from the environment and not asked of Wine, which makes it an
  // independent check of where the file landed.
  const fs::path onLinux =
      underWine && prefix && user
          ? FromUnix(std::string(prefix) + "/drive_c/users/" + user + "/AppData/Roaming/" + name)
          : fs::path();
  const std::string linuxText = onLinux.empty() ? "" : TextOf(onLinux);
  fs::remove(file);

  EXPECT_EQ(text, "[Config]\r\nFlitts=45\r\n");
  if (!underWine) GTEST_SKIP() << "not under Wine: no Linux side to look at";
  EXPECT_EQ(linuxText, text) << onLinux;
}

TEST_F(IniFileTest, FirstSaveCreatesMissingFoldersAndTheBytesReachLinux) {
  // None of these three levels exists yet, so the save has to create the whole chain.
  UseConfigDirectory(root_ / "Roaming" / "a" / "b");
  Save({45, 8, 3});
  const auto unixName = UnixFileName(FilePath());
  if (!unixName) GTEST_SKIP() << "not under Wine: no Linux side to look at";
  // The file is read by its Linux name, so the bytes are known to have arrived under that name and
  // not only under the Windows one.
  std::ifstream in(FromUnix(*unixName), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, "[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n");
}

TEST_F(IniFileTest, WorksInAFolderWithANonAsciiName) {
  // The literal is split before "creen" because c is a hex digit and would otherwise be taken into
  // the escape \x9C.
  UseConfigDirectory(root_ / fs::u8path("Fl\xC3\xAFtt \xC5\x9C"
                                        "creen \xE6\x97\xA5\xE6\x9C\xAC \xE2\x9C\x93"));
  Save({45, 8, 3});
  EXPECT_EQ(TextOf(FilePath()), "[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n");
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  // The second save finds a file already there, so replacing is tried under this name as well as
  // creating.
  Save({46, 9, 4});
  EXPECT_EQ(Load(), (Settings{46, 9, 4}));
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

// A new file, and the lines added to one without line ends of its own, end in CRLF as Windows'
// own files do; a file with line ends of its own keeps them.
TEST_F(IniFileTest, WritesWindowsLineEndsUnlessTheFileHasItsOwn) {
  const std::string saved = "[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n";
  const struct {
    const char* before;  // nothing for no file
    std::string after;
  } cases[] = {
      {nullptr, saved},
      {"", saved},
      {"; mine", "; mine\r\n" + saved},
      {"\xEF\xBB\xBF[Config]", "\xEF\xBB\xBF" + saved},
      {"[Config]\nFlitts=30\n", "[Config]\nFlitts=45\nSize=8\nWasps=3\n"},
      {"[Config]\rFlitts=30", "[Config]\rFlitts=45\rSize=8\rWasps=3\r"},
  };
  for (const auto& c : cases) {
    // Each round starts without a file; the first case needs that, and the others then put their
    // own text in place.
    fs::remove(FilePath());
    if (c.before) PutFile(c.before);
    Save({45, 8, 3});
    EXPECT_EQ(TextOf(FilePath()), c.after) << testing::PrintToString(c.before ? c.before : "none");
  }
}

TEST_F(IniFileTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
  PutFile(kUserFile);
  fs::create_directory(config_ / "folder");
  const auto read = [](const fs::path& path) {
    std::string text;
    return ReadWholeFile(path.u8string(), text);
  };
  EXPECT_EQ(read(FilePath()), IniReadStatus::Read);
  EXPECT_EQ(read(config_ / "none.ini"), IniReadStatus::Missing);
  EXPECT_EQ(read(config_ / "none" / kFileName), IniReadStatus::Missing);
  // Here a file stands where a folder is expected. Nothing can exist below it, so this counts as
  // missing and not as a failure.
  EXPECT_EQ(read(FilePath() / kFileName), IniReadStatus::Missing);
  EXPECT_EQ(read(config_ / "folder"), IniReadStatus::Failed);
  std::string text;
  // The byte FF never occurs in UTF-8, so this path cannot be converted to the wide form that
  // Windows takes.
  EXPECT_EQ(ReadWholeFile(config_.u8string() + "\\\xFF.ini", text), IniReadStatus::Failed);
  // Cut at the zero byte, this would be the path of the existing file and its text would be
  // returned. The whole string has to be looked at.
  EXPECT_EQ(ReadWholeFile(FilePath().u8string() + std::string(1, '\0') + "x", text),
            IniReadStatus::Failed);
}

TEST_F(IniFileTest, TakesAnAppDataWithForwardSlashesOrAFinalSeparator) {
  const fs::path config = root_ / "Roaming" / "conf";
  // The three spellings are forward slashes throughout, a final backslash, and forward slashes
  // with a final one. All must lead to the same file.
  for (const std::wstring& appData :
       {config.generic_wstring(), config.wstring() + L"\\", config.generic_wstring() + L"/"}) {
    // Removing the tree makes each spelling create the folders itself and not find those of the
    // round before.
    fs::remove_all(root_ / "Roaming");
    ASSERT_EQ(_wputenv_s(L"APPDATA", appData.c_str()), 0);
    Save({45, 8, 3});
    EXPECT_EQ(TextOf(config / kFileName), "[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n");
    EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  }
}

TEST_F(IniFileTest, RefusesAReadOnlyFileLeavingItAsItWas) {
  PutFile(kUserFile);
  ASSERT_TRUE(SetFileAttributesW(FilePath().c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure);
  EXPECT_EQ(TextOf(FilePath()), kUserFile);
  EXPECT_NE(GetFileAttributesW(FilePath().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});

  // With the mark taken off, the same save succeeds, which shows that the mark alone was the
  // obstacle.
  ASSERT_TRUE(SetFileAttributesW(FilePath().c_str(), FILE_ATTRIBUTE_NORMAL));
  Save({45, 8, 3});
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
}

TEST_F(IniFileTest, ReplacesTheFileWithANewOne) {
  PutFile(kUserFile);
  const std::uint64_t oldIndex = FileIndexOf(FilePath());
  TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45);
  // A changed index means that a new file took the name and the old one was not rewritten in
  // place. A file with a second hard link is treated the other way, as KeepsAHardLink checks.
  EXPECT_NE(FileIndexOf(FilePath()), oldIndex);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, KeepsTheFilesHiddenAndArchiveMarks) {
  PutFile(kUserFile);
  constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(FilePath().c_str(), kMarks));
  // The marks are read back first, because a file system that drops them would make the test fail
  // for a reason outside the code.
  if ((GetFileAttributesW(FilePath().c_str()) & kMarks) != kMarks)
    GTEST_SKIP() << "this file system keeps no hidden mark";
  Save({45, 8, 3});
  EXPECT_EQ(GetFileAttributesW(FilePath().c_str()) & kMarks, kMarks);
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
}

// Run by on-tiny-disk.sh, which gives it a disk of one page.
TEST_F(IniFileTest, FailsOnAFullDiskKeepingTheOldFile) {
  const char* disk = std::getenv("FLITT_TINY_DISK");
  if (disk == nullptr) GTEST_SKIP() << "no tiny disk in FLITT_TINY_DISK (on-tiny-disk.sh)";
  UseConfigDirectory(FromUnix(disk));
  ExpectASaveToFailOnAFullDisk();
  // The disk is handed in from outside, so the old file is taken off it again here.
  fs::remove(FilePath());
}

// Windows replaces no file that is open, whatever the sharing.
TEST_F(IniFileTest, FailsOnAFileAnotherProgramHoldsOpen) {
  // The second round also shares deletion, which might seem to permit a replacement; the save must
  // fail in both.
  for (const DWORD share : {FILE_SHARE_READ | FILE_SHARE_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}) {
    PutFile(kUserFile);
    OtherProgramsHandle holder(FilePath(), GENERIC_READ, share);
    EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure) << share;
    // The file is released here so that the checks can read it and the next round can write it
    // again.
    holder.Close();
    EXPECT_EQ(TextOf(FilePath()), kUserFile) << share;
    EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName}) << share;
  }
}

TEST_F(IniFileTest, TreatsALockedFileAsUnreadableWithoutWaiting) {
  PutFile(kUserFile);
  // Everything is shared, so opening the file still works for others and only the lock gets in
  // their way when they read.
  OtherProgramsHandle holder(FilePath(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  // The zeroed structure starts the lock at offset 0, and the two MAXDWORD halves stretch it over
  // any possible length.
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(holder.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                         MAXDWORD, MAXDWORD, &whole));
  EXPECT_EQ(Load(), (Settings{30, 12, 2}));
  // A file that exists but cannot be read must not be taken for a missing one, or the save would
  // put a fresh file in place of the user's text.
  EXPECT_EQ(WriteFailure([] { Save({45, 8, 3}); }), kWriteFailure);
  holder.Close();
  EXPECT_EQ(TextOf(FilePath()), kUserFile);
  EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
}

TEST_F(IniFileTest, ClosesEveryHandleItOpens) {
  const auto handles = [] {
    DWORD count = 0;
    EXPECT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &count));
    return count;
  };
  PutFile(kUserFile);
  // The count covers the whole process, so it is taken right before the calls under test and
  // compared after they have all returned.
  const DWORD before = handles();
  Save({45, 8, 3});
  EXPECT_EQ(Load(), (Settings{45, 8, 3}));
  fs::remove(FilePath());
  // A directory under the file's name forces the failing path, which has to close its handles too.
  // The message is ignored because only the count matters here.
  fs::create_directory(FilePath());
  WriteFailure([] { Save({45, 8, 3}); });
  EXPECT_EQ(handles(), before);
}

TEST_F(IniFileTest, ASaveRemovesTheLeftoversOfCutShortSavesOnly) {
  PutFile(kUserFile);
  // These two have the full pattern: a dot, the file's name, ".saving-" and six characters.
  // Nothing holds or protects them, so the save should remove them.
  for (const char* leftover : {".FLITT_SS.INI.saving-a1b2c3", ".FLITT_SS.INI.saving-zzzzzz"})
    std::ofstream(config_ / leftover) << "[Config]\nFlit";
  // Each of these misses on one point: the first is held open, the second read-only, the third has
  // seven characters after the dash, the fourth another ending, the fifth belongs to another file
  // and the last lacks the leading dot.
  const std::vector<std::string> kept = {
      ".FLITT_SS.INI.saving-held01", ".FLITT_SS.INI.saving-read01", ".FLITT_SS.INI.saving-seven77",
      ".FLITT_SS.INI.backup",        ".OTHER.INI.saving-a1b2c3",    "FLITT_SS.INI.saving-a1b2c3"};
  for (const std::string& name : kept) std::ofstream(config_ / name) << "kept";
  ASSERT_TRUE(SetFileAttributesW((config_ / kept[1]).c_str(), FILE_ATTRIBUTE_READONLY));
  // The name fits the pattern, but it is a directory, and neither it nor its content may be
  // removed.
  fs::create_directory(config_ / ".FLITT_SS.INI.saving-dir001");
  std::ofstream(config_ / ".FLITT_SS.INI.saving-dir001" / "inside") << "kept";
  // A save still running elsewhere holds its new file open, sharing only its renaming.
  OtherProgramsHandle held(config_ / kept[0], GENERIC_WRITE | DELETE, FILE_SHARE_DELETE);

  Save({45, 8, 3});
  // Closed only after the save, so the file was in use throughout the clean-up, and before the
  // directory is examined.
  held.Close();

  std::vector<std::string> expected = kept;
  expected.push_back(kFileName);
  expected.push_back(".FLITT_SS.INI.saving-dir001");
  // The expected names are sorted because the comparison depends on order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ConfigEntries(), expected);
  EXPECT_EQ(TextOf(config_ / ".FLITT_SS.INI.saving-dir001" / "inside"), "kept");
  EXPECT_EQ(TextOf(FilePath()), kUserFileAfterSave);
  // Windows' plain delete refuses a read-only file, so the mark is taken off to let the directory
  // be removed afterwards.
  SetFileAttributesW((config_ / kept[1]).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
