// The dialog and the About box at the desktop's DPI, which the test's run sets (Xft.dpi by
// xrdb, or none for 96; FLITT_TEST_DPI says which): their sizes, every control where its
// layout puts it at that DPI, frames, bevels and arrows as thick, every text whole, and the
// pictures drawn from the set for the DPI, not a smaller one blown up.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/label.h"
#include "platform/controls/spinedit.h"
#include "platform/forms.h"
#include "platform/layout/layout.h"
#include "platform/layout/resource.h"
#include "platform/layout/scale.h"
#include "platform/x11/handles.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_xlib.h"

namespace {

using xt::Rgb;
using xt::ScreenShot;

const std::string kResources = std::string(FLITT_SOURCE_DIR) + "/resources/";
constexpr Rgb kFace{192, 192, 192};  // the forms' and buttons' grey
constexpr Rgb kBlack{0, 0, 0};

int TestDpi() {
  const char* dpi = std::getenv("FLITT_TEST_DPI");
  return dpi ? std::atoi(dpi) : kLayoutDpi;
}

// The forms' client sizes as a user measures them on the screen.
struct FormSizes {
  int dpi, dialog_width, dialog_height, about_width, about_height;
};
constexpr FormSizes kSizes[] = {
    {96, 350, 187, 298, 340}, {144, 525, 281, 447, 510}, {192, 700, 374, 596, 680}};

// The sizes at the test's DPI; null for a DPI the test has no figures for.
const FormSizes* Sizes() {
  for (const FormSizes& sizes : kSizes) {
    if (sizes.dpi == TestDpi()) return &sizes;
  }
  return nullptr;
}

// A form of one of the program's layouts (or of a layout the test makes) whose handlers do
// nothing.
class TLaidOut : public TForm {
 public:
  explicit TLaidOut(const std::string& layout) : TForm(nullptr) {
    RegisterHandlers();
    ReadComponentLayout(*this, layout);
  }
  explicit TLaidOut(const TLayoutObject& layout) : TForm(nullptr) {
    RegisterHandlers();
    BuildComponentLayout(*this, layout);
  }

 private:
  void RegisterHandlers() {
    for (const char* name : {"FormCreate", "btnOKClick", "btnCancelClick", "btnTestClick",
                             "BitBtn1Click", "OKButtonClick"}) {
      RegisterHandler(name, [](TObject*) {});
    }
  }
};

class AtTheDpi : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NE(Sizes(), nullptr) << "a DPI the test has figures for";
    form = std::make_unique<TLaidOut>(GetParam());
    ASSERT_EQ(form->PixelsPerInch(), TestDpi()) << "the desktop's DPI, as xrdb set it";
    form->Show();
    xt::Settle();
    window = xt::WindowNamed(form->Caption());
    ASSERT_FALSE(window.empty());
  }

  int S(int layout_pixels) const { return ScalePixels(layout_pixels, TestDpi()); }
  bool IsDialog() const { return std::string(GetParam()) == "Cfg.dfm"; }

  std::unique_ptr<TLaidOut> form;
  std::string window;
};

TEST_P(AtTheDpi, TheFormIsItsLayoutsSizeScaled) {
  int width = IsDialog() ? Sizes()->dialog_width : Sizes()->about_width;
  int height = IsDialog() ? Sizes()->dialog_height : Sizes()->about_height;
  EXPECT_EQ(form->ClientWidth(), width);
  EXPECT_EQ(form->ClientHeight(), height);
  auto geometry = xt::GeometryOf(window);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, width);
  EXPECT_EQ(geometry->height, height);
}

int Figure(const TLayoutObject& object, const std::string& name, int otherwise) {
  for (const TLayoutProperty& property : object.properties) {
    if (property.name == name) return property.value.AsInt();
  }
  return otherwise;
}

