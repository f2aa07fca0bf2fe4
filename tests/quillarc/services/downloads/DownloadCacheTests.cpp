/*
 * Runs the download and texture managers on an engine whose web transport is a lambda in front of
 * an in-process back-end. The lambda counts each request by address, then fails it, holds it or
 * has the back-end answer it, as the offline and unanswered flags say. A test puts files in the
 * served folder, starts downloads and advances frames by hand; the callbacks and the counts then
 * show whether network or disk answered. The device's data and the served files live in separate
 * temporary folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"
#include "quillarc/services/downloads/DownloadTextureManager.hpp"
#include "server/http/BackendServer.hpp"

using namespace Quillarc;

namespace {

std::vector<std::uint8_t> Png(int width, int height) {
  std::vector<std::uint8_t> bytes;
  Platform::PictureImage(width, height).EncodePng(bytes);
  return bytes;
}

// A device whose web requests reach the embedded back-end in-process; the back-end serves
// pictures from its static folder and the test counts what was asked.
class DownloadCacheTest : public ::testing::Test {
 protected:
  DownloadCacheTest() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    Server::ServerOptions options;
    options.dataDir = serverFolder.path();
    // Created up front because an ofstream does not make missing folders; Serve would otherwise
    // write nothing and report nothing.
    std::filesystem::create_directories(serverFolder / "static");
    backend = std::make_shared<Server::BackendServer>(options);
    auto http = Platform::Net::InProcessTransport::Create(backend);
    Platform::WebRequest::SetTransport([this, http](const Platform::WebRequestData& data, Platform::WebRequest::Respond respond) {
      // Counted before either flag is looked at, so attempts that fail or hang are counted as
      // well.
      ++requests[data.url];
      if (offline) return respond(Platform::WebResponse{false, 0, {}, "No route to host"});
      // The respond callback is moved into pending, where it stays callable; a test uses it to
      // deliver an answer long after the request was given up.
      if (unanswered) return pending.push_back({data, std::move(respond)});
      Platform::Net::HttpRequest request;
      request.url = data.url;
      // Result() waits for the back-end, so respond runs before the transport call returns.
      Platform::Net::HttpResponse answer = http->SendAsync(request).Result();
      respond(Platform::WebResponse{true, answer.status, answer.body, {}});
    });
    auto& object = Platform::GameObject::Create("Downloads");
    downloads = &object.AddComponent<DownloadManager>();
    textures = &object.AddComponent<DownloadTextureManager>();
    textures->debug = false;
    Frame();
  }
  // The transport lambda refers to the counters, the pending list and the flags, which are
  // declared after the engine and would be destroyed before it. Resetting the engine here ends it
  // while they still exist.
  ~DownloadCacheTest() override { engine.reset(); }

  void Serve(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and complete when Serve returns.
    std::ofstream(serverFolder / "static" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Url(const std::string& name) const { return "http://127.0.0.1:7350/static/" + name; }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(1.0f / 60.0f);
  }
  // Advances frames until done() holds, with a real pause after each one so that work on other
  // threads can progress. It gives up after limit frames, 600 by default, and reports the last
  // state of done().
  template <typename F>
  bool FramesUntil(F&& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Declaration order matters: the scope takes this folder's path and must be in force before the
  // engine below is built. Destruction runs the other way round.
  TempFolder deviceFolder;
  Platform::DataFolderScope dataScope{deviceFolder.path()};
  TempFolder serverFolder;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::shared_ptr<Server::BackendServer> backend;
  std::map<std::string, int> requests;
  bool offline = false;
  // Requests the network takes and never answers, with what they were sent with.
  bool unanswered = false;
  std::vector<std::pair<Platform::WebRequestData, Platform::WebRequest::Respond>> pending;
  DownloadManager* downloads = nullptr;
  DownloadTextureManager* textures = nullptr;
};

TEST_F(DownloadCacheTest, AnImageDownloadsOnceAndIsShared) {
  Serve("badge.png", Png(4, 3));
  auto first = textures->BackgroundDownloadTexture(Url("badge.png"), DownloadPriority::High, false, true);
  auto second = textures->BackgroundDownloadTexture(Url("badge.png"), DownloadPriority::High, false, true);
  ASSERT_EQ(first, second) << "one entry for one address";
  Frame(4);
  ASSERT_TRUE(first->IsLoaded());
  EXPECT_EQ(first->Texture()->width(), 4);
  EXPECT_EQ(first->Texture()->height(), 3);
  EXPECT_FALSE(first->Texture()->isReadable()) << "only the drawing copy stays";
  // A 4 by 3 picture has 12 pixels; they can be drawn although the texture is no longer readable.
  EXPECT_EQ(first->Texture()->DrawingPixels().size(), 12u) << "it is still drawn";
  EXPECT_TRUE(textures->Holds(*first));
  EXPECT_EQ(requests[Url("badge.png")], 1);

  // Both requests above counted on the one entry, so its references go from 2 to 1 here and to 0
  // with the next call, which frees the texture and removes the entry.
  textures->DecrementReferenceCount(Url("badge.png"));
  EXPECT_TRUE(first->IsLoaded()) << "a reference is left";
  textures->DecrementReferenceCount(Url("badge.png"));
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_EQ(textures->EntryCount(), 0u);
  EXPECT_FALSE(textures->Holds(*first)) << "a freed entry is no longer the cache's";

  // Asked again later: the disk cache answers within the call, without the network.
  auto again = textures->BackgroundDownloadTexture(Url("badge.png"), DownloadPriority::High, false, true);
  EXPECT_TRUE(again->IsLoaded());
  EXPECT_EQ(requests[Url("badge.png")], 1);
}

TEST_F(DownloadCacheTest, DownloadsStartByPriorityFiveAtATimeAndOneAddressOnce) {
  std::vector<std::string> finished;
  // The calls below drop the returned pointer, so a queued download has to be kept alive elsewhere
  // until its callback has run. The name is captured by copy because make has returned by then.
  auto make = [&](const std::string& name, int priority) {
    Serve(name, Png(1, 1));
    auto download = std::make_shared<ContentDownload>(
        Url(name), [&finished, name](DownloadResult result, const std::shared_ptr<Download>&) {
          if (result == DownloadResult::DataDownloaded) finished.push_back(name);
        });
    download->StartBackgroundDownload(DownloadType::Normal, priority, false);
    return download;
  };
  make("a.png", 300);
  make("b.png", 100);
  make("c.png", 300);
  Frame(3);
  // The lower number goes first: b at 100, then a and c, which tie at 300 and keep the order they
  // were asked in.
  EXPECT_EQ(finished, (std::vector<std::string>{"b.png", "a.png", "c.png"}));

  for (int i = 0; i < 7; ++i) make("n" + std::to_string(i) + ".png", 200);
  // Update is called directly, without a whole frame, to see the state right after starting: seven
  // are queued, five run and two wait.
  downloads->Update();
  EXPECT_EQ(downloads->ActiveCount(), 5) << "at most five at once";
  Frame(4);
  // Three from the first round and seven from this one.
  EXPECT_EQ(finished.size(), 10u);

  // Two downloads of one address: the second waits and is answered from the disk.
  finished.clear();
  Serve("same.png", Png(2, 2));
  make("same.png", 100);
  make("same.png", 100);
  EXPECT_TRUE(FramesUntil([&] { return finished.size() == 2u; }));
  EXPECT_EQ(requests[Url("same.png")], 1);
}

TEST_F(DownloadCacheTest, ThreeFailedAttemptsReportEachAndLeaveTheQueue) {
  offline = true;
  int failures = 0;
  auto download = std::make_shared<ContentDownload>(Url("gone.png"), [&](DownloadResult result, const std::shared_ptr<Download>&) {
    // The comparison adds 1 for a failed attempt and 0 for other results.
    failures += result == DownloadResult::DataDownloadFailed;
  });
  download->StartBackgroundDownload(DownloadType::Normal, DownloadPriority::Low, false);
  Frame(10);
  // The callback runs for each failed attempt, not once at the end; after the third the download
  // is dropped.
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(downloads->QueuedCount(), 0u);
}

// The frame that starts a download of a cached file does not read it: the read runs on the
// pool and the download ends on a later frame.
TEST_F(DownloadCacheTest, ACachedFileIsReadOffTheFrame) {
  const std::vector<std::uint8_t> bytes(256 * 1024, 3);
  // Puts the bytes in the disk cache without a request, so nothing has to be served for this
  // address.
  downloads->SetCache(Url("big.bin"), bytes);
  std::optional<std::vector<std::uint8_t>> got;
  auto download = std::make_shared<ContentDownload>(Url("big.bin"), [&](DownloadResult result, const std::shared_ptr<Download>& d) {
    if (result == DownloadResult::DataDownloaded) got = d->Content();
  });
  download->StartBackgroundDownload(DownloadType::Normal, DownloadPriority::High, false);
  downloads->Update();
  EXPECT_FALSE(got.has_value()) << "not read in the frame that started it";
  // Needs FramesUntil and not a fixed number of frames, since the read on the pool takes real
  // time.
  ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, bytes);
  EXPECT_EQ(requests[Url("big.bin")], 0) << "answered from the disk";
}

// A request that outlives its ten seconds is given up before the next attempt goes: never
// two requests of one address at once.
TEST_F(DownloadCacheTest, ATimedOutRequestIsAbortedBeforeItsNextAttempt) {
  unanswered = true;
  int failures = 0;
  auto download = std::make_shared<ContentDownload>(Url("slow.png"), [&](DownloadResult result, const std::shared_ptr<Download>&) {
    failures += result == DownloadResult::DataDownloadFailed;
  });
  download->StartBackgroundDownload(DownloadType::Normal, DownloadPriority::High, false);
  std::size_t mostAtOnce = 0;
  for (int tick = 0; tick < 100 && failures < 3; ++tick) {
    // The limit is measured in engine time: at half a second per tick an attempt runs out after
    // about 20 ticks, so three need about 60 of the 100 allowed, without a real wait.
    engine->Tick(0.5f);
    // A held request counts as open until its cancellation is signalled. If the next attempt went
    // out before that, two would be open and mostAtOnce would reach 2.
    const auto open = std::count_if(pending.begin(), pending.end(), [](const auto& p) { return !p.first.aborted.IsCancellationRequested(); });
    mostAtOnce = std::max(mostAtOnce, static_cast<std::size_t>(open));
  }
  EXPECT_EQ(failures, 3);
  ASSERT_EQ(pending.size(), 3u) << "three attempts in all";
  EXPECT_EQ(mostAtOnce, 1u);
  for (const auto& [data, respond] : pending) {
    EXPECT_TRUE(data.aborted.IsCancellationRequested());
    EXPECT_EQ(data.timeout, std::chrono::seconds(10)) << "the transport is told the limit too";
  }
  // A late answer to an aborted request changes nothing.
  pending.front().second(Platform::WebResponse{true, 200, "late", {}});
  Frame(2);
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(downloads->QueuedCount(), 0u);
}

TEST_F(DownloadCacheTest, BytesThatAreNoPictureAreAParseFailureAndLeaveNoTexture) {
  // The transfer itself succeeds; only turning these bytes into a picture fails, which has a
  // result of its own.
  Serve("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  std::vector<DownloadResult> results;
  auto entry = std::make_shared<TextureManager::CacheTexture>();
  auto download = std::make_shared<TextureContentDownload>(
      Url("broken.png"), [&](DownloadResult result, const std::shared_ptr<Download>&) { results.push_back(result); }, entry);
  download->StartBackgroundDownload(DownloadType::Texture, DownloadPriority::High, false);
  Frame(3);
  // The full list is compared, so within these frames the parse failure is reported once, unlike a
  // failed transfer, which is tried again.
  EXPECT_EQ(results, std::vector<DownloadResult>{DownloadResult::DataParseFailed});
  EXPECT_FALSE(std::filesystem::exists(downloads->GetCacheFilePath(Url("broken.png")))) << "not served again from disk";

  auto texture = textures->BackgroundDownloadTexture(Url("broken.png"), DownloadPriority::High, false, false);
  Frame(3);
  EXPECT_FALSE(texture->IsLoaded());
}

TEST_F(DownloadCacheTest, APictureArrivingAfterItsEntryWasFreedMakesNoTexture) {
  Serve("late.png", Png(2, 2));
  auto entry = textures->BackgroundDownloadTexture(Url("late.png"), DownloadPriority::High, false, false);
  // Runs before any further frame, so the entry is freed ahead of the picture's arrival. The
  // test's own pointer keeps the object alive for the check below.
  textures->DecrementReferenceCount(Url("late.png"));
  Frame(3);
  EXPECT_FALSE(entry->IsLoaded());
  EXPECT_EQ(textures->EntryCount(), 0u);
}

TEST_F(DownloadCacheTest, CacheFilesStayInTheFolderAndTheCacheIsBounded) {
  // Whatever the address contains, its file lies directly in the cache folder under a name of 64
  // characters, so "../" in an address cannot lead out of it.
  for (const std::string url : {"http://h/../../etc/passwd", "http://h/a/b/c.png?v=2", "../x"}) {
    const auto path = downloads->GetCacheFilePath(url);
    EXPECT_EQ(path.parent_path(), downloads->CacheDir()) << url;
    EXPECT_EQ(path.filename().string().size(), 64u) << url;
  }
  downloads->SetMaxCacheBytes(2500);
  const std::vector<std::uint8_t> kilobyte(1000, 7);
  downloads->SetCache("http://h/1", kilobyte);
  downloads->SetCache("http://h/2", kilobyte);
  // 2 was used longest ago: it is the one to go.
  std::filesystem::last_write_time(downloads->GetCacheFilePath("http://h/2"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // A third entry would bring the total to 3000 bytes, above the limit of 2500; dropping one
  // leaves 2000. Age is judged by the file's last write time, so h/2, set back an hour, goes and
  // h/1 stays, although h/1 was stored first.
  downloads->SetCache("http://h/3", kilobyte);
  EXPECT_FALSE(std::filesystem::exists(downloads->GetCacheFilePath("http://h/2")));
  EXPECT_TRUE(downloads->SyncLoadFromCache("http://h/1").has_value());
  EXPECT_TRUE(downloads->SyncLoadFromCache("http://h/3").has_value());
}

TEST_F(DownloadCacheTest, TheStaticFolderServesPlainNamesOnly) {
  Serve("ok.png", Png(1, 1));
  // A second transport to the same back-end, used directly, so these requests bypass the counters
  // and flags and show the raw status.
  auto http = Platform::Net::InProcessTransport::Create(backend);
  auto status = [&](const std::string& path) {
    Platform::Net::HttpRequest request;
    request.url = "http://127.0.0.1:7350" + path;
    return http->SendAsync(request).Result().status;
  };
  EXPECT_EQ(status("/static/ok.png"), 200);
  // The parent folder is refused with the slash escaped or plain. Only an error status is
  // required, not a particular one.
  EXPECT_GE(status("/static/..%2Fbackend.sqlite"), 400);
  EXPECT_GE(status("/static/../backend.sqlite"), 400);
  EXPECT_EQ(status("/static/.hidden"), 404);
  EXPECT_EQ(status("/static/missing.png"), 404);
}

}  // namespace
