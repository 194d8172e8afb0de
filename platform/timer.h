// TTimer: a window timer whose ticks are messages of the loop.
#pragma once

#include <chrono>

#include "platform/component.h"

class TForm;

// A tick is a WM_TIMER message: it passes Application.OnMessage, then runs OnTimer unless
// the hook handled it. A tick never overlaps another handler and ticks never pile up: at
// most one is pending per timer, and one that comes late is not made up for. The first tick
// is due Interval after the timer starts, those after it a period apart.
class TTimer : public TComponent {
 public:
  // The shortest period between ticks: one display frame. A shorter interval is raised to it
  // (the first tick still comes after the interval itself).
  static constexpr double kFloorPeriodSeconds = 1.0 / 60;

  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  TNotifyEvent OnTimer;

  // Milliseconds between ticks; 0 stops the timer.
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Enabled, Interval, OnTimer and TComponent's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  using Clock = std::chrono::steady_clock;

  void Update();
  void Arm();
  void Tick();
  static void Expired(void* timer);
  Clock::duration Period() const;
  TForm* OwnerForm() const;

  unsigned interval_ = 1000;
  bool enabled_ = true;
  bool armed_ = false;
  Clock::time_point due_;
  unsigned id_;
  TForm* owner_form_;  // the form whose window the ticks are addressed to, if any
};
