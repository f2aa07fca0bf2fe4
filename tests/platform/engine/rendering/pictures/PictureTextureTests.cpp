// A picture uploaded for drawing only (as downloaded images are) cannot be read back but is
// still painted; a picture known by name and size alone paints nothing.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"
#include "platform/engine/rendering/pictures/PictureTexture.hpp"

namespace {

// Checks which kinds of texture can be painted and which can be read back. SolidPng encodes a
// one-colour picture to PNG bytes, the loader turns those into a texture, and PaintedCentre paints
// a texture over opaque black and samples the middle, so a black result means nothing was drawn
// there.
std::vector<std::uint8_t> SolidPng(int width, int height, double r, double g, double b) {
  Platform::PictureImage source(width, height);
  cairo_t* cr = cairo_create(source.surface());
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  source.MarkDirty();
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(source.EncodePng(png));
  return png;
}

Platform::Color32 PaintedCentre(const Platform::Texture& texture) {
  Platform::PictureImage target(20, 20);
  cairo_t* cr = cairo_create(target.surface());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // The destination covers the whole 20 x 20 target, so the pixel sampled at (10, 10) lies well
  // inside the stretched picture, away from its edges.
  Platform::PaintTexture(cr, texture, {0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, 20, 20, 1.0);
  cairo_destroy(cr);
  target.MarkDirty();
  return target.GetPixel32(10, 10);
}

TEST(PictureTexture, APictureForDrawingOnlyIsPaintedButNotReadable) {
  const std::vector<std::uint8_t> png = SolidPng(4, 3, 0.0, 1.0, 0.0);
  const auto drawn = Platform::ImageConversion::LoadImage("drawn", png, /*markNonReadable=*/true);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(drawn->isReadable());
  EXPECT_TRUE(drawn->GetPixels32().empty());
  // The pixels are still held for drawing: 4 x 3 = 12 of them.
  EXPECT_EQ(drawn->DrawingPixels().size(), 12u);
  EXPECT_TRUE(Platform::HasPixels(drawn.get()));
  EXPECT_EQ(PaintedCentre(*drawn), (Platform::Color32{0, 255, 0, 255}));

  const auto readable = Platform::ImageConversion::LoadImage("readable", png);
  ASSERT_TRUE(readable && readable->isReadable());
  EXPECT_EQ(readable->DrawingPixels(), readable->GetPixels32());

  const Platform::Texture2D bare("bare", 4, 3);
  EXPECT_FALSE(Platform::HasPixels(&bare));
  EXPECT_EQ(PaintedCentre(bare), (Platform::Color32{0, 0, 0, 255})) << "nothing painted";
  Platform::Texture2D wrong("wrong", 4, 3);
  // Five pixels cannot fill 4 x 3, so the call refuses them and returns false.
  EXPECT_FALSE(wrong.SetDrawingPixels(std::vector<Platform::Color32>(5)));
}

}  // namespace
