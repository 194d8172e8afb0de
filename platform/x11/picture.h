// The embedded PNG pictures decoded by FLTK: the back end's NativePicture (platform-internal).
#pragma once

#include <FL/Fl_RGB_Image.H>

#include <memory>
#include <string>

#include "platform/native.h"

// FLTK's image of a picture's pixels, which it owns.
struct NativePicture : Fl_RGB_Image {
  // Takes over the pixels of `image`, which keeps its size but no longer frees them.
  explicit NativePicture(Fl_RGB_Image& image);
};

// Decodes the named PNG resource; raises Exception when it is missing or not a PNG picture.
std::unique_ptr<NativePicture> LoadPicture(const std::string& name);
