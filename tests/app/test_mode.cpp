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
    Mode mode = ChooseMode(static_cast<int>(argv.size()), argv.data(), nullptr).mode;
    EXPECT_EQ(mode, c.saver ? Mode::Saver : Mode::Dialog) << shown;
  }
}

}  // namespace

namespace {

struct StartCase {
  std::vector<const char*> args;  // after the program's name
  const char* saver_window;       // XSCREENSAVER_WINDOW, null when unset
  Mode mode;
  unsigned long window;
};

const StartCase kStartCases[] = {
    {{}, nullptr, Mode::Dialog, 0},
    {{"/C"}, "0x400001", Mode::Dialog, 0},  // only the saver looks at the host's variable
    {{"/S"}, nullptr, Mode::Saver, 0},
    {{"/s"}, "0x400001", Mode::Hosted, 0x400001},
    {{"/S"}, "4194305", Mode::Hosted, 4194305},
    {{"/S"}, "0X1aB", Mode::Hosted, 0x1AB},
    {{"/S"}, "junk", Mode::Refused, 0},
    {{"/S"}, "", Mode::Refused, 0},  // set but empty names no window either
    {{"/S"}, "0", Mode::Refused, 0},
    {{"/S"}, "0x", Mode::Refused, 0},
    {{"/S"}, "12ab", Mode::Refused, 0},
    {{"/S"}, "-5", Mode::Refused, 0},
    {{"/S"}, "0x100000000", Mode::Refused, 0},  // beyond 32 bits
    {{"/S"}, "4294967295", Mode::Hosted, 4294967295u},
    {{"/S"}, "99999999999999999999999", Mode::Refused, 0},
    {{"/S"}, " 0x400001 ", Mode::Hosted, 0x400001},  // blanks around it, as on a command line
    {{"/S"}, "\t4194305\n", Mode::Hosted, 4194305},
    {{"/S"}, "0x1 0x2", Mode::Refused, 0},  // but not inside it
    {{"/P", " 0x2a "}, nullptr, Mode::Hosted, 42},
    {{"/P", "123"}, nullptr, Mode::Hosted, 123},
    {{"/p", "0x2a"}, nullptr, Mode::Hosted, 42},
    {{"/P:77"}, nullptr, Mode::Hosted, 77},
    {{"/p:0x4D"}, "0x400001", Mode::Hosted, 0x4D},  // the command line's window wins
    {{"/P 88"}, nullptr, Mode::Hosted, 88},         // separated inside one string
    {{"/P"}, nullptr, Mode::Refused, 0},
    {{"/P:"}, nullptr, Mode::Refused, 0},
    {{"/P", "pane"}, nullptr, Mode::Refused, 0},
    {{"/P", "0"}, nullptr, Mode::Refused, 0},
    {{"/P2", "123"}, nullptr, Mode::Dialog, 0},  // "/P" must be the whole argument
    {{"/C", "/P", "123"}, nullptr, Mode::Dialog, 0},
    {{"/c:1234"}, nullptr, Mode::Dialog, 1234},  // the settings' window that asked
    {{"/C:0x2F"}, "0x400001", Mode::Dialog, 0x2F},
    {{"/C:"}, nullptr, Mode::Dialog, 0},         // no window is still the dialog
    {{"/C:frame"}, nullptr, Mode::Dialog, 0},
    {{"/C:0"}, nullptr, Mode::Dialog, 0},
    {{"/C", "1234"}, nullptr, Mode::Dialog, 0},  // only "/C:" carries a window
    {{"/Cx:12"}, nullptr, Mode::Dialog, 0},
};

TEST(StartMode, ArgumentsAndHostWindowDecide) {
  for (const StartCase& c : kStartCases) {
    std::vector<const char*> argv{"flitt_ss"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args) shown += std::string("[") + a + "]";
    if (c.saver_window) shown += std::string(" window=") + c.saver_window;
    StartMode start = ChooseMode(static_cast<int>(argv.size()), argv.data(), c.saver_window);
    EXPECT_EQ(start.mode, c.mode) << shown;
    EXPECT_EQ(start.window, c.window) << shown;
    EXPECT_EQ(start.error.empty(), c.mode != Mode::Refused) << shown;
  }
}

// The message names what was wrong, so a user can tell which setting to fix.
TEST(StartMode, RefusalSaysWhatWasWrong) {
  const char* preview[] = {"flitt_ss", "/P", "pane"};
  EXPECT_NE(ChooseMode(3, preview, nullptr).error.find("'pane'"), std::string::npos);
  const char* saver[] = {"flitt_ss", "/S"};
  EXPECT_NE(ChooseMode(2, saver, "junk").error.find("XSCREENSAVER_WINDOW 'junk'"),
            std::string::npos);
}

// One line whatever the value holds: control characters escaped, a long value cut.
struct RefusalCase {
  const char* preview;       // the argument after /P, or null
  std::string saver_window;  // XSCREENSAVER_WINDOW with /S otherwise
  std::string error;
};

const RefusalCase kRefusals[] = {
    {nullptr, "0x12\nab", "XSCREENSAVER_WINDOW '0x12\\nab' is not a window id"},
    {nullptr, "\x1b[31mred\t", "XSCREENSAVER_WINDOW '\\x1b[31mred\\t' is not a window id"},
    {nullptr, std::string(100000, '7'),
     "XSCREENSAVER_WINDOW '" + std::string(40, '7') + "...' is not a window id"},
    {"zz\x7f", "", "/P 'zz\\x7f' is not a window id"},
    {"0x123456789", "", "/P '0x123456789' is not a window id"},
};

TEST(StartMode, RefusalsAreOneLineWhateverTheValue) {
  for (const RefusalCase& c : kRefusals) {
    const char* preview[] = {"flitt_ss", "/P", c.preview};
    const char* saver[] = {"flitt_ss", "/S"};
    StartMode start = c.preview ? ChooseMode(3, preview, nullptr)
                                : ChooseMode(2, saver, c.saver_window.c_str());
    EXPECT_EQ(start.mode, Mode::Refused) << c.error;
    EXPECT_EQ(start.error, c.error);
  }
}

}  // namespace

