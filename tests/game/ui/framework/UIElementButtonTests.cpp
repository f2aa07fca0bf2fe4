// The interface button's response and click feedback, and the shared curve lookup.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/presentation/recording/RecordingAudioManager.hpp"
#include "game/presentation/recording/RecordingMobileVibration.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/framework/UIElementButton.hpp"

namespace UITests {
namespace {

using SKV::Managers::SettingsManager;
using UI::Components::UIElementButton;
using UI::Components::UIElementButtonVisualConfig;

// A vibration whose driver throws what is no standard exception.
class ThrowingVibration final : public Platform::Behaviour, public SKV::IMobileVibration {
 public:
  // An int is thrown, so a handler that catches only std::exception would let it escape.
  void UIFeedback() override { throw 7; }
};

// Boots a GameManager with recorded sound and real settings, then builds one button whose response
// is easy to compute. The hover curve is the straight line and the click curve is constant zero,
// so the visual's scale is 1 + 0.5 * progress, with nothing added by a click.
class ButtonTest : public EngineTest {
 protected:
  ButtonTest() {
    // The systems are registered before the GameManager component is added, so that the Get calls
    // below can find them.
    SKV::Managers::GameSystemFactory::Register(SKV::Managers::RecordingAudioManager::kClassName, [] {
      return std::make_unique<SKV::Managers::RecordingAudioManager>();
    });
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                               [] { return std::make_unique<SettingsManager>(); });
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    Platform::GameObject::Create("GameManager").AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene,
                                                                              SKV::GameManagerConfig{});
    audio = SKV::GameManager::Get<SKV::Managers::RecordingAudioManager>();
    settings = SKV::GameManager::Get<SettingsManager>();
    vibration = &Platform::GameObject::Create("Vibration").AddComponent<SKV::RecordingMobileVibration>();

    Platform::GameObject& object = Platform::GameObject::Create("Button");
    visual = &Platform::GameObject::Create("Visual", object.transform());
    // The object is inactive while the button gets its config and visual, so it becomes active
    // only once both are in place. Load comes last.
    object.SetActive(false);
    button = &object.AddComponent<UIElementButton>();
    auto visualConfig = std::make_shared<UIElementButtonVisualConfig>();
    visualConfig->HoverCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    visualConfig->ClickCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    visualConfig->SpeedHoverIncrement = 4.0f;
    visualConfig->SpeedHoverDecrement = 2.0f;
    visualConfig->ScaleHovered = {0.5f, 0.5f, 0.5f};
    // The fixture keeps the same object it hands to the button, so a test can change the speeds
    // after Load and the button sees them.
    config = visualConfig;
    button->_visualConfig = config;
    button->_rectVisual = &Platform::UI::RectTransform::Of(*visual);
    object.SetActive(true);
    button->Load();
  }
  // One axis is enough, because ScaleHovered is equal on all three.
  float Scale() const { return visual->transform().localScale().x; }

  SKV::Managers::RecordingAudioManager* audio = nullptr;
  SettingsManager* settings = nullptr;
  SKV::RecordingMobileVibration* vibration = nullptr;
  Platform::GameObject* visual = nullptr;
  UIElementButton* button = nullptr;
  std::shared_ptr<UIElementButtonVisualConfig> config;
  Platform::UI::PointerEventData pointer;
};