// Calls visit(object, left, top) for each control of the layout, with its holder's place in
// the window at the DPI.
void EachControl(const TLayoutObject& holder, int left, int top, int dpi,
                 const std::function<void(const TLayoutObject&, int, int)>& visit) {
  for (const TLayoutObject& object : holder.children) {
    if (object.class_name == "TTimer") continue;
    visit(object, left, top);
    TSpan across = ScaleSpan(Figure(object, "Left", 0), Figure(object, "Width", 0), dpi);
    TSpan down = ScaleSpan(Figure(object, "Top", 0), Figure(object, "Height", 0), dpi);
    EachControl(object, left + across.start, top + down.start, dpi, visit);
  }
}

// Both edges of each control scaled: where controls meet in the layout, they meet here.
TEST_P(AtTheDpi, EveryControlSitsWhereItsLayoutPutsItAndWritesInItsFontScaled) {
  TLayoutObject layout = ParseComponentLayout(FindResource(GetParam()));
  int count = 0;
  EachControl(layout, 0, 0, TestDpi(), [&](const TLayoutObject& object, int left, int top) {
    auto* control = form->Find<TControl>(object.name);
    ASSERT_NE(control, nullptr) << object.name;
    TSpan across = ScaleSpan(Figure(object, "Left", 0), Figure(object, "Width", 0), TestDpi());
    TSpan down = ScaleSpan(Figure(object, "Top", 0), Figure(object, "Height", 0), TestDpi());
    EXPECT_EQ(control->Left(), across.start) << object.name;
    EXPECT_EQ(control->Top(), down.start) << object.name;
    EXPECT_EQ(control->Width(), across.length) << object.name;
    EXPECT_EQ(control->Height(), down.length) << object.name;
    Fl_Widget* widget = AsWidget(control->Native());
    EXPECT_EQ(widget->x(), left + across.start) << object.name << ", in the window";
    EXPECT_EQ(widget->y(), top + down.start) << object.name << ", in the window";
    EXPECT_EQ(widget->w(), across.length) << object.name;
    EXPECT_EQ(widget->h(), down.length) << object.name;
    EXPECT_EQ(control->Font().Height, S(Figure(object, "Font.Height", TFont{}.Height)))
        << object.name;
    ++count;
  });
  EXPECT_EQ(count, IsDialog() ? 14 : 9);
}

// ---- frames, bevels and arrows ----

// How many pixels from (x, y) on, one step (dx, dy) at a time, have the colour.
int RunOf(const ScreenShot& shot, int x, int y, int dx, int dy, Rgb colour) {
  int run = 0;
  while (shot.At(x + run * dx, y + run * dy) == colour) ++run;
  return run;
}

struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// The box around the pixels of the rectangle that `is_ink` takes.
InkBox InkIn(const ScreenShot& shot, int x, int y, int w, int h,
             const std::function<bool(Rgb)>& is_ink) {
  InkBox box;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (!is_ink(shot.At(i, j))) continue;
      box.left = std::min(box.left, i);
      box.right = std::max(box.right, i);
      box.top = std::min(box.top, j);
      box.bottom = std::max(box.bottom, j);
      ++box.count;
    }
  }
  return box;
}

