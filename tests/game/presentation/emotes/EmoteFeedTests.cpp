// The emote feed: duplicates, entries shown for their time and scrolled away, room made when
// every entry is busy, and the clear at the results.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/presentation/emotes/EmoteFeed.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace PresentationTests {
namespace {

using Emote = SKV::EmoteItem::EMOTE;

// Feeds emotes to a column of five entries and follows them from the queue to an entry and out
// again. Each frame moves at most one queued emote into a free entry. When an entry's time is up,
// or none is free, the oldest one scrolls away and goes to the end of the column for reuse. The
// tests count frames, because both the filling and the removal are spread over several of them.
class EmoteFeedTest : public EngineTest {
 protected:
  EmoteFeedTest() {
    Platform::GameObject& root = Platform::GameObject::Create("Feed");
    // The feed wakes only after its layout group and all five entries are in place.
    root.SetActive(false);
    Platform::GameObject& column = Platform::GameObject::Create("Column", root.transform());
    Platform::UI::RectTransform::Of(column);
    layout = &column.AddComponent<Platform::UI::VerticalLayoutGroup>();
    feed = &root.AddComponent<SKV::EmoteFeed>();
    feed->m_layoutGroup = layout;
    for (int i = 0; i < 5; ++i) {
      Platform::GameObject& view = Platform::GameObject::Create("Entry", column.transform());
      Platform::UI::RectTransform::Of(view).SetSizeDelta({200.0f, 40.0f});
      auto& entry = view.AddComponent<SKV::EmoteFeedEntry>();
      entry.FadeCanvas = &view.AddComponent<Platform::UI::CanvasGroup>();
      feed->m_uiEmoteEntries.emplace_back(&entry);
    }
    root.SetActive(true);
    Tick();
  }
  // Waits for a removal to begin and then for it to finish. Both loops are bounded, so a removal
  // that never comes fails the caller's checks instead of hanging the test.
  void TickUntilRemoved() {
    for (int i = 0; i < 20 && !feed->Removing(); ++i) Tick();
    for (int i = 0; i < 60 && feed->Removing(); ++i) Tick();
  }
  int ActiveEntries() const {
    int n = 0;
    for (const auto& entry : feed->m_uiEmoteEntries) n += entry->IsActive ? 1 : 0;
    return n;
  }
  Platform::UI::VerticalLayoutGroup* layout = nullptr;
  SKV::EmoteFeed* feed = nullptr;
};

TEST_F(EmoteFeedTest, TheSameEmoteFromTheSameSenderIsQueuedOnce) {
  feed->OnEmoteReceived(Emote::RobotGG, "Ada", nullptr);
  feed->OnEmoteReceived(Emote::RobotGG, "Ada", nullptr);
  feed->OnEmoteReceived(Emote::RobotGG, "Bo", nullptr);
  feed->OnEmoteReceived(Emote::RobotWow, "Ada", nullptr);
  // Sender and emote together make a duplicate. Of the four calls only the second repeats both,
  // which leaves three.
  EXPECT_EQ(feed->Queue().size(), 3u);
}

TEST_F(EmoteFeedTest, SevenEmotesAtOnceFillFiveEntriesAndTheRestFollowAsTheOldestScrollAway) {
  for (int i = 0; i < 7; ++i) feed->OnEmoteReceived(static_cast<Emote>(i), "Racer " + std::to_string(i), nullptr);
  Tick(5);  // one entry takes one emote per frame
  EXPECT_EQ(ActiveEntries(), 5);
  EXPECT_EQ(feed->Queue().size(), 2u);
  Tick();
  EXPECT_TRUE(feed->Removing());  // every entry is busy: the oldest makes room
  // Waits for both conditions, since the queue can be empty while the last removal is still
  // scrolling.
  for (int i = 0; i < 200 && (!feed->Queue().empty() || feed->Removing()); ++i) Tick();
  EXPECT_TRUE(feed->Queue().empty());
  EXPECT_EQ(ActiveEntries(), 5);
  // Each entry that scrolled away went to the end of the column, and the column is back.
  EXPECT_EQ(feed->m_uiEmoteEntries.back()->transform().GetSiblingIndex(), 4);
  // The column shifts while an entry scrolls out, and any shift left over would add up with every
  // removal.
  EXPECT_EQ(layout->transform().localPosition(), Platform::Vector3::zero);
}

TEST_F(EmoteFeedTest, AnEntryBouncesEachTimeItShowsAnEmoteAndSettlesAtItsRestingSize) {
  SKV::EmoteFeedEntry& entry = *feed->m_uiEmoteEntries.front();
  // A size other than 1 shows that the bounce scales the entry's own resting size.
  const Platform::Vector3 resting(0.8f, 0.8f, 0.8f);
  entry.transform().SetLocalScale(resting);
  // Runs the given number of frames and returns the largest x scale seen, which is the peak of the
  // bounce.
  const auto widest = [&](int frames) {
    float most = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Tick();
      most = std::max(most, entry.transform().localScale().x);
    }
    return most;
  };
  for (const char* round : {"first showing", "the view reused"}) {
    SCOPED_TRACE(round);
    entry.InitEmote(Emote::RobotGG, "Ada", nullptr);
    EXPECT_NEAR(widest(30), 0.8f * SKV::EmoteFeedEntry::kBounceScale, 0.02f);
    EXPECT_NEAR(entry.transform().localScale().x, 0.8f, 1e-4f) << "back at rest after the bounce";
  }
  // Shown again mid-bounce, it starts over from its resting size rather than from where it was.
  entry.InitEmote(Emote::RobotWow, "Bo", nullptr);
  Tick(5);
  entry.InitEmote(Emote::RobotLike, "Cy", nullptr);
  // Checked before any frame runs: InitEmote itself restores the size. Taking the mid-bounce size
  // as the resting one would make the entry drift with each interruption.
  EXPECT_EQ(entry.transform().localScale(), resting);
  widest(30);
  EXPECT_NEAR(entry.transform().localScale().x, 0.8f, 1e-4f);
}

TEST_F(EmoteFeedTest, AnEntryScrollsAwayAfterItsShowTime) {
  feed->OnEmoteReceived(Emote::RobotGG, "Ada", nullptr);
  Tick();
  SKV::EmoteFeedEntry* first = feed->m_uiEmoteEntries.front().Get();
  ASSERT_TRUE(first->IsActive);
  // 170 frames are a little under three seconds, still inside the show time. The removal must then
  // begin within the helper's 20 frames.
  Tick(170);
  EXPECT_TRUE(first->IsActive);
  TickUntilRemoved();
  EXPECT_FALSE(first->IsActive);
  EXPECT_FLOAT_EQ(first->FadeCanvas->alpha(), 0.0f);
}

TEST_F(EmoteFeedTest, AClearDuringARemovalWaitsForItAndEmptiesTheFeed) {
  for (int i = 0; i < 7; ++i) feed->OnEmoteReceived(static_cast<Emote>(i), "Racer " + std::to_string(i), nullptr);
  // Five frames fill the entries, and the sixth finds none free and starts the removal.
  Tick(6);
  ASSERT_TRUE(feed->Removing());
  feed->ClearFeed();
  EXPECT_EQ(ActiveEntries(), 5);  // not yet
  Tick(40);
  EXPECT_EQ(ActiveEntries(), 0);
  // The two emotes still waiting are dropped with the rest, not shown after the clear.
  EXPECT_EQ(feed->Queue().size(), 0u);
}

}  // namespace
}  // namespace PresentationTests
