#include "quillarc/root/widgets/ItemPictures.hpp"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/widgets/ItemUtils.hpp"

namespace Quillarc {

namespace {

// The source set for each device's engine (and one for code outside any engine).
const Platform::EngineLocal<IItemPictureSource*> s_source;
IItemPictureSource* g_outsideSource = nullptr;

// Reading the slot through Engine::Current() lets each engine keep its own source; code outside
// any engine shares g_outsideSource.
IItemPictureSource*& SourceSlot() {
  return Platform::Engine::Current() ? s_source.Get() : g_outsideSource;
}

struct FallbackEntry {
  // Held weakly so the cache does not keep a sprite alive; its expiry marks the entry for removal.
  std::weak_ptr<Platform::Sprite> sprite;
  std::shared_ptr<Platform::Texture2D> texture;
};

// Keyed by sprite: a sprite made anew at a freed address does not inherit an old picture.
std::map<const Platform::Sprite*, FallbackEntry>& FallbackTextures() {
  static std::map<const Platform::Sprite*, FallbackEntry> textures;
  return textures;
}

std::shared_ptr<Platform::Texture2D> CopySpriteRegion(const Platform::Sprite& sprite) {
  const auto& source = sprite.texture();
  if (!source) throw std::runtime_error("the sprite has no source texture");
  if (!source->isReadable()) throw std::runtime_error("the source texture '" + source->name() + "' is not readable");
  // The rectangle is cut to whole pixels by the casts, so 10.7 becomes 10. The bounds are then
  // checked before any pixel is read: x 96 with width 64 in a texture 128 wide reaches 160 and
  // throws.
  const Platform::Rect region = sprite.rect();
  const int width = static_cast<int>(region.width);
  const int height = static_cast<int>(region.height);
  const int left = static_cast<int>(region.x);
  const int bottom = static_cast<int>(region.y);
  if (width <= 0 || height <= 0 || left < 0 || bottom < 0 || left + width > source->width() ||
      bottom + height > source->height())
    throw std::runtime_error("the sprite's rectangle lies outside its texture");
  std::vector<Platform::Color32> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Rows are appended from the bottom up, so the pixel at (x, y) lands at y * width + x; with
  // width 4, (1, 2) is element 9.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(source->GetPixel32(left + x, bottom + y));
  auto copy = std::make_shared<Platform::Texture2D>(sprite.name(), width, height);
  copy->SetPixels32(pixels);
  return copy;
}

}  // namespace

IItemPictureSource* IItemPictureSource::Current() noexcept {
  // Find can give null when this engine has no slot yet. That case and a slot holding null both
  // end at ItemUtils, so SetCurrent(nullptr) restores the default.
  IItemPictureSource* const* set = Platform::Engine::Current() ? s_source.Find() : &g_outsideSource;
  return set && *set ? *set : &ItemUtils::Instance();
}
void IItemPictureSource::SetCurrent(IItemPictureSource* source) noexcept { SourceSlot() = source; }

// ---------------------------------------------------------------- id and count

void ItemPictureAdapter::SetItemId(const std::string& itemId) {
  if (itemId.empty()) return;
  _itemId = itemId;
  if (_itemId != _pastItemId) UpdateImage();
  _pastItemId = _itemId;
}

// With no item set the count is only stored, and the next new id is drawn with it: SetCount(5)
// draws nothing, then SetItemId on a new id asks for the picture for 5.
void ItemPictureAdapter::SetCount(int count) {
  _count = count;
  if (!_itemId.empty() && _count != _pastCount) UpdateImage();
  _pastCount = _count;
}

// ---------------------------------------------------------------- sprite image

void ItemToWebImage::Awake() {
  if (_webImage) _webImage->spriteMeshType = spriteMeshType;
}

void ItemToWebImage::RevertToWebImage(const std::string& url, int count) {
  if (_webImage) {
    _webImage->SetURL(url);
    _webImage->SetEnabled(true);
  }
  // With the id empty, a later SetCount does not draw an item over the web picture.
  _itemId.clear();
  _count = count;
}

void ItemToWebImage::UpdateImage() {
  if (!_webImage) return;
  std::string url;
  if (auto* source = IItemPictureSource::Current())
    source->GetItemSprite(_itemId, _currenciesConfig, _count, url, _useThumbnailVariant);
  // The result of GetItemSprite is not consulted here: an empty URL alone selects the fallback
  // sprite.
  if (url.empty()) {
    _webImage->SetSprite(_fallbackMissingItemSprite);
    _webImage->ApplyPendingPublicTexture();
    return;
  }
  _webImage->SetURL(url);
  _webImage->SetEnabled(true);
}

// ---------------------------------------------------------------- raw image

std::shared_ptr<Platform::Texture2D> ItemToRawWebImage::FallbackTextureFor(
    const std::shared_ptr<Platform::Sprite>& sprite) {
  if (!sprite) return nullptr;
  auto& textures = FallbackTextures();
  // Expired entries go before the lookup, because a new sprite may have the address of a dead one
  // and would otherwise be given its texture.
  for (auto it = textures.begin(); it != textures.end();)
    it = it->second.sprite.expired() ? textures.erase(it) : std::next(it);
  if (auto found = textures.find(sprite.get()); found != textures.end()) return found->second.texture;
  std::shared_ptr<Platform::Texture2D> texture;
  try {
    texture = CopySpriteRegion(*sprite);
  } catch (const std::exception& failure) {
    // The exception stops here, so the caller gets a null texture and UpdateImage hides the image
    // instead of showing a fallback.
    Platform::Console::LogWarning(Framework::FormatComposite(
        "[ItemToRawImage-Awake] Failed to convert {0} to a fallback texture. Exception:\n{1}", sprite->name(),
        std::string(failure.what())));
  }
  // A failed conversion is remembered too, so it is reported once per sprite.
  textures[sprite.get()] = FallbackEntry{sprite, texture};
  return texture;
}

void ItemToRawWebImage::Awake() {
  if (_webImage) _webImage->spriteMeshType = spriteMeshType;
  _fallbackMissingItemTexture = FallbackTextureFor(_fallbackMissingItemSprite);
}

void ItemToRawWebImage::RevertToWebImage(const std::string& url, int count) {
  if (_webImage) {
    _webImage->SetURL(url);
    _webImage->SetEnabled(true);
  }
  _itemId.clear();
  _count = count;
}

// Removes itself from the source it registered with, not from Current(), which may have changed
// meanwhile. Clearing the pointer makes repeated calls harmless, as when OnDisable is followed by
// OnDestroy.
void ItemToRawWebImage::Unregister() {
  if (_registeredWith) _registeredWith->RemoveListener(*this);
  _registeredWith = nullptr;
}

// The retry starts with Unregister, so the registration ends here and is renewed only if the
// source still answers false.
void ItemToRawWebImage::OnStatusChanged(Framework::Systems::SystemStatus status) {
  if (status == Framework::Systems::SystemStatus::Available) UpdateImage();
}

void ItemToRawWebImage::UpdateImage() {
  // Dropping any earlier wait first keeps this to one registration at a time, however often the id
  // or count changes.
  Unregister();
  if (!_webImage) return;
  std::string url;
  auto* source = IItemPictureSource::Current();
  // False means the source has no answer yet, so the image is hidden and the wait begins; true
  // with an empty URL means there is no picture, which the fallback below covers.
  if (!source || !source->GetItemSprite(_itemId, _currenciesConfig, _count, url, _useThumbnailVariant)) {
    _webImage->SetEnabled(false);
    if (_loadingIcon) _loadingIcon->SetActive(true);
    if (source) {
      source->AddListener(*this);
      _registeredWith = source;
    }
    return;
  }
  if (url.empty()) {
    if (_fallbackMissingItemTexture) {
      _webImage->SetEnabled(true);
      _webImage->SetTexture(_fallbackMissingItemTexture);
      _webImage->ApplyPendingPublicTexture();
    } else {
      _webImage->SetEnabled(false);
    }
    return;
  }
  _webImage->SetURL(url);
  _webImage->SetEnabled(true);
}

void ItemToRawWebImage::OnDisable() { Unregister(); }
void ItemToRawWebImage::OnDestroy() { Unregister(); }

}  // namespace Quillarc