// The default button's frame and its face's ring, the spin edit's arrow and its buttons' width,
// the About box's two bevels.
TEST_P(AtTheDpi, FramesBevelsAndArrowsAreAsThickAsTheLayoutsPixelsAreHere) {
  ScreenShot shot(window);
  ASSERT_TRUE(shot.Valid());
  if (IsDialog()) {
    auto* ok = form->Find<TBitBtn>("btnOK");
    int middle = ok->Top() + ok->Height() / 2;
    EXPECT_EQ(RunOf(shot, ok->Left(), middle, 1, 0, kBlack), S(1)) << "the default frame";
    // Inside the frame on the right, the raised face's outer ring: black too, as thick.
    int right = ok->Left() + ok->Width() - 1 - S(1);
    EXPECT_EQ(RunOf(shot, right, middle, -1, 0, kBlack), S(1)) << "the edge's outer ring";
    auto* edit = form->Find<TSpinEdit>("number");
    int button_left = edit->Left() + edit->Width() - S(15);
    InkBox arrow = InkIn(shot, button_left + S(2), edit->Top() + S(2), S(15) - 2 * S(2),
                         edit->Height() / 2 - 2 * S(2), [](Rgb c) { return c == kBlack; });
    EXPECT_EQ(arrow.Width(), 2 * S(3) + 1) << "the up arrow";
    EXPECT_EQ(arrow.Height(), 2 * S(2) + 1) << "the up arrow";
    auto* parts = static_cast<Fl_Group*>(AsWidget(edit->Native()));
    Fl_Widget* field = parts->child(0);
    Fl_Widget* up = parts->child(1);
    EXPECT_EQ(field->w(), edit->Width() - S(15)) << "the edit's field";
    EXPECT_EQ(up->x(), field->x() + field->w()) << "the arrows begin where the field ends";
    EXPECT_EQ(up->w(), S(15));
  } else {
    auto* panel = form->Find<TPanel>("Panel1");
    int x = panel->Left() + panel->Width() / 2;
    Rgb outer = shot.At(x, panel->Top());
    Rgb inner = shot.At(x, panel->Top() + S(1));
    EXPECT_NE(outer, inner);
    EXPECT_EQ(RunOf(shot, x, panel->Top(), 0, 1, outer), S(1)) << "the lowered outer bevel";
    EXPECT_EQ(RunOf(shot, x, panel->Top() + S(1), 0, 1, inner), S(2) - S(1))
        << "the raised inner bevel";
  }
}

// ---- texts ----

TLayoutProperty Property(const std::string& name, int value) {
  TLayoutProperty property{name, {}, 0};
  property.value.integer = value;
  return property;
}

// The control's layout object with another box: its place and size given anew, no tab order.
TLayoutObject WithBox(const TLayoutObject& object, int left, int top, int width, int height) {
  TLayoutObject moved = object;
  auto& properties = moved.properties;
  properties.erase(std::remove_if(properties.begin(), properties.end(),
                                  [](const TLayoutProperty& p) {
                                    return p.name == "Left" || p.name == "Top" ||
                                           p.name == "Width" || p.name == "Height" ||
                                           p.name == "TabOrder";
                                  }),
                   properties.end());
  for (auto [name, value] : {std::pair{"Left", left}, std::pair{"Top", top},
                             std::pair{"Width", width}, std::pair{"Height", height}}) {
    properties.push_back(Property(name, value));
  }
  return moved;
}

// The ink of a control's text once it has all the room it wants: the same layout object in a
// box twice as wide and tall, alone on a form but for a spin edit that takes the focus, so
// that no focus box is drawn.
InkBox LooseInk(const TLayoutObject& object, int inset, const std::function<bool(Rgb)>& is_ink) {
  int width = 2 * Figure(object, "Width", 0), height = 2 * Figure(object, "Height", 0);
  TLayoutObject root{"Loose", "TLoose", 0, {}, {}};
  TLayoutProperty caption{"Caption", {}, 0};
  caption.value.kind = TPropertyValue::Kind::String;
  caption.value.text = "Loose " + object.name;
  root.properties = {caption, Property("ClientWidth", width + 140),
                     Property("ClientHeight", height + 80)};
  TLayoutObject focus{"focus", "TSpinEdit", 0, {}, {}};
  focus = WithBox(focus, width + 60, height + 30, 60, 30);
  focus.properties.push_back(Property("TabOrder", 0));
  root.children = {WithBox(object, 20, 20, width, height), focus};
  TLaidOut loose(root);
  loose.Show();
  xt::Settle();
  ScreenShot shot(xt::WindowNamed(caption.value.text, true));
  EXPECT_TRUE(shot.Valid()) << caption.value.text;
  Fl_Widget* copy = AsWidget(loose.Find<TControl>(object.name)->Native());
  return InkIn(shot, copy->x() + inset, copy->y() + inset, copy->w() - 2 * inset,
               copy->h() - 2 * inset, is_ink);
}

