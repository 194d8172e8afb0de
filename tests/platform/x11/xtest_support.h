// Driving the loop from a test on a private Xvfb: shell tools, settling, clicks, geometry, pixels.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/application.h"
#include "platform/services.h"

namespace xt {

// How long a test waits for something that should happen at once, before it gives up.
constexpr double kPatienceSeconds = 5.0;
constexpr int kSettleRounds = 4;

// Everything the command writes on its standard output.
inline std::string RawOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The command's text output without its trailing line break.
inline std::string Output(const std::string& command) {
  std::string out = RawOutput(command);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Lets the loop handle what the X server holds for the program by now: the pointer query is
// a round trip, so input an xdotool run caused has arrived when it returns.
inline void Settle() {
  for (int i = 0; i < kSettleRounds; ++i) {
    TPoint pointer;
    GetCursorPos(pointer);
    Application.ProcessMessages();
  }
}

// Ends the test program if a test hangs, so a lost loop fails instead of blocking the run.
class Watchdog {
 public:
  static constexpr unsigned kSeconds = 20;
  Watchdog() { alarm(kSeconds); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

// Runs xdotool with these arguments, then settles.
inline void Xdo(const std::string& args) {
  std::string command = "xdotool " + args;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Settle();
}

// Handles messages until done() holds or patience runs out; whether it came to hold.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = kPatienceSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Application.ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Handles messages for this long.
inline void PumpFor(double seconds) {
  PumpUntil([] { return false; }, seconds);
}

// The X window with exactly this name, or "".
inline std::string WindowNamed(const std::string& name, bool only_visible = false) {
  std::string flags = only_visible ? "--onlyvisible " : "";
  return Output("xdotool search " + flags + "--name '^" + name + "$' 2>/dev/null | head -n1");
}

inline std::string FocusedWindow() { return Output("xdotool getwindowfocus"); }

// Moves the pointer to a point of the window's client area and clicks the left button.
inline void ClickAt(const std::string& window, int x, int y) {
  Xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
      " click 1");
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool viewable = false;
};

// What xwininfo says of the window.
inline std::optional<Geometry> GeometryOf(const std::string& window) {
  std::istringstream info(Output("xwininfo -id " + window + " 2>/dev/null"));
  Geometry g;
  int found = 0;
  for (std::string line; std::getline(info, line);) {
    auto value = [&](const char* label, int& into) {
      auto at = line.find(label);
      if (at == std::string::npos) return;
      into = std::stoi(line.substr(at + std::string(label).size()));
      ++found;
    };
    value("Absolute upper-left X:", g.x);
    value("Absolute upper-left Y:", g.y);
    value("Width:", g.width);
    value("Height:", g.height);
    if (line.find("Map State: IsViewable") != std::string::npos) g.viewable = true;
  }
  if (found < 4) return std::nullopt;
  return g;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// So that a failed comparison names the colours rather than dumping their bytes.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The whole screen as xwd captures it from the root window or, given a window, just what that
// window shows, in coordinates of its client area.
class ScreenShot {
 public:
  explicit ScreenShot(const std::string& window = "") {
    std::string source = window.empty() ? "-root" : "-id " + window;
    std::string ppm = RawOutput("xwd -silent " + source + " | convert xwd:- ppm:-");
    std::istringstream header(ppm);
    std::string magic = Token(header);
    width_ = std::atoi(Token(header).c_str());
    height_ = std::atoi(Token(header).c_str());
    if (magic != "P6" || Token(header) != "255") return;
    std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    std::size_t size = static_cast<std::size_t>(width_) * height_ * 3;
    if (ppm.size() >= start + size) pixels_ = ppm.substr(start, size);
  }

  bool Valid() const { return !pixels_.empty(); }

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

  // How many pixels of the rectangle differ from this colour.
  int CountOther(int x, int y, int w, int h, Rgb colour) const {
    return w * h - Count(x, y, w, h, colour);
  }

 private:
  // The next header field, past any # comment (xwd names the window in one).
  static std::string Token(std::istringstream& header) {
    std::string token;
    while (header >> token && token[0] == '#') {
      std::string rest;
      std::getline(header, rest);
    }
    return token;
  }

  int width_ = 0, height_ = 0;
  std::string pixels_;
};

}  // namespace xt
