#pragma once
// What the web images need of the services layer's texture cache: textures downloaded by
// URL, shared by reference count. The download cache derives its scene component from this.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace Quillarc {

AERORIG_ENUM(DownloadPriority, int, (VeryHigh, 100), (High, 200), (Medium, 300), (Low, 400), (VeryLow, 500));

class TextureManager : public Platform::Behaviour {
 public:
  // One cached picture: its texture arrives on the main thread when the download completes.
  struct CacheTexture {
    std::shared_ptr<Platform::Texture2D> m_texture;
    std::string m_url;
    int m_referenceCount = 0;
    std::string m_filename;
    const std::shared_ptr<Platform::Texture2D>& Texture() const noexcept { return m_texture; }
    const std::string& Url() const noexcept { return m_url; }
    int ReferenceCount() const noexcept { return m_referenceCount; }
    bool IsLoaded() const noexcept { return m_texture != nullptr; }
  };

  // The first cache of the loaded scenes, or null.
  static TextureManager* Instance();

  // None for an empty URL; a cached URL gains a reference.
  virtual std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string& url, DownloadPriority priority,
                                                                  bool neverUnload, bool loadSynchronouslyIfCached) = 0;
  // One reference fewer; at none the entry goes. Unknown and empty URLs are ignored.
  virtual void DecrementReferenceCount(const std::string& url) = 0;
  // Drops the entry and its texture whatever its references; unknown URLs are ignored.
  virtual void FreeCacheEntry(const std::string& url) = 0;
  // Whether the entry is still the cache's own for its URL; a dropped one never fills. A
  // cache that cannot tell says it is.
  virtual bool Holds(const CacheTexture&) const { return true; }
};

}  // namespace Quillarc