// A text cut off by its box would have less ink than in a box with room to spare, and a
// label's a smaller box around it (a button's caption and glyph, each centred on its own,
// stand apart by its size). The focus goes where it draws no focus box (the About box's
// notice).
TEST_P(AtTheDpi, EveryTextIsWholeInItsBox) {
  if (auto* notice = form->Find<TControl>("Memo1")) {
    AsWidget(notice->Native())->take_focus();
    xt::Settle();
  }
  ScreenShot shot(window);
  ASSERT_TRUE(shot.Valid());
  auto not_face = [](Rgb c) { return c != kFace; };
  int texts = 0;
  TLayoutObject layout = ParseComponentLayout(FindResource(GetParam()));
  EachControl(layout, 0, 0, TestDpi(), [&](const TLayoutObject& object, int, int) {
    if (object.class_name != "TLabel" && object.class_name != "TBitBtn") return;
    bool label = object.class_name == "TLabel";
    int inset = label ? 0 : S(1) + S(2);  // past a default frame and the face's edge
    Fl_Widget* widget = AsWidget(form->Find<TControl>(object.name)->Native());
    InkBox here = InkIn(shot, widget->x() + inset, widget->y() + inset, widget->w() - 2 * inset,
                        widget->h() - 2 * inset, not_face);
    InkBox whole = LooseInk(object, inset, not_face);
    EXPECT_GT(whole.count, 0) << object.name;
    EXPECT_EQ(here.count, whole.count) << object.name;
    if (label) {
      EXPECT_EQ(here.Width(), whole.Width()) << object.name;
      EXPECT_EQ(here.Height(), whole.Height()) << object.name;
    }
    ++texts;
  });
  EXPECT_EQ(texts, IsDialog() ? 10 : 6);
}

// ---- pictures ----

// A picture as ImageMagick makes it from a file of resources/, opaque (what shows over the
// face colour where it is transparent).
struct Picture {
  int width = 0, height = 0;
  std::string rgb;
  Rgb At(int x, int y) const {
    std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rgb[at + i]); };
    return {byte(0), byte(1), byte(2)};
  }
};

// The file's first `images`-th (a glyph's enabled look), over the face colour, smoothly scaled
// to width x height unless it has that size.
Picture Made(const std::string& file, int images, int width, int height) {
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::string command = "convert -size " + size + " xc:'rgb(192,192,192)' \\( " + kResources +
                        file + " -crop " + std::to_string(100 / images) +
                        "%x100%+0+0 +repage -filter Triangle -resize " + size +
                        "! \\) -composite -depth 8 rgb:-";
  return {width, height, xt::RawOutput(command)};
}

// An opaque picture stretched to width x height as FLTK stretches one: each pixel the source's
// at the same fraction of its size, rounded down.
Picture Stretched(const std::string& file, int width, int height) {
  std::string info = xt::Output("identify -format '%w %h' " + kResources + file);
  Picture source;
  std::sscanf(info.c_str(), "%d %d", &source.width, &source.height);
  source.rgb = xt::RawOutput("convert " + kResources + file + " -depth 8 rgb:-");
  Picture stretched{width, height, std::string(static_cast<std::size_t>(width) * height * 3, 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgb c = source.At(x * source.width / width, y * source.height / height);
      std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      stretched.rgb[at] = static_cast<char>(c.r);
      stretched.rgb[at + 1] = static_cast<char>(c.g);
      stretched.rgb[at + 2] = static_cast<char>(c.b);
    }
  }
  return stretched;
}

// How far the shot at x, y is from the picture's top-left w x h: the mean difference of their
// colours.
double Distance(const ScreenShot& shot, int x, int y, const Picture& picture, int w, int h) {
  long total = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      Rgb a = shot.At(x + i, y + j), b = picture.At(i, j);
      total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  }
  return static_cast<double>(total) / (3.0 * w * h);
}

// The least distance of the picture from the shot anywhere in the box.
double BestDistance(const ScreenShot& shot, int x, int y, int w, int h, const Picture& picture) {
  double best = 1e9;
  for (int j = y; j + picture.height <= y + h; ++j) {
    for (int i = x; i + picture.width <= x + w; ++i) {
      best = std::min(best, Distance(shot, i, j, picture, picture.width, picture.height));
    }
  }
  return best;
}

