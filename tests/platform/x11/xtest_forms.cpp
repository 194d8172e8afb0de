// Forms on a real X server: show and activate, place and frame, maximise, hide and close,
// the main form ending Run, activation by the window system, the grabs of a stay-on-top form.
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_xlib.h"

namespace {

using xt::GeometryOf;
using xt::Settle;
using xt::WindowNamed;
using xt::Xdo;

// A form whose events are written down in the order they fire.
class TProbeForm : public TForm {
 public:
  // The events go into the form's own list. A test that assigns OnShow, OnHide or OnActivate again
  // replaces the recorder, so its handler must push the event itself if the test still reads the
  // list.
  TProbeForm(TComponent* owner, const std::string& caption) : TForm(owner) {
    SetCaption(caption);
    OnShow = [this](TObject*) { events.push_back("show"); };
    OnHide = [this](TObject*) { events.push_back("hide"); };
    OnActivate = [this](TObject*) { events.push_back("activate"); };
  }

  int Count(const std::string& event) const {
    int n = 0;
    for (const std::string& e : events) n += e == event;
    return n;
  }

  std::vector<std::string> events;
};

// Application outlives a single test, so the fixture takes down what a test hangs on it. The
// message hooks capture locals of the test body by reference, and those are gone by TearDown; the
// hook is therefore cleared before Settle, not after.
class FormsTest : public testing::Test {
 protected:
  void TearDown() override {
    Application.OnMessage = nullptr;
    Settle();
  }

  // The form gets no owner, so the unique_ptr alone destroys it. The caption doubles as the key by
  // which WindowNamed finds the window on the server, which is why the tests give different ones.
  // Width and height come back as the client size: 120 given here is 120 from ClientWidth.
  std::unique_ptr<TProbeForm> MakeForm(const std::string& caption, int left, int top,
                                       int width, int height) {
    auto form = std::make_unique<TProbeForm>(nullptr, caption);
    form->SetBounds(left, top, width, height);
    return form;
  }

  xt::Watchdog watchdog_;
};

TEST_F(FormsTest, ShowFiresOnShowBeforeMappingAndActivatesBeforeReturning) {
  auto form = MakeForm("Probe Show", 100, 80, 200, 150);
  // The flags start at the value that fails the test, so a handler that never runs cannot pass for
  // a right answer.
  bool mapped_in_show = true;
  bool mapped_in_activate = false;
  std::string focus_in_activate;
  form->OnShow = [&](TObject*) {
    form->events.push_back("show");
    mapped_in_show = !WindowNamed("Probe Show", true).empty();
  };
  form->OnActivate = [&](TObject*) {
    form->events.push_back("activate");
    mapped_in_activate = !WindowNamed("Probe Show", true).empty();
    focus_in_activate = xt::FocusedWindow();
  };

  form->Show();

  // Compared before any Settle: both events must have fired inside Show itself, not from X events
  // handled later.
  EXPECT_EQ(form->events, (std::vector<std::string>{"show", "activate"}));
  EXPECT_FALSE(mapped_in_show);
  EXPECT_TRUE(mapped_in_activate);
  EXPECT_EQ(focus_in_activate, WindowNamed("Probe Show"));
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Active());
  // Settling lets the server's own focus event arrive. The form is active already, so the count
  // must stay at 1.
  Settle();
  EXPECT_EQ(form->Count("activate"), 1) << "the focus arriving is no second activation";
}

// Without a border the window's geometry on the server can be compared with the bounds number for
// number.
TEST_F(FormsTest, DesignedPlaceAndClientSize) {
  auto form = MakeForm("Probe Place", 418, 298, 347, 214);
  form->SetBorderStyle(bsNone);
  form->Show();
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Place"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 418);
  EXPECT_EQ(g->y, 298);
  EXPECT_EQ(g->width, 347);
  EXPECT_EQ(g->height, 214);
  EXPECT_TRUE(g->viewable);
}

