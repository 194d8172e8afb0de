// The embedded PNG pictures decoded by FLTK: the back end's NativePicture (platform-internal).
#pragma once

#include <FL/Fl_PNG_Image.H>

#include <memory>
#include <string>

#include "platform/native.h"

struct NativePicture : Fl_PNG_Image {
  using Fl_PNG_Image::Fl_PNG_Image;
};

// Decodes the named PNG resource; raises Exception when it is missing or not a PNG picture.
std::unique_ptr<NativePicture> LoadPicture(const std::string& name);
