// The dialog and the About box at the DPI of the Wine prefix (its LogPixels; FLITT_TEST_DPI
// says which): their sizes, every control's window where its layout puts it at that DPI with
// its font made at that DPI, every text fitting its box, the pictures from the set for the
// DPI; and laid out again when the window goes to a monitor of another DPI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/label.h"
#include "platform/forms.h"
#include "platform/layout/layout.h"
#include "platform/layout/resource.h"
#include "platform/layout/scale.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "tests/platform/win32/wtest_support.h"

namespace {

int TestDpi() {
  const char* dpi = std::getenv("FLITT_TEST_DPI");
  return dpi ? std::atoi(dpi) : kLayoutDpi;
}
// The DPI of the monitor the window is moved to: the test's other one.
int OtherDpi() { return TestDpi() == 192 ? 96 : 192; }

// The forms' client sizes at each DPI, as a user measures them on the screen.
struct FormSizes {
  int dpi, dialog_width, dialog_height, about_width, about_height;
};
constexpr FormSizes kSizes[] = {{96, 350, 187, 298, 340}, {192, 700, 374, 596, 680}};

const FormSizes* SizesAt(int dpi) {
  for (const FormSizes& sizes : kSizes) {
    if (sizes.dpi == dpi) return &sizes;
  }
  return nullptr;
}

// A form of one of the program's layouts whose handlers do nothing.
class TLaidOut : public TForm {
 public:
  explicit TLaidOut(const std::string& layout) : TForm(nullptr) {
    for (const char* name : {"FormCreate", "btnOKClick", "btnCancelClick", "btnTestClick",
                             "BitBtn1Click", "OKButtonClick"}) {
      RegisterHandler(name, [](TObject*) {});
    }
    ReadComponentLayout(*this, layout);
  }
};

int Figure(const TLayoutObject& object, const std::string& name, int otherwise) {
  for (const TLayoutProperty& property : object.properties) {
    if (property.name == name) return property.value.AsInt();
  }
  return otherwise;
}

// Calls visit(object) for each control of the layout.
void EachControl(const TLayoutObject& holder,
                 const std::function<void(const TLayoutObject&)>& visit) {
  for (const TLayoutObject& object : holder.children) {
    if (object.class_name == "TTimer") continue;
    visit(object);
    EachControl(object, visit);
  }
}

// The window's client area as it shows now, top row first, blue, green, red, unused.
class Shot {
 public:
  explicit Shot(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_ * 4);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
  }

  // Red, green, blue.
  const std::uint8_t* At(int x, int y) const {
    return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// The mean difference of the shot's colours at x, y from the picture's, shown over `face`.
double Distance(const Shot& shot, int x, int y, const TPixels& picture, int width, int height,
                COLORREF face) {
  long total = 0;
  int under[3] = {GetRValue(face), GetGValue(face), GetBValue(face)};
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(j) * picture.width + i) * 4];
      const std::uint8_t* s = shot.At(x + i, y + j);
      for (int c = 0; c < 3; ++c) {
        int shown = p[c] + (255 - p[3]) * under[c] / 255;
        total += std::abs(shown - s[2 - c]);
      }
    }
  }
  return static_cast<double>(total) / (3.0 * width * height);
}

// The first of the picture's `images`, scaled smoothly to width x height.
TPixels FirstImage(const std::string& name, int images, int width, int height) {
  TPixels pixels;
  EXPECT_TRUE(backend::PicturePixels(name, pixels)) << name;
  TPixels scaled = ScalePicture(pixels, images, width * images, height);
  TPixels first{width, height, {}};
  for (int y = 0; y < height; ++y) {
    auto row = scaled.rgba.begin() + static_cast<std::ptrdiff_t>(y) * scaled.width * 4;
    first.rgba.insert(first.rgba.end(), row, row + width * 4);
  }
  return first;
}