TEST_F(FormsTest, MaximisedBorderlessFormCoversTheWholeScreen) {
  auto form = MakeForm("Probe Max", 418, 298, 347, 214);
  form->SetBorderStyle(bsNone);
  int width_in_activate = 0, height_in_activate = 0;
  // The sizes are read straight after the state is set, still inside the handler, so the form must
  // know its new size without waiting for the server to report it.
  form->OnActivate = [&](TObject*) {
    form->SetWindowState(wsMaximized);
    width_in_activate = form->ClientWidth();
    height_in_activate = form->ClientHeight();
  };
  form->Show();
  EXPECT_EQ(width_in_activate, Screen.Width());
  EXPECT_EQ(height_in_activate, Screen.Height());
  // Pins the size of the test server's screen; the literal 1024 and 768 here and in the centring
  // test depend on it.
  EXPECT_EQ(Screen.Width(), 1024);
  EXPECT_EQ(Screen.Height(), 768);
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Max"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 0);
  EXPECT_EQ(g->y, 0);
  EXPECT_EQ(g->width, 1024);
  EXPECT_EQ(g->height, 768);
  EXPECT_EQ(form->WindowState(), wsMaximized);
}

TEST_F(FormsTest, RestoringAMaximisedFormGoesBackToItsPlace) {
  auto form = MakeForm("Probe Restore", 30, 40, 120, 90);
  form->Show();
  // Both changes are made with no settling between them, so the old bounds must come from what the
  // form remembered and not from a round trip to the server.
  form->SetWindowState(wsMaximized);
  form->SetWindowState(wsNormal);
  EXPECT_EQ(form->ClientWidth(), 120);
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Restore"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 30);
  EXPECT_EQ(g->y, 40);
  EXPECT_EQ(g->width, 120);
  EXPECT_EQ(g->height, 90);
}

// The position 5, 5 must be overruled when the form is shown. Across, (1024 - 350) / 2 = 337;
// down, 581 / 2 = 290, the half dropped by integer division. Left() must report the computed place
// too, not the designed one.
TEST_F(FormsTest, ScreenCentredDialog) {
  auto form = MakeForm("Probe Centre", 5, 5, 350, 187);
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->Show();
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Centre"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, (1024 - 350) / 2);
  EXPECT_EQ(g->y, (768 - 187) / 2);
  EXPECT_EQ(form->Left(), (1024 - 350) / 2);
}

TEST_F(FormsTest, HideFiresOnHideAndUnmaps) {
  auto form = MakeForm("Probe Hide", 10, 10, 100, 100);
  form->Show();
  form->Hide();
  // Checked at once, because OnHide fires within Hide; only the unmapping on the server needs the
  // Settle below.
  EXPECT_EQ(form->events.back(), "hide");
  EXPECT_FALSE(form->Visible());
  Settle();
  EXPECT_EQ(WindowNamed("Probe Hide", true), "");
  form->Hide();
  EXPECT_EQ(form->Count("hide"), 1) << "hiding a hidden form fires nothing";
}

// The form is made directly and not through Application.CreateForm, so it never becomes the main
// form and closing it must leave Application running.
TEST_F(FormsTest, CloseOnAFormThatIsNotMainOnlyHidesIt) {
  auto form = MakeForm("Probe Close", 10, 10, 100, 100);
  form->Show();
  form->Close();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->Count("hide"), 1);
  EXPECT_FALSE(Application.Terminated());
}

TEST_F(FormsTest, EscapeDoesNothingOnAPlainForm) {
  auto form = MakeForm("Probe Escape", 10, 10, 100, 100);
  form->Show();
  Settle();
  Xdo("key Escape");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Count("hide"), 0);
}

TEST_F(FormsTest, WindowManagerCloseButtonClosesTheForm) {
  auto form = MakeForm("Probe WM Close", 10, 10, 100, 100);
  form->Show();
  Settle();
  // The request comes over a second connection and reaches the form as an event, so the test has
  // to pump until the form reacts.
  xt::OtherClient().RequestClose(WindowNamed("Probe WM Close"));
  ASSERT_TRUE(xt::PumpUntil([&] { return !form->Visible(); }));
  EXPECT_EQ(form->Count("hide"), 1);
}