TEST_F(ButtonTest, APressGrowsTheResponseAtOneSpeedAndTheReleaseShrinksItAtTheOther) {
  const float frame = 1.0f / 60.0f;
  button->OnPointerDown(pointer);
  Tick(6);
  const float pressed = button->PrimedProgress();
  // Six frames at 4 per second give 6 / 60 * 4 = 0.4. The tolerance is one frame's step, about
  // 0.067, so the press may take effect a frame early or late.
  EXPECT_NEAR(pressed, 6 * frame * 4.0f, 4.0f * frame);
  EXPECT_NEAR(Scale(), 1.0f + 0.5f * pressed, 1e-5f);
  // Fifteen more frames would carry an unlimited progress to 1.4, so reading exactly 1 proves the
  // upper limit.
  Tick(15);
  EXPECT_FLOAT_EQ(button->PrimedProgress(), 1.0f);
  button->OnPointerUp(pointer);
  Tick(6);
  // The release runs at 2 per second: 1 - 6 / 60 * 2 = 0.8, again within one frame's step.
  EXPECT_NEAR(button->PrimedProgress(), 1.0f - 6 * frame * 2.0f, 2.0f * frame);
  // Forty frames can take off 1.33, more than the 0.8 left, so the progress must stop at 0 and the
  // scale at exactly 1.
  Tick(40);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, WithoutHoverSpeedsTheHoverPartNeverMoves) {
  // The button is already loaded, so the zeros reach it through the shared config.
  config->SpeedHoverIncrement = 0.0f;
  config->SpeedHoverDecrement = 0.0f;
  button->OnPointerEnter(pointer);
  TickFor(1.0f);
  EXPECT_FLOAT_EQ(button->PrimedProgress(), 0.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, AClickPlaysItsSoundsInOrderAndPulsesOnlyWhenTheSettingAllows) {
  button->_clickSounds = {SKV::ESoundName::ui_Button_Select, SKV::ESoundName::ui_Button_Confirm};
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  settings->UpdateToggleSetting(SettingsManager::ESettingFlags::VibrationUserInterfaceEnabled, false);
  button->OnPointerClick(pointer);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(vibration->calls.Count("UIFeedback"), 0u);
  std::vector<float> played;
  // Sound calls are picked by name from all that was recorded, in the order they came. The sound's
  // id is the first argument, kept as a number, hence the casts in the expected list.
  for (const auto& call : audio->calls.Calls())
    if (std::string_view(call.name) == "PlaySound") played.push_back(call.Number(0));
  EXPECT_EQ(played, (std::vector<float>{static_cast<float>(SKV::ESoundName::ui_Button_Select),
                                        static_cast<float>(SKV::ESoundName::ui_Button_Confirm)}));

  // The button is not loaded again after the setting changes, so the setting has to be looked up
  // at the click.
  settings->UpdateToggleSetting(SettingsManager::ESettingFlags::VibrationUserInterfaceEnabled, true);
  button->OnPointerClick(pointer);
  EXPECT_EQ(vibration->calls.Count("UIFeedback"), 1u);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AFeedbackThatThrowsAnythingStillLetsTheClickThrough) {
  // The recording vibration goes at once, so the throwing one is the only vibration left when the
  // click comes. The fixture's pointer to it must not be used after this.
  Platform::Object::DestroyImmediate(vibration->gameObject());
  Platform::GameObject::Create("Throwing").AddComponent<ThrowingVibration>();
  // With the setting off no feedback would be tried, and the test would pass without anything
  // being thrown.
  settings->UpdateToggleSetting(SettingsManager::ESettingFlags::VibrationUserInterfaceEnabled, true);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  button->OnPointerClick(pointer);
  EXPECT_EQ(clicks, 1);
}

TEST(AnimationCurvesContainer, AnIdNoEntryCarriesGivesTheStraightLine) {
  SKV::UI::AnimationCurvesContainer container;
  // The stored curve is a constant 3, which cannot be mistaken for the fallback line's 0.5 at 0.5.
  container._curves.push_back({SKV::UI::AnimationCurveIds::TutorialRing, Platform::AnimationCurve::Constant(0, 1, 3)});
  EXPECT_FLOAT_EQ(container.GetCurve(SKV::UI::AnimationCurveIds::BoostHandIndicator).Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(container.GetCurve(SKV::UI::AnimationCurveIds::TutorialRing).Evaluate(0.5f), 3.0f);
}

}  // namespace
}  // namespace UITests
