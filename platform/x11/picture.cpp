// Decoding of the embedded PNG pictures.
#include "platform/x11/picture.h"

#include "platform/backend.h"
#include "platform/component.h"
#include "platform/layout/resource.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The named resource's bytes, which start as a PNG picture's; raises Exception otherwise.
std::string_view PngBytes(const std::string& name) {
  std::string_view bytes = FindResource(name);
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return bytes;
}

}  // namespace

std::unique_ptr<NativePicture> LoadPicture(const std::string& name) {
  std::string_view bytes = PngBytes(name);
  auto image = std::make_unique<NativePicture>(
      name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
      static_cast<int>(bytes.size()));
  if (image->fail() || image->w() <= 0 || image->h() <= 0) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return image;
}

namespace backend {

void CheckPicture(const std::string& name) { PngBytes(name); }

NativePicture* DecodePicture(const std::string& name) {
  try {
    return LoadPicture(name).release();
  } catch (const Exception&) {
    return nullptr;
  }
}

void DestroyPicture(NativePicture* picture) { delete picture; }

}  // namespace backend
