// Draws a label's caption from the top of its box, aligned and clipped to the box.
#include "platform/controls/label.h"

#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/x11/handles.h"

namespace {

class LabelWidget : public Fl_Widget {
 public:
  LabelWidget() : Fl_Widget(0, 0, 0, 0) { box(FL_FLAT_BOX); }

  TAlignment alignment = taLeftJustify;

 protected:
  void draw() override {
    draw_box();
    const char* text = label() ? label() : "";
    fl_push_clip(x(), y(), w(), h());
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    int width = static_cast<int>(fl_width(text));
    int left = x();
    if (alignment == taRightJustify) left = x() + w() - width;
    if (alignment == taCenter) left = x() + (w() - width) / 2;
    fl_draw(text, left, y() + fl_height() - fl_descent());
    fl_pop_clip();
  }
};

}  // namespace

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(AsNative(new LabelWidget));
}

TAlignment TLabel::Alignment() const { return static_cast<LabelWidget*>(WidgetOf(*this))->alignment; }

void TLabel::SetAlignment(TAlignment alignment) {
  static_cast<LabelWidget*>(WidgetOf(*this))->alignment = alignment;
  WidgetOf(*this)->redraw();
}
