// Pictures decoded when first wanted, by the back end, and scaled to the DPI they are shown at.
#include "platform/backend.h"
#include "platform/layout/resource.h"

TPicture::TPicture(const std::string& name) : name_(name) { backend::CheckPicture(name); }

NativePicture* TPicture::Image(int dpi, int images) const {
  if (!decoded_ || decoded_dpi_ != dpi || decoded_images_ != images) {
    decoded_ = true;
    decoded_dpi_ = dpi;
    decoded_images_ = images;
    image_.reset();
    image_.reset(Decode(dpi, images));
  }
  return image_.get();
}

// A set is shown as it is at its own DPI; between, its pixels are scaled by the core.
NativePicture* TPicture::Decode(int dpi, int images) const {
  int set = DrawnDpi(dpi) / kLayoutDpi;
  std::string name = set == 2 ? DoubleSizeName(name_) : name_;
  if (dpi == set * kLayoutDpi) return backend::DecodePicture(name);
  TPixels pixels;
  if (!backend::PicturePixels(name, pixels)) return nullptr;
  int width = 0, height = 0;
  PictureSizeAt(dpi, images, pixels.width / set, pixels.height / set, width, height);
  return backend::NewPicture(ScalePicture(pixels, images, width, height));
}

bool TPicture::HasDoubleSize() const {
  if (has_double_ < 0) {
    try {
      backend::CheckPicture(DoubleSizeName(name_));
      has_double_ = 1;
    } catch (const Exception&) {
      has_double_ = 0;
    }
  }
  return has_double_ == 1;
}

void TPicture::Destroy::operator()(NativePicture* picture) const {
  backend::DestroyPicture(picture);
}
