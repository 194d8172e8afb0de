// The command-line rule that picks the saver or the dialog.
#include "app/mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ModeCase {
  std::vector<const char*> args;  // after the program's name
  bool saver;
};

const ModeCase kCases[] = {
    {{"/S"}, true},
    {{"/s"}, true},
    {{"/S", "/C", "extra"}, true},
    {{" /s"}, true},        // leading blanks separate, they are not part of the argument
    {{"/S\tnext"}, true},   // a tab ends the argument inside one string
    {{"\x01/S"}, true},
    {{}, false},
    {{""}, false},
    {{"/S2"}, false},
    {{"-s"}, false},
    {{"s"}, false},
    {{"/C"}, false},
    {{"/C", "/S"}, false},  // only the first argument counts
    {{"/\xc5\xbf"}, false}, // only ASCII letters are upper-cased
    {{"", "/S"}, true},     // an empty string holds no argument
};

TEST(SaverMode, FirstArgumentDecides) {
  for (const ModeCase& c : kCases) {
    std::vector<const char*> argv{"flitt_ss"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string("[") + a + "]";
    EXPECT_EQ(IsSaverMode(static_cast<int>(argv.size()), argv.data()), c.saver) << shown;
  }
}

}  // namespace