// At 96 and 192 dpi a picture shows the set drawn for it pixel for pixel; between, the 2x set
// scaled smoothly, nearer it than the 1x one enlarged. The emblem is unscaled in the dialog
// (clipped to its box), a glyph on a button's face (found there); the About box's emblem is
// stretched to its box from the set as it is, picking pixels.
TEST_P(AtTheDpi, PicturesShowTheSetDrawnForTheDpi) {
  ScreenShot shot(window);
  ASSERT_TRUE(shot.Valid());
  enum Shown { kClipped, kOnFace, kStretched };
  auto check = [&](const char* name, const std::string& file, int images, int width, int height,
                   Shown shown_as) {
    Fl_Widget* widget = AsWidget(form->Find<TControl>(name)->Native());
    auto distance = [&](const std::string& set) {
      std::string set_file = file + set + ".png";
      Picture picture = shown_as == kStretched ? Stretched(set_file, width, height)
                                               : Made(set_file, images, width, height);
      if (shown_as != kOnFace) {
        return Distance(shot, widget->x(), widget->y(), picture, std::min(width, widget->w()),
                        std::min(height, widget->h()));
      }
      int inset = S(3);
      return BestDistance(shot, widget->x() + inset, widget->y() + inset, widget->w() - 2 * inset,
                          widget->h() - 2 * inset, picture);
    };
    if (TestDpi() == 96) {
      EXPECT_LE(distance(""), 0.5) << name << ": the 1x set as it is";
      return;
    }
    double from_double = distance("@2x"), from_single = distance("");
    if (TestDpi() == 192 || shown_as == kStretched) {
      EXPECT_LE(from_double, 0.5) << name << ": the 2x set as it is";
    }
    EXPECT_LT(from_double * 2, from_single) << name << ": the 2x set's, not the 1x enlarged";
  };
  if (IsDialog()) {
    check("Image1", "emblem", 1, S(108), S(105), kClipped);
    check("btnOK", "glyph_ok", 2, S(18), S(18), kOnFace);
    check("btnCancel", "stock_cancel", 2, S(18), S(18), kOnFace);
  } else {
    Fl_Widget* icon = AsWidget(form->Find<TControl>("ProgramIcon")->Native());
    check("ProgramIcon", "emblem", 1, icon->w(), icon->h(), kStretched);
    check("OKButton", "stock_ok", 2, S(18), S(18), kOnFace);
  }
}

// ---- the window's icon ----

// _NET_WM_ICON's pictures, by their sizes.
std::vector<std::pair<long, long>> IconSizes(const std::string& window) {
  xt::OtherClient client;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(client.display(), std::stoul(window),
                     XInternAtom(client.display(), "_NET_WM_ICON", False), 0, 1 << 22, False,
                     XA_CARDINAL, &type, &format, &count, &after, &data);
  std::vector<std::pair<long, long>> sizes;
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long at = 0; data && at + 2 <= count;) {
    sizes.emplace_back(values[at], values[at + 1]);
    at += 2 + values[at] * values[at + 1];
  }
  if (data) XFree(data);
  return sizes;
}

// A window manager that draws larger title bars above 96 dpi picks the icon it needs.
TEST_P(AtTheDpi, TheWindowsIconComesAtTheSizesTheDpiWants) {
  using Sizes = std::vector<std::pair<long, long>>;
  Sizes wanted = TestDpi() > 96 ? Sizes{{64, 64}, {128, 128}} : Sizes{{64, 64}};
  EXPECT_EQ(IconSizes(window), wanted);
}

INSTANTIATE_TEST_SUITE_P(Forms, AtTheDpi, testing::Values("Cfg.dfm", "about.dfm"),
                         [](const auto& info) {
                           return std::string(info.param) == "Cfg.dfm" ? "Dialog" : "AboutBox";
                         });

}  // namespace
