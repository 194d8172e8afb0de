// Where the settings file is placed on Windows, and the names Windows takes as bare file names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/path.h"

namespace {

// The shell's roaming application-data folder ends so in every profile.
constexpr std::string_view kRoamingTail = "\\AppData\\Roaming";

// Only the last tail.size() bytes of the text are compared, so the profile path in front of them
// may be anything.
bool EndsWithIgnoringCase(const std::string& text, std::string_view tail) {
  // Must come first: the sizes are unsigned, so a text shorter than the tail would make the index
  // below wrap round.
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // tolower takes only values of an unsigned char, and the bytes of a UTF-8 profile name are
    // negative where char is signed.
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) !=
        std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  }
  return true;
}

TEST(IsBareFileName, RefusesWhatWindowsReadsAsAPathOrADevice) {
  // Device names are refused in either case, with any extension, and with a space before it ("nul
  // .ini"). The bytes C2 B9 and C2 B3 are superscript one and three, which count as port digits.
  for (const std::string name : {"sub\\FLITT_SS.INI",
                                 "\\FLITT_SS.INI",
                                 "C:FLITT_SS.INI",
                                 "FLITT_SS.INI:stream",
                                 "a<b",
                                 "a>b",
                                 "a\"b",
                                 "a|b",
                                 "a?b",
                                 "a*b",
                                 "tab\there",
                                 "line\nbreak",
                                 "FLITT_SS.INI.",
                                 "FLITT_SS.INI ",
                                 "...",
                                 "NUL",
                                 "nul",
                                 "NUL.INI",
                                 "nul .ini",
                                 "CON",
                                 "PRN.txt",
                                 "aux",
                                 "COM1",
                                 "com9.ini",
                                 "LPT0",
                                 "lpt1.x.y",
                                 "COM\xC2\xB9",
                                 "LPT\xC2\xB3.ini",
                                 "CONIN$",
                                 "conout$.log"}) {
    EXPECT_FALSE(IsBareFileName(name)) << testing::PrintToString(name);
  }
}

TEST(IsBareFileName, AcceptsNamesThatOnlyLookLikeDevices) {
  // "COM" lacks a digit, "COM10" has one too many, and "NULL" merely begins like a device.
  for (const std::string name :
       {"FLITT_SS.INI", ".hidden", "a.b.c", " lead", "COM", "COM10", "LPT", "COMA", "CONSOLE.INI",
        "NULL", "AUXILIARY.INI", "Fl\xC3\xAFtt \xE6\x97\xA5\xE6\x9C\xAC.ini", "$CON"}) {
    EXPECT_TRUE(IsBareFileName(name)) << testing::PrintToString(name);
  }
}

TEST(ConfigDirectoryFor, TakesAnAbsoluteAppData) {
  // A drive letter needs a slash of either kind after its colon; a share needs a server name.
  for (const char* appData : {"C:\\Users\\u\\AppData\\Roaming", "d:/conf", "Z:\\",
                              "\\\\server\\share\\conf", "C:\\Fl\xC3\xAFtt \xE6\x97\xA5"}) {
    EXPECT_EQ(ConfigDirectoryFor(appData), appData);
  }
}

TEST(ConfigDirectoryFor, FallsBackToTheShellsRoamingFolder) {
  const auto folder = ConfigDirectoryFor(nullptr);
  // Stops here on an empty result, since the next line dereferences it.
  ASSERT_TRUE(folder);
  EXPECT_TRUE(EndsWithIgnoringCase(*folder, kRoamingTail)) << *folder;
  // "C:relative" hangs on that drive's current directory and "\\rooted" on the current drive, so
  // neither is absolute.
  for (const char* appData : {"", "relative", "C:relative", "\\rooted", "/rooted", "\\\\.\\pipe\\x",
                              "\\\\?\\C:\\x", "\\\\\\x"}) {
    EXPECT_EQ(ConfigDirectoryFor(appData), folder) << appData;
  }
}

TEST(ConfigDirectory, FollowsTheAppDataVariable) {
  const std::string appData = "C:\\Fl\xC3\xAFtt \xE6\x97\xA5\\conf";
  // The same folder in UTF-16: U+00EF is C3 AF above and U+65E5 is E6 97 A5, so the test also
  // covers the conversion to UTF-8.
  ASSERT_EQ(_wputenv_s(L"APPDATA", L"C:\\Fl\u00EFtt \u65E5\\conf"), 0);
  EXPECT_EQ(ConfigDirectory(), appData);
  // An empty value removes the variable.
  ASSERT_EQ(_wputenv_s(L"APPDATA", L""), 0);
  EXPECT_EQ(ConfigDirectory(), ConfigDirectoryFor(nullptr));
}

}  // namespace
