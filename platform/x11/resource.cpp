// Lookup of the embedded resource tables and decoding of their pictures.
#include "platform/resource.h"

#include <FL/Fl_PNG_Image.H>

#include <vector>

#include "platform/component.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::vector<TResourceTable>& ExtraTables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

const TResourceEntry* FindIn(const TResourceTable& table, const std::string& name) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (name == table.entries[i].name) return &table.entries[i];
  }
  return nullptr;
}

// The named resource's bytes, which start as a PNG picture's; raises Exception otherwise.
std::string_view PngBytes(const std::string& name) {
  std::string_view bytes = FindResource(name);
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return bytes;
}

}  // namespace

void AddResourceTable(TResourceTable table) { ExtraTables().push_back(table); }

std::string_view FindResource(const std::string& name) {
  const TResourceEntry* entry = FindIn(ProgramResources(), name);
  const auto& extra = ExtraTables();
  for (auto table = extra.begin(); !entry && table != extra.end(); ++table) {
    entry = FindIn(*table, name);
  }
  if (!entry) throw Exception("Resource not found: " + name);
  return {reinterpret_cast<const char*>(entry->data), entry->size};
}

std::unique_ptr<Fl_RGB_Image> LoadPicture(const std::string& name) {
  std::string_view bytes = PngBytes(name);
  auto image = std::make_unique<Fl_PNG_Image>(
      name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
      static_cast<int>(bytes.size()));
  if (image->fail() || image->w() <= 0 || image->h() <= 0) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return image;
}

TPicture::TPicture(const std::string& name) : name_(name) { PngBytes(name); }

TPicture::~TPicture() = default;

// Drawing cannot raise: a picture whose bytes do not decode is not drawn.
Fl_RGB_Image* TPicture::Image() const {
  if (!decoded_) {
    decoded_ = true;
    try {
      image_ = LoadPicture(name_);
    } catch (const Exception&) {
      image_.reset();
    }
  }
  return image_.get();
}
