#pragma once
// One download the download manager runs: its address, priority and kind, what arrived,
// and how many attempts failed. Three attempts in all, ten seconds each.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace Quillarc {

AERORIG_ENUM(DownloadType, int, (Normal, 0), (Texture, 1));
AERORIG_ENUM(DownloadResult, int, (None, 0), (DataInCache, 1), (DataDownloading, 2), (DataDownloaded, 3),
             (DataDownloadFailed, 4), (DataParseFailed, 5));

class Download;
using DownloadCallback = std::function<void(DownloadResult result, const std::shared_ptr<Download>& payload)>;

class Download : public std::enable_shared_from_this<Download> {
 public:
  static constexpr int MaxRetries = 3;
  static constexpr double TimeoutSeconds = 10.0;

  Download(std::string url, DownloadCallback callback) : m_url(std::move(url)), m_callback(std::move(callback)) {}
  virtual ~Download() = default;

  const std::string& Url() const noexcept { return m_url; }
  bool IsDownloading() const noexcept { return m_isDownloading; }
  void SetDownloading(bool downloading) noexcept { m_isDownloading = downloading; }
  const std::vector<std::uint8_t>& Content() const noexcept { return m_content; }
  void SetContent(std::vector<std::uint8_t> content) { m_content = std::move(content); }
  void DropContent() { m_content = {}; }
  std::string ContentString() const { return std::string(m_content.begin(), m_content.end()); }
  int Priority() const noexcept { return m_priority; }
  DownloadType Type() const noexcept { return m_type; }
  int RetryCount() const noexcept { return m_retryCount; }
  void AddRetry() noexcept { ++m_retryCount; }
  bool StopTrying() const noexcept { return m_retryCount >= MaxRetries; }

  // Registers the download with the scene's download manager (none: nothing happens).
  void StartBackgroundDownload(DownloadType type, int priority, bool syncLoadIfCached);
  void StartBackgroundDownload(DownloadType type, DownloadPriority priority, bool syncLoadIfCached) {
    StartBackgroundDownload(type, static_cast<int>(priority), syncLoadIfCached);
  }

  // What arrived, on the main thread: each failed attempt, then the success or the last failure.
  virtual void DownloadFinalise(DownloadResult result) = 0;

 protected:
  void Report(DownloadResult result) {
    if (m_callback) m_callback(result, shared_from_this());
  }

 private:
  std::string m_url;
  DownloadCallback m_callback;
  bool m_isDownloading = false;
  std::vector<std::uint8_t> m_content;
  int m_priority = static_cast<int>(DownloadPriority::Medium);
  DownloadType m_type = DownloadType::Normal;
  int m_retryCount = 0;
};

// Bytes only: the callback reads Content.
class ContentDownload final : public Download {
 public:
  using Download::Download;
  void DownloadFinalise(DownloadResult result) override { Report(result); }
};

// A picture for the texture cache: the bytes are decoded before the callback hears of them,
// and bytes that are no picture are a parse failure, not a picture.
class TextureContentDownload final : public Download {
 public:
  TextureContentDownload(std::string url, DownloadCallback callback, std::shared_ptr<TextureManager::CacheTexture> entry)
      : Download(std::move(url), std::move(callback)), m_entry(std::move(entry)) {}

  const std::shared_ptr<TextureManager::CacheTexture>& CacheTexture() const noexcept { return m_entry; }
  // The decoded picture once DataDownloaded was reported; none otherwise.
  const std::shared_ptr<Platform::Texture2D>& Decoded() const noexcept { return m_decoded; }

  void DownloadFinalise(DownloadResult result) override;

 private:
  std::shared_ptr<TextureManager::CacheTexture> m_entry;
  std::shared_ptr<Platform::Texture2D> m_decoded;
};

}  // namespace Quillarc
