// Visual controls: place, size, caption, font, colour and tab order over a back end's widget.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/layout/scale.h"
#include "platform/native.h"

class TWinControl;

// A control is a component with a parent window control and a widget of the back end's that
// the control creates in its constructor and destroys in its destructor. Its bounds and font
// are in pixels of its DPI, its parent's (a form's is its window's); the places, sizes and
// font heights that a layout gives are in the layouts' pixels, and are scaled to that DPI as
// they are applied, with the one rounding of ScaleSpan and ScalePixels.
class TControl : public TComponent {
 public:
  TControl(TComponent* owner, TWinControl* parent);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  virtual bool Visible() const;
  virtual void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption);
  const TFont& Font() const { return font_; }
  // The program's own font, its height in pixels of the control's DPI, which a change of DPI
  // leaves as it is.
  virtual void SetFont(const TFont& font);
  TColor Color() const { return color_; }
  virtual void SetColor(TColor color);
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order);

  // The dots per inch the control is laid out at: kLayoutDpi where the layouts' pixels are
  // the screen's.
  int PixelsPerInch() const { return ppi_; }
  // A length of the layouts' pixels (a frame, an arrow, a margin) at the control's DPI.
  int Scaled(int layout_pixels) const { return ScalePixels(layout_pixels, ppi_); }
  // Lays the control out at another DPI, and the controls it holds: what a layout placed is
  // placed again from the layout's figures, and a font of the layout's height (or the
  // default one) takes that height at the new DPI; then it is drawn again.
  virtual void SetPixelsPerInch(int ppi);

  // Left, Top, Width, Height, Caption, Font.Name/Height/Style/Color, Color, Visible, Enabled,
  // TabOrder.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

  // The back end's widget; null until the subclass constructor attaches it.
  NativeWidget* Native() const { return widget_; }

 protected:
  // Called once by the subclass constructor with the widget it made (not yet in a group);
  // the control adds it to its parent and applies place, caption, font and colour to it.
  void AttachWidget(NativeWidget* widget);
  // Takes the widget out of its parent and destroys it; a control whose widget calls back
  // into it does this first in its destructor.
  void DestroyWidget();
  // Forgets the widget without destroying it (a form's window, which the back end destroys).
  void DetachWidget();
  // Re-applies the font and colours to the widget; subclasses extend it.
  virtual void ApplyLook();
  // The system's colours of text to edit or read (clWindowText on clWindow) in place of those
  // of the button face, until the layout names others.
  void UseWindowColours();

  // What a layout gave the control's place, in the layouts' pixels.
  struct LayoutPlace {
    int left = 0, top = 0, width = 0, height = 0;
    bool given = false;
  };
  const LayoutPlace& LaidOut() const { return laid_out_; }
  // One of the layout's Left, Top, Width and Height, in its pixels; the control is placed
  // anew. Figures the layout has not given yet are the control's bounds of then.
  void SetLayoutPlace(const std::string& name, int value);
  // Places the control as the layout's figures say at its DPI: both edges scaled, so that
  // controls that meet in the layout still meet. A form scales its size instead (forms.cpp).
  virtual void PlaceAsLaidOut();

 private:
  void SetLayoutFont(const std::string& field, const TPropertyValue& value);

  TWinControl* parent_;
  NativeWidget* widget_ = nullptr;
  int ppi_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  LayoutPlace laid_out_;
  std::string caption_;
  TFont font_;
  // The font's height in the layouts' pixels; 0 once the program gave a font of its own.
  int layout_font_height_ = TFont{}.Height;
  TColor color_ = clBtnFace;
  int tab_order_ = -1;
};

// A control that holds other controls (the form itself, a panel): its widget holds theirs,
// in tab order, so keyboard navigation follows TabOrder.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  // Gives the keyboard focus to the first control in tab order that takes it, looking into
  // the controls this one holds; whether one took it. A shown form does this every time.
  bool SelectFirst();
  void SetPixelsPerInch(int ppi) override;

 private:
  friend class TControl;
  void InsertChild(TControl* child);
  void RemoveChild(TControl* child);
  void SortByTabOrder();
  std::vector<TControl*> children_;
};
