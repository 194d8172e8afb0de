// Time and peak memory of loading and saving huge settings files, printed for each kind of
// content; prints figures only and never judges them.
//
// ini_bench [--megabytes N] [--directory DIR]: writes a file of about N MB (default 100) of each
// kind into a fresh directory below DIR (default $TMPDIR or /tmp), then, in a process of its
// own, does what the dialog does with it: load the three settings with one file object, then
// save three new ones with another. The peak RSS is that process's whole maximum resident set.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/inifile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "FLITT_SS.INI";
constexpr const char* kSection = "Config";
constexpr std::size_t kDefaultMegabytes = 100;
constexpr std::size_t kMegabyte = 1 << 20;
constexpr double kKilobytesPerMegabyte = 1024.0;

// The file is `head`, then `unit` over and over, then `tail`.
struct Kind {
  const char* name;
  const char* head;
  const char* unit;
  const char* tail;
};

// Each kind stresses another part of the reader: many lines, one endless line, keys that
// every lookup must compare, sections that every lookup must classify, lone line ends.
const Kind kKinds[] = {
    {"empty lines", "", "\n", "[Config]\nFlitts=45\n"},
    {"lone returns", "", "\r", "[Config]\rFlitts=45\r"},
    {"one line, no ending", "[Config]\nFlitts=45\n", "x", ""},
    {"keys of [Config]", "[Config]\r\n", "Key=1\r\n", "Flitts=45\r\n"},
    {"sections", "", "[S]\n", "[Config]\nFlitts=45\n"},
};

void WriteFile(const fs::path& path, const Kind& kind, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out << kind.head;
  std::string block;
  while (block.size() < kMegabyte) block += kind.unit;
  for (std::size_t written = 0; written < bytes; written += block.size()) out << block;
  out << kind.tail;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// What the dialog does: one object reads the three values, another writes three.
void LoadAndSave(int report) {
  auto start = std::chrono::steady_clock::now();
  std::int32_t sum = 0;
  {
    const TIniFile ini(kFileName);
    for (const char* key : {"Flitts", "Size", "Wasps"}) sum += ini.ReadInteger(kSection, key, 0);
  }
  const double loadMs = MillisecondsSince(start);
  start = std::chrono::steady_clock::now();
  {
    TIniFile ini(kFileName);
    ini.WriteInteger(kSection, "Flitts", sum);
    ini.WriteInteger(kSection, "Size", 8);
    ini.WriteInteger(kSection, "Wasps", 3);
  }
  const double saveMs = MillisecondsSince(start);
  const double figures[] = {loadMs, saveMs};
  if (write(report, figures, sizeof figures) != sizeof figures) _exit(1);
}

bool Measure(const Kind& kind, const fs::path& directory, std::size_t bytes) {
  WriteFile(directory / kFileName, kind, bytes);
  const double megabytes = static_cast<double>(fs::file_size(directory / kFileName)) / kMegabyte;
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    try {
      LoadAndSave(channel[1]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ini_bench: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  close(channel[1]);
  double figures[2] = {};
  const bool got = read(channel[0], figures, sizeof figures) == sizeof figures;
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  fs::remove(directory / kFileName);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::printf("%-22s %8.1f %10.0f %10.0f %14.1f\n", kind.name, megabytes, figures[0], figures[1],
              static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t megabytes = kDefaultMegabytes;
  const char* tmp = std::getenv("TMPDIR");
  fs::path base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--megabytes") == 0)
      megabytes = std::strtoul(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--directory") == 0)
      base = argv[i + 1];
  }
  std::string directory = (base / "ini-bench-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    std::perror("ini_bench: mkdtemp");
    return 1;
  }
  setenv("XDG_CONFIG_HOME", directory.c_str(), 1);

  std::printf("%-22s %8s %10s %10s %14s\n", "content", "MB", "load ms", "save ms", "peak RSS MB");
  bool ok = true;
  for (const Kind& kind : kKinds) ok = Measure(kind, directory, megabytes * kMegabyte) && ok;
  fs::remove_all(directory);
  return ok ? 0 : 1;
}
