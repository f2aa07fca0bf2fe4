/*
 * Checks the voice chat overlay at three depths: the status colour as a plain static function, the
 * rows and buttons of an instantiated overlay, and the place of its panel after layout. The tests
 * that create game objects run on a fixture with a booted engine. They call the overlay's and the
 * row's handlers directly, as a click or a system event would, and then read the state left
 * behind. Where positions matter, engine frames run between the change and the reading.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/voice/overlay/VoiceChatOverlay.hpp"

using Quillarc::Framework::Systems::SystemStatus;
using Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus;
using Quillarc::UI::VoiceChat::TestParticipant;
using Quillarc::UI::VoiceChat::VoiceChatOverlay;
using Quillarc::UI::VoiceChat::VoiceChatOverlayParticipant;

namespace {

// Each test gets its own engine, booted in the constructor so that it runs before the test body
// creates game objects. The engine is a member, so it outlives the references and pointers the
// body holds.
class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    Platform::Console::SetEcho(false);
    engine.Boot();
  }
  Platform::Engine engine;
};

}  // namespace

// The system status outranks the voice status: Connected gives green while the system is
// Available, but the same Connected gives orange (1, 0.5, 0) once it is Unavailable.
TEST(VoiceChatOverlay, TheStatusLightFollowsTheStatusAndTurnsOrangeWhenTheSystemIsDown) {
  struct Case {
    SystemStatus system;
    VoiceChatStatus status;
    Platform::Color colour;
  };
  const Case cases[] = {
      {SystemStatus::Available, VoiceChatStatus::Disconnected, {0.5f, 0.5f, 0.5f, 1.0f}},
      {SystemStatus::Available, VoiceChatStatus::Connecting, {1.0f, 0.92157f, 0.01569f, 1.0f}},
      {SystemStatus::Available, VoiceChatStatus::Connected, {0.0f, 1.0f, 0.0f, 1.0f}},
      {SystemStatus::Available, VoiceChatStatus::Disconnecting, {1.0f, 0.0f, 0.0f, 1.0f}},
      {SystemStatus::Available, VoiceChatStatus::Error, {1.0f, 0.0f, 1.0f, 1.0f}},
      {SystemStatus::Unavailable, VoiceChatStatus::Connected, {1.0f, 0.5f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const Platform::Color got = VoiceChatOverlay::StatusColor(c.system, c.status);
    EXPECT_FLOAT_EQ(got.r, c.colour.r) << static_cast<int>(c.status);
    EXPECT_FLOAT_EQ(got.g, c.colour.g) << static_cast<int>(c.status);
    EXPECT_FLOAT_EQ(got.b, c.colour.b) << static_cast<int>(c.status);
  }
}

TEST_F(OverlayTest, RowsAreRebuiltWithTheLocalPlayerLastAndSettingsHideRemoteRows) {
  VoiceChatOverlay& overlay = *VoiceChatOverlay::Instantiate().GetComponent<VoiceChatOverlay>();
  EXPECT_FALSE(overlay.gameObject().activeSelf()) << "the overlay shows only when the system says so";
  auto local = std::make_shared<TestParticipant>(true);
  auto remote = std::make_shared<TestParticipant>(false);
  remote->TestId = 7;
  // The local participant is passed first on purpose. It comes out as the last row, which shows
  // that the overlay orders the rows itself and does not keep the order of the list.
  overlay.OnParticipantListUpdated({local, remote});
  ASSERT_EQ(overlay.Rows().size(), 2u);
  EXPECT_FALSE(overlay.Rows().front()->IsLocalParticipant());
  EXPECT_TRUE(overlay.Rows().back()->IsLocalParticipant());

  // The main button expands the overlay before the settings are opened, so the second press
  // further down is a collapse. That collapse must also bring the remote row back, or it would
  // stay hidden at the next expansion.
  overlay.OnMainButton();
  overlay.OnSettingsButton();
  EXPECT_TRUE(overlay.SettingsOpen());
  EXPECT_TRUE(overlay.Rows().front()->IsHidden());
  EXPECT_FALSE(overlay.Rows().back()->IsHidden());
  overlay.OnMainButton();
  EXPECT_FALSE(overlay.SettingsOpen()) << "a collapse closes the settings";
  EXPECT_FALSE(overlay.Rows().front()->IsHidden());

  overlay.OnParticipantListUpdated({});
  EXPECT_TRUE(overlay.Rows().empty());
}

TEST_F(OverlayTest, TheVolumePictureFollowsTheRowsSlider) {
  Platform::GameObject& parent = Platform::GameObject::Create("Parent");
  auto& rect = Platform::UI::RectTransform::Of(parent);
  auto* row = VoiceChatOverlayParticipant::Instantiate(rect).GetComponent<VoiceChatOverlayParticipant>();
  auto remote = std::make_shared<TestParticipant>(false);
  row->Create(remote, true, &rect, &rect);
  // Starts outside the volumes used below, so the first comparison cannot pass unless the callback
  // has run.
  float heard = -1.0f;
  row->TriggerVolumeChanged = [&](const auto&, float volume) { heard = volume; };
  // The values sit close to the limits: 0.39 is still low while 0.4 is already loud, so the loud
  // range includes its lower bound.
  const std::pair<float, const char*> cases[] = {{0.009f, "VolumeSilent"}, {0.39f, "VolumeLow"}, {0.4f, "VolumeLoud"}};
  for (const auto& [volume, picture] : cases) {
    row->OnVolumeSliderChanged(volume);
    EXPECT_EQ(row->_volumeButton->sprite()->name(), picture) << volume;
    EXPECT_FLOAT_EQ(heard, volume);
  }
  // The flag is written straight into the participant, so the row has to be refreshed to pick it
  // up.
  remote->m_isMuted = true;
  row->Refresh();
  EXPECT_TRUE(row->_mutedIcon->gameObject().activeSelf());
  EXPECT_FALSE(row->_speakingAvatar->gameObject().activeSelf());
}

// Made as a canvas of its own the overlay is the size of the screen; under a screen's anchor
// its panel hangs from the anchor's top corner on the side it opens from.
TEST_F(OverlayTest, UnderItsAnchorThePanelHangsFromTheAnchorsTopCorner) {
  Platform::GameObject& screen = Platform::GameObject::Create("Screen");
  screen.AddComponent<Platform::UI::Canvas>();
  Platform::GameObject& anchorObject = Platform::GameObject::Create("Anchor", screen.transform());
  auto& anchor = Platform::UI::RectTransform::Of(anchorObject);
  anchor.SetSizeDelta({100.0f, 100.0f});
  anchor.SetAnchoredPosition({600.0f, 300.0f});
  VoiceChatOverlay& overlay = *VoiceChatOverlay::Instantiate().GetComponent<VoiceChatOverlay>();
  engine.Tick(1.0f / 60.0f);

  // Both sides use the same overlay and anchor, so the second pass also proves that a panel
  // already placed moves across. Opening from the left compares corner 1, the top-left; opening
  // from the right compares corner 2, the top-right.
  for (const bool leftAligned : {true, false}) {
    overlay.OnVoiceChatUIAnchorChanged(&anchor, leftAligned);
    // The frame lets the layout take in the new anchor before the world corners are read.
    engine.Tick(1.0f / 60.0f);
    std::array<Platform::Vector3, 4> panel{}, at{};
    overlay._panel->GetWorldCorners(panel);
    anchor.GetWorldCorners(at);
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const std::size_t corner = leftAligned ? 1 : 2;
    EXPECT_NEAR(panel[corner].x, at[corner].x, 0.01f) << leftAligned;
    EXPECT_NEAR(panel[corner].y, at[corner].y, 0.01f) << leftAligned;
  }
}
