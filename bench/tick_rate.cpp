// How soon and how steadily the window timer ticks at the display frame rate on Windows: a
// hidden form's timer of interval 1 runs for a number of ticks; the first tick's delay after
// the timer started, the rate and the spread of the gaps are printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "platform/win32/win.h"

namespace {

double Milliseconds(LONGLONG counts) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counts) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Report(LONGLONG started, const std::vector<LONGLONG>& stamps) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < stamps.size(); ++i) gaps.push_back(Milliseconds(stamps[i] - stamps[i - 1]));
  double mean = 0;
  for (double gap : gaps) mean += gap / static_cast<double>(gaps.size());
  double variance = 0;
  for (double gap : gaps) variance += (gap - mean) * (gap - mean) / static_cast<double>(gaps.size());
  std::sort(gaps.begin(), gaps.end());
  std::printf("first tick %.3f ms after the timer started; ", Milliseconds(stamps[0] - started));
  std::printf("%zu ticks: %.2f a second; gap mean %.3f ms, sd %.3f, min %.3f, median %.3f, "
              "99th %.3f, max %.3f\n",
              gaps.size(), 1000.0 / mean, mean, std::sqrt(variance), gaps.front(),
              gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100], gaps.back());
}

class TTickForm : public TForm {
 public:
  explicit TTickForm(TComponent* owner) : TForm(owner), timer_(new TTimer(this)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(1);
    timer_->OnTimer = [this](TObject*) {
      stamps_.push_back(Now());
      if (stamps_.size() > ticks_) {
        Report(started_, stamps_);
        Application.Terminate();
      }
    };
    started_ = Now();
    timer_->SetEnabled(true);
  }
  std::size_t ticks_ = 600;

 private:
  static LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }

  TTimer* timer_;
  LONGLONG started_ = 0;
  std::vector<LONGLONG> stamps_;
};

TTickForm* tick_form = nullptr;

}  // namespace

// tick_rate [TICKS]
int main(int argc, char** argv) {
  Application.CreateForm(tick_form);
  if (argc > 1) tick_form->ticks_ = static_cast<std::size_t>(std::max(2, std::atoi(argv[1])));
  while (!Application.Terminated()) Application.HandleMessage();
  return 0;
}
