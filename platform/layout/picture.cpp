// Pictures decoded when first wanted, by the back end.
#include "platform/backend.h"
#include "platform/layout/resource.h"

TPicture::TPicture(const std::string& name) : name_(name) { backend::CheckPicture(name); }

NativePicture* TPicture::Image() const {
  if (!decoded_) {
    decoded_ = true;
    image_.reset(backend::DecodePicture(name_));
  }
  return image_.get();
}

void TPicture::Destroy::operator()(NativePicture* picture) const {
  backend::DestroyPicture(picture);
}
