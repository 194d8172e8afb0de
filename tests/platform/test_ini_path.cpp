// Where the settings file is placed, and which names count as bare file names.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/ini_path.h"

namespace {

// Asks the user database by user id, so the expected folder doesn't depend on HOME.
std::string UserDatabaseConfig() { return std::string(getpwuid(getuid())->pw_dir) + "/.config"; }

TEST(ConfigDirectoryFor, PrefersAnAbsoluteXdgConfigHome) {
  EXPECT_EQ(ConfigDirectoryFor("/x/conf", "/home/u"), "/x/conf");
  EXPECT_EQ(ConfigDirectoryFor("/x/conf", nullptr), "/x/conf");
}

TEST(ConfigDirectoryFor, FallsBackToHomeWhenXdgConfigHomeIsUnusable) {
  // The cast gives the list a single element type; a bare nullptr beside string literals would not
  // compile.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/conf", "./conf"}) {
    EXPECT_EQ(ConfigDirectoryFor(xdg, "/home/u"), "/home/u/.config") << (xdg ? xdg : "(unset)");
  }
}

TEST(ConfigDirectoryFor, FallsBackToTheUserDatabaseWhenHomeIsUnusable) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    EXPECT_EQ(ConfigDirectoryFor(nullptr, home), UserDatabaseConfig()) << (home ? home : "(unset)");
  }
}

TEST(IsBareFileName, AcceptsOnlyANameWithoutDirectory) {
  EXPECT_TRUE(IsBareFileName("FLITT_SS.INI"));
  EXPECT_TRUE(IsBareFileName(".hidden"));
  // Only one and two dots are special directory entries here; three make an ordinary name.
  EXPECT_TRUE(IsBareFileName("..."));
  for (const std::string name :
       {"", ".", "..", "/FLITT_SS.INI", "sub/FLITT_SS.INI", "../FLITT_SS.INI", "dir/"}) {
    EXPECT_FALSE(IsBareFileName(name)) << '"' << name << '"';
  }
  // Twelve characters, a NUL and "/x" make 15. The explicit length keeps what follows the NUL.
  EXPECT_FALSE(IsBareFileName(std::string("FLITT_SS.INI\0/x", 15)));
}

}  // namespace