class AtTheDpi : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NE(SizesAt(TestDpi()), nullptr) << "a DPI the test has figures for";
    form = std::make_unique<TLaidOut>(GetParam());
    ASSERT_EQ(form->PixelsPerInch(), TestDpi()) << "the prefix's LogPixels";
    form->Show();
    wt::Settle();
  }

  bool IsDialog() const { return std::string(GetParam()) == "Cfg.dfm"; }

  // The form is as its layout says at `dpi`: its client size, each control's window in its
  // holder's, and the fonts made at that DPI.
  void ExpectLaidOutAt(int dpi) const {
    auto S = [dpi](int pixels) { return ScalePixels(pixels, dpi); };
    const FormSizes& sizes = *SizesAt(dpi);
    RECT client;
    GetClientRect(WindowOf(*form), &client);
    EXPECT_EQ(client.right, IsDialog() ? sizes.dialog_width : sizes.about_width) << dpi;
    EXPECT_EQ(client.bottom, IsDialog() ? sizes.dialog_height : sizes.about_height) << dpi;
    int count = 0;
    EachControl(ParseComponentLayout(FindResource(GetParam())), [&](const TLayoutObject& o) {
      auto* control = form->Find<TControl>(o.name);
      ASSERT_NE(control, nullptr) << o.name;
      TSpan across = ScaleSpan(Figure(o, "Left", 0), Figure(o, "Width", 0), dpi);
      TSpan down = ScaleSpan(Figure(o, "Top", 0), Figure(o, "Height", 0), dpi);
      RECT place = wt::PlaceOf(*control);
      EXPECT_EQ(place.left, across.start) << o.name << " at " << dpi;
      EXPECT_EQ(place.top, down.start) << o.name << " at " << dpi;
      EXPECT_EQ(place.right - place.left, across.length) << o.name << " at " << dpi;
      EXPECT_EQ(place.bottom - place.top, down.length) << o.name << " at " << dpi;
      LOGFONTW font{};
      HWND text =
          o.class_name == "TMemo" ? GetWindow(WindowOf(*control), GW_CHILD) : WindowOf(*control);
      auto handle = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
      if (handle) GetObjectW(handle, sizeof font, &font);
      if (o.class_name != "TSpinEdit" && o.class_name != "TImage" && o.class_name != "TPanel") {
        EXPECT_EQ(font.lfHeight, -S(Figure(o, "Font.Height", TFont{}.Height))) << o.name;
      }
      if (o.class_name == "TSpinEdit") {
        RECT arrows;
        GetWindowRect(FindWindowExW(WindowOf(*control), nullptr, UPDOWN_CLASSW, nullptr), &arrows);
        EXPECT_EQ(arrows.right - arrows.left, S(15)) << o.name << "'s arrows at " << dpi;
      }
      ++count;
    });
    EXPECT_EQ(count, IsDialog() ? 14 : 9);
  }

  // The emblem is the set's for the DPI, pixel for pixel where the set is drawn for it.
  void ExpectPicturesAt(int dpi) const {
    auto S = [dpi](int pixels) { return ScalePixels(pixels, dpi); };
    Shot shot(WindowOf(*form));
    const char* name = IsDialog() ? "Image1" : "OKButton";
    auto* control = form->Find<TControl>(name);
    int x = control->Left(), y = control->Top();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::string set = dpi > kLayoutDpi ? "@2x" : "";
    if (IsDialog()) {
      TPixels shown = FirstImage("emblem" + set + ".png", 1, S(108), S(105));
      TPixels enlarged = FirstImage("emblem.png", 1, S(108), S(105));
      double from_set = Distance(shot, x, y, shown, S(105), S(105), face);
      EXPECT_EQ(from_set, 0) << "the emblem at " << dpi;
      if (dpi > kLayoutDpi) {
        EXPECT_GT(Distance(shot, x, y, enlarged, S(105), S(105), face), 1.0)
            << "the emblem at " << dpi << " is not the 1x set enlarged";
      }
      return;
    }
    // The About box's OK button: Margin 2 puts its glyph past the frame and the edge, in the
    // middle of the face's height.
    auto* ok = static_cast<TBitBtn*>(control);
    TPixels glyph = FirstImage("stock_ok" + set + ".png", 2, S(18), S(18));
    TPixels enlarged = FirstImage("stock_ok.png", 2, S(18), S(18));
    int inset = S(1) + S(2);
    int gx = x + inset + ok->Margin(), gy = y + inset + (ok->Height() - 2 * inset - S(18) + 1) / 2;
    double from_set = Distance(shot, gx, gy, glyph, S(18), S(18), face);
    EXPECT_LE(from_set, 1.0) << "the glyph at " << dpi;
    if (dpi > kLayoutDpi) {
      EXPECT_GT(Distance(shot, gx, gy, enlarged, S(18), S(18), face), 2 * from_set + 1)
          << "the glyph at " << dpi << " is not the 1x set enlarged";
    }
  }

  std::unique_ptr<TLaidOut> form;
};

TEST_P(AtTheDpi, TheFormIsItsLayoutScaledWithItsFontsMadeAtTheDpi) { ExpectLaidOutAt(TestDpi()); }

TEST_P(AtTheDpi, ItsPicturesAreTheSetsForTheDpi) { ExpectPicturesAt(TestDpi()); }

// Each label's text and each button's caption beside its glyph, as the font measures them,
// fits in the control's box.
TEST_P(AtTheDpi, EveryTextFitsItsBox) {
  int texts = 0;
  EachControl(ParseComponentLayout(FindResource(GetParam())), [&](const TLayoutObject& o) {
    if (o.class_name != "TLabel" && o.class_name != "TBitBtn") return;
    auto* control = form->Find<TControl>(o.name);
    HDC dc = GetDC(WindowOf(*control));
    HGDIOBJ old = SelectObject(
        dc, reinterpret_cast<HFONT>(SendMessageW(WindowOf(*control), WM_GETFONT, 0, 0)));
    std::wstring text = Utf16(control->Caption());
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(WindowOf(*control), dc);
    int room = control->Width(), height = control->Height();
    if (auto* button = dynamic_cast<TBitBtn*>(control)) {
      int edge = 2 * (control->Scaled(1) + control->Scaled(2));
      room -= edge + control->Scaled(18) + std::max(button->Margin(), 0);
      height -= edge;
    }
    EXPECT_LE(measured.right, room) << o.name << " at " << TestDpi();
    EXPECT_LE(measured.bottom, height) << o.name << " at " << TestDpi();
    ++texts;
  });
  EXPECT_EQ(texts, IsDialog() ? 10 : 6);
}

// Moved to a monitor of the other DPI, the form is laid out there, its window where the system
// suggests; moved back, it is as it was, pixel for pixel: nothing drifts by the rounding.
TEST_P(AtTheDpi, OnAMonitorOfAnotherDpiItIsLaidOutAgain) {
  HWND window = WindowOf(*form);
  RECT before;
  GetWindowRect(window, &before);
  for (int dpi : {OtherDpi(), TestDpi()}) {
    RECT suggested{before.left + 40, before.top + 30, before.left + 500, before.top + 400};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    wt::Settle();
    EXPECT_EQ(form->PixelsPerInch(), dpi);
    RECT now;
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, suggested.left) << dpi;
    EXPECT_EQ(now.top, suggested.top) << dpi;
    ExpectLaidOutAt(dpi);
    ExpectPicturesAt(dpi);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AtTheDpi, testing::Values("Cfg.dfm", "about.dfm"),
                         [](const auto& info) {
                           return std::string(info.param) == "Cfg.dfm" ? "Dialog" : "AboutBox";
                         });

}  // namespace
