// The About box's one handler: OK only hides the box, which can be shown again.
#include "forms/about.h"

#include "platform/layout/layout.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  RegisterHandler("OKButtonClick", [this](TObject* s) { OKButtonClick(s); });
  ReadComponentLayout(*this, "about.dfm");
}

void TAboutBox::OKButtonClick(TObject*) { SetVisible(false); }
