// The cover: a sheet per output, the form's input and drawing spread over them.
#include "platform/wayland/cover.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/loop.h"
#include "platform/wayland/connection.h"

namespace {

// Round trips waited for the compositor to configure new sheets (one is usually enough).
constexpr int kConfigureRoundtrips = 8;

std::unique_ptr<Cover>& Instance() {
  static std::unique_ptr<Cover> cover;
  return cover;
}

bool AllConfigured(const std::vector<std::unique_ptr<Sheet>>& sheets) {
  return std::all_of(sheets.begin(), sheets.end(),
                     [](const auto& sheet) { return sheet->Configured() || sheet->Closed(); });
}

}  // namespace

// Connected first, so that the outputs are known.
Cover& Cover::Get() {
  Display();
  if (!Instance()) Instance().reset(new Cover());
  return *Instance();
}

Cover* Cover::Existing() { return Instance().get(); }

void Cover::Remove() {
  Instance().reset();
  wl_display_flush(Display());
}

Cover::Cover() : origin_(LayoutBox()) {
  for (const auto& output : Outputs()) {
    if (output->ready) sheets_.push_back(std::make_unique<Sheet>(*this, *output));
  }
  WatchOutputs(this);
  for (int i = 0; i < kConfigureRoundtrips && !AllConfigured(sheets_); ++i) Roundtrip();
}

Cover::~Cover() { WatchOutputs(nullptr); }

void Cover::Take(TForm& form) {
  form_ = &form;
  for (auto& sheet : sheets_) sheet->ShowBlack();
}

void Cover::Draw(const BatchLine* lines, std::size_t count, std::uint32_t pixel) {
  for (auto& sheet : sheets_) sheet->Draw(lines, count, pixel, origin_.x, origin_.y);
}

void Cover::Clear() {
  for (auto& sheet : sheets_) sheet->Clear();
}

void Cover::Present() {
  sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(),
                               [](const auto& sheet) { return sheet->Closed(); }),
                sheets_.end());
  for (auto& sheet : sheets_) sheet->Present();
}

// Events that come while the loop may not hand them on (a message is being handled) are
// dropped: there is no window of the toolkit's to take them instead.
void Cover::Input(EventDescription description) {
  if (!form_ || !LoopCanDeliver()) return;
  description.x -= origin_.x;
  description.y -= origin_.y;
  MessageScope scope;
  if (description.kind == EventKind::ButtonDown) FormEvents::Clicked(*form_);
  TMsg msg = TranslateEvent(form_, description);
  PassHook(msg);
}

void Cover::CloseRequested() {
  if (form_) FormEvents::CloseRequested(*form_);
}

// A new output gets a sheet at once (black if the cover is taken); one described again
// keeps its sheet, which the compositor configures anew.
void Cover::OutputDescribed(Output& output) {
  if (SheetOn(output)) return;
  sheets_.push_back(std::make_unique<Sheet>(*this, output));
  if (form_) sheets_.back()->ShowBlack();
}

void Cover::OutputGone(Output& output) {
  sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(),
                               [&output](const auto& sheet) { return &sheet->On() == &output; }),
                sheets_.end());
}

Sheet* Cover::SheetOn(const Output& output) {
  for (auto& sheet : sheets_) {
    if (&sheet->On() == &output) return sheet.get();
  }
  return nullptr;
}
