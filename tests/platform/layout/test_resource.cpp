// The embedded resources: every file of resources/ byte for byte, lookup, pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/component.h"
#include "platform/layout/resource.h"
#include "platform/x11/picture.h"

// Compares the embedded resource table with the files in the source tree, then checks lookup by
// name and the decoding of pictures. The suite adds the fixtures' table once before its first
// test, and FindResource then searches both. ProgramResources gives the program's own table alone,
// which is why it can be compared with the resources directory.
TResourceTable PlatformFixtures();

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = FLITT_SOURCE_DIR;

std::string FileBytes(const fs::path& path) {
  // Binary, so that no platform turns line ends into something else and the bytes compare equal.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that can't be opened gives an empty string and no error, so it shows up as a mismatch
  // in the caller.
  bytes << in.rdbuf();
  return bytes.str();
}

class Resources : public testing::Test {
 protected:
  static void SetUpTestSuite() { AddResourceTable(PlatformFixtures()); }
};

TEST_F(Resources, EveryLayoutAndPictureOfTheProgramIsEmbeddedByteForByte) {
  std::set<std::string> on_disk;
  for (const auto& entry : fs::directory_iterator(kSourceDir / "resources")) {
    std::string ext = entry.path().extension().string();
    if (ext == ".dfm" || ext == ".png") on_disk.insert(entry.path().filename().string());
  }
  std::set<std::string> embedded;
  TResourceTable table = ProgramResources();
  for (std::size_t i = 0; i < table.count; ++i) embedded.insert(table.entries[i].name);
  // Comparing whole sets catches a file that isn't embedded as well as an entry with no file.
  EXPECT_EQ(embedded, on_disk);
  for (const std::string& name : on_disk) {
    EXPECT_EQ(FindResource(name), FileBytes(kSourceDir / "resources" / name)) << name;
  }
}

TEST_F(Resources, TheProgramsNamedResourcesAreThere) {
  for (const char* name : {"Scrn.dfm", "Cfg.dfm", "about.dfm", "emblem.png", "glyph_ok.png",
                           "glyph_about.png", "stock_ok.png", "stock_cancel.png",
                           "stock_ignore.png", "icon.png"}) {
    EXPECT_FALSE(FindResource(name).empty()) << name;
  }
}

TEST_F(Resources, EachResourceIsFollowedByAZeroByte) {
  TResourceTable table = ProgramResources();
  for (std::size_t i = 0; i < table.count; ++i) {
    // The index equals the size, so the zero lies just past the resource's own bytes and isn't
    // counted among them.
    EXPECT_EQ(table.entries[i].data[table.entries[i].size], 0) << table.entries[i].name;
  }
}

TEST_F(Resources, AnAddedTableIsSearchedToo) {
  EXPECT_EQ(FindResource("columns.png"), FileBytes(kSourceDir / "tests/platform/fixtures/columns.png"));
  // Present but empty, which differs from a missing name: that raises.
  EXPECT_TRUE(FindResource("empty.bin").empty());
}

TEST_F(Resources, AMissingResourceRaisesWithItsName) {
  try {
    FindResource("nothing.png");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Resource not found: nothing.png");
  }
}

TEST_F(Resources, PicturesDecodeToTheirSize) {
  const struct {
    const char* name;
    int w, h;
  } cases[] = {{"emblem.png", 108, 105}, {"columns.png", 12, 10}, {"twoglyphs.png", 16, 8}};
  for (const auto& c : cases) {
    auto picture = LoadPicture(c.name);
    EXPECT_EQ(picture->w(), c.w) << c.name;
    EXPECT_EQ(picture->h(), c.h) << c.name;
  }
}

TEST_F(Resources, APictureThatIsNotAPngRaises) {
  EXPECT_THROW(LoadPicture("Cfg.dfm"), Exception);
  EXPECT_THROW(LoadPicture("empty.bin"), Exception);
  EXPECT_THROW(LoadPicture("nothing.png"), Exception);
}

TEST_F(Resources, APictureIsCheckedWhenMadeAndDecodedWhenFirstWanted) {
  TPicture emblem("emblem.png");
  ASSERT_NE(emblem.Image(), nullptr);
  EXPECT_EQ(emblem.Image()->w(), 108);
  // The same pointer twice means the second call reuses the first decoding.
  EXPECT_EQ(emblem.Image(), emblem.Image()) << "decoded once";
  EXPECT_THROW(TPicture("Cfg.dfm"), Exception);
  EXPECT_THROW(TPicture("nothing.png"), Exception);
  // Only decoding finds a broken picture; drawing it then draws nothing.
  TPicture broken("broken.png");
  // A failed decoding gives null here, while LoadPicture raises for the same file.
  EXPECT_EQ(broken.Image(), nullptr);
  EXPECT_THROW(LoadPicture("broken.png"), Exception);
}

}  // namespace
