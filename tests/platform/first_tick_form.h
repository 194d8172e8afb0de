// A form that starts a 1 ms timer as it shows and notes what follows, as the saver's start
// runs: "show", "activate" and each tick by the name the test gives it. Holding the screen, it
// is borderless and on top, and maximises itself as it activates.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/timer.h"

class TFirstTickForm : public TForm {
 public:
  TFirstTickForm(bool holds_screen, std::function<std::string()> tick_name)
      : TForm(nullptr), timer(new TTimer(this)) {
    SetCaption("Probe First Tick");
    SetBounds(100, 100, 200, 120);
    if (holds_screen) {
      SetBorderStyle(bsNone);
      SetFormStyle(fsStayOnTop);
    }
    timer->SetEnabled(false);
    timer->SetInterval(1);
    timer->OnTimer = [this, tick_name](TObject*) { events.push_back(tick_name()); };
    OnShow = [this](TObject*) {
      events.push_back("show");
      timer->SetEnabled(true);
    };
    OnActivate = [this, holds_screen](TObject*) {
      events.push_back("activate");
      if (holds_screen) SetWindowState(wsMaximized);
    };
  }

  // The first `count` of what happened.
  std::vector<std::string> First(std::size_t count) const {
    return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  TTimer* timer;
  std::vector<std::string> events;
};
