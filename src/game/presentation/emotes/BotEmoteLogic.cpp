/*
 * Lets bots send emotes of their own accord, when their place changes or while they lead, and in
 * answer to the emotes of others. A personality drawn once sets the delays and the emotes that
 * later choices pick from. Update and OtherPlayerEmoted both go through MayAct and share one
 * cooldown, m_emoteDelay, which counts down only in Update. Both end in PlayEmote, which starts a
 * coroutine that waits out a reaction time before it sends anything.
 */
#include "game/presentation/emotes/BotEmoteLogic.hpp"

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Category = EmoteItem::CATEGORY;
using Platform::Random;

namespace {
const Managers::IEmoteManager* Emotes() {
  return GameManager::Get<Managers::IEmoteManager>();
}

// Gives None both without a manager and when the manager has no emote to offer.
EmoteItem::EMOTE RandomOf(Category category) {
  const Managers::IEmoteManager* emotes = Emotes();
  const auto emote = emotes ? emotes->GetRandomEmote(category) : std::nullopt;
  return emote.value_or(EmoteItem::EMOTE::None);
}

// True with probability 1 / n (n >= 1).
bool OneIn(float n) { return Random::Range(0.0f, n) < 1.0f; }
}  // namespace

void BotEmoteLogic::DrawPersonality() {
  m_personalityDrawn = true;
  m_spams = Random::Range(0, 5) == 0;
  m_kind = Random::Range(0, 3) == 0;
  m_emoteReactionTime = Random::Range(1.0f, 3.0f);
  m_emoteChance = 1.0f;
  if (m_spams) {
    m_emoteDelayTime = static_cast<float>(Random::Range(3, 5));
    m_startDelay = static_cast<float>(Random::Range(2, 4));
  } else {
    m_emoteDelayTime = static_cast<float>(Random::Range(8, 12));
    m_startDelay = static_cast<float>(Random::Range(6, 10));
  }
  m_happyEmote = RandomOf(Category::Happy);
  m_sadEmote = RandomOf(Category::Sad);
  m_angryEmote = RandomOf(Category::Anger);
  // One slot serves both tempers: a kind bot encourages where another is surprised, so a place
  // lost needs no extra test to play it.
  m_shockedEmote = RandomOf(m_kind ? Category::Encourage : Category::Surprise);
  m_tauntEmote_1 = RandomOf(Category::Taunt);
  m_tauntEmote_2 = RandomOf(Category::Taunt);
  // Gives OtherPlayerEmoted an emote to fall back on before the bot has played one.
  m_lastEmote = m_happyEmote;
}

bool BotEmoteLogic::MayAct() const {
  const NetworkedShip* racer = m_networkedShip.Get();
  // Every racer carries the logic; only a bot's speaks, never a player's for its player.
  return racer && racer->IsBot && RaceQueries::IsNetworked() && racer->HasStateAuthority() && !racer->LevelIsFinished;
}

void BotEmoteLogic::Update() {
  if (!m_networkedShip) m_networkedShip = gameObject().GetComponentInParent<NetworkedShip>(true);
  // Drawn on first use, because either Update or another player's emote may come first; the flag
  // keeps it from being drawn again.
  if (!m_personalityDrawn) DrawPersonality();
  NetworkedShip* racer = m_networkedShip.Get();
  if (!MayAct()) return;
  const int place = racer->Place();
  if (racer->State() != EGameplayState::Play) {
    // Reloaded on every frame outside play, so the start delay runs from the moment play begins,
    // and changes of place before that are not taken for overtaking.
    m_emoteDelay = m_startDelay;
    m_currentPlace = place;
    return;
  }
  // Places are not compared during the cooldown, so several changes count as one afterwards: going
  // from 5th to 3rd to 4th is seen as a single place gained.
  if (m_emoteDelay > 0.0f) {
    m_emoteDelay -= Platform::Time::deltaTime();
    return;
  }
  if (place != m_currentPlace) {
    const bool overtook = place < m_currentPlace;
    m_currentPlace = place;
    if (overtook) {
      // The better the place, the likelier the cheer: reaching 1st gives 1 in 1.5, reaching 4th
      // gives 1 in 3.
      if (OneIn(static_cast<float>(place) / 2.0f + 1.0f)) {
        PlayEmote(m_happyEmote);
        RestartCooldown();
      }
    } else if (OneIn(5.0f)) {
      PlayEmote(Random::Range(0, 2) == 0 ? m_shockedEmote : (m_kind ? m_sadEmote : m_angryEmote));
      RestartCooldown();
    }
  }
  if (place == 1) TryWinning();
}

