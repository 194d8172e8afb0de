// The configuration dialog: three spin edits holding the live settings, OK, Cancel, Test, About.
#pragma once

#include "engine/flock.h"
#include "platform/controls/buttons.h"
#include "platform/forms.h"
#include "platform/controls/spinedit.h"

class Tcfgfrm : public TForm {
 public:
  explicit Tcfgfrm(TComponent* owner);

  TSpinEdit* number;
  TSpinEdit* size;
  TSpinEdit* wasps;
  TBitBtn* btnOK;
  TBitBtn* btnCancel;
  TBitBtn* btnTest;
  TBitBtn* BitBtn1;

  void FormCreate(TObject* Sender);
  void btnOKClick(TObject* Sender);
  void btnCancelClick(TObject* Sender);
  void btnTestClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
};

extern Tcfgfrm* cfgfrm;

// The settings as the settings file holds them, defaults for what it lacks; not clamped.
engine::FlockSettings LoadSettings();
// Writes the three settings in the order Flitts, Size, Wasps; a failed write raises
// Exception("Unable to write to FLITT_SS.INI") and leaves the keys not yet written as they were.
void SaveSettings(const engine::FlockSettings& settings);
