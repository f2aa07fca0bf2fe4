// One device's cloud-messaging client: where and when a push reaches its handlers, what its
// tray keeps, and what a push finds once the device's engine is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"

namespace {

using Platform::Messaging::CloudMessaging;
using Platform::Messaging::CloudMessagingService;
using Platform::Messaging::RemoteMessage;

// The title is what makes a push a notification for the tray; without one it carries data alone.
RemoteMessage Push(const std::string& n, bool shown = false) {
  RemoteMessage message;
  message.data = {{"n", n}};
  if (shown) message.title = "Push " + n;
  return message;
}

class CloudMessagingTest : public ::testing::Test {
 protected:
  CloudMessagingTest() {
    Platform::Console::SetEcho(false);
    engine->Boot();
  }
  // Held by pointer so that a test can destroy the engine while the fixture and its client live
  // on.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

TEST_F(CloudMessagingTest, APushFromAnyThreadReachesTheHandlersStillThereOnTheMainThread) {
  auto client = CloudMessaging::Current();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> heard;
  std::vector<bool> onMain;
  int removedHeard = 0;
  client->AddMessageHandler([&](const RemoteMessage& message) {
    heard.push_back(message.data.at("n"));
    onMain.push_back(std::this_thread::get_id() == main);
  });
  const auto removed = client->AddMessageHandler([&](const RemoteMessage&) { ++removedHeard; });
  const std::string token = client->Token();
  // Joining at once means delivery has finished before the next check, so an empty `heard` shows
  // the push is waiting for a tick and not that the thread is late.
  std::thread([&] { EXPECT_TRUE(CloudMessagingService::Shared().Deliver(token, Push("1"))); }).join();
  EXPECT_TRUE(heard.empty()) << "not on the thread that delivered";

  // A handler that goes before the push is handed over is not called.
  client->RemoveHandler(removed);
  engine->Tick(1.0f / 60.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"1"});
  EXPECT_EQ(onMain, std::vector<bool>{true});
  EXPECT_EQ(removedHeard, 0);
}

TEST_F(CloudMessagingTest, TheTrayKeepsTheNewestNotifications) {
  auto client = CloudMessaging::Current();
  client->AddMessageHandler([](const RemoteMessage&) {});
  for (int i = 0; i < 60; ++i) CloudMessagingService::Shared().Deliver(client->Token(), Push(std::to_string(i), true));
  // A push without a title takes no place in the tray. If it did, "10" would have been pushed out
  // and "data only" would be last.
  CloudMessagingService::Shared().Deliver(client->Token(), Push("data only"));
  const auto tray = client->Tray();
  // Sixty notifications numbered 0 to 59 leave 10 to 59, so the limit works out at 50. No tick is
  // needed, as the tray fills on delivery.
  ASSERT_EQ(tray.size(), CloudMessaging::kMaxTrayNotifications);
  EXPECT_EQ(tray.front().data.at("n"), "10") << "the oldest went";
  EXPECT_EQ(tray.back().data.at("n"), "59");
}

TEST_F(CloudMessagingTest, OnceItsEngineIsGoneADeviceHearsNothing) {
  auto client = CloudMessaging::Current();
  int heard = 0;
  client->AddMessageHandler([&](const RemoteMessage&) { ++heard; });
  // The token is read while the engine is alive, so the late push is addressed to a device that
  // was really registered.
  const std::string token = client->Token();
  // `client` is a shared pointer and keeps the object alive past its engine, so the delivery below
  // meets a living client that must ignore it, tray included.
  engine.reset();
  // The service still reaches the client the test holds, on another thread.
  std::thread([&] { CloudMessagingService::Shared().Deliver(token, Push("late", true)); }).join();
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(client->Tray().empty());
}

}  // namespace
