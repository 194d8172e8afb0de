// The saver window's handlers: show, hide, activate, the activity hook and the tick.
#include "forms/Scrn.h"

#include <cstdlib>

#include "engine/flock.h"
#include "forms/Cfg.h"
#include "platform/layout/layout.h"
#include "platform/messages.h"

TScrnFrm* ScrnFrm = nullptr;

namespace {

// How far the pointer may wander, on either axis, before the saver ends.
constexpr std::int32_t kMouseSlack = 5;

// Where the pointer was just before the window appeared.
TPoint savedCursor{0, 0};

bool IsClosingMessage(std::uint32_t message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsUserActivity(const TMsg& Msg, const TPoint& saved) {
  if (Msg.message == WM_MOUSEMOVE) {
    auto bits = static_cast<std::uint32_t>(Msg.lParam);
    std::int32_t x = bits & 0xFFFF;
    std::int32_t y = bits >> 16;
    return std::abs(x - saved.x) > kMouseSlack || std::abs(y - saved.y) > kMouseSlack;
  }
  return IsClosingMessage(Msg.message);
}

TScrnFrm::TScrnFrm(TComponent* owner) : TForm(owner) {
  RegisterHandler("FormShow", [this](TObject* s) { FormShow(s); });
  RegisterHandler("FormHide", [this](TObject* s) { FormHide(s); });
  RegisterHandler("FormActivate", [this](TObject* s) { FormActivate(s); });
  RegisterHandler("tmrTickTimer", [this](TObject* s) { tmrTickTimer(s); });
  ReadComponentLayout(*this, "Scrn.dfm");
  tmrTick = Find<TTimer>("tmrTick");
}

void TScrnFrm::FormShow(TObject*) {
  GetCursorPos(savedCursor);
  tmrTick->SetInterval(1);
  tmrTick->SetEnabled(true);
  Application.OnMessage = [this](TMsg& Msg, bool& Handled) { SaverAppMessage(Msg, Handled); };
  ShowCursor(false);
}

void TScrnFrm::FormHide(TObject*) {
  Application.OnMessage = nullptr;
  tmrTick->SetEnabled(false);
  ShowCursor(true);
}

void TScrnFrm::FormActivate(TObject*) {
  SetWindowState(wsMaximized);
  engine::FlockInit({cfgfrm->number->Value(), cfgfrm->size->Value(), cfgfrm->wasps->Value()},
                    static_cast<std::int16_t>(ClientWidth()),
                    static_cast<std::int16_t>(ClientHeight()));
}

// Never sets Handled: every message still reaches its own window.
void TScrnFrm::SaverAppMessage(TMsg& Msg, bool&) {
  if (IsUserActivity(Msg, savedCursor)) Close();
}

void TScrnFrm::tmrTickTimer(TObject*) {
  engine::FlockTick(Canvas());
}
