/*
 * Shows pictures loaded from a URL through the texture cache, in an image and a raw image that
 * share WebPicture. A download hides the picture and starts a clock; Update polls the cache entry
 * until it is loaded, and ApplyDownloaded then shows it at once after a short wait or fades it in
 * after a longer one. Both widgets compare _url with m_savedUrl to notice a new address. They give
 * back cache references differently: WebImage through the entry it holds, WebRawImage by the URL
 * in m_savedUrl.
 */
#include "quillarc/root/widgets/WebImage.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc {

namespace {

constexpr Platform::Color kTransparent{0, 0, 0, 0};

std::shared_ptr<Platform::Sprite> SpriteOfWholeTexture(const std::shared_ptr<Platform::Texture2D>& texture) {
  if (!texture) return nullptr;
  return Platform::Sprite::Create(texture,
                                  Platform::Rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                                                 static_cast<float>(texture->height())},
                                  Platform::Vector2{0.5f, 0.5f}, 100.0f);
}

}  // namespace

// ---------------------------------------------------------------- shared state

void WebPicture::SetPending(bool pending, Platform::Object& owner) {
  // Ending the wait touches just the flag and the icon; the colour and the load clock stay as they
  // are for the caller to settle.
  _pendingTexture = pending;
  if (_loadingIcon) _loadingIcon->SetActive(pending);
  if (!pending) return;
  // Reveal tags its fade with the same owner address, so a fade still running is stopped here
  // before it can write over the transparent colour set below.
  Platform::Tweening::Tween::KillById(static_cast<const void*>(&owner));
  _currentLoadTime = Platform::Time::realtimeSinceStartupAsDouble();
  SetShadow(false);
  m_graphic.SetColor(kTransparent);
}

void WebPicture::FindShadow(Platform::GameObject& object) {
  m_shadow = object.GetComponent<Platform::UI::SoftShadow>();
  // The engine's soft shadow has no custom-material variant: it may always fade.
  m_shadowMayFade = true;
}

void WebPicture::SetShadow(bool on) {
  if (m_shadow) m_shadow->SetEnabled(on);
}

// Empties the clock as it reads it, so a second call without a new download yields nothing, which
// the callers treat as a quick load.
std::optional<float> WebPicture::TakeLoadTime() {
  if (!_currentLoadTime) return std::nullopt;
  const double elapsed = Platform::Time::realtimeSinceStartupAsDouble() - *_currentLoadTime;
  _currentLoadTime.reset();
  return static_cast<float>(elapsed);
}

void WebPicture::Reveal(Platform::Object& owner, bool quick) {
  if (quick) {
    SetShadow(true);
    m_graphic.SetColor(m_loadedColor);
    return;
  }
  if (m_shadowMayFade) SetShadow(true);
  // A random point between the two limits, so pictures that arrive together need not fade in step.
  const float duration =
      FadeInDurationMin + Platform::Random::Range(0.0f, 1.0f) * (FadeInDurationMax - FadeInDurationMin);
  const Platform::Color start = m_graphic.color();
  // The tween can outlive the widget, so both callbacks test this reference before they touch its
  // members.
  Platform::Ref<Platform::Object> alive(&owner);
  Platform::Tweening::Tween::To([progress = 0.0f]() { return progress; },
                                [this, alive, start](float value) {
                                  if (!alive) return;
                                  const float t = std::clamp(value, 0.0f, 1.0f);
                                  // From a transparent start to white, t = 0.5 gives 0.5 in all
                                  // four channels; t = 1 lands on m_loadedColor.
                                  m_graphic.SetColor(start + (m_loadedColor - start) * t);
                                },
                                1.0f, duration)
      .SetEase(Platform::Tweening::Ease::OutQuad)
      .SetUpdate(true)
      .SetId(static_cast<const void*>(&owner))
      .SetTarget(owner)
      .OnComplete([this, alive] {
        if (alive) SetShadow(true);
      });
}

// ---------------------------------------------------------------- WebImage

