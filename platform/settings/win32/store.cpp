// Reads and writes the settings file with Win32 calls.
#include "platform/settings/store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/settings/path.h"
#include "platform/win32/win.h"

namespace {

constexpr DWORD kReadChunk = 64 * 1024;
constexpr std::size_t kEditRoom = 64 * 1024;
constexpr std::wstring_view kTemporaryAlphabet = L"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryTailLength = 6;
constexpr int kTemporaryTries = 32;
// What a new file takes over from the one it replaces: how it shows, not who may write it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// A save writes neither into these nor over them.
constexpr DWORD kRefusedAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                                     FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes the handle on every way out of a scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (*this) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The path for the W calls, with our '/' turned into Windows' own separator; nothing when it
// is not valid UTF-8 or holds a NUL (which would cut it short): a path must never turn into
// another one.
std::optional<std::wstring> WidePath(const std::string& path) {
  if (path.empty() || path.size() > INT_MAX || path.find('\0') != std::string::npos)
    return std::nullopt;
  const int size = static_cast<int>(path.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsDiskFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION facts{};
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &facts) &&
         (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What the file at `path` is, asked without opening its data, so that no sharing stops it;
// the error when it cannot be asked (ERROR_FILE_NOT_FOUND when there is none).
DWORD FileFacts(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& facts) {
  FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) return GetLastError();
  return GetFileInformationByHandle(file.get(), &facts) ? ERROR_SUCCESS : GetLastError();
}

bool WriteAll(HANDLE file, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, MAXDWORD));
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, part, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// The names a write gives its new file before renaming it: ".<name>.saving-" and six
// characters, unlike any name a user would choose, since the sweep below removes them.
std::wstring TemporaryPrefix(const std::wstring& name) { return L"." + name + L".saving-"; }

bool IsTemporaryName(std::wstring_view entry, const std::wstring& prefix) {
  return entry.size() == prefix.size() + kTemporaryTailLength &&
         entry.substr(0, prefix.size()) == prefix;
}

// Six characters that differ between processes and between the tries of one.
std::wstring TemporaryTail() {
  static std::uint64_t counter = 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  std::uint64_t mixed = (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                        static_cast<std::uint64_t>(now.QuadPart) ^
                        (++counter * 0x9E3779B97F4A7C15u);
  mixed ^= mixed >> 31;
  mixed *= 0xBF58476D1CE4E5B9u;
  mixed ^= mixed >> 29;
  std::wstring tail;
  for (std::size_t i = 0; i < kTemporaryTailLength; ++i, mixed /= kTemporaryAlphabet.size())
    tail += kTemporaryAlphabet[mixed % kTemporaryAlphabet.size()];
  return tail;
}

// Creates the new file of a write, open for writing and for its own deletion. It shares
// nothing but its renaming, so that while a write holds it no other write's sweep can open it.
HANDLE CreateTemporary(const std::wstring& directory, const std::wstring& name, DWORD attributes,
                       std::wstring& path) {
  for (int tries = 0; tries < kTemporaryTries; ++tries) {
    path = directory + L"\\" + TemporaryPrefix(name) + TemporaryTail();
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                    attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Removes the new files of writes that were cut short. Opening one alone with delete-on-close
// removes it in one step, and fails for a file a running write (or anyone) still holds open.
void SweepStaleTemporaries(const std::wstring& directory, const std::wstring& name) {
  const std::wstring prefix = TemporaryPrefix(name);
  WIN32_FIND_DATAW entry{};
  const HANDLE search =
      FindFirstFileExW((directory + L"\\" + prefix + L"*").c_str(), FindExInfoBasic, &entry,
                       FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsTemporaryName(entry.cFileName, prefix) ||
        (entry.dwFileAttributes & kRefusedAttributes) != 0)
      continue;
    FileHandle leftover(CreateFileW(
        (directory + L"\\" + entry.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
        FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// The rename is a single step on one volume: the file is either the old one or the new one.
// (ReplaceFileW is not: one of its failures leaves no file under the name at all.)
bool ReplaceAtomically(const std::wstring& directory, const std::wstring& name,
                       const std::string& text, DWORD attributes) {
  std::wstring temporary;
  FileHandle file(CreateTemporary(directory, name, attributes, temporary));
  if (!file) return false;
  const bool ok = WriteAll(file.get(), text) && FlushFileBuffers(file.get()) &&
                  MoveFileExW(temporary.c_str(), (directory + L"\\" + name).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &gone, sizeof gone);
  }
  return ok;
}

// The only way to keep every name of a file with more than one is to write the file itself.
// The space is claimed first, so a full disk stops the write before the file is touched.
bool WriteInPlace(const std::wstring& path, const std::string& text) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file || !IsDiskFile(file.get())) return false;
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = static_cast<LONGLONG>(text.size());
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return false;
  if (room.AllocationSize.QuadPart > size.QuadPart &&
      !SetFileInformationByHandle(file.get(), FileAllocationInfo, &room, sizeof room) &&
      GetLastError() == ERROR_DISK_FULL)
    return false;
  return WriteAll(file.get(), text) && SetEndOfFile(file.get()) && FlushFileBuffers(file.get());
}

bool MakeWideDirectories(std::wstring path) {
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  if (IsDirectory(path)) return true;
  const std::size_t separator = path.rfind(L'\\');
  if (separator != std::wstring::npos && separator > 0 &&
      !MakeWideDirectories(path.substr(0, separator)))
    return false;
  return (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) &&
         IsDirectory(path);
}

}  // namespace

IniReadStatus ReadWholeFile(const std::string& path, std::string& text) {
  const auto wide = WidePath(path);
  if (!wide) return IniReadStatus::Failed;
  FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? IniReadStatus::Missing
                                                                          : IniReadStatus::Failed;
  }
  LARGE_INTEGER size{};
  if (!IsDiskFile(file.get()) || !GetFileSizeEx(file.get(), &size)) return IniReadStatus::Failed;

  text.clear();
  text.reserve(static_cast<std::size_t>(size.QuadPart) + kEditRoom);
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk.data(), kReadChunk, &got, nullptr))
      return IniReadStatus::Failed;
    if (got == 0) return IniReadStatus::Read;
    text.append(chunk, 0, got);
  }
}

bool MakeDirectories(const std::string& path) {
  const auto wide = WidePath(path);
  return wide && MakeWideDirectories(*wide);
}

bool WriteSettingsFile(const std::string& path, const std::string& text) {
  const auto target = FollowLinks(path);
  const auto wide = target ? WidePath(*target) : std::nullopt;
  if (!wide) return false;
  const std::size_t separator = wide->rfind(L'\\');
  if (separator == std::wstring::npos || separator + 1 == wide->size()) return false;
  const std::wstring directory = wide->substr(0, separator);
  const std::wstring name = wide->substr(separator + 1);

  BY_HANDLE_FILE_INFORMATION facts{};
  bool written = false;
  if (const DWORD error = FileFacts(*wide, facts); error == ERROR_SUCCESS) {
    if ((facts.dwFileAttributes & kRefusedAttributes) != 0) return false;
    written =
        facts.nNumberOfLinks > 1
            ? WriteInPlace(*wide, text)
            : ReplaceAtomically(directory, name, text, facts.dwFileAttributes & kKeptAttributes);
  } else {
    written = error == ERROR_FILE_NOT_FOUND && ReplaceAtomically(directory, name, text, 0);
  }
  if (written) SweepStaleTemporaries(directory, name);
  return written;
}
