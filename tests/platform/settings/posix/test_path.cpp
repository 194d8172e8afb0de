// Where the settings file is placed on POSIX systems, and the bare names only they accept.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/settings/path.h"

namespace {

// Checks the order in which ConfigDirectoryFor picks a directory from two strings: an absolute
// first one is taken as it is, otherwise an absolute home gets /.config added, otherwise the home
// in the user database does. This helper builds that last expectation from the running user's own
// entry.
std::string UserDatabaseConfig() { return std::string(getpwuid(getuid())->pw_dir) + "/.config"; }

TEST(ConfigDirectoryFor, PrefersAnAbsoluteXdgConfigHome) {
  EXPECT_EQ(ConfigDirectoryFor("/x/conf", "/home/u"), "/x/conf");
  EXPECT_EQ(ConfigDirectoryFor("/x/conf", nullptr), "/x/conf");
}

TEST(ConfigDirectoryFor, FallsBackToHomeWhenXdgConfigHomeIsUnusable) {
  // The cast gives the null entry the type const char*, since a braced list in a for loop must
  // deduce one type.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/conf", "./conf"}) {
    EXPECT_EQ(ConfigDirectoryFor(xdg, "/home/u"), "/home/u/.config") << (xdg ? xdg : "(unset)");
  }
}

TEST(ConfigDirectoryFor, FallsBackToTheUserDatabaseWhenHomeIsUnusable) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    EXPECT_EQ(ConfigDirectoryFor(nullptr, home), UserDatabaseConfig()) << (home ? home : "(unset)");
  }
}

TEST(IsBareFileName, AcceptsANameOfDotsOnly) { EXPECT_TRUE(IsBareFileName("...")); }

}  // namespace
