// The configuration dialog's handlers and its access to the settings file.
#include "forms/Cfg.h"

#include "forms/Scrn.h"
#include "forms/about.h"
#include "platform/settings/inifile.h"
#include "platform/layout/layout.h"

Tcfgfrm* cfgfrm = nullptr;

namespace {

constexpr const char* kIniFileName = "FLITT_SS.INI";
constexpr const char* kSection = "Config";

}  // namespace

engine::FlockSettings LoadSettings() {
  const engine::FlockSettings defaults;
  TIniFile ini(kIniFileName);
  return {ini.ReadInteger(kSection, "Flitts", defaults.Flitts),
          ini.ReadInteger(kSection, "Size", defaults.Size),
          ini.ReadInteger(kSection, "Wasps", defaults.Wasps)};
}

void SaveSettings(const engine::FlockSettings& settings) {
  TIniFile ini(kIniFileName);
  ini.WriteInteger(kSection, "Flitts", settings.Flitts);
  ini.WriteInteger(kSection, "Size", settings.Size);
  ini.WriteInteger(kSection, "Wasps", settings.Wasps);
}

Tcfgfrm::Tcfgfrm(TComponent* owner) : TForm(owner) {
  RegisterHandler("FormCreate", [this](TObject* s) { FormCreate(s); });
  RegisterHandler("btnOKClick", [this](TObject* s) { btnOKClick(s); });
  RegisterHandler("btnCancelClick", [this](TObject* s) { btnCancelClick(s); });
  RegisterHandler("btnTestClick", [this](TObject* s) { btnTestClick(s); });
  RegisterHandler("BitBtn1Click", [this](TObject* s) { BitBtn1Click(s); });
  ReadComponentLayout(*this, "Cfg.dfm");
  number = Find<TSpinEdit>("number");
  size = Find<TSpinEdit>("size");
  wasps = Find<TSpinEdit>("wasps");
  btnOK = Find<TBitBtn>("btnOK");
  btnCancel = Find<TBitBtn>("btnCancel");
  btnTest = Find<TBitBtn>("btnTest");
  BitBtn1 = Find<TBitBtn>("BitBtn1");
}

void Tcfgfrm::FormCreate(TObject*) {
  const engine::FlockSettings settings = LoadSettings();
  number->SetValue(settings.Flitts);
  size->SetValue(settings.Size);
  wasps->SetValue(settings.Wasps);
}

// A failed save raises out of this handler, so the dialog stays open with the user's values.
void Tcfgfrm::btnOKClick(TObject*) {
  SaveSettings({number->Value(), size->Value(), wasps->Value()});
  Close();
}

void Tcfgfrm::btnCancelClick(TObject*) { Close(); }

void Tcfgfrm::btnTestClick(TObject*) { ScrnFrm->Show(); }

// Only makes the box visible: a box already open keeps its place in the window order.
void Tcfgfrm::BitBtn1Click(TObject*) { AboutBox->SetVisible(true); }
