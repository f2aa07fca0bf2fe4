#pragma once
// Inventory item pictures: two adapters turn an item id and count into the URL of a web
// picture. What they need of the economy is narrow: the item picture lookup (the currency
// icon of the configuration first, else the item definition's "image" property) and the
// inventory's status listeners. ItemUtils is the lookup the services use; tests put their
// own source in its place.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::Economy {
struct CurrenciesConfig;  // the economy's currency configuration asset; only passed on here
}

namespace Quillarc {

using IInventorySystemListener = Framework::Systems::Inventory::IInventorySystemListener;

class IItemPictureSource {
 public:
  virtual ~IItemPictureSource() = default;
  // False while the inventory is not available; true with the URL found, empty when the
  // item has no picture or is unknown.
  virtual bool GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig* config, int count,
                             std::string& url, bool useThumbnail) = 0;
  // Listening to the inventory, to hear when it becomes available.
  virtual void AddListener(IInventorySystemListener& listener) = 0;
  virtual void RemoveListener(IInventorySystemListener& listener) = 0;

  // The source in use (main thread): the one set for the current device's engine, else
  // that device's ItemUtils.
  static IItemPictureSource* Current() noexcept;
  // Null puts ItemUtils back.
  static void SetCurrent(IItemPictureSource* source) noexcept;
};

// Shared by the two adapters: item id and count with their previous values.
class ItemPictureAdapter {
 public:
  // An empty id is ignored; a changed one refreshes the picture.
  void SetItemId(const std::string& itemId);
  // A changed count refreshes once an item id is set.
  void SetCount(int count);
  const std::string& ItemId() const noexcept { return _itemId; }
  int Count() const noexcept { return _count; }

  SpriteMeshType spriteMeshType = SpriteMeshType::Tight;
  bool _useThumbnailVariant = false;
  const Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  std::shared_ptr<Platform::Sprite> _fallbackMissingItemSprite;

 protected:
  virtual ~ItemPictureAdapter() = default;
  virtual void UpdateImage() = 0;

  int _count = 1;
  int _pastCount = 1;
  std::string _itemId;
  std::string _pastItemId;
};

class ItemToWebImage : public Platform::Behaviour, public ItemPictureAdapter {
 public:
  void RevertToWebImage(const std::string& url, int count);

  Platform::Ref<WebImage> _webImage;

 protected:
  void Awake() override;
  void UpdateImage() override;
};

class ItemToRawWebImage : public Platform::Behaviour, public ItemPictureAdapter, public IInventorySystemListener {
 public:
  void RevertToWebImage(const std::string& url, int count);
  WebRawImage* WebImage() const { return _webImage.Get(); }

  // The picture shown for a missing item of that fallback sprite: made once per sprite from
  // the sprite's region of its source texture, or null when that cannot be read.
  static std::shared_ptr<Platform::Texture2D> FallbackTextureFor(const std::shared_ptr<Platform::Sprite>& sprite);

  void OnStatusChanged(Framework::Systems::SystemStatus status) override;

  Platform::Ref<WebRawImage> _webImage;
  Platform::Ref<Platform::GameObject> _loadingIcon;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateImage() override;

 private:
  void Unregister();

  std::shared_ptr<Platform::Texture2D> _fallbackMissingItemTexture;
  IItemPictureSource* _registeredWith = nullptr;
};

}  // namespace Quillarc
