// TLabel: a line of text in its own box, on its background colour, never wrapped.
#pragma once

#include "platform/control.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, TWinControl* parent);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  // Alignment, AutoSize (accepted; the box keeps the size the layout gives) and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  TAlignment alignment_ = taLeftJustify;
};
