/*
 * Hands out shared entries at once and fills them in place later: BackgroundDownloadTexture
 * returns an entry that may still lack its texture, and OnTextureDownloaded puts the decoded
 * picture into that same object, so its holders see it without asking again. References are
 * counted in the entry, apart from the shared_ptr, so a request is balanced by a
 * DecrementReferenceCount call and not by dropping the pointer.
 */
#include "quillarc/services/downloads/DownloadTextureManager.hpp"

#include "platform/engine/core/Console.hpp"

namespace Quillarc {

void DownloadTextureManager::Awake() {
  if (Instance() != this) Destroy(this);
}

void DownloadTextureManager::OnDestroy() {
  // Expires the weak pointers held by download callbacks before the entries go.
  m_alive.reset();
  ClearCache();
}

std::shared_ptr<TextureManager::CacheTexture> DownloadTextureManager::BackgroundDownloadTexture(
    const std::string& url, DownloadPriority priority, bool neverUnload, bool syncLoadIfCached) {
  if (url.empty()) return nullptr;
  if (auto found = m_entries.find(url); found != m_entries.end()) {
    ++found->second->m_referenceCount;
    return found->second;
  }
  auto entry = std::make_shared<CacheTexture>();
  entry->m_url = url;
  // The extra reference is never released by a requester: with neverUnload the count goes from 2
  // to 1 on the matching release, and the entry stays.
  entry->m_referenceCount = neverUnload ? 2 : 1;
  // Stored before the download starts, because OnTextureDownloaded discards a picture whose entry
  // is not in the map.
  m_entries[url] = entry;
  auto download = std::make_shared<TextureContentDownload>(
      url,
      [this, alive = std::weak_ptr<int>(m_alive)](DownloadResult result, const std::shared_ptr<Download>& payload) {
        if (!alive.expired()) OnTextureDownloaded(result, payload);
      },
      entry);
  download->StartBackgroundDownload(DownloadType::Texture, priority, syncLoadIfCached);
  return entry;
}

void DownloadTextureManager::OnTextureDownloaded(DownloadResult result, const std::shared_ptr<Download>& payload) {
  auto* texture = static_cast<TextureContentDownload*>(payload.get());
  const std::shared_ptr<CacheTexture>& entry = texture->CacheTexture();
  auto cached = m_entries.find(payload->Url());
  // The entry was freed (and maybe requested anew) while the picture was on its way.
  if (cached == m_entries.end() || cached->second != entry) {
    entry->m_texture.reset();
    return;
  }
  if (entry->m_referenceCount <= 0) {
    FreeCacheEntry(payload->Url());
    return;
  }
  if (result == DownloadResult::DataDownloaded) {
    entry->m_texture = texture->Decoded();
    payload->DropContent();
  } else if (debug) {
    Platform::Console::Log(std::string(Platform::EnumName(result)));
  }
}

void DownloadTextureManager::DecrementReferenceCount(const std::string& url) {
  if (url.empty()) return;
  auto found = m_entries.find(url);
  if (found == m_entries.end()) return;
  const int before = found->second->m_referenceCount;
  found->second->m_referenceCount = std::max(0, before - 1);
  if (before <= 1) FreeCacheEntry(url);
}

// Compares the object and not just the URL, since an address freed and requested again has a new
// entry.
bool DownloadTextureManager::Holds(const CacheTexture& entry) const {
  auto found = m_entries.find(entry.m_url);
  return found != m_entries.end() && found->second.get() == &entry;
}

void DownloadTextureManager::FreeCacheEntry(const std::string& url) {
  auto found = m_entries.find(url);
  if (found == m_entries.end()) return;
  // Holders may still share the entry, so its texture is cleared and IsLoaded turns false for them
  // too.
  found->second->m_texture.reset();
  m_entries.erase(found);
  if (debug) Platform::Console::Log("Dumping Texture " + url);
}

void DownloadTextureManager::ClearCache() {
  while (!m_entries.empty()) FreeCacheEntry(m_entries.begin()->first);
}

}  // namespace Quillarc
