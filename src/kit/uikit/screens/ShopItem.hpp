#pragma once
// ShopItem: a store tile showing an item's name, pictures, price, crossed-out former price,
// discount badge and best-value badge. The caller writes the fields, then calls
// OnDataUpdated, which recomputes everything from them.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit {

class ShopItem : public Platform::Behaviour {
 public:
  std::string _itemName;
  std::string _price;          // already formatted
  std::string _originalPrice;  // shown crossed out while discounted
  float _discount = 0.0f;      // a fraction: 0.25 is 25 %
  bool _showBestValueBadge = false;
  bool _showItemImage = false;
  bool _showThumbnailImage = false;
  bool _showBackgroundImage = false;
  // Missing while not yet loaded.
  std::shared_ptr<Platform::Sprite> _itemSprite;
  std::shared_ptr<Platform::Sprite> _thumbnailSprite;
  std::shared_ptr<Platform::Sprite> _backgroundSprite;
  bool _invertTextColour = false;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _itemImage;
  Platform::Ref<Platform::UI::Image> _backgroundImage;
  Platform::Ref<Platform::GameObject> _imageLoadingSkeleton;
  Platform::Ref<Platform::GameObject> _bestValueBadge;
  Platform::Ref<Platform::GameObject> _discountBadge;
  Platform::Ref<Platform::UI::Text> _titleText;
  Platform::Ref<Platform::UI::Text> _priceText;
  Platform::Ref<Platform::UI::Text> _previousPriceText;
  Platform::Ref<Platform::UI::Text> _discountText;
  std::string _defaultTextColour;   // palette entry ids
  std::string _invertedTextColour;

  void OnDataUpdated();

  bool HasDiscount() const noexcept { return _discount > 0.0f; }
  float DiscountPercentage() const noexcept { return _discount * 100.0f; }
  // A wanted picture is still missing.
  bool IsLoading() const noexcept;

 protected:
  void Awake() override;

 private:
  void UpdateBestValueBadge();
  void UpdateTitle();
  void UpdateImages();
  void UpdatePrices();
  void UpdateDiscount();
  void UpdateTextColours();

  Platform::Ref<Platform::UI::ColorSynchronizer> _titleTextColourSynchronizer;
  Platform::Ref<Platform::UI::ColorSynchronizer> _priceTextColourSynchronizer;
};

}  // namespace Tessarine::UIKit
