// TMemo: a read-only box of text lines with optional scroll bars; it keeps Enter to itself.
#pragma once

#include <string>
#include <vector>

#include "platform/control.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TControl {
 public:
  TMemo(TComponent* owner, TWinControl* parent);

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle style);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);

  // Lines.Strings, ScrollBars, WordWrap, ReadOnly (only True: the memo shows text, it does
  // not edit it) and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 protected:
  void ApplyLook() override;

 private:
  std::vector<std::string> lines_;
  TScrollStyle scroll_bars_ = ssNone;
  bool word_wrap_ = true;
};
