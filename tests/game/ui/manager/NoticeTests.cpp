// The loading notice's waits and the hand notice's spotlight and animations.

#include <gtest/gtest.h>

#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/notices/HandNotice.hpp"
#include "game/ui/notices/LoadingNotice.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"

namespace UITests {
namespace {

using SKV::Managers::LoadingNotice;
using Status = LoadingNotice::LoadingStatus;

class NoticeTest : public InterfaceTest {
 protected:
  // Boot has to come first, because the notices are fetched from the interface it sets up.
  NoticeTest() {
    Boot();
    loading = ui->GetLoadingNotice();
    hand = ui->GetHandNotice();
  }
  std::string Message() const { return loading->_txtMessage->text(); }

  LoadingNotice* loading = nullptr;
  SKV::Managers::HandNotice* hand = nullptr;
  // Outcomes in the order the waits end. The tests compare the whole list, so a callback that runs
  // twice or out of turn shows up as well.
  std::vector<Status> ended;
};

TEST_F(NoticeTest, TheNewestWaitSpeaksAndTheNoticeGoesWhenAllAreOver) {
  Status first = Status::Running, second = Status::Running;
  // The polls read local variables by reference, so a test ends a wait by changing its variable
  // and ticking.
  ui->SetLoadingActive("Joining", 10.0f, [&] { return first; }, [&](Status s) { ended.push_back(s); });
  ui->SetLoadingActive("Leaving", 10.0f, [&] { return second; }, [&](Status s) { ended.push_back(s); });
  Tick();
  EXPECT_TRUE(loading->IsVisible());
  EXPECT_EQ(Message(), "Leaving");
  second = Status::Success;
  Tick();
  // When the newest wait ends, the message falls back to the one still running, and the notice
  // stays up.
  EXPECT_EQ(Message(), "Joining");
  first = Status::Fail;
  Tick();
  EXPECT_EQ(ended, (std::vector<Status>{Status::Success, Status::Fail}));
  EXPECT_FALSE(loading->IsVisible());
  // The notice blocks the back button while it waits, so the block has to go together with the
  // last wait.
  EXPECT_FALSE(ui->GetPopupStack()->BackButtonTemporarilyDisabled());
}

TEST_F(NoticeTest, TimeOutsRunOnScaledTimeAndBeatTheirPoll) {
  // The time limit is looked at before the poll: with 0 seconds the wait ends as Timeout although
  // its poll would say Success.
  ui->SetLoadingActive("Now", 0.0f, [] { return Status::Success; }, [&](Status s) { ended.push_back(s); });
  Tick();
  ASSERT_EQ(ended, std::vector<Status>{Status::Timeout});

  ui->SetLoadingActive("Frozen", 0.5f, [] { return Status::Running; }, [&](Status s) { ended.push_back(s); });
  Platform::Time::SetTimeScale(0.0f);
  // Two seconds pass at time scale 0 without using up any of the 0.5 second limit, so the count
  // stays at the one earlier timeout. Back at scale 1, 0.6 seconds are enough to end it.
  TickFor(2.0f);
  EXPECT_EQ(ended.size(), 1u);
  Platform::Time::SetTimeScale(1.0f);
  TickFor(0.6f);
  EXPECT_EQ(ended, (std::vector<Status>{Status::Timeout, Status::Timeout}));
}

TEST_F(NoticeTest, ACancelledWaitEndsWithWhatItsPollSaid) {
  Quillarc::Framework::CancellationTokenSource cancel;
  ui->SetLoadingActive("Wait", 10.0f, [] { return Status::Running; }, [&](Status s) { ended.push_back(s); },
                       cancel.Token());
  Tick();
  // Cancelling ends the wait on the next tick and reports the poll's status, here Running, so a
  // callback can receive a status that is not a final one.
  cancel.Cancel();
  Tick();
  EXPECT_EQ(ended, std::vector<Status>{Status::Running});
  EXPECT_FALSE(loading->IsVisible());
}

// A poll is the caller's code and may change the list of waits under the notice.
TEST_F(NoticeTest, APollThatAddsWaitsEndsWithItsOwnOutcome) {
  auto more = [&] {
    // Enough new waits to move the list elsewhere while the poll runs.
    for (int i = 0; i < 32; ++i)
      ui->SetLoadingActive("More", 10.0f, [] { return Status::Running; }, [&](Status s) { ended.push_back(s); });
    return Status::Success;
  };
  ui->SetLoadingActive("Adds", 10.0f, more, [&](Status s) { ended.push_back(s); });
  Tick();
  EXPECT_EQ(ended, std::vector<Status>{Status::Success});
  // The poll runs once and adds 32 waits, then its own wait leaves the list. Had the new waits
  // been polled in that frame too, their outcome would be no different, but the list must hold
  // exactly those 32, and ended must hold only the Success of the wait that added them.
  ASSERT_EQ(loading->Events().size(), 32u) << "the added waits were not polled in the frame that added them";
  for (const auto& event : loading->Events()) EXPECT_EQ(event.Status, Status::Running);
}

TEST_F(NoticeTest, APollThatEndsAnotherWaitIsPolledOnceAFrame) {
  int polls = 0;
  ui->SetLoadingActive("Older", 10.0f, [] { return Status::Running; }, [&](Status s) { ended.push_back(s); });
  ui->SetLoadingActive("Newer", 10.0f, [&] {
    ++polls;
    // Ending index 0 moves the polling wait from index 1 to 0. A walk down the list by index would
    // then meet it again in the same frame, which the count of polls rules out. The size check
    // keeps the second frame from ending the newer wait itself.
    if (loading->Events().size() == 2) loading->CompleteEventAt(0);
    return Status::Running;
  }, [&](Status s) { ended.push_back(s); });
  Tick();
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(ended, std::vector<Status>{Status::Running}) << "the older wait ended as it stood";
  ASSERT_EQ(loading->Events().size(), 1u);
  EXPECT_EQ(loading->Events()[0].Message(), "Newer");
  Tick();
  EXPECT_EQ(polls, 2);
}

TEST_F(NoticeTest, DisablingTheNoticeHidesItButItsWaitsGoOn) {
  Status status = Status::Running;
  ui->SetLoadingActive("Wait", 10.0f, [&] { return status; }, [&](Status s) { ended.push_back(s); });
  // Hiding does not end the wait: its poll is still asked on the next tick and its callback still
  // receives Success.
  ui->DisableLoadingNotice();
  EXPECT_FALSE(loading->IsVisible());
  status = Status::Success;
  Tick();
  EXPECT_EQ(ended, std::vector<Status>{Status::Success});
}

TEST_F(NoticeTest, TheSpotlightCoversTheTargetWithItsPadding) {
  // A fixed resolution gives the expected fractions known divisors, 1000 for x and 500 for y.
  Platform::Screen::SetResolution(1000, 500);
  Platform::GameObject& target = SKV::UI::TemplateParts::Child(ui->Group(SKV::Managers::UIGroups::Screens)->gameObject(),
                                                              "Target", {100.0f, 50.0f}, {0.0f, 0.0f});
  Tick();
  ASSERT_TRUE(Platform::UI::RectTransform::Of(target).transform().lossyScale().x > 0.0f);
  // The canvas scales with the screen: the target's 100 x 50 canvas units are this many pixels.
  const float scale = target.transform().lossyScale().x;
  ui->ShowHandNotice(Platform::UI::RectTransform::Of(target));
  const Platform::Vector4 size = hand->spotlightMat->GetVector("_Size");
  // The size is a fraction of the screen with padding added in pixels after scaling. At a scale of
  // 1 it would be (100 + 20) / 1000 = 0.12 across and (50 + 12) / 500 = 0.124 down.
  EXPECT_NEAR(size.x, (100.0f * scale + 20.0f) / 1000.0f, 1e-5f);
  EXPECT_NEAR(size.y, (50.0f * scale + 12.0f) / 500.0f, 1e-5f);
  const Platform::Vector4 centre = hand->spotlightMat->GetVector("_Center");
  // The target sits at offset zero in its parent, which puts its centre at half the screen on both
  // axes.
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_TRUE(ui->IsHandNoticeVisible());
}

TEST_F(NoticeTest, AHandHiddenWhileAppearingShrinksAwayAndAppearsAgainFromNothing) {
  Platform::GameObject& target =
      SKV::UI::TemplateParts::Child(ui->Group(SKV::Managers::UIGroups::Screens)->gameObject(), "Target");
  bool appeared = false;
  hand->ShowOnTarget(Platform::UI::RectTransform::Of(target), [&] { appeared = true; });
  // The hide starts 0.1 seconds in, before the appearing has finished, so the first callback must
  // not run even after the hand has shrunk to nothing.
  TickFor(0.1f);
  ui->HideHandNotice();
  EXPECT_FALSE(ui->IsHandNoticeVisible());
  TickFor(0.25f);
  EXPECT_FALSE(appeared);
  EXPECT_FLOAT_EQ(hand->_handRT->transform().localScale().x, 0.0f);
  hand->ShowOnTarget(Platform::UI::RectTransform::Of(target), [&] { appeared = true; });
  // Checked before any tick: the second showing starts from scale 0, not from full size. The same
  // flag then proves that this showing runs to its end.
  EXPECT_FLOAT_EQ(hand->_handRT->transform().localScale().x, 0.0f);
  TickFor(0.3f);
  EXPECT_TRUE(appeared);
}

}  // namespace
}  // namespace UITests
