// The Windows program's resources: its version, its name and icon, every layout byte for byte,
// every picture as a premultiplied bitmap of its size, and the lookup over them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/layout/resource.h"
#include "platform/win32/handles.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/text.h"

namespace {

namespace fs = std::filesystem;

// Compares what is built into the running test executable with the source files in the resources
// folder. Version, name and icon are read through the Windows resource functions, as the system
// would read them, while layouts and pictures go through FindResource and TPicture. Expected bytes
// and sizes are taken from the files at run time, so an edited file needs no change here, but the
// number of files and the sampled pixels are fixed in the tests. The last test adds a table of its
// own to the lookup and checks that the executable's entries win.
const fs::path kResourceDir = fs::path(FLITT_SOURCE_DIR) / "resources";

// Binary mode keeps line ends as they are on disk, which the byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Lists only the folder itself, so the pictures under icons are not included. The extension is
// compared with its dot, and the order of the names is unspecified.
std::vector<std::string> ResourceFiles(const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kResourceDir)) {
    if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
  }
  return names;
}

// A PNG picture's width and height, from its header.
std::pair<int, int> PngSize(const std::string& bytes) {
  // Reads four bytes, highest first. The cast to unsigned char keeps a byte of 0x80 or more from
  // being sign-extended and overwriting the higher bits.
  auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  // The signature takes 8 bytes, and the first chunk's length and type 4 each, so the width starts
  // at byte 16 and the height at 20.
  return {number(16), number(20)};
}

// ---- what Windows' screen-saver settings read ----

std::wstring VersionValue(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  // A null module means the executable of this process, so the version read is the test program's
  // own.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD size = GetFileVersionInfoSizeW(path, nullptr);
  std::vector<char> info(size);
  if (!size || !GetFileVersionInfoW(path, 0, size, info.data())) return L"(no version)";
  // The strings are stored under a language and code page. The first pair in the block is used,
  // each printed as four hex digits: 0x0409 and 0x04B0 would give 040904b0.
  struct Translation {
    WORD language, code_page;
  }* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) || !length) {
    return L"(no translation)";
  }
  wchar_t key[96];
  swprintf(key, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
           translation->code_page, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&value), &length)) return L"";
  // The pointer leads into info, so the text is copied into the returned string before that buffer
  // is destroyed.
  return value;
}

TEST(WindowsResources, TheVersionDescribesAScreenSaver) {
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {{L"FileDescription", L"SCRNSAVE : Dorevo Dovedi Virov"},
               {L"ProductName", L"Dorevo Dovedi Virov"},
               {L"OriginalFilename", L"flitt_ss.scr"},
               {L"FileVersion", L"2.0"}};
  for (const auto& c : cases) EXPECT_EQ(VersionValue(c.name), c.value) << Utf8(c.name);
}

TEST(WindowsResources, StringOneIsTheNameTheSettingsList) {
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself instead of
  // copying it. That text need not end in a zero, so the returned length bounds it.
  int length = LoadStringW(GetModuleHandleW(nullptr), FLITT_NAME_STRING,
                           reinterpret_cast<wchar_t*>(&text), 0);
  EXPECT_EQ(std::wstring(text, static_cast<std::size_t>(length)), L"Dorevo Dovedi Virov");
}

// Each size Windows asks for has an image of its own, the PNG picture of that size unchanged.
TEST(WindowsResources, TheIconHasAnImageOfEachSize) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(FLITT_ICON),
                              reinterpret_cast<LPCWSTR>(RT_GROUP_ICON));
  ASSERT_NE(group, nullptr);
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  const struct {
    int size;
    const char* file;
  } cases[] = {{16, "icons/16x16.png"}, {32, "icons/32x32.png"}, {48, "icons/48x48.png"},
               {64, "icon.png"}, {128, "icons/128x128.png"}};
  for (const auto& c : cases) {
    // The lookup returns the best match, not necessarily an exact one, so only the byte comparison
    // below proves that the size has its own image.
    int id = LookupIconIdFromDirectoryEx(directory, TRUE, c.size, c.size, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_ICON));
    ASSERT_NE(image, nullptr) << c.size;
    // The length is passed explicitly because PNG data contains zero bytes.
    std::string bytes(static_cast<const char*>(LockResource(LoadResource(module, image))),
                      SizeofResource(module, image));
    EXPECT_EQ(bytes, FileBytes(kResourceDir / c.file)) << c.size;
  }
}