void BotEmoteLogic::TryWinning() {
  // Update can arrive here just after playing an emote for a change of place, so the cooldown is
  // tested again. The draw is repeated on each frame in the lead once the cooldown is over.
  if (m_emoteDelay > 0.0f || !OneIn(5.0f * m_emoteChance)) return;
  PlayEmote(m_kind ? m_happyEmote : (Random::Range(0, 2) == 0 ? m_tauntEmote_1 : m_tauntEmote_2));
  m_emoteDelay = m_spams ? Random::Range(1.0f, m_emoteDelayTime) : m_emoteDelayTime;
}

void BotEmoteLogic::OtherPlayerEmoted(EmoteItem::EMOTE emote, NetworkedShip* player) {
  if (!m_networkedShip) m_networkedShip = gameObject().GetComponentInParent<NetworkedShip>(true);
  if (!m_personalityDrawn) DrawPersonality();
  // A spamming bot may answer during its cooldown; the others stay silent until it has run out.
  if (!MayAct() || (m_emoteDelay > 0.0f && !m_spams)) return;
  const Managers::IEmoteManager* emotes = Emotes();
  const auto definition = emotes ? emotes->GetEmote(emote) : nullptr;
  // An emote without a definition counts as anger.
  const Category category = definition ? definition->category : Category::Anger;
  // Kept for Surprise and Encourage, and for Happy when the bot is not kind: it then repeats its
  // own last emote.
  EmoteItem::EMOTE answer = m_lastEmote;
  switch (category) {
    case Category::Anger:
    case Category::Sad: answer = m_kind ? m_happyEmote : m_tauntEmote_1; break;
    case Category::Taunt: answer = m_kind ? m_sadEmote : m_angryEmote; break;
    case Category::Happy:
      if (m_kind) answer = m_shockedEmote;
      break;
    case Category::Surprise:
    case Category::Encourage: break;
  }
  // With m_emoteChance at 1, a spamming bot answers with a chance of 1 - 3/4 * 7/8, about 34
  // percent, and the others with 12.5 percent.
  const bool answers = m_spams ? (OneIn(4.0f) || OneIn(8.0f * m_emoteChance)) : OneIn(8.0f * m_emoteChance);
  if (answers) PlayEmote(answer);
  if (!m_spams) RestartCooldown();
}

void BotEmoteLogic::PlayEmote(EmoteItem::EMOTE emote) {
  // Stored before the test below, so a call made while a routine is waiting starts no second one
  // but changes which emote the first will send.
  m_lastEmote = emote;
  if (m_isEmoting) return;
  StartCoroutine(PlayEmoteRoutine());
}

Platform::Routine BotEmoteLogic::PlayEmoteRoutine() {
  m_isEmoting = true;
  co_await Platform::WaitForSeconds{m_emoteReactionTime};
  const int times = m_spams ? Random::Range(1, 3) : 1;
  for (int i = 0; i < times; ++i) {
    if (i > 0) co_await Platform::WaitForSeconds{kSpamGap};
    NetworkedShip* racer = m_networkedShip.Get();
    // Checked after each wait, since the ship or the authority over it may be gone by then. A
    // failed test skips only that send, so the routine still reaches the line that clears
    // m_isEmoting.
    if (!racer || !racer->HasStateAuthority()) continue;
    racer->Rpc_GameEmote(static_cast<int>(m_lastEmote));
    ++m_emotesSent;
  }
  m_isEmoting = false;
}

}  // namespace SKV
