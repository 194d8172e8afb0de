// Forms built from layouts: a fixture with every kind of component, the program's three
// layouts with their settings, and the program's dialog driven by real keys.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/forms.h"
#include "platform/controls/label.h"
#include "platform/layout/layout.h"
#include "platform/controls/memo.h"
#include "platform/layout/resource.h"
#include "platform/controls/spinedit.h"
#include "platform/timer.h"
#include "tests/platform/x11/xtest_support.h"

namespace {

using xt::ClickAt;
using xt::Xdo;

// A form that answers the handler names it is given by counting their calls.
class TStandIn : public TForm {
 public:
  // Handlers are registered here because building a layout looks up each event's handler by name
  // and raises an error for one it does not know. The names given must therefore cover those the
  // layout uses.
  explicit TStandIn(const std::vector<std::string>& handlers) : TForm(nullptr) {
    for (const std::string& name : handlers) {
      // The name is copied into the lambda, since the handler runs long after the loop. It also
      // holds this form's address, so the form has to stay where it is.
      RegisterHandler(name, [this, name](TObject*) { ++calls[name]; });
    }
  }
  // Reading a name that was never called adds it with a count of zero, so tests can compare with 0
  // directly.
  std::map<std::string, int> calls;
};

// Several values are chosen for their effect: Value lies above MaxValue, the title has a doubled
// quote, ok sets Kind but no caption, and notice sits inside holder rather than directly on the
// form.
constexpr const char* kFixture = R"(object Fixture: TFixtureForm
  Left = 3
  Caption = 'Fixture form'
  ClientWidth = 300
  ClientHeight = 200
  object title: TLabel
    Left = 20
    Top = 2
    Width = 133
    Height = 16
    Alignment = taRightJustify
    Caption = 'It''s a label'
    Font.Style = [fsBold]
    Font.Height = 19
  end
  object count: TSpinEdit
    Left = 170
    Top = 35
    MinValue = 2
    MaxValue = 120
    Value = 500
    TabOrder = 1
  end
  object ok: TBitBtn
    Kind = bkOK
    Margin = 2
    Spacing = -1
    TabOrder = 0
    OnClick = okClick
  end
  object holder: TPanel
    Left = 8
    Top = 12
    Width = 100
    Height = 90
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object notice: TMemo
      Left = 8
      Top = 10
      ReadOnly = True
      ScrollBars = ssVertical
      WordWrap = False
      Lines.Strings = (
        'one'
        'two')
    end
  end
  object ticker: TTimer
    Enabled = False
    Interval = 1
    OnTimer = tick
  end
end
)";

TEST(LayoutBuild, MakesNamedComponentsOwnedByTheFormInsideTheirHolders) {
  // Both handler names that the fixture mentions are needed, or the build would stop with an
  // error. The form is never shown, so everything below is read from the components alone.
  TStandIn form({"okClick", "tick"});
  BuildComponentLayout(form, ParseComponentLayout(kFixture));
  EXPECT_EQ(form.Name, "Fixture");
  EXPECT_EQ(form.Caption(), "Fixture form");
  EXPECT_EQ(form.ClientWidth(), 300);

  auto* title = form.Find<TLabel>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Caption(), "It's a label");
  EXPECT_EQ(title->Alignment(), taRightJustify);
  EXPECT_EQ(title->Left(), 20);
  EXPECT_EQ(title->Width(), 133);
  EXPECT_TRUE(title->Font().Bold);
  EXPECT_EQ(title->Font().Height, 19);
  EXPECT_EQ(title->Parent(), &form);

  auto* count = form.Find<TSpinEdit>("count");
  ASSERT_NE(count, nullptr);
  // The layout's 500 is brought down to MaxValue, 120.
  EXPECT_EQ(count->Value(), 120);
  EXPECT_EQ(count->TabOrder(), 1);

  auto* ok = form.Find<TBitBtn>("ok");
  ASSERT_NE(ok, nullptr);
  // The layout gives no caption, default flag or modal result for this button; all three come from
  // Kind = bkOK.
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->ModalResult(), mrOk);
  EXPECT_EQ(ok->Margin(), 2);
  EXPECT_EQ(ok->Spacing(), -1);
  ok->Click();
  EXPECT_EQ(form.calls["okClick"], 1);

  auto* holder = form.Find<TPanel>("holder");
  auto* notice = form.Find<TMemo>("notice");
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(holder->BevelInner(), bvRaised);
  EXPECT_EQ(holder->BevelOuter(), bvLowered);
  // The form owns the memo, which is how Find on the form reaches it, while the panel is its
  // parent.
  EXPECT_EQ(notice->Owner(), &form);
  EXPECT_EQ(notice->Parent(), holder);
  // Positions count from the parent: 8 inside the panel, not 16 from the form's edge.
  EXPECT_EQ(notice->Left(), 8);
  EXPECT_EQ(notice->Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(notice->ScrollBars(), ssVertical);
  EXPECT_FALSE(notice->WordWrap());

  // A timer has no place on the form, so only its owner is checked.
  auto* ticker = form.Find<TTimer>("ticker");
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->Owner(), &form);
}

