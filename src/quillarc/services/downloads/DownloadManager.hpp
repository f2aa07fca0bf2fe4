#pragma once
// The scene's download queue: downloads run by priority (lower first, equal ones in
// registration order), at most five at a time and one per address, and every downloaded file
// is kept in a disk cache under the data folder's "CacheData" folder. A cache file is named
// by the SHA-256 of its address, so no address can name a file outside that folder, and the
// cache is bounded: past its size the least recently used files go. A cached file is read on
// the thread pool, not in the frame; a request that outlives its ten seconds is aborted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/services/downloads/Download.hpp"

namespace Quillarc {

class DownloadManager final : public Platform::Behaviour {
 public:
  static constexpr int kDefaultMaxConcurrentDownloads = 5;
  static constexpr std::uintmax_t kDefaultMaxCacheBytes = 64ull * 1024 * 1024;

  // The first manager of the loaded scenes, or null.
  static DownloadManager* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void RegisterDownload(const std::shared_ptr<Download>& download, bool syncronousLoadIfCached);
  void UnregisterDownload(const std::shared_ptr<Download>& download);
  void SetMaxConcurrentDownloads(int count);
  void SetMaxCacheBytes(std::uintmax_t bytes) { m_maxCacheBytes = bytes; }

  // Inside the cache folder whatever the address holds.
  std::filesystem::path GetCacheFilePath(const std::string& url) const;
  std::optional<std::vector<std::uint8_t>> SyncLoadFromCache(const std::string& url);
  void SetCache(const std::string& url, const std::vector<std::uint8_t>& bytes);
  void DeleteFromCache(const std::string& url);
  const std::filesystem::path& CacheDir() const noexcept { return m_cacheDir; }

  std::size_t QueuedCount() const noexcept { return m_queue.size(); }
  int ActiveCount() const noexcept { return m_activeCount; }
  bool debug = false;

 private:
  using Bytes = std::vector<std::uint8_t>;
  // One attempt, run as the manager's routine: the download's cached file, else its request.
  Platform::Routine DownloadRoutine(std::shared_ptr<Download> download);
  // Produces the cached file's bytes, read off the main thread; nothing when there is none or
  // it cannot be read.
  Platform::Routine GetCache(std::string url, std::function<void(Bytes)> produce);
  void Fail(const std::shared_ptr<Download>& download, const std::string& error);
  void Succeed(const std::shared_ptr<Download>& download, std::vector<std::uint8_t> bytes, bool fromCache);
  void TrimCache();

  std::vector<std::shared_ptr<Download>> m_queue;
  std::set<std::string> m_downloadingUrls;
  int m_activeCount = 0;
  std::filesystem::path m_cacheDir;
  int m_maxActive = kDefaultMaxConcurrentDownloads;
  std::uintmax_t m_maxCacheBytes = kDefaultMaxCacheBytes;
};

}  // namespace Quillarc