void WebImage::Awake() {
  Platform::UI::Image::Awake();
  m_loadedColor = Platform::Color{1, 1, 1, 1};
  m_savedTextureSprite = sprite();
  FindShadow(gameObject());
}

void WebImage::SetURL(const std::string& url) {
  if (url == _url) return;
  _url = url;
  SetCacheTexture(nullptr);
  // Saved before the download starts, so that Update sees no difference and does not start a
  // second one.
  m_savedUrl = _url;
  StartTextureDownload(_url, false);
}

void WebImage::SetSavedSprite(std::shared_ptr<Platform::Sprite> fixed) {
  m_savedSprite = std::move(fixed);
  SetSprite(m_savedSprite);
}

void WebImage::SetTexture(std::shared_ptr<Platform::Texture2D> shown) {
  m_shownTexture = std::move(shown);
  SetSprite(SpriteOfWholeTexture(m_shownTexture));
}

// The entry held stands for a count in the cache, so the old one is given back before it is
// replaced. Passing null just releases.
void WebImage::SetCacheTexture(std::shared_ptr<TextureManager::CacheTexture> entry) {
  if (_cacheTexture) {
    if (auto* cache = TextureManager::Instance()) cache->DecrementReferenceCount(_cacheTexture->Url());
  }
  _cacheTexture = std::move(entry);
}

void WebImage::ApplyPendingPublicTexture() {
  SetPending(false, *this);
  SetType(Type::Simple);
  SetPreserveAspect(true);
  _currentLoadTime.reset();
  SetShadow(true);
  SetColor(m_loadedColor);
}

void WebImage::StartTextureDownload(const std::string& url, bool neverUnload) {
  SetPending(true, *this);
  std::shared_ptr<TextureManager::CacheTexture> entry;
  if (auto* cache = TextureManager::Instance(); cache && !url.empty())
    entry = cache->BackgroundDownloadTexture(url, downloadPriority, neverUnload, true);
  // The new entry was requested before the old one is given back here, so reloading the same URL
  // does not let go of it in between.
  SetCacheTexture(entry);
  // An empty URL, a missing manager or a request that yields no entry ends here: the sprite goes
  // and the colour stays transparent.
  if (!_cacheTexture) {
    SetPending(false, *this);
    m_shownTexture.reset();
    SetSprite(nullptr);
    return;
  }
  // A texture already loaded is shown within this call, without waiting for Update.
  if (_pendingTexture && _cacheTexture->IsLoaded()) ApplyDownloaded();
}

void WebImage::ApplyDownloaded() {
  SetTexture(_cacheTexture->Texture());
  SetPending(false, *this);
  SetType(Type::Simple);
  SetPreserveAspect(true);
  // The clock survives SetPending(false), so the wait can still be measured here.
  const std::optional<float> elapsed = TakeLoadTime();
  Reveal(*this, !elapsed || *elapsed < QuickLoadTimeThreshold);
}

void WebImage::OnEnable() {
  Platform::UI::Image::OnEnable();
  if (m_savedSprite) {
    SetSprite(m_savedSprite);
    return;
  }
  m_savedUrl = _url;
  if (!_url.empty()) StartTextureDownload(_url, true);
}

void WebImage::Start() {
  Platform::UI::Image::Start();
  if (!_url.empty() && _url != m_savedUrl) {
    m_savedUrl = _url;
    StartTextureDownload(_url, false);
  }
}

// Puts back the sprite found in Awake and releases the cache entry, so the next load has to
// request the URL again.
void WebImage::OnDisable() {
  SetSprite(m_savedTextureSprite);
  m_shownTexture.reset();
  SetPending(false, *this);
  SetCacheTexture(nullptr);
  Platform::UI::Image::OnDisable();
}

void WebImage::Update() {
  if (_pendingTexture) {
    if (_cacheTexture && _cacheTexture->IsLoaded()) ApplyDownloaded();
    return;
  }
  // SetURL stores both fields, so a difference here means _url was set without it. Such a change
  // is noticed after a running load has landed, since the branch above returns first.
  if (m_savedUrl != _url) {
    SetCacheTexture(nullptr);
    m_savedUrl = _url;
    StartTextureDownload(_url, false);
  }
}

