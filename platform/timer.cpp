// The window timer's rules: its properties, the shortest period and the form it ticks for.
#include "platform/timer.h"

#include <algorithm>

#include "platform/forms.h"

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "Interval") {
    SetInterval(static_cast<unsigned>(value.AsInt()));
  } else if (name == "OnTimer") {
    OnTimer = FindHandler(value.AsIdent());
  } else {
    TComponent::SetProperty(name, value);
  }
}

TTimer::Clock::duration TTimer::Period() const {
  double seconds = std::max(interval_ / 1000.0, kFloorPeriodSeconds);
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Looked up once: a component's owners never change.
TForm* TTimer::OwnerForm() const {
  for (TComponent* c = Owner(); c; c = c->Owner()) {
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  }
  return nullptr;
}
