// Drawing of the picture box and the bevelled panel.
#include "platform/controls/extctrls.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/layout/resource.h"
#include "platform/x11/handles.h"
#include "platform/x11/picture.h"

namespace {

class ImageWidget : public Fl_Widget {
 public:
  ImageWidget() : Fl_Widget(0, 0, 0, 0) { box(FL_NO_BOX); }

  const TPicture* picture = nullptr;
  bool stretch = false;

  // The scaled copy is made again only when the box or the picture changes.
  void Forget() { scaled_.reset(); }

 protected:
  void draw() override {
    Fl_RGB_Image* image = picture ? picture->Image() : nullptr;
    if (!image || w() <= 0 || h() <= 0) return;
    if (!stretch) {
      image->draw(x(), y(), w(), h(), 0, 0);
      return;
    }
    if (!scaled_ || scaled_->w() != w() || scaled_->h() != h()) {
      scaled_.reset(static_cast<Fl_RGB_Image*>(image->copy(w(), h())));
    }
    scaled_->draw(x(), y());
  }

 private:
  std::unique_ptr<Fl_RGB_Image> scaled_;
};

ImageWidget* Box(Fl_Widget* widget) { return static_cast<ImageWidget*>(widget); }

struct BevelColours {
  Fl_Color top_left;
  Fl_Color bottom_right;
};

BevelColours ColoursOf(TPanelBevel bevel) {
  if (bevel == bvRaised) return {FL_WHITE, FL_DARK2};
  return {FL_DARK2, FL_WHITE};
}

class PanelWidget : public Fl_Group {
 public:
  PanelWidget() : Fl_Group(0, 0, 0, 0) {
    end();
    resizable(nullptr);
    box(FL_FLAT_BOX);
  }

  TPanelBevel inner = bvNone;
  TPanelBevel outer = bvRaised;

 protected:
  void draw() override {
    if (damage() & ~FL_DAMAGE_CHILD) {
      draw_box();
      int inset = DrawBevel(outer, 0);
      DrawBevel(inner, inset);
      draw_label();
    }
    draw_children();
  }

 private:
  // Draws a one-pixel bevel `inset` pixels inside the edge; returns the inset after it.
  int DrawBevel(TPanelBevel bevel, int inset) {
    if (bevel == bvNone) return inset;
    BevelColours colours = ColoursOf(bevel);
    int left = x() + inset, top = y() + inset;
    int right = x() + w() - 1 - inset, bottom = y() + h() - 1 - inset;
    fl_color(colours.top_left);
    fl_xyline(left, top, right);
    fl_yxline(left, top, bottom);
    fl_color(colours.bottom_right);
    fl_xyline(left, bottom, right);
    fl_yxline(right, top, bottom);
    return inset + 1;
  }
};

PanelWidget* Holder(Fl_Widget* widget) { return static_cast<PanelWidget*>(widget); }

}  // namespace

TImage::TImage(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(AsNative(new ImageWidget));
}

TImage::~TImage() { Box(WidgetOf(*this))->picture = nullptr; }

void TImage::SetPicture(const std::string& resource_name) {
  picture_ = std::make_unique<TPicture>(resource_name);
  Box(WidgetOf(*this))->picture = picture_.get();
  Box(WidgetOf(*this))->Forget();
  WidgetOf(*this)->redraw();
}

bool TImage::Stretch() const { return Box(WidgetOf(*this))->stretch; }

void TImage::SetStretch(bool stretch) {
  Box(WidgetOf(*this))->stretch = stretch;
  WidgetOf(*this)->redraw();
}

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
  AttachWidget(AsNative(new PanelWidget));
}

TPanel::~TPanel() { DestroyComponents(); }

NativeWidget* TPanel::NativeGroup() const { return Native(); }

TPanelBevel TPanel::BevelInner() const { return Holder(WidgetOf(*this))->inner; }

void TPanel::SetBevelInner(TPanelBevel bevel) {
  Holder(WidgetOf(*this))->inner = bevel;
  WidgetOf(*this)->redraw();
}

TPanelBevel TPanel::BevelOuter() const { return Holder(WidgetOf(*this))->outer; }

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  Holder(WidgetOf(*this))->outer = bevel;
  WidgetOf(*this)->redraw();
}
