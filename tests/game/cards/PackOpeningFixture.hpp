#pragma once
// A pack opening's world: a pack and four cards of three rarities defined and owned, the
// pack handed to the panel, and the panel built as a scene would hold it.

#include <functional>
#include <string>
#include <vector>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/unlock/ScriptedPackOpening.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace CardsTests {

using CardCollection::CardsUI_UnlockAnimation;
using CardCollection::CardsUI_UnlockUI;
using State = CardsUI_UnlockAnimation::State;

class PackOpening : public CardsFixture {
 protected:
  PackOpening() {
    Platform::Screen::SetResolution(1280, 720);
    world.inventory->Define(Item("pack_starter", "packs"));
    const char* rarities[] = {"common", "rare", "epic", "common"};
    for (int i = 0; i < 4; ++i) {
      world.inventory->Define(Item("card_" + std::to_string(i), "cards", {{"rarity", rarities[i]}}));
      cards.push_back(world.inventory->Own("card_" + std::to_string(i), "c" + std::to_string(i)));
    }
    CardsUI_UnlockUI::IsInSDK() = false;
    CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_starter", "p1");
  }
  ~PackOpening() override {
    CardsUI_UnlockAnimation::Results().clear();
    CardsUI_UnlockUI::CardPack() = nullptr;
    CardsUI_UnlockUI::IsInSDK() = false;
  }

  // The device held the way its screen's shape says.
  static void Turn(int width, int height) {
    Platform::Screen::SetOrientation(width < height ? Platform::ScreenOrientation::Portrait
                                                    : Platform::ScreenOrientation::LandscapeLeft);
    Platform::Screen::SetResolution(width, height);
  }

  // The panel, inactive, with its template; activating it starts the run.
  CardsUI_UnlockUI& Panel() {
    Platform::GameObject& object = Platform::GameObject::Create("UnlockPanel");
    object.SetActive(false);
    Platform::UI::RectTransform::Of(object).SetSizeDelta(
        {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())});
    auto& panel = object.AddComponent<CardsUI_UnlockUI>();
    panel.SetTemplate(&CardCollection::CardDisplayTemplate::Build);
    return panel;
  }

  // Plays the run with the scripted fingers and hands the panel over the moment the deck has
  // settled (before the fingers press back); each frame of the collection goes to `during`.
  void PlayToTheDeck(CardsUI_UnlockUI& panel, const std::function<void()>& atTheDeck,
                     const std::function<void(CardsUI_UnlockAnimation&)>& during = {}) {
    auto& player = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
    player.SetPanel(&panel);
    bool reached = false;
    player.OnStep.Add([&](const std::string& step) {
      if (step != "deck") return;
      reached = true;
      atTheDeck();
    });
    panel.gameObject().SetActive(true);
    for (int frame = 0; frame < 3000 && !reached; ++frame) {
      Tick();
      CardsUI_UnlockAnimation* sequence = panel.Sequence();
      if (during && sequence && sequence->OpeningState() == State::CardCollection) during(*sequence);
    }
    EXPECT_TRUE(reached);
    Platform::GameObject::Destroy(player.gameObject());
  }

  // Where a point of the sequence's world shows on the screen.
  static Platform::Vector2 OnScreen(const CardsUI_UnlockAnimation& sequence, const Platform::Transform& at) {
    const Platform::Vector3 p = sequence.SceneParts().renderCamera->WorldToScreenPoint(at.position());
    return {p.x, p.y};
  }
  // Ticks until `done`, for at most a minute of frames.
  bool TickUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 3600; ++frame) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  // A finger down on the point for a frame, then up for one: a tap.
  void Tap(Platform::Vector2 at) {
    Platform::Touchscreen::BeginTouch(1, at);
    Tick();
    Platform::Touchscreen::EndTouch(1);
    Tick();
  }
  // A swipe across the pack's top from the left target to the right one, frame by frame.
  void Cut(const CardsUI_UnlockAnimation& sequence) {
    const auto& scene = sequence.SceneParts();
    const Platform::Vector2 from = OnScreen(sequence, scene.leftCollider->transform());
    const Platform::Vector2 to = OnScreen(sequence, scene.rightCollider->transform());
    Platform::Touchscreen::BeginTouch(1, from);
    Tick();
    for (int i = 1; i <= 10; ++i) {
      Platform::Touchscreen::MoveTouch(1, from + (to - from) * (static_cast<float>(i) / 10.0f));
      Tick();
    }
    Platform::Touchscreen::EndTouch(1);
    Tick();
  }
  // The panel opened on these cards, its pack cut and the cards laid out to be turned; none
  // when the cards never came to be turned.
  CardsUI_UnlockUI* CutOpen(std::vector<ItemPtr> results) {
    CardsUI_UnlockAnimation::Results() = std::move(results);
    CardsUI_UnlockUI& panel = Panel();
    panel.gameObject().SetActive(true);
    CardsUI_UnlockAnimation& sequence = *panel.Sequence();
    Tick(2);
    Cut(sequence);
    if (!TickUntil([&] { return sequence.OpeningState() == CardsUI_UnlockAnimation::State::TurningCards; })) return nullptr;
    Tick(60);
    return &panel;
  }

  std::vector<ItemPtr> cards;
};

}  // namespace CardsTests
