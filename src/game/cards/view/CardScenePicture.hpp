#pragma once
// The pack opening as a picture, drawn with cairo through the sequence's camera: the pack
// with the cut's progress, every card turned and sized as the camera sees it (face up: its
// rarity frame, hero image, name and rarity title; face down: its back) and the deck. The
// stand-in of what the sequence's render texture shows.

#include <filesystem>
#include <string>
#include <vector>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"

typedef struct _cairo cairo_t;

namespace CardCollection {

class CardScenePicture {
 public:
  CardScenePicture(int width, int height) : m_image(width, height) {}

  void Draw(const CardsUI_UnlockAnimation& sequence);
  bool Write(const std::filesystem::path& path, std::string* error = nullptr) const { return m_image.WritePng(path, error); }
  const Platform::PictureImage& image() const noexcept { return m_image; }

  // The collection's row: one card per rarity, the highest first, as the card renderer lays
  // it out. False for a list without cards of a known rarity.
  bool DrawCardRow(const std::vector<ItemPtr>& cards);

  // One card face up, filling the picture: how a card's front reads on its own.
  static void DrawCardFace(cairo_t* context, const CardsUI_3DCard& card, const RaritiesConfig& rarities, double x, double y,
                           double width, double height);

 private:
  Platform::PictureImage m_image;
};

}  // namespace CardCollection