namespace {

struct WaylandCase {
  Mode mode;
  const char* wayland_display;  // WAYLAND_DISPLAY, null when unset
  bool wanted;
};

// Only the saver on its own goes to the Wayland saver: hosts' windows and the dialog are X11's.
const WaylandCase kWaylandCases[] = {
    {Mode::Saver, "wayland-0", true},   {Mode::Saver, "/run/user/1000/wayland-1", true},
    {Mode::Saver, nullptr, false},      {Mode::Saver, "", false},
    {Mode::Hosted, "wayland-0", false}, {Mode::Dialog, "wayland-0", false},
    {Mode::Refused, "wayland-0", false},
};

TEST(WaylandSaver, OnlyTheSaverOnItsOwnInAWaylandSession) {
  for (const WaylandCase& c : kWaylandCases) {
    StartMode start{c.mode, 0, ""};
    EXPECT_EQ(WantsWaylandSaver(start, c.wayland_display), c.wanted)
        << static_cast<int>(c.mode) << " " << (c.wayland_display ? c.wayland_display : "unset");
  }
}

struct SocketCase {
  const char* wayland_display;
  const char* runtime_dir;
  const char* path;
};

const SocketCase kSocketCases[] = {
    {"wayland-1", "/run/user/1000", "/run/user/1000/wayland-1"},
    {"/tmp/other/wayland-7", "/run/user/1000", "/tmp/other/wayland-7"},
    {"/tmp/other/wayland-7", nullptr, "/tmp/other/wayland-7"},
    {"wayland-1", nullptr, ""},
    {"wayland-1", "relative/dir", ""},
    {nullptr, "/run/user/1000", ""},
    {"", "/run/user/1000", ""},
};

TEST(WaylandSaver, TheDisplaysSocketIsItsNameOrUnderTheRuntimeDirectory) {
  for (const SocketCase& c : kSocketCases) {
    EXPECT_EQ(WaylandSocketPath(c.wayland_display, c.runtime_dir), c.path)
        << (c.wayland_display ? c.wayland_display : "unset") << " in "
        << (c.runtime_dir ? c.runtime_dir : "unset");
  }
}

}  // namespace