// ---------------------------------------------------------------- WebRawImage

void WebRawImage::Awake() {
  Platform::UI::RawImage::Awake();
  m_loadedColor = Platform::Color{1, 1, 1, 1};
  SetColor(Platform::Color{1, 1, 1, 1});
  _rectTransform = GetComponent<Platform::UI::RectTransform>();
  m_savedTexture = texture();
  FindShadow(gameObject());
}

void WebRawImage::SetSavedTexture(std::shared_ptr<Platform::Texture> placeholder) {
  m_savedTexture = std::move(placeholder);
  SetTexture(m_savedTexture);
}

void WebRawImage::ApplyPendingPublicTexture() {
  SetPending(false, *this);
  StartCoroutine(ResizeRoutine(true));
  SetShadow(true);
  SetColor(m_loadedColor);
}

// Sets the reference size for later fits; IgnoreParam keeps the current method. With resizeNow the
// fit also happens at once if there is a texture. The transform is looked up here in case Awake
// has not run.
void WebRawImage::SetResizeParameters(Platform::Vector2 referenceSize, ResizeFitMethod method, bool resizeNow) {
  _referenceTransformSize = referenceSize;
  _setReferenceTransformSize = true;
  if (method != ResizeFitMethod::IgnoreParam) _resizeMethod = method;
  if (!resizeNow) return;
  if (!_rectTransform) _rectTransform = GetComponent<Platform::UI::RectTransform>();
  if (_rectTransform && texture()) ResizeRectLogic(*_rectTransform);
}

// The aspect is width over height and must be above zero, as byWidth divides by it. For an aspect
// of 2 and a 100 by 100 reference, byHeight is 200 by 100 and byWidth 100 by 50:
// FitInsideReference takes byWidth, EnvelopeReference byHeight. For an aspect of 0.5 they are 50
// by 100 and 100 by 200, and the two choices swap.
Platform::Vector2 WebRawImage::FittedSize(float aspect, Platform::Vector2 reference, ResizeFitMethod method) {
  const float width = reference.x;
  const float height = reference.y;
  const Platform::Vector2 byHeight{height * aspect, height};
  const Platform::Vector2 byWidth{width, width / aspect};
  switch (method) {
    case ResizeFitMethod::FitToHeight:
      return byHeight;
    case ResizeFitMethod::FitToWidth:
      return byWidth;
    case ResizeFitMethod::FitInsideReference:
      return height * aspect > width ? byWidth : byHeight;
    case ResizeFitMethod::EnvelopeReference:
      return height * aspect >= width ? byHeight : byWidth;
    case ResizeFitMethod::IgnoreParam:
    case ResizeFitMethod::None:
      break;
  }
  return reference;
}

void WebRawImage::ResizeRectLogic(Platform::UI::RectTransform& rectangle) {
  const auto& shown = texture();
  // Keeps a zero height out of the division below, and a zero width from giving an aspect of 0,
  // which FittedSize would divide by.
  if (!shown || shown->width() <= 0 || shown->height() <= 0) {
    std::string line = "[ResizeRectLogic] texture was ill-prepared on resize. texture isNull: ";
    line += shown ? "False" : "True";
    line += ",  width: " + (shown ? std::to_string(shown->width()) : std::string("N/A"));
    line += ",  height: " + (shown ? std::to_string(shown->height()) : std::string("N/A"));
    Framework::Log::Warn(this, line);
    return;
  }
  // Measured once and kept, because the fit changes the rectangle. Fitting an aspect of 2 inside
  // 100 by 100 leaves 100 by 50; measured again, a square picture would then come out at 50 by 50
  // instead of 100 by 100.
  if (!_setReferenceTransformSize) {
    _referenceTransformSize = rectangle.rect().size();
    _setReferenceTransformSize = true;
  }
  const float aspect = static_cast<float>(shown->width()) / static_cast<float>(shown->height());
  const Platform::Vector2 size = FittedSize(aspect, _referenceTransformSize, _resizeMethod);
  const Platform::Vector2 centre{0.5f, 0.5f};
  // With both anchors on one point the size delta is the size itself, and the rectangle ends up
  // centred in its parent.
  rectangle.SetAnchorMin(centre);
  rectangle.SetAnchorMax(centre);
  rectangle.SetPivot(centre);
  rectangle.SetSizeDelta(size);
  rectangle.SetAnchoredPosition(Platform::Vector2{0.0f, 0.0f});
}

