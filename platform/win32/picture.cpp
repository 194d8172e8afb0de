// The program's pictures on Windows: the executable's BITMAP resources, 32-bit with the
// colours premultiplied by the alpha (written so by cmake/WindowsResources.cmake).
#include <cstdint>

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

// The bitmap's pixel at x, y (top row 0): blue, green, red, alpha.
const std::uint8_t* PixelAt(const DIBSECTION& section, int x, int y) {
  int row = section.dsBmih.biHeight > 0 ? section.dsBm.bmHeight - 1 - y : y;
  return static_cast<const std::uint8_t*>(section.dsBm.bmBits) + row * section.dsBm.bmWidthBytes +
         x * 4;
}

}  // namespace

namespace backend {

void CheckPicture(const std::string& name) {
  if (!HasBitmap(name)) throw Exception("Resource not found: " + name);
}

NativePicture* DecodePicture(const std::string& name) { return LoadBitmapResource(name).release(); }

bool PicturePixels(const std::string& name, TPixels& pixels) {
  std::unique_ptr<NativePicture> picture = LoadBitmapResource(name);
  DIBSECTION section{};
  if (!picture || GetObjectW(picture->bitmap, sizeof section, &section) != sizeof section) {
    return false;
  }
  pixels.width = picture->width;
  pixels.height = picture->height;
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* from = PixelAt(section, x, y);
      std::uint8_t* into = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
      into[0] = from[2];
      into[1] = from[1];
      into[2] = from[0];
      into[3] = from[3];
    }
  }
  return true;
}

// A DIB section, top row first, as the bitmaps' pixels are kept: premultiplied.
NativePicture* NewPicture(const TPixels& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* into = static_cast<std::uint8_t*>(bits);
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    into[i] = pixels.rgba[i + 2];
    into[i + 1] = pixels.rgba[i + 1];
    into[i + 2] = pixels.rgba[i];
    into[i + 3] = pixels.rgba[i + 3];
  }
  auto* picture = new NativePicture;
  picture->bitmap = bitmap;
  picture->width = pixels.width;
  picture->height = pixels.height;
  return picture;
}

void DestroyPicture(NativePicture* picture) { delete picture; }

}  // namespace backend
