/*
 * Copies the tile's fields into its widgets in one pass, without keeping track of what changed.
 * Each update step skips widgets that are not assigned, so a tile may leave some out. The steps
 * share two derived conditions, IsLoading and HasDiscount, which keep pictures, text colours,
 * prices and badge consistent with each other.
 */
#include "kit/uikit/screens/ShopItem.hpp"

#include <array>

#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

// Until this has run, the synchronizer references are empty and UpdateTextColours changes nothing.
void ShopItem::Awake() {
  if (Text* title = _titleText.Get()) _titleTextColourSynchronizer = title->GetComponent<ColorSynchronizer>();
  if (Text* price = _priceText.Get()) _priceTextColourSynchronizer = price->GetComponent<ColorSynchronizer>();
}

void ShopItem::OnDataUpdated() {
  UpdateBestValueBadge();
  UpdateTitle();
  UpdateImages();
  UpdatePrices();
  UpdateDiscount();
  UpdateTextColours();
}

bool ShopItem::IsLoading() const noexcept {
  // A picture counts only when its flag asks for it: a wanted thumbnail without a sprite means
  // loading, even if the item sprite is there.
  return (_showItemImage && !_itemSprite) || (_showThumbnailImage && !_thumbnailSprite) ||
         (_showBackgroundImage && !_backgroundSprite);
}

void ShopItem::UpdateBestValueBadge() {
  if (GameObject* badge = _bestValueBadge.Get()) badge->SetActive(_showBestValueBadge);
}

void ShopItem::UpdateTitle() {
  if (Text* title = _titleText.Get()) title->SetText(_itemName);
}

void ShopItem::UpdateImages() {
  const bool loading = IsLoading();
  if (GameObject* skeleton = _imageLoadingSkeleton.Get()) skeleton->SetActive(loading);
  if (Image* item = _itemImage.Get()) {
    // One missing picture holds back the item image and the background alike, while the skeleton
    // is shown instead.
    item->gameObject().SetActive(!loading && (_showItemImage || _showThumbnailImage));
    // The thumbnail wins when both flags are set.
    item->SetSprite(_showThumbnailImage ? _thumbnailSprite : _itemSprite);
  }
  if (Image* background = _backgroundImage.Get()) {
    background->gameObject().SetActive(!loading && _showBackgroundImage);
    background->SetSprite(_backgroundSprite);
  }
}

void ShopItem::UpdatePrices() {
  if (Text* price = _priceText.Get()) price->SetText(_price);
  if (Text* previous = _previousPriceText.Get()) {
    previous->SetText(_originalPrice);
    previous->gameObject().SetActive(HasDiscount());
  }
}

void ShopItem::UpdateDiscount() {
  Text* text = _discountText.Get();
  GameObject* badge = _discountBadge.Get();
  // Text and badge are handled as a pair; if either is unassigned, neither is touched.
  if (!text || !badge) return;
  badge->SetActive(HasDiscount());
  if (!HasDiscount()) {
    text->SetText("");
    return;
  }
  const float percentage = DiscountPercentage();
  std::string shown;
  const std::array<Quillarc::Framework::FormatArg, 1> args{Quillarc::Framework::MakeFormatArg(percentage)};
  // N0 prints no decimals: a discount of 0.25 becomes 25 and reads "-25%".
  Quillarc::Framework::AppendComposite(shown, "-{0:N0}%", args);
  text->SetText(std::move(shown));
}

void ShopItem::UpdateTextColours() {
  // The inverted entry applies only after loading has finished; until then the background is
  // hidden and the default entry is used.
  const std::string& entry = !IsLoading() && _invertTextColour ? _invertedTextColour : _defaultTextColour;
  if (ColorSynchronizer* title = _titleTextColourSynchronizer.Get()) title->SetColorEntry(entry);
  if (ColorSynchronizer* price = _priceTextColourSynchronizer.Get()) price->SetColorEntry(entry);
}

}  // namespace Tessarine::UIKit
