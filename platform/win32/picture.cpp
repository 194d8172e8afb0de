// The program's pictures on Windows: the executable's BITMAP resources, 32-bit with the
// colours premultiplied by the alpha (written so by cmake/WindowsResources.cmake).
#include "platform/backend.h"
#include "platform/component.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace {

bool HasBitmap(const std::string& name) {
  return FindResourceW(GetModuleHandleW(nullptr), Utf16(name).c_str(),
                       reinterpret_cast<LPCWSTR>(RT_BITMAP)) != nullptr;
}

// The bitmap as a DIB section, which keeps its bits as they are (a device bitmap would lose
// the alpha); null when it does not load.
std::unique_ptr<NativePicture> LoadBitmapResource(const std::string& name) {
  HANDLE bitmap = LoadImageW(GetModuleHandleW(nullptr), Utf16(name).c_str(), IMAGE_BITMAP, 0, 0,
                             LR_CREATEDIBSECTION);
  if (!bitmap) return nullptr;
  auto picture = std::make_unique<NativePicture>();
  picture->bitmap = static_cast<HBITMAP>(bitmap);
  DIBSECTION section{};
  if (GetObjectW(bitmap, sizeof section, &section) != sizeof section ||
      section.dsBm.bmBitsPixel != 32) {
    return nullptr;
  }
  picture->width = section.dsBm.bmWidth;
  picture->height = section.dsBm.bmHeight;
  return picture;
}

}  // namespace

namespace backend {

void CheckPicture(const std::string& name) {
  if (!HasBitmap(name)) throw Exception("Resource not found: " + name);
}

NativePicture* DecodePicture(const std::string& name) { return LoadBitmapResource(name).release(); }

void DestroyPicture(NativePicture* picture) { delete picture; }

}  // namespace backend
