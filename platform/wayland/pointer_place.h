// Where the pointer is, as the program is told it, in layout coordinates (platform-internal).
#pragma once

// A compositor tells a client where the pointer is only once it comes over one of the client's
// surfaces. The program asks where it is before its window shows (for the edge strip, and
// as the place later moves are measured from): asked before any position came, it is told a
// stand-in, and the positions that come later are shifted so that the first reads as the
// stand-in, so that moves are measured from the first position seen.
class PointerPlace {
 public:
  bool Known() const { return known_; }

  // The place to tell the program now: the last position seen, or the stand-in.
  void Tell(int stand_in_x, int stand_in_y, int& x, int& y) {
    if (!known_ && !stood_in_) {
      stood_in_ = true;
      stand_in_x_ = stand_in_x;
      stand_in_y_ = stand_in_y;
    }
    x = known_ ? last_x_ + shift_x_ : stand_in_x_;
    y = known_ ? last_y_ + shift_y_ : stand_in_y_;
  }

  // A position the compositor gave; sets what the program is told for it.
  void Seen(int x, int y, int& told_x, int& told_y) {
    if (!known_) {
      known_ = true;
      shift_x_ = stood_in_ ? stand_in_x_ - x : 0;
      shift_y_ = stood_in_ ? stand_in_y_ - y : 0;
    }
    last_x_ = x;
    last_y_ = y;
    told_x = x + shift_x_;
    told_y = y + shift_y_;
  }

 private:
  bool known_ = false;
  bool stood_in_ = false;
  int last_x_ = 0, last_y_ = 0;
  int shift_x_ = 0, shift_y_ = 0;
  int stand_in_x_ = 0, stand_in_y_ = 0;
};
