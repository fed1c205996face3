// Recordings read back with giflib: frame crops, delays, palettes, and the final frame.
#include "frontends/outputs/gif_stream.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <random>
#include <vector>

#include "frontends/outputs/scratch_dir_test.h"

namespace frontends::outputs {
namespace {

platform::IndexedImage blank(int w, int h) {
  platform::IndexedImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<std::size_t>(w * h), 0);
  for (std::uint8_t c = 0; c < 16; ++c) {
    image.palette.push_back({static_cast<std::uint8_t>(c * 16), 0, 0});
  }
  return image;
}

void set(platform::IndexedImage& image, int x, int y, std::uint8_t c) {
  image.pixels[static_cast<std::size_t>(y * image.width + x)] = c;
}

struct Frame {
  int left, top, width, height, delay;
  bool local_palette;
  bool transparent;
};

// Opens `gif` on `path` with a canvas of width x height; the error, or "".
std::string open_gif(GifStream& gif, const std::string& path, int width, int height) {
  std::string error;
  if (!gif.open(path, &error)) return error;
  gif.set_canvas(width, height);
  return "";
}

std::vector<Frame> read_frames(const std::string& path, int* width, int* height) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  EXPECT_NE(gif, nullptr) << GifErrorString(code);
  if (gif == nullptr) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  *width = gif->SWidth;
  *height = gif->SHeight;
  std::vector<Frame> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, d.ColorMap != nullptr,
                      control.TransparentColor != NO_TRANSPARENT_COLOR});
  }
  DGifCloseFile(gif, &code);
  return frames;
}

TEST(GifStream, FramesAreCroppedToWhatChangedAndShownUntilTheNext) {
  ScratchDir dir;
  GifStream gif;
  std::string error = open_gif(gif, dir.file("run.gif"), 64, 48);
  ASSERT_EQ(error, "");
  platform::IndexedImage image = blank(64, 40);  // smaller than the canvas: sits at the top left
  gif.add(image, 0.0);
  set(image, 10, 5, 3);
  set(image, 20, 7, 4);
  gif.add(image, 0.5);
  gif.add(image, 0.7);  // unchanged: the frame before just stays longer
  set(image, 63, 39, 9);
  gif.add(image, 1.25);
  ASSERT_TRUE(gif.close(2.0, &error)) << error;

  int width = 0, height = 0;
  const std::vector<Frame> frames = read_frames(dir.file("run.gif"), &width, &height);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].width, 64);  // the whole canvas first
  EXPECT_EQ(frames[0].height, 48);
  EXPECT_EQ(frames[0].delay, 50);
  EXPECT_EQ(frames[1].left, 10);
  EXPECT_EQ(frames[1].top, 5);
  EXPECT_EQ(frames[1].width, 11);
  EXPECT_EQ(frames[1].height, 3);
  EXPECT_EQ(frames[1].delay, 75);
  EXPECT_EQ(frames[2].left, 63);
  EXPECT_EQ(frames[2].top, 39);
  EXPECT_EQ(frames[2].delay, 100);  // the last frame stays at least a second
  EXPECT_FALSE(frames[2].local_palette);
}

// The colours of each frame as a viewer shows it: each image drawn over the ones before, its
// transparent pixels leaving them as they are.
std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

std::vector<std::vector<std::uint32_t>> shown_frames(const std::string& path) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  EXPECT_NE(gif, nullptr) << GifErrorString(code);
  if (gif == nullptr) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(gif->SWidth * gif->SHeight));
  std::vector<std::vector<std::uint32_t>> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifByteType c = image.RasterBits[y * d.Width + x];
        if (c == control.TransparentColor) continue;
        const GifColorType colour = map->Colors[c];
        screen[static_cast<std::size_t>((d.Top + y) * gif->SWidth + d.Left + x)] =
            rgb(colour.Red, colour.Green, colour.Blue);
      }
    }
    frames.push_back(screen);
  }
  DGifCloseFile(gif, &code);
  return frames;
}

std::vector<std::uint32_t> colours_of(const platform::IndexedImage& image) {
  std::vector<std::uint32_t> colours;
  for (std::uint8_t c : image.pixels) {
    const platform::Rgb8 colour = image.palette[c];
    colours.push_back(rgb(colour.r, colour.g, colour.b));
  }
  return colours;
}

// Each frame shows the image added, whatever was under what changed: a line over a picture, every
// colour changing at once (no colour left to be transparent), a new palette, which recolours
// what did not change too.
TEST(GifStream, EachFrameShowsTheImageAdded) {
  ScratchDir dir;
  GifStream gif;
  std::string error = open_gif(gif, dir.file("run.gif"), 16, 4);
  ASSERT_EQ(error, "");
  platform::IndexedImage image = blank(16, 4);
  std::vector<platform::IndexedImage> added;
  auto add = [&](double seconds) {
    gif.add(image, seconds);
    added.push_back(image);
  };
  for (int x = 0; x < 16; ++x) set(image, x, 0, static_cast<std::uint8_t>(x));
  add(0.0);
  for (int x = 0; x < 16; x += 3) set(image, x, 1, 7);  // a line over black and colours
  set(image, 15, 0, 7);
  add(0.1);
  for (int x = 0; x < 16; ++x) set(image, x, 0, static_cast<std::uint8_t>(15 - x));
  add(0.2);
  image.palette[7] = {1, 2, 3};
  set(image, 2, 2, 9);
  add(0.3);
  ASSERT_TRUE(gif.close(1.0, &error)) << error;
  const std::vector<std::vector<std::uint32_t>> frames = shown_frames(dir.file("run.gif"));
  ASSERT_EQ(frames.size(), added.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i], colours_of(added[i])) << "frame " << i;
  }
  int width = 0, height = 0;
  const std::vector<Frame> boxes = read_frames(dir.file("run.gif"), &width, &height);
  EXPECT_TRUE(boxes[1].transparent);
  EXPECT_FALSE(boxes[2].transparent);                   // all sixteen colours changed
  EXPECT_EQ(boxes[3].width * boxes[3].height, 16 * 4);  // the new palette: the whole canvas
}

