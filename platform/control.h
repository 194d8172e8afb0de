// Visual controls: place, size, caption, font, colour and tab order over a back end's widget.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/native.h"

class TWinControl;

// A control is a component with a parent window control and a widget of the back end's that
// the control creates in its constructor and destroys in its destructor.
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
  virtual void SetFont(const TFont& font);
  TColor Color() const { return color_; }
  virtual void SetColor(TColor color);
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order);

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

 private:
  TWinControl* parent_;
  NativeWidget* widget_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  TFont font_;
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

 private:
  friend class TControl;
  void InsertChild(TControl* child);
  void RemoveChild(TControl* child);
  void SortByTabOrder();
  std::vector<TControl*> children_;
};
