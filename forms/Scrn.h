// The saver window: black, borderless and on top, it animates the flock until the user stirs.
#pragma once

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/timer.h"

class TScrnFrm : public TForm {
 public:
  explicit TScrnFrm(TComponent* owner);

  TTimer* tmrTick;

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormActivate(TObject* Sender);
  void SaverAppMessage(TMsg& Msg, bool& Handled);
  void tmrTickTimer(TObject* Sender);
};

extern TScrnFrm* ScrnFrm;

// Whether a message taken from the queue is the user stirring: a key, a button press, an
// activation arriving through the queue, or the pointer more than 5 pixels from `saved`.
bool IsUserActivity(const TMsg& Msg, const TPoint& saved);
