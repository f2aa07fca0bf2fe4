/*
 * Runs queued downloads a few at a time and keeps what arrives in a disk cache that is trimmed by
 * last use. A download registers itself, waits in m_queue by priority, and is started by Update as
 * a coroutine that asks the cache first and the network second. Each started routine ends in
 * Succeed or Fail, which give back the slot in m_activeCount and the address in m_downloadingUrls
 * that Update took. A failed download stays in the queue, so a later Update starts it again until
 * its attempts are used up.
 */
#include "quillarc/services/downloads/DownloadManager.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/vendors/DeviceCrypto.hpp"
#include "quillarc/framework/threading/RoutineWithData.hpp"

namespace Quillarc {

namespace fs = std::filesystem;

namespace {

double Now() { return Platform::Time::realtimeSinceStartupAsDouble(); }

// The write time serves as the time of last use, which TrimCache sorts by. A failure is ignored:
// the file then merely looks older than it is.
void Touch(const fs::path& path) {
  std::error_code ignored;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

// The whole file, or none when it cannot be read; on whatever thread calls it.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  Touch(path);
  return bytes;
}

}  // namespace

// The download must already be owned by a shared_ptr, or shared_from_this throws. Kind and
// priority are set before registering because RegisterDownload sorts by the priority at once.
void Download::StartBackgroundDownload(DownloadType type, int priority, bool syncLoadIfCached) {
  m_type = type;
  m_priority = priority;
  if (DownloadManager* manager = DownloadManager::Instance())
    manager->RegisterDownload(shared_from_this(), syncLoadIfCached);
}

void TextureContentDownload::DownloadFinalise(DownloadResult result) {
  // Failures go straight to Report with nothing decoded. On success the decoding comes first, so
  // the callback can already read Decoded.
  if (result == DownloadResult::DataDownloaded) {
    m_decoded = Platform::ImageConversion::LoadImage(Url(), Content(), true);
    if (!m_decoded) {
      // Succeed has taken the download out of the queue by now, so a parse failure is reported
      // once and not tried again.
      result = DownloadResult::DataParseFailed;
      // A damaged file is not served again from the disk.
      if (DownloadManager* manager = DownloadManager::Instance()) manager->DeleteFromCache(Url());
    } else {
      Platform::Console::Log("Download completed for Image at " + Url() + ". Priority was " + std::to_string(Priority()));
    }
  }
  Report(result);
}

DownloadManager* DownloadManager::Instance() { return FindFirstObjectOfType<DownloadManager>(); }

void DownloadManager::Awake() {
  // A second manager removes itself and leaves before it gets a cache folder, so the one that
  // Instance finds stays in charge.
  if (Instance() != this) {
    Destroy(this);
    return;
  }
  m_cacheDir = Platform::DataFolder::Path() / "CacheData";
}

void DownloadManager::RegisterDownload(const std::shared_ptr<Download>& download, bool syncronousLoadIfCached) {
  if (!download) return;
  if (debug) Platform::Console::Log("Registering " + download->Url() + " Priority: " + std::to_string(download->Priority()));
  // An empty address ends here with a log entry; the callback is not called.
  if (download->Url().empty()) {
    Platform::Console::LogError("Download url was empty, download will not be queued. ");
    return;
  }
  // On a cache hit the callback runs before this method returns, and the download takes neither a
  // queue place nor a slot. On a miss it queues like any other.
  if (syncronousLoadIfCached) {
    if (auto bytes = SyncLoadFromCache(download->Url())) {
      download->SetContent(std::move(*bytes));
      download->DownloadFinalise(DownloadResult::DataDownloaded);
      download->SetDownloading(false);
      return;
    }
  }
  m_queue.push_back(download);
  // Lower numbers go first, and the stable sort keeps equal priorities in order of registration:
  // 2, 1, 2 becomes 1, 2, 2 with the first 2 still ahead.
  std::stable_sort(m_queue.begin(), m_queue.end(),
                   [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

void DownloadManager::UnregisterDownload(const std::shared_ptr<Download>& download) {
  // This only empties the queue place. A routine already running holds its own pointer and goes on
  // to its end.
  std::erase(m_queue, download);
}

void DownloadManager::SetMaxConcurrentDownloads(int count) {
  if (count > 10)
    Platform::Console::LogWarning(
        "I'd recommend having less than 10 concurrent downloads to avoid clogging up the download bandwidth and slowing "
        "the overall download process. Either way, still doing what you've asked for!");
  // At least one slot remains, since with 0 Update would never start anything. Lowering the number
  // stops no running download; new starts wait until enough have ended.
  m_maxActive = std::max(1, count);
}

void DownloadManager::Update() {
  if (m_queue.empty() || ActiveCount() >= m_maxActive) return;
  // By copy: a start answered from the cache leaves the queue at once.
  const std::vector<std::shared_ptr<Download>> waiting = m_queue;
  for (const auto& download : waiting) {
    if (ActiveCount() >= m_maxActive) return;
    // The flag skips a download that is already running, the set skips another download of the
    // same address. The second one waits its turn and then finds the first one's file in the
    // cache.
    if (download->IsDownloading() || m_downloadingUrls.count(download->Url())) continue;
    download->SetDownloading(true);
    m_downloadingUrls.insert(download->Url());
    // Flag, address and count are taken before the coroutine starts, because Succeed and Fail undo
    // all three.
    ++m_activeCount;
    if (debug) Platform::Console::Log("Starting download task for: " + download->Url());
    StartCoroutine(DownloadRoutine(download));
  }
  if (!debug) return;
  std::string profile = "Download Profile";
  if (m_queue.empty()) profile += "\n  Nothing left to download";
  for (const auto& download : m_queue)
    profile += std::string("\n  ") + (download->IsDownloading() ? " Downloading" : " Waiting") +
               ": (Pri: " + std::to_string(download->Priority()) + ") " + download->Url();
  Platform::Console::Log(profile);
}

void DownloadManager::OnDestroy() { m_activeCount = 0; }

Platform::Routine DownloadManager::DownloadRoutine(std::shared_ptr<Download> download) {
  // A second download of an address is served from what the first one cached.
  const std::string url = download->Url();
  RoutineWithData<Bytes> cache(*this, [this, url](RoutineWithData<Bytes>::Produce produce) {
    return GetCache(url, std::move(produce));
  });
  co_await cache.Routine();
  // The result is empty when GetCache ended without calling produce, whether the file was missing
  // or unreadable; both cases go on to the network.
  if (cache.Result()) {
    if (debug) Platform::Console::Log("Download skipped (found in cache): " + url);
    Succeed(download, *cache.Result(), true);
    co_return;
  }

  if (debug) Platform::Console::Log("Starting download of " + url);
  Platform::WebRequestData data;
  data.url = url;
  data.timeout = std::chrono::milliseconds(static_cast<std::int64_t>(Download::TimeoutSeconds * 1000.0));
  const std::shared_ptr<Platform::WebRequestOperation> request = Platform::WebRequest::Send(std::move(data));
  // A manager gone mid-request takes the request with it.
  struct AbortUnlessDone {
    std::shared_ptr<Platform::WebRequestOperation> request;
    // Runs when the coroutine's frame is destroyed, also while it is suspended. After a normal end
    // the request is done or aborted already.
    ~AbortUnlessDone() {
      if (!request->isDone()) request->Abort();
    }
  } const abortUnlessDone{request};
  const double startedAt = Now();
  // Completion is tested before the clock, so an answer that is there when the limit is reached
  // still counts.
  co_await Platform::WaitUntil{[&] { return request->isDone() || Now() - startedAt >= Download::TimeoutSeconds; }};
  if (!request->isDone()) {
    // Given up for good: the next attempt must not run beside it.
    request->Abort();
    Fail(download, "Request timeout");
  } else if (!request->succeeded()) {
    const Platform::WebResponse& response = request->response();
    // With a completed response the message carries the status, such as "HTTP/1.1 404"; otherwise
    // it is the request's own error text.
    Fail(download, response.completed ? "HTTP/1.1 " + std::to_string(response.status) : response.error);
  } else {
    const std::string& body = request->response().body;
    Succeed(download, std::vector<std::uint8_t>(body.begin(), body.end()), false);
  }
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
// Ending without produce is how it reports a miss.
Platform::Routine DownloadManager::GetCache(std::string url, std::function<void(Bytes)> produce) {
  if (url.empty()) {
    Platform::Console::LogWarning("Invalid Url (NullOrEmpty)");
    co_return;
  }
  const fs::path path = GetCacheFilePath(url);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    if (debug) Platform::Console::Log("File not found in cache: " + path.string());
    co_return;
  }
  if (debug) Platform::Console::Log("File FOUND in cache: " + path.string());
  // Off the main thread: a large file must not hold the frame.
  Framework::Task<std::optional<Bytes>> read = Framework::Task<>::Run([path] { return ReadFile(path); });
  // Taken from the next frame on even when the disk was quicker: which frame a picture lands
  // in must not follow how fast the reading thread got to it.
  co_await Platform::WaitForNextFrame{};
  co_await Platform::WaitUntil{[&read] { return read.IsCompleted(); }};
  std::optional<Bytes> bytes;
  try {
    // Result may rethrow what the reading thread threw. That is treated like an unreadable file,
    // so the download falls back to the network.
    bytes = read.Result();
  } catch (...) {
  }
  if (!bytes) {
    Platform::Console::LogError("[DownloadManager] Failed on trying to call GetCache() for url: " + url +
                                "\n Exception: cannot read " + path.string());
    co_return;
  }
  produce(std::move(*bytes));
}

// Ends one attempt. The callback runs before AddRetry, so it sees a RetryCount of 0 at the first
// failure and 2 at the third, after which the count reaches MaxRetries and the download leaves the
// queue. Before that it keeps its place, so an urgent download is retried ahead of less urgent
// ones.
void DownloadManager::Fail(const std::shared_ptr<Download>& download, const std::string& error) {
  Platform::Console::LogWarning("Warning while downloading " + download->Url() + "; " + error);
  --m_activeCount;
  download->DownloadFinalise(DownloadResult::DataDownloadFailed);
  download->SetDownloading(false);
  download->AddRetry();
  m_downloadingUrls.erase(download->Url());
  if (download->StopTrying()) UnregisterDownload(download);
}

void DownloadManager::Succeed(const std::shared_ptr<Download>& download, std::vector<std::uint8_t> bytes,
                              bool fromCache) {
  --m_activeCount;
  download->SetContent(std::move(bytes));
  // The file is written before the address is released below, so a waiting download of the same
  // address can find it. Bytes that came from the cache are not written back.
  if (!fromCache) SetCache(download->Url(), download->Content());
  UnregisterDownload(download);
  download->SetDownloading(false);
  m_downloadingUrls.erase(download->Url());
  // The callback comes last, when queue, flag and address are released, so it may register the
  // same address again.
  download->DownloadFinalise(DownloadResult::DataDownloaded);
}

fs::path DownloadManager::GetCacheFilePath(const std::string& url) const {
  // Hashing turns an address of any length and with any characters into a file name of fixed
  // length.
  return m_cacheDir / Platform::Crypto::HexLower(Platform::Crypto::Sha256(url));
}

// Reads on the calling thread and holds it until the whole file is in memory, unlike GetCache.
std::optional<std::vector<std::uint8_t>> DownloadManager::SyncLoadFromCache(const std::string& url) {
  if (url.empty()) {
    Platform::Console::LogWarning("Invalid Url (NullOrEmpty)");
    return std::nullopt;
  }
  const fs::path path = GetCacheFilePath(url);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    if (debug) Platform::Console::Log("File not found in cache: " + path.string());
    return std::nullopt;
  }
  if (debug) Platform::Console::Log("Sync loading file from cache: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Platform::Console::LogError("[DownloadManager] Failed on trying to call GetCache() for url: " + url +
                                "\n Exception: cannot open " + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Touch(path);
  return bytes;
}

// A failure here only costs the cached copy: Succeed still hands over the bytes it holds in
// memory.
void DownloadManager::SetCache(const std::string& url, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  fs::create_directories(m_cacheDir, error);
  if (error) {
    Platform::Console::LogWarning("Unable to create cache directory: " + error.message());
    return;
  }
  const fs::path path = GetCacheFilePath(url);
  // Written beside and renamed: a reader never sees half a file.
  const fs::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      Platform::Console::LogWarning("Failed to write to cache for file: " + path.string() + ": write failed");
      fs::remove(partial, error);
      return;
    }
  }
  // The stream was closed at the end of the block above, so its buffer is written out before the
  // file gets its final name. An older file of that name is replaced.
  fs::rename(partial, path, error);
  if (error) {
    Platform::Console::LogWarning("Failed to write to cache for file: " + path.string() + ": " + error.message());
    return;
  }
  if (debug) Platform::Console::Log("Cached: " + path.string());
  TrimCache();
}

void DownloadManager::DeleteFromCache(const std::string& url) {
  if (url.empty()) {
    Platform::Console::LogWarning("Invalid Url (NullOrEmpty)");
    return;
  }
  std::error_code error;
  // A file that was not there makes remove return false, which is no error and logs nothing.
  if (fs::remove(GetCacheFilePath(url), error) && debug)
    Platform::Console::Log("Deleted file from cache: " + GetCacheFilePath(url).string());
}

// Deletes the least recently used files until the total fits. With a limit of 100 and files of 40,
// 50 and 30, oldest first, the total is 120; removing the 40 leaves 80 and the loop stops.
void DownloadManager::TrimCache() {
  struct File {
    fs::path path;
    std::uintmax_t size;
    fs::file_time_type used;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(m_cacheDir, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::uintmax_t size = entry.file_size(error);
    files.push_back({entry.path(), size, entry.last_write_time(error)});
    total += size;
  }
  if (total <= m_maxCacheBytes) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& file : files) {
    if (total <= m_maxCacheBytes) break;
    // A file that cannot be removed stays in the total, so the next oldest goes in its place.
    if (fs::remove(file.path, error)) total -= file.size;
  }
}

}  // namespace Quillarc