// Lines of random colours (black among them, as an eraser) over a growing picture, some frames
// with a transparent colour and some without: each frame still shows the image added.
TEST(GifStream, RandomLinesAreShownExactly) {
  ScratchDir dir;
  GifStream gif;
  std::string error = open_gif(gif, dir.file("run.gif"), 48, 32);
  ASSERT_EQ(error, "");
  platform::IndexedImage image = blank(48, 32);
  std::vector<platform::IndexedImage> added;
  std::mt19937 random(7);
  for (int frame = 0; frame < 60; ++frame) {
    for (int line = 0; line < frame % 4; ++line) {
      const int y = static_cast<int>(random() % 32);
      const int x0 = static_cast<int>(random() % 48);
      const auto colour = static_cast<std::uint8_t>(random() % 16);
      for (int x = x0; x < std::min(48, x0 + 20); ++x) set(image, x, (y + x) % 32, colour);
    }
    gif.add(image, 0.05 * frame);
    if (added.empty() || added.back().pixels != image.pixels) added.push_back(image);
  }
  ASSERT_TRUE(gif.close(4.0, &error)) << error;
  const std::vector<std::vector<std::uint32_t>> frames = shown_frames(dir.file("run.gif"));
  ASSERT_EQ(frames.size(), added.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i], colours_of(added[i])) << "frame " << i;
  }
  int width = 0, height = 0;
  const std::vector<Frame> boxes = read_frames(dir.file("run.gif"), &width, &height);
  const auto transparent =
      std::count_if(boxes.begin(), boxes.end(), [](const Frame& f) { return f.transparent; });
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, static_cast<long>(boxes.size()) - 1);
}

TEST(GifStream, PaletteChangeGetsALocalColourMap) {
  ScratchDir dir;
  GifStream gif;
  std::string error = open_gif(gif, dir.file("run.gif"), 8, 8);
  ASSERT_EQ(error, "");
  platform::IndexedImage image = blank(8, 8);
  gif.add(image, 0.0);
  image.palette[1] = {1, 2, 3};
  gif.add(image, 0.1);
  ASSERT_TRUE(gif.close(0.2, &error)) << error;
  int width = 0, height = 0;
  const std::vector<Frame> frames = read_frames(dir.file("run.gif"), &width, &height);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FALSE(frames[0].local_palette);
  EXPECT_TRUE(frames[1].local_palette);
}

// A wait longer than a frame's delay holds (655.35 s) goes on in frames that change nothing: the
// top-left pixel, transparent. The picture's time is the time the run showed it.
TEST(GifStream, LongWaitsAreSplitIntoFramesThatChangeNothing) {
  ScratchDir dir;
  GifStream gif;
  std::string error = open_gif(gif, dir.file("run.gif"), 8, 8);
  ASSERT_EQ(error, "");
  platform::IndexedImage image = blank(8, 8);
  gif.add(image, 0.0);
  set(image, 3, 3, 5);
  gif.add(image, 1400.0);  // 23 minutes and 20 seconds at the prompt
  ASSERT_TRUE(gif.close(1401.0, &error)) << error;
  int width = 0, height = 0;
  const std::vector<Frame> frames = read_frames(dir.file("run.gif"), &width, &height);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].delay, 65535);
  EXPECT_EQ(frames[1].delay, 65535);
  EXPECT_EQ(frames[2].delay, 140000 - 2 * 65535);
  for (int i : {1, 2}) {
    EXPECT_EQ(frames[static_cast<std::size_t>(i)].width, 1) << i;
    EXPECT_TRUE(frames[static_cast<std::size_t>(i)].transparent) << i;
  }
  EXPECT_EQ(frames[3].left, 3);
  EXPECT_EQ(frames[3].top, 3);
}

TEST(GifStream, UnwritablePathFailsAtOpen) {
  GifStream gif;
  const std::string error = open_gif(gif, "/nonexistent-folder/run.gif", 8, 8);
  EXPECT_NE(error.find("/nonexistent-folder/run.gif"), std::string::npos) << error;
}

// A full disk (a copy of /dev/full): the recording fails with the reason, at any point.
TEST(GifStream, FullDiskFailsWithTheReason) {
  ScratchDir dir;
  const std::string full = dir.file("full");
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "no mknod";
  for (int frames : {1, 200}) {
    GifStream gif;
    std::string error = open_gif(gif, full, 640, 480);
    ASSERT_EQ(error, "");
    platform::IndexedImage image = blank(640, 480);
    for (int i = 0; i < frames; ++i) {
      for (int x = 0; x < 640; ++x) set(image, x, (i * 7) % 480, static_cast<std::uint8_t>(i % 16));
      gif.add(image, 0.1 * i);
    }
    // Many frames fill the file's buffer: the failure is known while the run goes on.
    EXPECT_EQ(gif.failed(), frames > 1) << frames;
    EXPECT_FALSE(gif.close(0.1 * frames, &error)) << frames;
    EXPECT_EQ("cannot write " + full + ": No space left on device", error) << frames;
  }
  EXPECT_EQ(std::set<std::string>{"full"}, dir.names());
}

}  // namespace
}  // namespace frontends::outputs
