// The command-line rules: "/S" for the saver, "/P" for a preview pane, a locker's window.
#include "app/mode.h"

#include <cstdint>
#include <vector>

namespace {

constexpr const char* kPreviewPrefix = "/P:";
constexpr const char* kDialogPrefix = "/C:";
constexpr std::uint64_t kLargestId = 0xFFFFFFFFu;
// How much of a value that is no window id a refusal repeats.
constexpr std::size_t kShownLength = 40;
constexpr const char* kEllipsis = "...";

bool IsSeparator(unsigned char c) { return c <= 0x20; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpper(std::string text) {
  for (char& c : text) c = AsciiUpper(c);
  return text;
}

// The runs of non-separator characters across the arguments after the program's name, up
// to `wanted` of them.
std::vector<std::string> Arguments(int argc, const char* const* argv, std::size_t wanted) {
  std::vector<std::string> words;
  std::string word;
  for (int i = 1; i < argc && words.size() < wanted; ++i) {
    for (const char* p = argv[i]; *p && words.size() < wanted; ++p) {
      if (!IsSeparator(static_cast<unsigned char>(*p))) {
        word += *p;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  return words;
}

int DigitValue(char c, int base) {
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The value as a refusal quotes it, on one line: a control character as an escape (\n, \x1b),
// and no more than the first kShownLength characters before an ellipsis.
std::string Shown(const std::string& value) {
  std::string shown;
  for (std::size_t i = 0; i < value.size() && i < kShownLength; ++i) {
    auto c = static_cast<unsigned char>(value[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (value.size() > kShownLength) shown += kEllipsis;
  return shown;
}

// Blanks around a window id are no part of it, in the variable as on the command line, where
// they separate arguments.
std::string Trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsSeparator(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && IsSeparator(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

StartMode Hosted(NativeWindowId window) { return {Mode::Hosted, window, ""}; }

StartMode Refused(const std::string& why) { return {Mode::Refused, 0, why}; }

StartMode FromVariable(const char* value) {
  NativeWindowId id = 0;
  if (ParseWindowId(Trimmed(value), id)) return Hosted(id);
  return Refused(std::string(kSaverWindowVariable) + " '" + Shown(value) + "' is not a window id");
}

// The window id is the argument after "/P", or follows "/P:" within the same argument.
StartMode FromPreview(const std::vector<std::string>& words) {
  std::string first = AsciiUpper(words[0]);
  std::string id_text = first == "/P" ? (words.size() > 1 ? words[1] : "")
                                      : words[0].substr(std::string(kPreviewPrefix).size());
  if (id_text.empty()) return Refused("/P needs the id of the window to draw in");
  NativeWindowId id = 0;
  if (ParseWindowId(id_text, id)) return Hosted(id);
  return Refused("/P '" + Shown(id_text) + "' is not a window id");
}

bool IsPreview(const std::string& first) {
  std::string upper = AsciiUpper(first);
  return upper == "/P" || upper.rfind(kPreviewPrefix, 0) == 0;
}

// "/C:<id>" names the window that asked for the dialog; any other argument, or an id that is
// no window id, opens it on its own.
StartMode Dialog(const std::string& first) {
  StartMode start;
  std::string prefix = kDialogPrefix;
  if (AsciiUpper(first.substr(0, prefix.size())) != prefix) return start;
  if (!ParseWindowId(first.substr(prefix.size()), start.window)) start.window = 0;
  return start;
}

}  // namespace

bool ParseWindowId(const std::string& text, NativeWindowId& id) {
  int base = 10;
  std::size_t start = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    start = 2;
  }
  if (start >= text.size()) return false;
  std::uint64_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > kLargestId) return false;
  }
  id = static_cast<NativeWindowId>(value);
  return id != 0;
}

StartMode ChooseMode(int argc, const char* const* argv, const char* saver_window) {
  std::vector<std::string> words = Arguments(argc, argv, 2);
  if (words.empty()) return {};
  if (IsPreview(words[0])) return FromPreview(words);
  if (AsciiUpper(words[0]) != "/S") return Dialog(words[0]);
  if (saver_window) return FromVariable(saver_window);
  return {Mode::Saver, 0, ""};
}

bool WantsWaylandSaver(const StartMode& start, const char* wayland_display) {
  return start.mode == Mode::Saver && wayland_display && *wayland_display;
}

std::string WaylandSocketPath(const char* wayland_display, const char* runtime_dir) {
  if (!wayland_display || !*wayland_display) return "";
  if (wayland_display[0] == '/') return wayland_display;
  if (!runtime_dir || runtime_dir[0] != '/') return "";
  return std::string(runtime_dir) + "/" + wayland_display;
}
