#pragma once
// Pictures the services screens download by URL through the texture cache. While a download
// is outstanding the graphic is fully transparent and its loading icon shows; the picture
// then appears at once when the download was quick, or fades in (0.5 to 1 s, unscaled) when it
// took half a second or more. A soft shadow on the same object is off while loading.
// WebImage draws a sprite made from the texture; WebRawImage draws the texture itself and can
// fit its rectangle to the picture's aspect.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace Quillarc {

AERORIG_ENUM(SpriteMeshType, int, (FullRect, 0), (Tight, 1));

// The loading state and fade both graphics share; TGraphic is the engine graphic drawn.
class WebPicture {
 public:
  static constexpr float QuickLoadTimeThreshold = 0.5f;
  static constexpr float FadeInDurationMin = 0.5f;
  static constexpr float FadeInDurationMax = 1.0f;

  bool PendingTexture() const noexcept { return _pendingTexture; }
  const Platform::Color& LoadedColor() const noexcept { return m_loadedColor; }
  void SetLoadedColor(Platform::Color colour) noexcept { m_loadedColor = colour; }
  void SetLoadingIcon(Platform::GameObject* icon) { _loadingIcon = icon; }

  DownloadPriority downloadPriority = DownloadPriority::Medium;
  SpriteMeshType spriteMeshType = SpriteMeshType::Tight;

 protected:
  explicit WebPicture(Platform::UI::Graphic& graphic) : m_graphic(graphic) {}
  void SetPending(bool pending, Platform::Object& owner);
  void FindShadow(Platform::GameObject& object);
  void SetShadow(bool on);
  // Shows the picture now, or fades it in after a slow download.
  void Reveal(Platform::Object& owner, bool quick);
  // Seconds since the load began (clearing it), or none when unknown.
  std::optional<float> TakeLoadTime();

  Platform::UI::Graphic& m_graphic;
  bool _pendingTexture = false;
  Platform::Color m_loadedColor{1, 1, 1, 1};
  std::string m_savedUrl;
  std::string _url;
  Platform::Ref<Platform::GameObject> _loadingIcon;
  Platform::Ref<Platform::UI::SoftShadow> m_shadow;
  bool m_shadowMayFade = true;
  std::optional<double> _currentLoadTime;  // real time at the download's start
};

class WebImage : public Platform::UI::Image, public WebPicture {
 public:
  WebImage() : WebPicture(static_cast<Platform::UI::Image&>(*this)) {}

  const std::string& URL() const noexcept { return _url; }
  void SetURL(const std::string& url);
  void SetPendingTexture(bool pending) { SetPending(pending, *this); }
  bool IsTextureReady() const { return m_shownTexture && !_pendingTexture; }
  void SetSavedSprite(std::shared_ptr<Platform::Sprite> sprite);
  const std::shared_ptr<Platform::Texture2D>& texture() const noexcept { return m_shownTexture; }
  void SetTexture(std::shared_ptr<Platform::Texture2D> texture);
  const std::shared_ptr<TextureManager::CacheTexture>& m_cacheTexture() const noexcept { return _cacheTexture; }
  void SetCacheTexture(std::shared_ptr<TextureManager::CacheTexture> entry);
  void ApplyPendingPublicTexture();

  std::shared_ptr<Platform::Sprite> m_savedSprite;  // a fixed picture: shown instead of any download

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartTextureDownload(const std::string& url, bool neverUnload);
  void ApplyDownloaded();

  std::shared_ptr<Platform::Sprite> m_savedTextureSprite;
  std::shared_ptr<Platform::Texture2D> m_shownTexture;
  std::shared_ptr<TextureManager::CacheTexture> _cacheTexture;
};

class WebRawImage : public Platform::UI::RawImage, public WebPicture {
 public:
  AERORIG_NESTED_ENUM(ResizeFitMethod, int, (IgnoreParam, 0), (None, 1), (FitToHeight, 2), (FitToWidth, 3),
                      (FitInsideReference, 4), (EnvelopeReference, 5));

  WebRawImage() : WebPicture(static_cast<Platform::UI::RawImage&>(*this)) {}

  const std::string& URL() const noexcept { return _url; }
  // Only stores it: the next frame starts the download.
  void SetURL(std::string url) { _url = std::move(url); }
  void SetPendingTexture(bool pending) { SetPending(pending, *this); }
  bool IsTextureReady() const { return texture() && !_pendingTexture; }
  void SetSavedTexture(std::shared_ptr<Platform::Texture> placeholder);
  void ApplyPendingPublicTexture();
  void SetResizeParameters(Platform::Vector2 referenceSize, ResizeFitMethod method, bool resizeNow);
  // The size the rectangle gets for a picture of that aspect in the reference box.
  static Platform::Vector2 FittedSize(float aspect, Platform::Vector2 reference, ResizeFitMethod method);

  bool _alwaysLoad = false;
  bool ResizeTransformOnLoad = true;
  std::shared_ptr<Platform::Texture> m_savedTexture;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartTextureDownload(const std::string& url, bool neverUnload);
  void ApplyDownloaded();
  void ReleaseSavedUrl();
  Platform::Routine ResizeRoutine(bool waitAFrame);
  void ResizeRectLogic(Platform::UI::RectTransform& rectangle);

  Platform::Ref<Platform::UI::RectTransform> _rectTransform;
  Platform::Vector2 _referenceTransformSize;
  ResizeFitMethod _resizeMethod = ResizeFitMethod::FitInsideReference;
  bool _setReferenceTransformSize = false;
  std::shared_ptr<TextureManager::CacheTexture> _cacheTexture;
};

// Hand an editor-chosen loading icon to the picture on the same object.
class WebImageLoadingIcon : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> _loadingIcon;

 protected:
  void Awake() override {
    if (auto* image = GetComponent<WebImage>()) image->SetLoadingIcon(_loadingIcon.Get());
  }
};

class WebRawImageLoadingIcon : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> _loadingIcon;

 protected:
  void Awake() override {
    if (auto* image = GetComponent<WebRawImage>()) image->SetLoadingIcon(_loadingIcon.Get());
  }
};

}  // namespace Quillarc
