// Draws a label's caption from the top of its box, aligned and clipped to the box.
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "platform/backend.h"
#include "platform/controls/label.h"
#include "platform/x11/handles.h"

namespace {

// Reads the alignment from the TLabel at each draw, so the label must outlive its widget.
class LabelWidget : public Fl_Widget {
 public:
  explicit LabelWidget(const TLabel& label) : Fl_Widget(0, 0, 0, 0), label_(label) {
    box(FL_FLAT_BOX);
  }

 protected:
  void draw() override {
    draw_box();
    const char* text = label() ? label() : "";
    fl_push_clip(x(), y(), w(), h());
    // Set before fl_width, which measures in the current font.
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    int width = static_cast<int>(fl_width(text));
    int left = x();
    // In a 100-pixel box a 40-pixel caption starts 60 in when right-aligned, 30 when centred; one
    // wider than the box starts left of it and is clipped.
    if (label_.Alignment() == taRightJustify) left = x() + w() - width;
    if (label_.Alignment() == taCenter) left = x() + (w() - width) / 2;
    // fl_draw takes the baseline, hence the line height less the descent.
    fl_draw(text, left, y() + fl_height() - fl_descent());
    fl_pop_clip();
  }

 private:
  const TLabel& label_;
};

}  // namespace

NativeWidget* backend::NewLabel(TLabel& label, TWinControl*) {
  return AsNative(new LabelWidget(label));
}