Platform::Routine WebRawImage::ResizeRoutine(bool waitAFrame) {
  if (waitAFrame) co_await Platform::WaitForNextFrame{};
  // Checked after the wait, since the texture may have gone in the meantime.
  if (texture() && ResizeTransformOnLoad && _rectTransform) ResizeRectLogic(*_rectTransform);
}

void WebRawImage::StartTextureDownload(const std::string& url, bool neverUnload) {
  SetPending(true, *this);
  // Drops just the pointer; the count in the cache is given back by ReleaseSavedUrl, which Update
  // calls before it saves a new URL.
  _cacheTexture.reset();
  if (auto* cache = TextureManager::Instance(); cache && !url.empty())
    _cacheTexture = cache->BackgroundDownloadTexture(url, downloadPriority, neverUnload, true);
  if (!_cacheTexture) {
    SetPending(false, *this);
    SetTexture(nullptr);
    return;
  }
  if (_pendingTexture && _cacheTexture->IsLoaded()) ApplyDownloaded();
}

void WebRawImage::ApplyDownloaded() {
  SetTexture(_cacheTexture->Texture());
  SetPending(false, *this);
  const std::optional<float> elapsed = TakeLoadTime();
  const bool quick = !elapsed || *elapsed < QuickLoadTimeThreshold;
  // A quick load is resized a frame later, a slow one without that wait, as its fade begins.
  StartCoroutine(ResizeRoutine(quick));
  Reveal(*this, quick);
}

// Releases by the saved URL, so it has to run before m_savedUrl is overwritten or cleared.
void WebRawImage::ReleaseSavedUrl() {
  if (m_savedUrl.empty()) return;
  if (auto* cache = TextureManager::Instance()) cache->DecrementReferenceCount(m_savedUrl);
}

void WebRawImage::OnEnable() {
  Platform::UI::RawImage::OnEnable();
  SetTexture(m_savedTexture);
  if (m_savedUrl != _url) {
    m_savedUrl = _url;
    if (!_url.empty()) StartTextureDownload(_url, _alwaysLoad);
  }
}

void WebRawImage::Start() {
  Platform::UI::RawImage::Start();
  if (_rectTransform) {
    const Platform::Vector2 size = _rectTransform->rect().size();
    // A rectangle without area is not taken; ResizeRectLogic then measures at the first fit if no
    // reference has been set.
    if (size.x > 0 && size.y > 0) {
      _referenceTransformSize = size;
      _setReferenceTransformSize = true;
    }
  }
  if (!_url.empty() && _url != m_savedUrl) {
    m_savedUrl = _url;
    StartTextureDownload(_url, false);
  }
}

void WebRawImage::OnDisable() {
  SetTexture(nullptr);
  if (_pendingTexture) {
    SetPending(false, *this);
    _cacheTexture.reset();
  }
  ReleaseSavedUrl();
  // Cleared so that OnEnable sees a difference and downloads again, and so that the same count is
  // not given back twice.
  m_savedUrl.clear();
  Platform::UI::RawImage::OnDisable();
}

void WebRawImage::Update() {
  if (_pendingTexture) {
    if (_cacheTexture && _cacheTexture->IsLoaded()) ApplyDownloaded();
    return;
  }
  if (m_savedUrl != _url) {
    ReleaseSavedUrl();
    m_savedUrl = _url;
    if (!_url.empty()) StartTextureDownload(_url, false);
  }
}

}  // namespace Quillarc
