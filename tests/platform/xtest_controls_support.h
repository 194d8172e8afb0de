// Real X input and screen pixels for the control tests: xdotool, xwd and ImageMagick.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/application.h"
#include "platform/services.h"

namespace xtest {

constexpr int kSettleRounds = 4;

// Lets the program handle every event the X server holds for it by now. The pointer query is
// a round trip to the server, so the input an xdotool run caused is queued when it returns.
inline void Settle() {
  for (int i = 0; i < kSettleRounds; ++i) {
    TPoint pointer;
    GetCursorPos(pointer);
    Application.ProcessMessages();
  }
}

inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Runs xdotool with these arguments, then settles.
inline void Xdo(const std::string& args) {
  std::string command = "xdotool " + args;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Settle();
}

// The X window of a shown form, found by its caption.
inline std::string WindowOf(const std::string& caption) {
  std::string id = Output("xdotool search --name '^" + caption + "$' | head -n1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

// Moves the pointer to a point of the window's client area and clicks the left button.
inline void ClickAt(const std::string& window, int x, int y) {
  Xdo("mousemove --window " + window + " " + std::to_string(x) + " " +
      std::to_string(y) + " click 1");
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// What the window shows, as xwd captures it.
class Shot {
 public:
  explicit Shot(const std::string& window) {
    std::string ppm = Output("xwd -silent -id " + window + " | convert xwd:- ppm:-");
    std::istringstream header(ppm);
    std::string magic = Field(header);
    width_ = std::atoi(Field(header).c_str());
    height_ = std::atoi(Field(header).c_str());
    if (magic != "P6" || Field(header) != "255") return;
    pixels_ = ppm.substr(static_cast<std::size_t>(header.tellg()) + 1);
  }

  bool Valid() const {
    return pixels_.size() == static_cast<std::size_t>(width_) * height_ * 3;
  }

  Rgb At(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(pixels_[at + i]); };
    return {byte(0), byte(1), byte(2)};
  }

  // How many pixels of the rectangle have exactly this colour.
  int Count(int x, int y, int w, int h, Rgb colour) const {
    int count = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) count += At(i, j) == colour;
    }
    return count;
  }

 private:
  // The next header field, past blanks and # comments (xwd names the window in one).
  static std::string Field(std::istringstream& in) {
    std::string field;
    while (in >> field && field[0] == '#') {
      std::string rest;
      std::getline(in, rest);
    }
    return field;
  }

  int width_ = 0, height_ = 0;
  std::string pixels_;
};

}  // namespace xtest
