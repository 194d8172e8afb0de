// The form of the controls fixture: two spin edits, a default and a cancel button, a memo.
#pragma once

#include <string>

#include "platform/controls/buttons.h"
#include "platform/forms.h"
#include "platform/layout/layout.h"
#include "platform/controls/memo.h"
#include "platform/controls/spinedit.h"

// Builds its controls from controls.dfm and keeps pointers to them, while the two click handlers
// count presses. The handlers are registered by name before the layout is read.
class TControlsForm : public TForm {
 public:
  explicit TControlsForm(const std::string& caption = "") : TForm(nullptr) {
    RegisterHandler("okClick", [this](TObject*) {
      ++ok_clicks;
      // The value is taken at the click itself. The pointer is set only after the layout is read,
      // so no click may come earlier.
      first_at_ok = first->Value();
    });
    RegisterHandler("cancelClick", [this](TObject*) { ++cancel_clicks; });
    ReadComponentLayout(*this, "controls.dfm");
    first = Find<TSpinEdit>("first");
    second = Find<TSpinEdit>("second");
    ok = Find<TBitBtn>("okBtn");
    cancel = Find<TBitBtn>("cancelBtn");
    notes = Find<TMemo>("notes");
    if (!caption.empty()) SetCaption(caption);
  }

  TSpinEdit* first;
  TSpinEdit* second;
  TBitBtn* ok;
  TBitBtn* cancel;
  TMemo* notes;
  int ok_clicks = 0;
  int cancel_clicks = 0;
  int first_at_ok = 0;
};

