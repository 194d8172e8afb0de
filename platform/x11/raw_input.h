// The input a screen-holding window must see even while another program holds the grabs
// (platform-internal).
#pragma once

class FormWindow;

// While a watch runs, the X input extension's raw key presses and releases, button presses
// and pointer motions on the whole screen (which reach us whoever holds the grabs: an open
// menu, say) become the window's own messages, for the device whose grab the window does not
// hold; with both grabs its own events come as usual. A release counts only when the window
// saw its press, a button press only for the left, middle and right buttons, and a motion
// carries where the pointer is now, so the message hook decides as it does for the window's
// own events. Without the extension (before version 2.1) there is nothing to watch.
class RawInputWatch {
 public:
  RawInputWatch() = default;
  ~RawInputWatch();
  RawInputWatch(const RawInputWatch&) = delete;
  RawInputWatch& operator=(const RawInputWatch&) = delete;

  void Start(FormWindow& window);
  void Stop();

 private:
  friend int DeliverRawEvent(void* event, void*);
  void Deliver(int type, int detail);

  FormWindow* window_ = nullptr;
};
