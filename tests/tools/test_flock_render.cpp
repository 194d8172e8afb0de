// flock-render as a process: it writes a PNG of the screen after the ticks asked for.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/flock.h"
#include "process.h"
#include "tools/options.h"
#include "tools/raster.h"

namespace {

using toolstest::ProcessResult;
using toolstest::RunProcess;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// False if the file cannot be opened or is no readable PNG. The format has to be set between the
// two libpng calls: PNG_IMAGE_SIZE depends on it, and the pixels are converted to it. A 320 x 200
// picture takes 192000 bytes.
bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 packs the rows without padding, which the pixel index in the test below
  // relies on.
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

class FlockRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the final name in place of the X's.
    char dir[] = "/tmp/flock-render-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    output_ = dir_ + "/flock.png";
  }
  void TearDown() override {
    // The file goes first, as a directory can be removed only when empty. A test that wrote no
    // file just makes this call fail, which is ignored.
    std::remove(output_.c_str());
    std::remove(dir_.c_str());
  }
  std::string dir_;
  std::string output_;
};

// The picture is the software canvas after the same run, pixel for pixel, red first.
TEST_F(FlockRender, WritesThePictureOfTheRunAtTheClientSize) {
  const ProcessResult result =
      RunProcess(FLOCK_RENDER, {"--output", output_, "--flitts", "120", "--size", "16", "--wasps",
                                "10", "--width", "320", "--height", "200", "--ticks", "300",
                                "--seed", "8"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  Picture picture;
  ASSERT_TRUE(ReadPng(output_, picture));
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);

  // These values repeat the command line above and must be changed together with it.
  tools::FlockRun run;
  run.settings = {120, 16, 10};
  run.width = 320;
  run.height = 200;
  run.seed = 8;
  tools::RasterCanvas canvas(320, 200);
  engine::flock = engine::Flock{};  // as a fresh process starts
  tools::StartFlock(run);
  for (int tick = 0; tick < 300; ++tick) engine::FlockTick(canvas);

  int lit = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t* p = &picture.rgb[3u * (y * 320u + x)];
      // Packs red in the lowest byte, as the engine does: (1, 0, 255) becomes 1 + 65536 * 255 =
      // 16711681, or ff0001 in hexadecimal.
      const engine::Colour colour = p[0] + 256u * p[1] + 65536u * p[2];
      ASSERT_EQ(colour, canvas.At(x, y)) << x << "," << y;
      lit += colour != engine::kBlack;
    }
  }
  // Two black pictures would also match pixel for pixel, so some of the 64000 pixels must be lit.
  EXPECT_GT(lit, 500);
}

TEST_F(FlockRender, DefaultsToTheDefaultFlockOn640By480) {
  const ProcessResult result = RunProcess(FLOCK_RENDER, {"--output", output_});
  ASSERT_EQ(result.status, 0) << result.err;
  Picture picture;
  ASSERT_TRUE(ReadPng(output_, picture));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
}

TEST_F(FlockRender, BadArgumentsGiveStatus2AndNoFile) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--ticks", "5"},
      {"--output"},
      {"--output", ""},
      {"--output", output_, "--width", "0"},
      {"--output", output_, "--height", "-4"},
      {"--output", output_, "--state"},
      {"--output", output_, "--flitts", "many"},
  };
  for (const auto& args : cases) {
    const ProcessResult result = RunProcess(FLOCK_RENDER, args);
    EXPECT_EQ(result.status, 2) << (args.empty() ? "" : args.back());
    // The first line break is also the last character, so the message is a single line. Empty text
    // would pass here, as both sides wrap to npos, but it fails the prefix check that follows.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(result.err.rfind("flock-render: ", 0), 0u) << result.err;
    Picture picture;
    // The directory is new for this test, so a picture found here could only come from one of
    // these runs.
    EXPECT_FALSE(ReadPng(output_, picture));
  }
}

TEST_F(FlockRender, UnwritableOutputIsReportedWithStatus1) {
  // The directory "missing" is never made. The arguments themselves are valid, hence status 1 and
  // not the 2 of a usage error.
  const ProcessResult result =
      RunProcess(FLOCK_RENDER, {"--output", dir_ + "/missing/flock.png", "--ticks", "1"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("missing/flock.png"), std::string::npos) << result.err;
}

}  // namespace