TEST_F(FormsTest, HookHandlingTheCloseMessageKeepsTheFormOpen) {
  auto form = MakeForm("Probe Handled", 10, 10, 100, 100);
  int closes = 0;
  // Setting handled stops the form's own answer to WM_CLOSE. The hook sees messages for other
  // forms as well, hence the test on hwnd, which is the form pointer itself.
  Application.OnMessage = [&](TMsg& msg, bool& handled) {
    if (msg.message == WM_CLOSE && msg.hwnd == form.get()) {
      ++closes;
      handled = true;
    }
  };
  form->Show();
  Settle();
  xt::OtherClient().RequestClose(WindowNamed("Probe Handled"));
  ASSERT_TRUE(xt::PumpUntil([&] { return closes > 0; }));
  // The counter rises inside the hook, before a close would follow. Settling afterwards gives a
  // wrong close the time to show itself.
  Settle();
  EXPECT_TRUE(form->Visible());
}

TEST_F(FormsTest, WindowSystemActivationReachesTheFormWithoutTheHook) {
  auto first = MakeForm("Probe First", 10, 10, 100, 100);
  auto second = MakeForm("Probe Second", 300, 10, 100, 100);
  std::vector<std::uint32_t> seen;
  // The hook is set before the first Show and leaves handled alone, so it records without altering
  // what happens, and activations caused by Show are covered as well as the one by focus.
  Application.OnMessage = [&](TMsg& msg, bool&) { seen.push_back(msg.message); };
  first->Show();
  second->Show();
  Settle();
  EXPECT_TRUE(second->Active());
  EXPECT_FALSE(first->Active());

  Xdo("windowfocus --sync " + WindowNamed("Probe First"));
  ASSERT_TRUE(xt::PumpUntil([&] { return first->Active(); }));
  // One activation from its own Show, the second from the focus coming back.
  EXPECT_EQ(first->Count("activate"), 2);
  EXPECT_FALSE(second->Active());
  for (std::uint32_t message : seen) {
    EXPECT_NE(message, WM_ACTIVATE);
    EXPECT_NE(message, WM_NCACTIVATE);
    EXPECT_NE(message, WM_ACTIVATEAPP);
  }
}

TEST_F(FormsTest, HidingTheActiveFormActivatesTheOneBefore) {
  auto first = MakeForm("Probe Before", 10, 10, 100, 100);
  auto second = MakeForm("Probe After", 300, 10, 100, 100);
  first->Show();
  second->Show();
  second->Hide();
  // No Settle comes first: the earlier form is activated within Hide. The server's focus follows
  // later and is checked after settling.
  EXPECT_TRUE(first->Active());
  EXPECT_EQ(first->Count("activate"), 2);
  Settle();
  EXPECT_EQ(xt::FocusedWindow(), WindowNamed("Probe Before"));
}

TEST_F(FormsTest, AClickActivatesAFormBeforeTheHookSeesTheButton) {
  auto first = MakeForm("Probe Click A", 10, 10, 100, 100);
  auto second = MakeForm("Probe Click B", 300, 10, 100, 100);
  bool active_at_press = false;
  Application.OnMessage = [&](TMsg& msg, bool&) {
    // Samples the state at the moment the hook gets the press; checking only after the click could
    // not tell which came first.
    if (msg.message == WM_LBUTTONDOWN) active_at_press = msg.hwnd->Active();
  };
  first->Show();
  second->Show();
  Settle();
  // The point 50, 50 lies in the first form, which covers 10 to 110 both ways, and clear of the
  // second, which starts at 300.
  Xdo("mousemove --sync 50 50 click 1");
  EXPECT_TRUE(first->Active());
  EXPECT_TRUE(active_at_press);
  EXPECT_EQ(xt::FocusedWindow(), WindowNamed("Probe Click A"));
}