struct BuildErrorCase {
  const char* object;  // the text of one nested object, starting on line 2
  int line;
  // Only a part of the expected message, looked for anywhere behind the file and line prefix.
  const char* message;
};

class LayoutBuildError : public testing::TestWithParam<BuildErrorCase> {};

TEST_P(LayoutBuildError, NamesTheLine) {
  const BuildErrorCase& c = GetParam();
  TStandIn form({});
  // The case's text goes between the form's opening line and its closing end, so it has to close
  // its own object and finish with a line break.
  std::string text = std::string("object f: TF\n") + c.object + "end\n";
  try {
    // The name given here is the one the error must begin with.
    BuildComponentLayout(form, ParseComponentLayout(text), "t.dfm");
    FAIL() << "no error for: " << c.object;
  } catch (const EParserError& e) {
    EXPECT_EQ(e.Line(), c.line) << e.what();
    std::string prefix = "t.dfm, line " + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the prefix.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutBuildError,
    testing::Values(
        BuildErrorCase{"  object b: TButton\n  end\n", 2, "Unknown class TButton"},
        BuildErrorCase{"  object b: TLabel\n    Left = 1\n    Shape = 3\n  end\n", 4,
                       "Unknown property Shape"},
        BuildErrorCase{"  object b: TLabel\n    Left = 'one'\n  end\n", 3, "not an integer"},
        BuildErrorCase{"  object b: TLabel\n    Alignment = taJustify\n  end\n", 3,
                       "Unknown alignment taJustify"},
        BuildErrorCase{"  object b: TBitBtn\n    OnClick = nothere\n  end\n", 3,
                       "Unknown event handler nothere"},
        BuildErrorCase{"  object b: TBitBtn\n    Kind = bkHelp\n  end\n", 3,
                       "Unknown button kind bkHelp"},
        BuildErrorCase{"  object b: TBitBtn\n    Glyph = 'missing.png'\n  end\n", 3,
                       "Resource not found: missing.png"},
        BuildErrorCase{"  object b: TMemo\n    ReadOnly = False\n  end\n", 3, "read-only"},
        BuildErrorCase{"  object b: TLabel\n  end\n  object b: TMemo\n  end\n", 4,
                       "Duplicate name b"},
        BuildErrorCase{"  Color = clFuchsia\n", 2, "Unknown colour clFuchsia"}));

TEST(LayoutBuild, AMissingLayoutResourceRaises) {
  TStandIn form({});
  try {
    ReadComponentLayout(form, "Nothing.dfm");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // Compared as a whole: unlike errors inside a layout, a missing layout is reported with no
    // file and line in front.
    EXPECT_STREQ(e.what(), "Resource not found: Nothing.dfm");
  }
}

// ---- the program's layouts ----

const std::vector<std::string> kCfgHandlers = {"FormCreate", "btnOKClick", "btnCancelClick",
                                               "btnTestClick", "BitBtn1Click"};

TEST(ProgramLayouts, TheDialogHasItsControlsInTheirPlacesWithTheirSettings) {
  TStandIn cfg(kCfgHandlers);
  ReadComponentLayout(cfg, "Cfg.dfm");
  EXPECT_EQ(cfg.Caption(), "Configuration");
  // These sizes and the places below are the layout's own pixels, so they hold at 96 dpi; at 144
  // the same dialog would be 525 wide.
  EXPECT_EQ(cfg.ClientWidth(), 350);
  EXPECT_EQ(cfg.ClientHeight(), 187);
  const struct {
    const char* name;
    int left, top, width, height;
  } places[] = {{"Label3", 20, 2, 133, 16},   {"Label6", 62, 18, 43, 24},
                {"Image1", 30, 44, 105, 105}, {"Label4", 16, 154, 140, 16},
                {"Label1", 172, 17, 46, 16},  {"number", 170, 35, 53, 26},
                {"Label2", 179, 67, 33, 16},  {"size", 170, 83, 53, 26},
                {"Label5", 172, 116, 50, 16}, {"wasps", 170, 134, 53, 26},
                {"btnOK", 236, 11, 100, 34},  {"btnCancel", 236, 51, 100, 34},
                {"btnTest", 236, 91, 100, 34}, {"BitBtn1", 236, 132, 101, 33}};
  for (const auto& p : places) {
    // Asking for the base class lets one loop cover labels, pictures, edits and buttons alike.
    auto* control = cfg.Find<TControl>(p.name);
    // An assertion rather than an expectation, because the lines below would otherwise go through
    // a null pointer.
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->Parent(), &cfg) << p.name;
    EXPECT_EQ(control->Left(), p.left) << p.name;
    EXPECT_EQ(control->Top(), p.top) << p.name;
    EXPECT_EQ(control->Width(), p.width) << p.name;
    EXPECT_EQ(control->Height(), p.height) << p.name;
  }
  const struct {
    const char* name;
    // Tests further down that press Up start from these values, so a changed default shows up
    // there too.
    int min, max, value;
  } edits[] = {{"number", 2, 120, 30}, {"size", 2, 16, 12}, {"wasps", 1, 10, 2}};
  for (const auto& e : edits) {
    auto* edit = cfg.Find<TSpinEdit>(e.name);
    ASSERT_NE(edit, nullptr) << e.name;
    EXPECT_EQ(edit->MinValue(), e.min) << e.name;
    EXPECT_EQ(edit->MaxValue(), e.max) << e.name;
    EXPECT_EQ(edit->Value(), e.value) << e.name;
  }
  auto* ok = cfg.Find<TBitBtn>("btnOK");
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->ModalResult(), mrOk);
  // One picture for the enabled look and one for the disabled.
  EXPECT_EQ(ok->GlyphCount(), 2);
  auto* cancel = cfg.Find<TBitBtn>("btnCancel");
  EXPECT_EQ(cancel->Caption(), "Cancel");
  EXPECT_TRUE(cancel->Cancel());
  EXPECT_FALSE(cancel->Default());
  EXPECT_NE(cancel->Glyph(), nullptr);
  EXPECT_EQ(cfg.Find<TBitBtn>("btnTest")->Caption(), "Test...");
  EXPECT_EQ(cfg.Find<TBitBtn>("BitBtn1")->Caption(), "About");
  EXPECT_EQ(cfg.Find<TLabel>("Label1")->Alignment(), taRightJustify);
  EXPECT_EQ(cfg.Find<TLabel>("Label2")->Alignment(), taRightJustify);
  EXPECT_FALSE(cfg.Find<TImage>("Image1")->Stretch());
  // A reference into the label's font, valid only as long as cfg and its label exist.
  const TFont& version = cfg.Find<TLabel>("Label6")->Font();
  EXPECT_EQ(version.Name, "MS Sans Serif");
  EXPECT_EQ(version.Height, 19);
  EXPECT_TRUE(version.Bold);
}

