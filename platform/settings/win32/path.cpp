// Places the settings file in the user's roaming application-data folder.
#include "platform/settings/path.h"

#include <array>
#include <climits>

#include "platform/win32/win.h"

// The shell's headers after win.h, which sets windows.h up for them.
#include <knownfolders.h>
#include <shlobj.h>

namespace {

// What Windows refuses in a file name, beside the control characters.
constexpr std::string_view kRefusedCharacters = "<>:\"/\\|?*";

// Names Windows takes for a device in every directory, whatever extension follows.
constexpr std::array<std::string_view, 6> kDeviceNames = {"CON", "PRN",    "AUX",
                                                          "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
// The digits a numbered device may end in: 0 to 9 and the superscripts 1, 2 and 3.
constexpr std::array<std::string_view, 13> kDeviceDigits = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// A path from a drive's root ("C:\...") or a share ("\\server\share..."); not a device path
// ("\\.\...", "\\?\..."), nor one taken from a current directory ("C:x", "\x", "x").
bool IsAbsolutePath(const char* path) {
  if (path == nullptr) return false;
  const std::string_view p(path);
  if (p.size() >= 3 && IsAsciiLetter(p[0]) && p[1] == ':' && IsSeparator(p[2])) return true;
  return p.size() >= 3 && IsSeparator(p[0]) && IsSeparator(p[1]) && !IsSeparator(p[2]) &&
         p[2] != '.' && p[2] != '?';
}

// Windows reads "NUL.INI" and "nul .txt" as the device NUL: the part before the first dot,
// without the spaces that end it, names the device.
bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const std::string_view device : kDeviceNames) {
    if (SameIgnoringAsciiCase(stem, device)) return true;
  }
  for (const std::string_view device : kNumberedDevices) {
    if (stem.size() < device.size() ||
        !SameIgnoringAsciiCase(stem.substr(0, device.size()), device))
      continue;
    for (const std::string_view digit : kDeviceDigits) {
      if (stem.substr(device.size()) == digit) return true;
    }
  }
  return false;
}

// The UTF-8 form of `wide`, or nothing when it is not valid UTF-16 (a lone surrogate):
// a path must never become another one.
std::optional<std::string> Utf8Path(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, text.data(), length,
                      nullptr, nullptr);
  return text;
}

std::optional<std::string> EnvironmentValue(const wchar_t* name) {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return std::nullopt;
    if (length < value.size()) {
      value.resize(length);
      return Utf8Path(value);
    }
    value.resize(length);  // the size it needs, its final NUL included
  }
}

std::optional<std::string> RoamingAppDataFolder() {
  wchar_t* folder = nullptr;
  std::optional<std::string> path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
    path = Utf8Path(folder);
  CoTaskMemFree(folder);
  return path;
}

}  // namespace

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        kRefusedCharacters.find(c) != std::string_view::npos)
      return false;
  }
  return !IsDeviceName(name);
}

std::optional<std::string> ConfigDirectoryFor(const char* appData) {
  if (IsAbsolutePath(appData)) return std::string(appData);
  const auto folder = RoamingAppDataFolder();
  if (folder && IsAbsolutePath(folder->c_str())) return folder;
  return std::nullopt;
}

std::optional<std::string> ConfigDirectory() {
  const auto appData = EnvironmentValue(L"APPDATA");
  return ConfigDirectoryFor(appData ? appData->c_str() : nullptr);
}

std::optional<std::string> FollowLinks(const std::string& path) { return path; }
