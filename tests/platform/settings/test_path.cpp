// Which names count as bare file names on every system.
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/path.h"

namespace {

TEST(IsBareFileName, AcceptsOnlyANameWithoutDirectory) {
  EXPECT_TRUE(IsBareFileName("FLITT_SS.INI"));
  EXPECT_TRUE(IsBareFileName(".hidden"));
  for (const std::string name :
       {"", ".", "..", "/FLITT_SS.INI", "sub/FLITT_SS.INI", "../FLITT_SS.INI", "dir/"}) {
    EXPECT_FALSE(IsBareFileName(name)) << '"' << name << '"';
  }
  EXPECT_FALSE(IsBareFileName(std::string("FLITT_SS.INI\0/x", 15)));
}

}  // namespace