TEST(WindowsResources, TheIconLoadsInTheSizesWindowsShows) {
  for (int size : {16, 32, 48}) {
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(FLITT_ICON),
                                              IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    // GetIconInfo creates both bitmaps for the caller, and the icon was loaded without LR_SHARED,
    // so all three have to be released here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

// ---- layouts and pictures ----

TEST(WindowsResources, EveryLayoutIsThereByteForByteUnderItsFilesName) {
  std::vector<std::string> layouts = ResourceFiles(".dfm");
  // The fixed count also keeps the loop from passing with nothing to compare, should the folder
  // list come back empty.
  EXPECT_EQ(layouts.size(), 3u);
  for (const std::string& name : layouts) {
    EXPECT_EQ(FindResource(name), FileBytes(kResourceDir / name)) << name;
  }
}

TEST(WindowsResources, EveryPictureIsABitmapOfItsPicturesSize) {
  std::vector<std::string> pictures = ResourceFiles(".png");
  EXPECT_EQ(pictures.size(), 14u) << "seven pictures, each at 1x and 2x";
  for (const std::string& name : pictures) {
    TPicture picture(name);
    NativePicture* image = picture.Image();
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(std::make_pair(image->width, image->height), PngSize(FileBytes(kResourceDir / name)))
        << name;
    // Its header and its pixels, nothing after them.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC bitmap = FindResourceW(module, Utf16(name).c_str(), reinterpret_cast<LPCWSTR>(RT_BITMAP));
    // Pixels take 4 bytes each, so rows need no padding: a 16 by 16 picture would be 40 + 1024 =
    // 1064 bytes.
    EXPECT_EQ(SizeofResource(module, bitmap), sizeof(BITMAPINFOHEADER) + 4u * image->width * image->height)
        << name;
  }
}

// The pixel's alpha and colours, premultiplied, as 0xAARRGGBB.
std::uint32_t PixelOf(const NativePicture& picture, int x, int y) {
  DIBSECTION section{};
  GetObjectW(picture.bitmap, sizeof section, &section);
  // A positive height means the rows are stored bottom up: in a picture 16 high, y = 4 is row 11.
  // A negative height means top down, and y is the row.
  int row = section.dsBmih.biHeight > 0 ? picture.height - 1 - y : y;
  auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
  // The row length is in bytes, and dividing by 4 turns the offset into a count of 32-bit pixels.
  return bits[row * section.dsBm.bmWidthBytes / 4 + x];
}

// Each colour is c * alpha / 255 rounded, of the PNG's colour c: opaque pixels keep theirs,
// transparent ones are all zero.
TEST(WindowsResources, APicturesPixelsArePremultipliedByTheirAlpha) {
  // In the third row alpha is 0x88 = 136 and green 0x8c = 140: 140 * 136 / 255 is 74.7, which
  // rounds to 75 = 0x4b. The file has alpha as its last byte, the bitmap value as its highest.
  const struct {
    const char* name;
    int x, y;
    std::uint32_t png;  // the PNG's pixel, 0xRRGGBBAA
    std::uint32_t bitmap;
  } cases[] = {
      {"stock_ok.png", 0, 0, 0x00000000, 0x00000000},
      {"stock_ok.png", 14, 4, 0x008c00ff, 0xff008c00},
      {"stock_ok.png", 16, 4, 0x008c0088, 0x88004b00},
      {"glyph_about.png", 8, 0, 0x0a277f83, 0x83051441},
      {"emblem.png", 53, 50, 0x010c00ff, 0xff010c00},
      {"icon.png", 13, 1, 0x606060df, 0xdf545454},
  };
  for (const auto& c : cases) {
    TPicture picture(c.name);
    ASSERT_NE(picture.Image(), nullptr) << c.name;
    EXPECT_EQ(PixelOf(*picture.Image(), c.x, c.y), c.bitmap)
        << c.name << " at " << c.x << "," << c.y << std::hex << " from 0x" << c.png;
  }
}

TEST(WindowsResources, APictureIsCheckedWhenMadeAndLoadedOnceWhenFirstWanted) {
  TPicture emblem("emblem.png");
  NativePicture* image = emblem.Image();
  ASSERT_NE(image, nullptr);
  // The same pointer on a second call shows that the picture is kept and not loaded again.
  EXPECT_EQ(emblem.Image(), image);
  // Cfg.dfm does exist, but as a layout, so a picture of that name must be refused just like a
  // name that is nowhere.
  for (const char* name : {"nothing.png", "Cfg.dfm"}) {
    try {
      TPicture picture(name);
      ADD_FAILURE() << name << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.what(), "Resource not found: " + std::string(name));
    }
  }
}

// Drawing cannot raise: a bitmap that does not load as a 32-bit picture is not drawn.
TEST(WindowsResources, ABitmapThatIsNoPictureLoadsAsNone) {
  for (const char* name : {"empty.png", "rgb.png"}) {
    // The constructor must accept these names, as the resources exist; only Image finds that they
    // cannot be used and returns null.
    TPicture picture(name);
    EXPECT_EQ(picture.Image(), nullptr) << name;
  }
}

// ---- the lookup ----

const unsigned char kAddedBytes[] = "object Added: TForm\nend\n";
// The size leaves out the literal's closing zero, which is no part of the resource. The second
// entry repeats a name the executable has, to show which one is found.
const TResourceEntry kAdded[] = {{"added.dfm", kAddedBytes, sizeof kAddedBytes - 1},
                                 {"Cfg.dfm", kAddedBytes, sizeof kAddedBytes - 1}};

TEST(WindowsResources, AddedTablesAreSearchedAfterTheExecutablesOwn) {
  AddResourceTable({kAdded, 2});
  EXPECT_EQ(FindResource("added.dfm"), "object Added: TForm\nend\n");
  EXPECT_EQ(FindResource("Cfg.dfm"), FileBytes(kResourceDir / "Cfg.dfm"));
  try {
    FindResource("nothing.dfm");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Resource not found: nothing.dfm");
  }
}

}  // namespace
