// The emote bubbles over ships and from spectators, the routing of a chosen emote, and the
// bots' emote personality.

#include <gtest/gtest.h>

#include <map>

#include "game/presentation/PresentationRaceSupport.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/presentation/emotes/BotEmoteLogic.hpp"
#include "game/presentation/emotes/GrabEmote_Game.hpp"
#include "game/presentation/emotes/GrabEmote_Spectate.hpp"
#include "game/presentation/emotes/UseEmote.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace PresentationTests {
namespace {

using Emote = SKV::EmoteItem::EMOTE;
using Category = SKV::EmoteItem::CATEGORY;

// The emote catalogue the tests need: one emote per category (and none for RobotWow).
class CatalogueEmoteManager : public SKV::Managers::GameSystem<RaceTests::INoListener>,
                              public SKV::Managers::IEmoteManager {
 public:
  // Every category used here has exactly one emote, so a pick by category has a single possible
  // answer and the tests can name it.
  CatalogueEmoteManager() {
    const std::pair<Emote, Category> entries[] = {
        {Emote::PellowAngry, Category::Anger},    {Emote::PellowCrying, Category::Sad},
        {Emote::PellowShocked, Category::Surprise}, {Emote::RobotArgh, Category::Taunt},
        {Emote::RobotLike, Category::Happy},      {Emote::RobotWellPlayed, Category::Encourage}};
    for (const auto& [emote, category] : entries) {
      auto definition = std::make_shared<SKV::Managers::EmoteDefinition>();
      definition->type = emote;
      definition->category = category;
      definitions[emote] = definition;
    }
  }
  // Records the emote instead of showing it.
  void DisplayEmote(Emote emote, const std::string&, SKV::NetworkedShip*) override { displayed.push_back(emote); }
  // An emote outside the catalogue gives null, which is how the tests reach the case without a
  // bubble.
  std::shared_ptr<const SKV::Managers::EmoteDefinition> GetEmote(Emote emote) const override {
    const auto found = definitions.find(emote);
    return found == definitions.end() ? nullptr : found->second;
  }
  // Not random here: it returns the first match in map order, or nothing when the category is
  // empty.
  std::optional<Emote> GetRandomEmote(Category category) const override {
    for (const auto& [emote, definition] : definitions)
      if (definition->category == category) return emote;
    return std::nullopt;
  }
  std::map<Emote, std::shared_ptr<SKV::Managers::EmoteDefinition>> definitions;
  std::vector<Emote> displayed;
};

// Runs a race setup with the catalogue above standing in as the emote manager. The tests follow an
// emote from the moment it is chosen, through the routing by gameplay state, to a pooled bubble
// that rises, fades and is used again. The bot tests check which emotes a drawn personality may
// hold and that an offline bot stays silent.
class EmoteFixture : public RaceTests::RaceFixture {
 protected:
  // Register is static and handed to the base class, so the systems are registered before the
  // lines below look them up.
  EmoteFixture() : RaceFixture(&Register) {
    emotes = SKV::GameManager::Get<CatalogueEmoteManager>();
    states = SKV::GameManager::Get<SKV::Managers::StateManager>();
  }
  static void Register() {
    PresentationRaceFixture_Register();
    SKV::Managers::GameSystemFactory::Register("EmoteManager", [] { return std::make_unique<CatalogueEmoteManager>(); });
  }
  static void PresentationRaceFixture_Register() {
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
    GameSystemFactory::Register("StateManager", [] { return std::make_unique<SKV::Managers::StateManager>(); });
    GameSystemFactory::Register("OnboardingManager",
                                [] { return std::make_unique<SKV::Managers::OnboardingManager>(); });
    SKV::Managers::AudioManager::Register();
  }
  CatalogueEmoteManager* emotes = nullptr;
  SKV::Managers::StateManager* states = nullptr;
};

TEST_F(EmoteFixture, TwoEmotesForOneShipUseTwoBubblesWithTheNewerOnTop) {
  auto& display = Platform::GameObject::Create("Emotes").AddComponent<SKV::GrabEmote_Game>();
  auto racer = MakeRacer("Racer", {3, 1, 7});
  display.CreateEmote(Emote::PellowAngry, &racer.object->transform());
  display.CreateEmote(Emote::RobotLike, &racer.object->transform());
  ASSERT_EQ(display.m_InGameEmotes.size(), 2u);
  EXPECT_TRUE(display.m_InGameEmotes[0].IsActive);
  EXPECT_TRUE(display.m_InGameEmotes[1].IsActive);
  // Both bubbles sit over the same ship, so the sorting order decides which one is seen in front.
  EXPECT_GT(display.m_InGameEmotes[1].Sprite->sortingOrder(), display.m_InGameEmotes[0].Sprite->sortingOrder());
  // The ship is at height 1, so a bubble starts half a unit above it.
  EXPECT_FLOAT_EQ(display.m_InGameEmotes[0].Sprite->transform().position().y, 1.5f);

  display.CreateEmote(Emote::RobotWow, &racer.object->transform());  // no definition: no bubble
  EXPECT_EQ(display.m_InGameEmotes.size(), 2u);

  // The ship moves while its bubbles are showing, from x = 3 to x = 10.
  racer.object->transform().SetPosition({10, 1, 7});
  Tick(30);
  const Platform::Vector3 halfway = display.m_InGameEmotes[0].Sprite->transform().position();
  EXPECT_FLOAT_EQ(halfway.x, 10.0f);  // follows the ship across the ground
  // The ship's height has not changed, so the extra height is the bubble's own rise.
  EXPECT_GT(halfway.y, 1.5f);
  EXPECT_LT(display.m_InGameEmotes[0].Sprite->color().a, 1.0f);
  // 61 frames in all, just over one second, which ends the bubble.
  Tick(31);
  EXPECT_FALSE(display.m_InGameEmotes[0].IsActive);
  display.CreateEmote(Emote::PellowAngry, &racer.object->transform());
  EXPECT_EQ(display.m_InGameEmotes.size(), 2u);  // a finished bubble is reused
}

TEST_F(EmoteFixture, ASpectatorEmoteShowsAtOnceOfflineAndDriftsAway) {
  auto& display = Platform::GameObject::Create("Spectate").AddComponent<SKV::GrabEmote_Spectate>();
  display.EmoteUIPosition = {100.0f, 50.0f};
  SKV::UseEmote::UseEmoteInSpectatorState(Emote::PellowCrying);
  // No frame has run yet: offline, the call itself creates the bubble.
  ASSERT_EQ(display.m_emotePool.size(), 1u);
  SKV::SpectateEmote& bubble = *display.m_emotePool[0];
  EXPECT_TRUE(bubble.m_active);
  EXPECT_EQ(bubble.transform().localPosition(), Platform::Vector3(100.0f, 50.0f, 0.0f));
  EXPECT_FLOAT_EQ(bubble.m_yDirection, 1.0f);
  Tick(30);
  // In half a second it climbs 50 units, from 50 to 100, and loses half of its alpha.
  EXPECT_NEAR(bubble.transform().localPosition().y, 100.0f, 0.5f);
  EXPECT_NEAR(bubble.m_image->color().a, 0.5f, 0.02f);
  Tick(31);
  EXPECT_FALSE(bubble.gameObject().activeSelf());
  SKV::UseEmote::UseEmoteInSpectatorState(Emote::PellowCrying);
  // The finished bubble was only deactivated and stayed in the pool, so the second emote shows the
  // same object again.
  EXPECT_EQ(display.m_emotePool.size(), 1u);
  EXPECT_TRUE(bubble.gameObject().activeSelf());
}

TEST_F(EmoteFixture, ASpectatorBubbleIsMadeFromTheDisplaysTemplate) {
  auto& display = Platform::GameObject::Create("Spectate").AddComponent<SKV::GrabEmote_Spectate>();
  // Builds a bubble that already has its picture and the component pointing at it. The unusual
  // size of 120 lets the test recognise that picture later.
  display.m_emoteTemplate = Platform::Template("Bubble", [](Platform::GameObject& root) {
    auto& picture = root.AddComponent<Platform::UI::Image>();
    picture.rectTransform().SetSizeDelta({120.0f, 120.0f});
    root.AddComponent<SKV::SpectateEmote>().m_image = &picture;
  });
  SKV::UseEmote::UseEmoteInSpectatorState(Emote::PellowCrying);
  ASSERT_EQ(display.m_emotePool.size(), 1u);
  SKV::SpectateEmote& bubble = *display.m_emotePool[0];
  EXPECT_EQ(bubble.transform().parent(), &display.transform());
  EXPECT_EQ(bubble.m_image->rectTransform().sizeDelta(), Platform::Vector2(120.0f, 120.0f)) << "the template's picture";
  // A second Image would mean that the bubble had added its own despite being given one by the
  // template.
  EXPECT_EQ(bubble.gameObject().GetComponents<Platform::UI::Image>().size(), 1u);
  EXPECT_TRUE(bubble.m_active);
}

TEST_F(EmoteFixture, EmotesChosenOutsideThePlayAndSpectateStatesAreNotSent) {
  auto& display = Platform::GameObject::Create("Spectate").AddComponent<SKV::GrabEmote_Spectate>();
  states->ChangeState(SKV::EGameplayState::Placement);
  // Lets the state change take effect before the emote is routed.
  Tick();
  SKV::UseEmote::UseEmoteInState(Emote::PellowCrying);
  EXPECT_TRUE(display.m_emotePool.empty());
}

TEST_F(EmoteFixture, BotPersonalitiesDrawTheirEmotesFromTheirCategories) {
  int spammers = 0, kind = 0;
  // Personalities are drawn at random. The checks inside the loop must hold for each draw, and the
  // two counters test how often each trait turns up.
  for (int i = 0; i < 400; ++i) {
    auto& logic = Platform::GameObject::Create("Bot").AddComponent<SKV::BotEmoteLogic>();
    logic.DrawPersonality();
    EXPECT_EQ(logic.m_happyEmote, Emote::RobotLike);
    EXPECT_EQ(logic.m_tauntEmote_1, Emote::RobotArgh);
    // A kind bot answers with the Encourage emote where others use the Surprise one.
    EXPECT_EQ(logic.m_shockedEmote, logic.m_kind ? Emote::RobotWellPlayed : Emote::PellowShocked);
    EXPECT_EQ(logic.m_lastEmote, logic.m_happyEmote);
    EXPECT_GE(logic.m_emoteReactionTime, 1.0f);
    EXPECT_LE(logic.m_emoteReactionTime, 3.0f);
    if (logic.m_spams) {
      ++spammers;
      // Spammers get one of two whole values for each delay, while the others draw from a range
      // that starts well above them.
      EXPECT_TRUE(logic.m_emoteDelayTime == 3.0f || logic.m_emoteDelayTime == 4.0f);
      EXPECT_TRUE(logic.m_startDelay == 2.0f || logic.m_startDelay == 3.0f);
    } else {
      EXPECT_GE(logic.m_emoteDelayTime, 8.0f);
      EXPECT_LE(logic.m_emoteDelayTime, 11.0f);
      EXPECT_GE(logic.m_startDelay, 6.0f);
      EXPECT_LE(logic.m_startDelay, 9.0f);
    }
    if (logic.m_kind) ++kind;
    // Removed each time, so the loop does not leave 400 bots in the scene.
    Platform::Object::Destroy(&logic.gameObject());
  }
  // With 400 draws at a chance of 0.2 the share has a standard deviation of 0.02, so 0.07 is three
  // and a half of them. The kind share below, at one third, has about 0.024 against a margin of
  // 0.08.
  EXPECT_NEAR(spammers / 400.0, 0.2, 0.07);
  EXPECT_NEAR(kind / 400.0, 1.0 / 3.0, 0.08);
}

TEST_F(EmoteFixture, AnOfflineBotNeitherReactsNorEmotes) {
  auto bot = MakeRacer("Bot", {0, 1, 0});
  auto& logic = bot.object->AddComponent<SKV::BotEmoteLogic>();
  logic.DrawPersonality();
  // Forced on, so that a quiet personality cannot be the reason for the silence.
  logic.m_spams = true;
  // Repeated many times, so that a reaction left to chance would be very likely to show.
  for (int i = 0; i < 50; ++i) logic.OtherPlayerEmoted(Emote::PellowAngry, nullptr);
  // 300 frames are 5 s, longer than the longest reaction time of 3 s.
  Tick(300);
  EXPECT_EQ(logic.m_emotesSent, 0);
  EXPECT_FALSE(logic.m_isEmoting);
}

}  // namespace
}  // namespace PresentationTests
