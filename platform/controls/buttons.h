// TBitBtn: a push button with a glyph beside its caption, and the form's default and cancel roles.
#pragma once

#include <memory>
#include <string>

#include "platform/control.h"

class TPicture;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// A kind gives the stock caption (unless one is set), the stock glyph (unless one is set),
// the default or cancel role and the modal result.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkIgnore };

class TBitBtn : public TControl {
 public:
  TBitBtn(TComponent* owner, TWinControl* parent);
  ~TBitBtn() override;

  TNotifyEvent OnClick;
  // Fires OnClick, as a left-button click, Space (on its release) or Enter (on its press) on
  // the focused button, Enter anywhere in the form on the default button, or Escape anywhere
  // in the form on the cancel button do. The right and middle buttons press nothing.
  void Click();

  void SetCaption(const std::string& caption) override;
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  // A resource picture of NumGlyphs images side by side: the first shown while enabled, the
  // second while disabled.
  void SetGlyph(const std::string& resource_name);
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int count);
  // The picture drawn, at the button's DPI: the glyph set, else the kind's stock glyph, else
  // none; and its count of images (a stock glyph holds two).
  NativePicture* Glyph() const;
  int GlyphCount() const;
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }
  // Pixels from the left edge to the glyph, at the button's DPI (set in the layouts' pixels);
  // -1 centres glyph and caption together.
  int Margin() const { return margin_ < 0 ? margin_ : Scaled(margin_); }
  void SetMargin(int margin);
  // Pixels between glyph and caption, at the button's DPI (set in the layouts' pixels); -1
  // centres the caption between glyph and right edge.
  int Spacing() const { return spacing_ < 0 ? spacing_ : Scaled(spacing_); }
  void SetSpacing(int spacing);

  // Kind, Glyph, NumGlyphs, Default, Cancel, ModalResult, Margin, Spacing, OnClick and
  // TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 private:
  // Shows a change of look or role.
  void Redraw();

  TBitBtnKind kind_ = bkCustom;
  bool caption_set_ = false;
  std::unique_ptr<TPicture> own_glyph_;  // decoded when first drawn
  std::unique_ptr<TPicture> stock_glyph_;
  int num_glyphs_ = 1;
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modal_result_ = mrNone;
  int margin_ = -1;
  int spacing_ = 4;
};