TEST(ProgramLayouts, TheAboutBoxHoldsItsNoticeInItsPanel) {
  TStandIn about({"OKButtonClick"});
  ReadComponentLayout(about, "about.dfm");
  EXPECT_EQ(about.Caption(), "About Dorevo Dovedi Virov, V2.0");
  auto* panel = about.Find<TPanel>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->BevelInner(), bvRaised);
  EXPECT_EQ(panel->BevelOuter(), bvLowered);
  for (const char* name :
       {"ProgramIcon", "ProductName", "Version", "Copyright", "Label1", "Label2", "Memo1"}) {
    auto* control = about.Find<TControl>(name);
    ASSERT_NE(control, nullptr) << name;
    // Find searches by name from the form, so it succeeds wherever a control sits; only the parent
    // shows that the panel holds it.
    EXPECT_EQ(control->Parent(), panel) << name;
  }
  EXPECT_TRUE(about.Find<TImage>("ProgramIcon")->Stretch());
  auto* memo = about.Find<TMemo>("Memo1");
  // The count covers the whole notice, so adding or removing a line in the layout has to be
  // matched here.
  EXPECT_EQ(memo->Lines().size(), 27u);
  EXPECT_EQ(memo->ScrollBars(), ssVertical);
  EXPECT_FALSE(memo->WordWrap());
  auto* ok = about.Find<TBitBtn>("OKButton");
  EXPECT_EQ(ok->Kind(), bkOK);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->Margin(), 2);
  EXPECT_EQ(ok->Spacing(), -1);
}

TEST(ProgramLayouts, TheSaverWindowHasItsTimer) {
  // The window's own events and the timer's tick are named in its layout and need handlers as
  // well; here they only count.
  TStandIn scrn({"FormShow", "FormHide", "FormActivate", "tmrTickTimer"});
  ReadComponentLayout(scrn, "Scrn.dfm");
  EXPECT_EQ(scrn.Caption(), "ScrnFrm");
  EXPECT_NE(scrn.Find<TTimer>("tmrTick"), nullptr);
}

