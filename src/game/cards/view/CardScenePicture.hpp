#pragma once
// The pack opening as a picture, drawn with cairo through the sequence's camera: the pack
// with the cut's progress, every card turned and sized as the camera sees it (face up: its
// rarity frame, hero image, name and rarity title; face down: its back) and the deck. The
// stand-in of what the sequence's render texture shows.

#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/view/CardsRendering.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"

typedef struct _cairo cairo_t;

namespace Platform {
class PicturePainter;
}

namespace CardCollection {

class CardScenePicture {
 public:
  CardScenePicture(int width, int height) : m_image(width, height) {}

  void Draw(const CardsUI_UnlockAnimation& sequence);
  bool Write(const std::filesystem::path& path, std::string* error = nullptr) const { return m_image.WritePng(path, error); }
  const Platform::PictureImage& image() const noexcept { return m_image; }

  // The collection's row laid flat: the renderer's cards in use, one per rarity, the highest
  // first, each with its rarity's title. False while the row shows no card.
  bool DrawCardRow(const CardsRendering& rendering);
  // What the renderer's camera sees: the row around the current card, the forge background,
  // the gem and the pieces of a crushed card.
  void Draw(const CardsRendering& rendering);

  // One card face up, filling the picture: how a card's front reads on its own.
  static void DrawCardFace(cairo_t* context, const CardsUI_3DCard& card, const RaritiesConfig& rarities, double x, double y,
                           double width, double height, bool withTitle = false);

 private:
  static void DrawCardThrough(cairo_t* context, Platform::PicturePainter& painter, const CardsUI_3DCard& card,
                              const RaritiesConfig& rarities);

  Platform::PictureImage m_image;
};

}  // namespace CardCollection