TEST_F(FormsTest, PostedActivationMessagesPassTheHookInOrder) {
  auto form = MakeForm("Probe Posted", 10, 10, 100, 100);
  std::vector<std::uint32_t> seen;
  Application.OnMessage = [&](TMsg& msg, bool&) {
    // Paint and mouse-move messages can turn up at any moment and would upset the exact comparison
    // below.
    if (msg.hwnd == form.get() && msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE) {
      seen.push_back(msg.message);
    }
  };
  form->Show();
  Settle();
  // Drops what showing the form produced, so that only the three posted messages are compared.
  seen.clear();
  Application.PostMessage(form.get(), WM_ACTIVATE, 1, 0);
  Application.PostMessage(form.get(), WM_NCACTIVATE, 1, 0);
  Application.PostMessage(form.get(), WM_ACTIVATEAPP, 1, 0);
  ASSERT_TRUE(xt::PumpUntil([&] { return seen.size() >= 3; }));
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATEAPP}));
  EXPECT_EQ(form->Count("activate"), 1) << "a posted activation is only a message";
}

TEST_F(FormsTest, APostedCloseClosesTheForm) {
  auto form = MakeForm("Probe Posted Close", 10, 10, 100, 100);
  form->Show();
  Application.PostMessage(form.get(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(xt::PumpUntil([&] { return !form->Visible(); }));
  EXPECT_EQ(form->Count("hide"), 1);
}

TEST_F(FormsTest, StayOnTopBorderlessFormHoldsTheGrabsWhileShown) {
  auto form = MakeForm("Probe Grab", 0, 0, 200, 200);
  form->SetBorderStyle(bsNone);
  form->SetFormStyle(fsStayOnTop);
  // X answers AlreadyGrabbed only when a different client holds the grab, so the probe needs its
  // own connection. Its first success shows that nothing else held the keyboard beforehand.
  xt::OtherClient other;
  EXPECT_EQ(other.TryGrabKeyboard(), GrabSuccess);
  form->Show();
  Settle();
  // Polled, because X refuses a grab on a window that is not yet viewable, so the form may get its
  // grabs only some time after Show.
  ASSERT_TRUE(xt::PumpUntil([&] { return other.TryGrabKeyboard() == AlreadyGrabbed; }));
  EXPECT_EQ(other.TryGrabPointer(), AlreadyGrabbed);
  form->Hide();
  Settle();
  EXPECT_EQ(other.TryGrabKeyboard(), GrabSuccess);
  EXPECT_EQ(other.TryGrabPointer(), GrabSuccess);
}

// The counterpart of the test above: the style fsStayOnTop is the same but the border is left as
// it was, so staying on top is not enough by itself to take the keyboard.
TEST_F(FormsTest, APlainFormTakesNoGrab) {
  auto form = MakeForm("Probe No Grab", 0, 0, 200, 200);
  form->SetFormStyle(fsStayOnTop);
  form->Show();
  Settle();
  xt::OtherClient other;
  EXPECT_EQ(other.TryGrabKeyboard(), GrabSuccess);
}

TEST_F(FormsTest, LayoutPropertiesSetTheForm) {
  auto form = std::make_unique<TProbeForm>(nullptr, "");
  int shows = 0;
  // The handler must be registered before OnShow is set by name, since a name that is not found
  // throws, as the OnHide line further down checks.
  form->RegisterHandler("FormShow", [&](TObject*) { ++shows; });
  auto ident = [](const char* text) {
    TPropertyValue v;
    v.kind = TPropertyValue::Kind::Identifier;
    v.text = text;
    return v;
  };
  auto integer = [](int n) {
    TPropertyValue v;
    v.integer = n;
    return v;
  };
  TPropertyValue caption;
  caption.kind = TPropertyValue::Kind::String;
  caption.text = "Probe Layout";
  // A set with no members: it takes the system menu away, which HasSystemMenu confirms.
  TPropertyValue icons;
  icons.kind = TPropertyValue::Kind::Set;
  form->SetProperty("Caption", caption);
  form->SetProperty("Left", integer(20));
  form->SetProperty("Top", integer(30));
  form->SetProperty("ClientWidth", integer(140));
  form->SetProperty("ClientHeight", integer(110));
  form->SetProperty("BorderStyle", ident("bsDialog"));
  form->SetProperty("BorderIcons", icons);
  form->SetProperty("FormStyle", ident("fsStayOnTop"));
  form->SetProperty("Position", ident("poDesigned"));
  form->SetProperty("Color", ident("clBlack"));
  form->SetProperty("OnShow", ident("FormShow"));
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  EXPECT_FALSE(form->HasSystemMenu());
  EXPECT_EQ(form->FormStyle(), fsStayOnTop);
  EXPECT_EQ(form->Color(), clBlack);
  // A refused value throws, and the form must remain usable: it is shown afterwards with the
  // earlier settings intact.
  EXPECT_THROW(form->SetProperty("BorderStyle", ident("bsToolWindow")), Exception);
  EXPECT_THROW(form->SetProperty("OnHide", ident("NoSuchHandler")), Exception);
  form->Show();
  EXPECT_EQ(shows, 1);
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Layout"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 20);
  EXPECT_EQ(g->y, 30);
  EXPECT_EQ(g->width, 140);
  EXPECT_EQ(g->height, 110);
}

// Run: the main form is the first created, is shown, and closing it ends the loop; the
// forms are then hidden (OnHide runs for the visible ones) and destroyed.
class TRunForm : public TProbeForm {
 public:
  // OnCreate has to be set in the constructor, because CreateForm fires it before the caller gets
  // a chance to assign anything.
  explicit TRunForm(TComponent* owner) : TProbeForm(owner, "Probe Run") {
    OnCreate = [this](TObject*) { events.push_back("create"); };
  }
  ~TRunForm() override { log.push_back(Name + " destroyed"); }
  // Shared by the forms and not kept in one of them, because they are destroyed before Run returns
  // and their own event lists go with them. Being static it also outlasts a test, so the test
  // clears it first.
  static std::vector<std::string> log;
};
std::vector<std::string> TRunForm::log;

TEST_F(FormsTest, CloseOnTheMainFormEndsRunThenFormsAreHiddenAndDestroyed) {
  TRunForm::log.clear();
  TRunForm* main_form = nullptr;
  TRunForm* other = nullptr;
  TRunForm* hidden = nullptr;
  // The first form created becomes the main form. Application destroys the three, so the test
  // holds plain pointers and must not use them once Run has returned.
  Application.CreateForm(main_form);
  Application.CreateForm(other);
  Application.CreateForm(hidden);
  main_form->Name = "main";
  other->Name = "other";
  hidden->Name = "hidden";
  EXPECT_EQ(Application.MainForm(), main_form);
  EXPECT_EQ(main_form->events, (std::vector<std::string>{"create"}));
  for (TRunForm* f : {main_form, other, hidden}) {
    // The pointer is captured by value, as the loop variable is gone by the time the handler runs.
    f->OnHide = [f](TObject*) { TRunForm::log.push_back(f->Name + " hidden"); };
  }
  // Posting the close, where calling Close would act at once, lets it come through the message
  // loop of Run. The visibility check keeps a repeated activation from showing the other form
  // twice.
  main_form->OnActivate = [&](TObject*) {
    if (!other->Visible()) other->Show();
    Application.PostMessage(main_form, WM_CLOSE, 0, 0);
  };

  Application.Run();

  // The third form was never shown, so it has no line for hiding. Destruction runs in the reverse
  // of the order of creation.
  EXPECT_EQ(TRunForm::log,
            (std::vector<std::string>{"main hidden", "other hidden", "hidden destroyed",
                                      "other destroyed", "main destroyed"}));
  // Run leaves Application with no main form and not terminated, ready for another test in the
  // same process.
  EXPECT_EQ(Application.MainForm(), nullptr);
  EXPECT_FALSE(Application.Terminated());
}

}  // namespace