// ---- the program's dialog under real keys ----

class Dialog : public testing::Test {
 protected:
  void SetUp() override {
    cfg = std::make_unique<TStandIn>(kCfgHandlers);
    ReadComponentLayout(*cfg, "Cfg.dfm");
    // Shown without a modal loop and with handlers that only count, so OK and Cancel leave the
    // window open and one test can press several buttons in turn.
    cfg->Show();
    xt::Settle();
    // The window is looked up by its title, which the layout supplies, so a changed caption has to
    // be changed here too.
    window = xt::WindowNamed("Configuration");
    ASSERT_FALSE(window.empty());
  }

  // Null for a name that is not a spin edit of the dialog; the callers use the result unchecked,
  // so they pass only known names.
  TSpinEdit* Edit(const char* name) { return cfg->Find<TSpinEdit>(name); }
  void Focus(const char* name) {
    TSpinEdit* edit = Edit(name);
    // Near the left edge and at half height, the click lands in the text and not on the arrows at
    // the right, so it moves the focus without changing the value.
    ClickAt(window, edit->Left() + 5, edit->Top() + edit->Height() / 2);
  }

  std::unique_ptr<TStandIn> cfg;
  std::string window;
};

TEST_F(Dialog, TabVisitsNumberSizeTheFirstThreeButtonsWaspsAndAbout) {
  Focus("number");
  // Each step moves on once and then presses a key whose effect tells where the focus is: Up
  // raises an edit by one (size from 12 to 13, wasps from 2 to 3), space presses a button. The
  // last Tab wraps around to number, which goes from 30 to 31.
  Xdo("key Tab Up");
  EXPECT_EQ(Edit("size")->Value(), 13);
  Xdo("key Tab space");
  EXPECT_EQ(cfg->calls["btnOKClick"], 1);
  Xdo("key Tab space");
  EXPECT_EQ(cfg->calls["btnCancelClick"], 1);
  Xdo("key Tab space");
  EXPECT_EQ(cfg->calls["btnTestClick"], 1);
  Xdo("key Tab Up");
  EXPECT_EQ(Edit("wasps")->Value(), 3);
  Xdo("key Tab space");
  EXPECT_EQ(cfg->calls["BitBtn1Click"], 1);
  Xdo("key Tab Up");
  EXPECT_EQ(Edit("number")->Value(), 31);
}

TEST_F(Dialog, EnterInAnEditPressesOkAndEscapePressesCancel) {
  for (const char* name : {"number", "size", "wasps"}) {
    Focus(name);
    Xdo("key Return");
  }
  // One press from each of the three edits. Escape then comes from wasps, which still has the
  // focus, and must leave this count alone.
  EXPECT_EQ(cfg->calls["btnOKClick"], 3);
  Xdo("key Escape");
  EXPECT_EQ(cfg->calls["btnCancelClick"], 1);
  EXPECT_EQ(cfg->calls["btnOKClick"], 3);
}

class About : public testing::Test {
 protected:
  void SetUp() override {
    // The vector is spelled out because make_unique cannot pass on a bare braced list.
    about = std::make_unique<TStandIn>(std::vector<std::string>{"OKButtonClick"});
    ReadComponentLayout(*about, "about.dfm");
    about->Show();
    xt::Settle();
    window = xt::WindowNamed("About Dorevo Dovedi Virov, V2.0");
    ASSERT_FALSE(window.empty());
  }

  std::unique_ptr<TStandIn> about;
  std::string window;
};

TEST_F(About, TheOkButtonHasTheFocusWhenShown) {
  // Nothing is clicked or tabbed to first, so space reaches OK only if the form gave it the focus
  // when shown.
  Xdo("key space");
  EXPECT_EQ(about->calls["OKButtonClick"], 1);
}

TEST_F(About, EnterPressesOkUnlessTheNoticeHasTheFocus) {
  auto* memo = about->Find<TMemo>("Memo1");
  auto* panel = about->Find<TPanel>("Panel1");
  // The memo's place counts from the panel and the click's from the window, so the two offsets are
  // added; 20 more pixels each way lead inside the text.
  ClickAt(window, panel->Left() + memo->Left() + 20, panel->Top() + memo->Top() + 20);
  Xdo("key Return");
  // The memo keeps Return for itself.
  EXPECT_EQ(about->calls["OKButtonClick"], 0);
  Xdo("key Escape");
  Xdo("key Tab Return");
  // Tab takes the focus out of the memo, and Return then presses OK. A total of one also shows
  // that the Escape before it did not press the button.
  EXPECT_EQ(about->calls["OKButtonClick"], 1);
}

}  // namespace
