// The program's dialog and About box built on Win32 windows: their controls' windows at the
// layouts' places with the layouts' fonts, and the dialog keys in them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/forms.h"
#include "platform/controls/label.h"
#include "platform/layout/layout.h"
#include "platform/controls/memo.h"
#include "platform/controls/spinedit.h"
#include "platform/win32/handles.h"
#include "tests/platform/win32/wtest_support.h"

namespace {

// A form that answers the handler names it is given by counting their calls.
class TStandIn : public TForm {
 public:
  // The handlers are registered before the layout is read, so the names are already known when the
  // layout refers to them.
  TStandIn(const std::vector<std::string>& handlers, const std::string& layout) : TForm(nullptr) {
    for (const std::string& name : handlers) {
      // The name is captured by copy because the loop's reference is gone by the time a handler
      // runs. The form is captured by address, so the handlers are good only while this very
      // object lives.
      RegisterHandler(name, [this, name](TObject*) { ++calls[name]; });
    }
    ReadComponentLayout(*this, layout);
  }
  // An entry appears at a handler's first call. Reading a name that was never called through
  // operator[] adds it with 0, so a test can compare it with 0 directly.
  std::map<std::string, int> calls;
};

// A control's expected box in pixels, left and top counted from the window that holds it and not
// from the form: Memo1 at 8, 162 lies within Panel1, which is itself at 8, 12.
struct Place {
  const char* name;
  int left, top, width, height;
};

// A missing control ends this function at once, leaving the later places unchecked, but the
// calling test goes on. The right and bottom edges are exclusive, so Label3 at 20, 2 with size 133
// x 16 has its edges at 153 and 18.
void ExpectPlaces(const TForm& form, const std::vector<Place>& places) {
  for (const Place& p : places) {
    auto* control = form.Find<TControl>(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    RECT place = wt::PlaceOf(*control);
    EXPECT_EQ(place.left, p.left) << p.name;
    EXPECT_EQ(place.top, p.top) << p.name;
    EXPECT_EQ(place.right - place.left, p.width) << p.name;
    EXPECT_EQ(place.bottom - place.top, p.height) << p.name;
  }
}

// The font the window was given.
LOGFONTW FontOf(HWND window) {
  // Zeroed first: a window that answers WM_GETFONT with null leaves height and weight at 0, which
  // then fails the comparisons in ExpectFont.
  LOGFONTW font{};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (handle) GetObjectW(handle, sizeof font, &font);
  return font;
}

// The height is given as a positive number and compared negated, since a negative lfHeight means
// the height of the characters and not of the cell: 19 expects -19.
void ExpectFont(HWND window, int height, bool bold, const char* what) {
  LOGFONTW font = FontOf(window);
  EXPECT_EQ(font.lfHeight, -height) << what;
  EXPECT_EQ(font.lfWeight, bold ? FW_BOLD : FW_NORMAL) << what;
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif") << what;
}

const std::vector<std::string> kCfgHandlers = {"FormCreate", "btnOKClick", "btnCancelClick",
                                               "btnTestClick", "BitBtn1Click"};

// Every test builds and shows a form of its own, so the call counts start empty and the focus
// starts where showing the form puts it.
class Dialog : public testing::Test {
 protected:
  void SetUp() override {
    cfg = std::make_unique<TStandIn>(kCfgHandlers, "Cfg.dfm");
    cfg->Show();
    wt::Settle();
  }

  TSpinEdit* Edit(const char* name) const { return cfg->Find<TSpinEdit>(name); }
  // No window is named, so the control that gets the key depends on the focus at that moment.
  // Settling afterwards lets the key take effect before the test looks at the result.
  void Press(WORD key) const {
    wt::Key(key);
    wt::Settle();
  }

  std::unique_ptr<TStandIn> cfg;
};

TEST_F(Dialog, ItsWindowsSitAtTheLayoutsPlacesWithItsFonts) {
  RECT client;
  GetClientRect(WindowOf(*cfg), &client);
  // The layout's figures unscaled, as are the places below, so they hold at 96 DPI.
  EXPECT_EQ(client.right, 350);
  EXPECT_EQ(client.bottom, 187);
  ExpectPlaces(*cfg, {{"Label3", 20, 2, 133, 16},   {"Label6", 62, 18, 43, 24},
                      {"Image1", 30, 44, 105, 105}, {"Label4", 16, 154, 140, 16},
                      {"Label1", 172, 17, 46, 16},  {"number", 170, 35, 53, 26},
                      {"Label2", 179, 67, 33, 16},  {"size", 170, 83, 53, 26},
                      {"Label5", 172, 116, 50, 16}, {"wasps", 170, 134, 53, 26},
                      {"btnOK", 236, 11, 100, 34},  {"btnCancel", 236, 51, 100, 34},
                      {"btnTest", 236, 91, 100, 34}, {"BitBtn1", 236, 132, 101, 33}});
  ExpectFont(WindowOf(*cfg->Find<TLabel>("Label6")), 19, true, "the version");
  ExpectFont(WindowOf(*cfg->Find<TLabel>("Label3")), 13, false, "the System font");
}

// number, size, btnOK, btnCancel, btnTest, wasps, BitBtn1, and round again.
TEST_F(Dialog, TabVisitsTheControlsInTheirTabOrderFromTheFirstEdit) {
  // Seven stops with the first repeated at the end, so the seventh Tab proves the wrap. The third
  // edit, wasps, comes after three buttons although it sits below the other edits.
  const std::vector<const char*> order = {"number", "size",  "btnOK",   "btnCancel",
                                          "btnTest", "wasps", "BitBtn1", "number"};
  // Each later step counts from this one, so a wrong start ends the test here.
  ASSERT_TRUE(wt::HasFocus(*cfg->Find<TControl>(order[0]))) << "focused as it is shown";
  for (std::size_t i = 1; i < order.size(); ++i) {
    Press(VK_TAB);
    EXPECT_TRUE(wt::HasFocus(*cfg->Find<TControl>(order[i]))) << order[i];
  }
}

TEST_F(Dialog, EnterInAnEditPressesOkAndEscapePressesCancel) {
  for (const char* name : {"number", "size", "wasps"}) {
    TSpinEdit* edit = Edit(name);
    // The edits lie directly on the form, so their own Left and Top serve as its client
    // coordinates: for number, 170 + 5 and 35 + 26 / 2 give 175, 48.
    wt::Click(WindowOf(*cfg), edit->Left() + 5, edit->Top() + edit->Height() / 2);
    Press(VK_RETURN);
  }
  EXPECT_EQ(cfg->calls["btnOKClick"], 3);
  Press(VK_ESCAPE);
  EXPECT_EQ(cfg->calls["btnCancelClick"], 1);
  // Still one call for each of the three edits: Escape did not reach OK as well.
  EXPECT_EQ(cfg->calls["btnOKClick"], 3);
}

class About : public testing::Test {
 protected:
  void SetUp() override {
    about = std::make_unique<TStandIn>(std::vector<std::string>{"OKButtonClick"}, "about.dfm");
    about->Show();
    wt::Settle();
  }

  void Press(WORD key) const {
    wt::Key(key);
    wt::Settle();
  }

  std::unique_ptr<TStandIn> about;
};

TEST_F(About, ItsPanelHoldsItsWindowsAtTheLayoutsPlaces) {
  // OKButton is held by the form, below the panel, whose bottom edge is at 12 + 277 = 289. The
  // controls listed between the two have places counted from the panel.
  ExpectPlaces(*about, {{"Panel1", 8, 12, 281, 277},    {"ProgramIcon", 8, 8, 101, 91},
                        {"ProductName", 130, 34, 119, 13}, {"Version", 110, 50, 165, 13},
                        {"Copyright", 8, 102, 259, 13}, {"Label1", 10, 118, 236, 13},
                        {"Label2", 10, 134, 265, 13},   {"Memo1", 8, 162, 267, 107},
                        {"OKButton", 113, 302, 77, 27}});
  HWND panel = WindowOf(*about->Find<TPanel>("Panel1"));
  EXPECT_EQ(GetParent(WindowOf(*about->Find<TMemo>("Memo1"))), panel);
  ExpectFont(WindowOf(*about->Find<TLabel>("Version")), 11, true, "a label");
  // The memo's text is in a child of its window, so the font is asked of that child.
  ExpectFont(GetWindow(WindowOf(*about->Find<TMemo>("Memo1")), GW_CHILD), 8, false, "the notice");
}

TEST_F(About, TheOkButtonHasTheFocusWhenShownAndEnterPressesIt) {
  EXPECT_TRUE(wt::HasFocus(*about->Find<TBitBtn>("OKButton")));
  Press(VK_RETURN);
  EXPECT_EQ(about->calls["OKButtonClick"], 1);
}

TEST_F(About, EnterInTheNoticePressesNothingAndEscapeDoesNothing) {
  auto* memo = about->Find<TMemo>("Memo1");
  auto* panel = about->Find<TPanel>("Panel1");
  // The memo's place is relative to the panel, so both offsets are added to reach form
  // coordinates: 8 + 8 + 20 and 12 + 162 + 20 give 36, 194.
  wt::Click(WindowOf(*about), panel->Left() + memo->Left() + 20, panel->Top() + memo->Top() + 20);
  wt::Settle();
  // The button has the focus when the box is shown, so without this check Enter could go to it and
  // the test would say nothing about the memo.
  ASSERT_TRUE(wt::HasFocus(*memo));
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(about->calls["OKButtonClick"], 0);
  EXPECT_TRUE(about->Visible());
  EXPECT_TRUE(IsWindowVisible(WindowOf(*about)));
  // The same Enter now counts, which shows that the zero above came from the memo having the focus
  // and not from keys getting lost.
  Press(VK_TAB);
  Press(VK_RETURN);
  EXPECT_EQ(about->calls["OKButtonClick"], 1) << "Tab goes from the notice to the button";
}

// Each window's text against a dark scheme: the colour the scheme gives texts on the button
// face or in an edit, distinct from all else.
constexpr COLORREF kDarkFace = RGB(0, 0, 0);
constexpr COLORREF kFaceText = RGB(255, 255, 0);
constexpr COLORREF kEditBackground = RGB(0, 0, 96);
constexpr COLORREF kEditText = RGB(0, 255, 255);

// The window that shows the control's text: an edit of its own within a memo or spin edit.
HWND TextWindow(const TControl& control) {
  // Only direct children are searched. A label or a button has no such child, so its own window is
  // used.
  HWND edit = FindWindowExW(WindowOf(control), nullptr, L"Edit", nullptr);
  return edit ? edit : WindowOf(control);
}

int PixelsOf(const TControl& control, COLORREF colour) {
  HWND window = TextWindow(control);
  RECT area;
  GetClientRect(window, &area);
  return wt::CountColour(window, 0, 0, area.right, area.bottom, colour);
}

// Where the layout names no colour the texts follow the system's; black that it names on the
// button face stays black, unless the scheme is a high-contrast one, which wins.
TEST(Scheme, TextsFollowTheSystemsColoursAndAHighContrastSchemeWinsOverNamedBlack) {
  // One control's expectation: whether the layout names black for its text, and the scheme colour
  // the text takes when the system's colours apply.
  struct Case {
    const char* control;
    bool named_black;
    COLORREF text;
  };
  struct Layout {
    const char* name;
    std::vector<std::string> handlers;
    std::vector<Case> cases;
  };
  const std::vector<Layout> layouts = {
      {"Cfg.dfm",
       kCfgHandlers,
       {{"Label3", false, kFaceText},
        {"Label6", true, kFaceText},
        {"btnCancel", false, kFaceText},
        {"wasps", false, kEditText}}},
      {"about.dfm",
       {"OKButtonClick"},
       {{"ProductName", true, kFaceText}, {"OKButton", true, kFaceText}, {"Memo1", true, kFaceText}}},
  };
  // Set outside the loops, so both passes run under the same colours and differ only in the
  // high-contrast setting.
  wt::SystemColours dark({{COLOR_BTNFACE, kDarkFace},
                          {COLOR_BTNTEXT, kFaceText},
                          {COLOR_WINDOW, kEditBackground},
                          {COLOR_WINDOWTEXT, kEditText}});
  for (bool high_contrast : {false, true}) {
    // Filled only in the second pass and destroyed at the end of it. The forms are made after it
    // and are gone before it.
    std::optional<wt::HighContrastScheme> scheme;
    if (high_contrast) scheme.emplace();
    for (const Layout& layout : layouts) {
      TStandIn form(layout.handlers, layout.name);
      form.Show();
      wt::Settle();
      for (const Case& c : layout.cases) {
        bool shown = PixelsOf(*form.Find<TControl>(c.control), c.text) > 0;
        // Label3 names no colour, so its text shows in the scheme's colour in both passes. Label6
        // names black, so not one pixel of that colour may appear in the first pass, and some must
        // in the second.
        EXPECT_EQ(shown, high_contrast || !c.named_black)
            << c.control << (high_contrast ? ", high contrast" : "");
      }
    }
  }
}

}  // namespace
