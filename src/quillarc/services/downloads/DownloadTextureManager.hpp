#pragma once
// The scene's texture cache: one entry per address, shared by reference count. The first
// request queues the picture's download; later ones share the entry; the last release frees
// it. A picture that arrives for an entry already freed is dropped.

#include <map>
#include <memory>
#include <string>

#include "quillarc/services/downloads/Download.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace Quillarc {

class DownloadTextureManager final : public TextureManager {
 public:
  void Awake() override;
  void OnDestroy() override;

  std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string& url, DownloadPriority priority,
                                                          bool neverUnload, bool syncLoadIfCached) override;
  void DecrementReferenceCount(const std::string& url) override;
  void FreeCacheEntry(const std::string& url) override;
  bool Holds(const CacheTexture& entry) const override;
  void ClearCache();

  std::size_t EntryCount() const noexcept { return m_entries.size(); }
  bool debug = true;

 private:
  void OnTextureDownloaded(DownloadResult result, const std::shared_ptr<Download>& payload);

  std::map<std::string, std::shared_ptr<CacheTexture>> m_entries;
  // Callbacks of downloads still queued check this before they touch the manager.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc
