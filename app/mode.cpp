// The "/S" rule on the command line.
#include "app/mode.h"

#include <string>

namespace {

bool IsSeparator(unsigned char c) { return c <= 0x20; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first run of non-separator characters across the arguments after the program's name.
std::string FirstArgument(int argc, const char* const* argv) {
  std::string word;
  for (int i = 1; i < argc; ++i) {
    for (const char* p = argv[i]; *p; ++p) {
      if (!IsSeparator(static_cast<unsigned char>(*p))) {
        word += AsciiUpper(*p);
      } else if (!word.empty()) {
        return word;
      }
    }
    if (!word.empty()) return word;
  }
  return word;
}

}  // namespace

bool IsSaverMode(int argc, const char* const* argv) { return FirstArgument(argc, argv) == "/S"; }
