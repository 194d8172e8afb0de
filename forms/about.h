// The About box: the product, its version and the maker's notice, shown without blocking.
#pragma once

#include "platform/forms.h"

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* owner);

  void OKButtonClick(TObject* Sender);
};

extern TAboutBox* AboutBox;
