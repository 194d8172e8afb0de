// The settings-file object's tests on a real file system, each in a configuration directory of
// its own: what the tests share on every system.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/settings/inifile.h"

namespace inifile_test {

namespace fs = std::filesystem;

inline constexpr char kFileName[] = "FLITT_SS.INI";
inline constexpr char kSection[] = "Config";
inline constexpr char kWriteFailure[] = "Unable to write to FLITT_SS.INI";
inline constexpr std::size_t kTinyDiskBytes = 4096;  // one page: the smallest tmpfs there is

// What a new settings file ends its lines in: the system's own line ending.
#ifdef _WIN32
inline constexpr char kSystemLineEnd[] = "\r\n";
#else
inline constexpr char kSystemLineEnd[] = "\n";
#endif

// `text` with the system's line ending in place of each '\n'.
inline std::string InSystemLines(const std::string& text) {
  std::string lines;
  for (const char c : text) lines += c == '\n' ? std::string(kSystemLineEnd) : std::string(1, c);
  return lines;
}

struct Settings {
  std::int32_t flitts, size, wasps;
  bool operator==(const Settings& o) const {
    return flitts == o.flitts && size == o.size && wasps == o.wasps;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << s.flitts << ", " << s.size << ", " << s.wasps;
}

// What the configuration dialog does with the file: one object per operation.
inline Settings Load() {
  const TIniFile ini(kFileName);
  return {ini.ReadInteger(kSection, "Flitts", 30), ini.ReadInteger(kSection, "Size", 12),
          ini.ReadInteger(kSection, "Wasps", 2)};
}

inline void Save(const Settings& s) {
  TIniFile ini(kFileName);
  ini.WriteInteger(kSection, "Flitts", s.flitts);
  ini.WriteInteger(kSection, "Size", s.size);
  ini.WriteInteger(kSection, "Wasps", s.wasps);
}

// The message of the Exception `write` raises, or a note that it raised none.
inline std::string WriteFailure(const std::function<void()>& write) {
  try {
    write();
  } catch (const Exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

inline std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file a user has edited: comments, blank lines, other sections, CRLF and LF lines, odd spacing.
inline constexpr char kUserFile[] =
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

inline constexpr char kUserFileAfterSave[] =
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

// Points the settings file's directory at `directory`: XDG_CONFIG_HOME, or APPDATA on Windows.
inline void SetConfigVariable(const fs::path& directory) {
#ifdef _WIN32
  ASSERT_EQ(_wputenv_s(L"APPDATA", directory.c_str()), 0);
#else
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", directory.c_str(), 1), 0);
#endif
}

// A fresh directory under the system's temporary one, removed with all it holds at the end.
class IniFileFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      root_ = fs::temp_directory_path() / ("flitt-ini-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
    UseConfigDirectory(root_ / "xdg" / "flitt");
  }

  void TearDown() override { fs::remove_all(root_); }

  void UseConfigDirectory(const fs::path& directory) {
    config_ = directory;
    SetConfigVariable(config_);
  }

  fs::path FilePath() const { return config_ / kFileName; }

  void PutFile(const std::string& text) {
    fs::create_directories(config_);
    std::ofstream(FilePath(), std::ios::binary) << text;
    ASSERT_EQ(TextOf(FilePath()), text);
  }

  std::vector<std::string> ConfigEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(config_))
      names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Fills the configuration directory, on a disk of kTinyDiskBytes, with the file; a save must
  // then fail and leave that file and nothing else.
  void ExpectASaveToFailOnAFullDisk() {
    std::string fullDisk = "[Config]\nFlitts=30\n;";
    fullDisk.resize(kTinyDiskBytes - 1, '-');
    fullDisk += '\n';
    PutFile(fullDisk);

    EXPECT_EQ(WriteFailure([] { TIniFile(kFileName).WriteInteger(kSection, "Flitts", 45); }),
              kWriteFailure);
    EXPECT_EQ(TextOf(FilePath()), fullDisk);
    EXPECT_EQ(ConfigEntries(), std::vector<std::string>{kFileName});
  }

  // Names in the configuration directory that a write gives its new file before the rename.
  std::vector<std::string> TemporaryEntries() const {
    std::vector<std::string> names = ConfigEntries();
    names.erase(std::remove(names.begin(), names.end(), kFileName), names.end());
    return names;
  }

  fs::path root_;
  fs::path config_;
};

}  // namespace inifile_test
