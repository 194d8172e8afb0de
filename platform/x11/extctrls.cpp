// Drawing of the picture box and the bevelled panel.
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/backend.h"
#include "platform/controls/extctrls.h"
#include "platform/layout/resource.h"
#include "platform/x11/handles.h"
#include "platform/x11/picture.h"

namespace {

class ImageWidget : public Fl_Widget {
 public:
  explicit ImageWidget(const TImage& image) : Fl_Widget(0, 0, 0, 0), image_(image) {
    box(FL_NO_BOX);
  }

 protected:
  void draw() override {
    const TPicture* picture = image_.Picture();
    Fl_RGB_Image* image = image_.PictureImage();
    if (!image || w() <= 0 || h() <= 0) return;
    if (!image_.Stretch()) {
      image->draw(x(), y(), w(), h(), 0, 0);
      return;
    }
    if (!scaled_ || scaled_from_ != picture || scaled_dpi_ != image_.PixelsPerInch() ||
        scaled_->w() != w() || scaled_->h() != h()) {
      scaled_.reset(static_cast<Fl_RGB_Image*>(image->copy(w(), h())));
      scaled_from_ = picture;
      scaled_dpi_ = image_.PixelsPerInch();
    }
    scaled_->draw(x(), y());
  }

 private:
  const TImage& image_;
  // The scaled copy is made again only when the box, the picture or its DPI changes (a new
  // picture is made while the one it replaces still lives, so it never has the same address).
  std::unique_ptr<Fl_RGB_Image> scaled_;
  const TPicture* scaled_from_ = nullptr;
  int scaled_dpi_ = 0;
};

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
  explicit PanelWidget(const TPanel& panel) : Fl_Group(0, 0, 0, 0), panel_(panel) {
    end();
    resizable(nullptr);
    box(FL_FLAT_BOX);
  }

 protected:
  void draw() override {
    if (damage() & ~FL_DAMAGE_CHILD) {
      draw_box();
      int rings = DrawBevel(panel_.BevelOuter(), 0);
      DrawBevel(panel_.BevelInner(), rings);
      draw_label();
    }
    draw_children();
  }

 private:
  // Draws a bevel of one of the layouts' pixels, `rings` of them inside the edge; returns the
  // rings after it.
  int DrawBevel(TPanelBevel bevel, int rings) {
    if (bevel == bvNone) return rings;
    BevelColours colours = ColoursOf(bevel);
    TSpan ring = ScaleSpan(rings, 1, panel_.PixelsPerInch());
    for (int inset = ring.start; inset < ring.start + ring.length; ++inset) {
      int left = x() + inset, top = y() + inset;
      int right = x() + w() - 1 - inset, bottom = y() + h() - 1 - inset;
      fl_color(colours.top_left);
      fl_xyline(left, top, right);
      fl_yxline(left, top, bottom);
      fl_color(colours.bottom_right);
      fl_xyline(left, bottom, right);
      fl_yxline(right, top, bottom);
    }
    return rings + 1;
  }

  const TPanel& panel_;
};

}  // namespace

NativeWidget* backend::NewImage(TImage& image, TWinControl*) {
  return AsNative(new ImageWidget(image));
}

NativeWidget* backend::NewPanel(TPanel& panel, TWinControl*) {
  return AsNative(new PanelWidget(panel));
}
