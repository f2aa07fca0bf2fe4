/*
 * Queues incoming emotes and shows them in a fixed set of reusable entry views. Each frame the
 * feed moves at most one queued emote into an idle entry. When none is idle, or the front entry
 * has been up for m_emoteShowTime, a coroutine slides the column by that entry's height, hides it
 * and moves it to the back. m_removingEntry is shared by Update, ClearFeed and OnDisable and keeps
 * a second slide from starting. The entry vector and the sibling order under the layout must stay
 * in step, so both are rotated together.
 */
#include "game/presentation/emotes/EmoteFeed.hpp"

#include <algorithm>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

using Platform::Mathf;

namespace {
Managers::IEmoteManager* Emotes() {
  return GameManager::Get<Managers::IEmoteManager>();
}
}  // namespace

// --- one entry ------------------------------------------------------------------------------------

void EmoteFeedEntry::InitEmote(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* networkedShip) {
  m_life = 0.0f;
  IsActive = true;
  Show = true;
  if (Platform::UI::CanvasGroup* group = FadeCanvas.Get()) group->SetAlpha(1.0f);
  Bounce();
  const Managers::IEmoteManager* emotes = Emotes();
  const auto definition = emotes ? emotes->GetEmote(emote) : nullptr;
  if (Platform::UI::Image* image = m_emoteImage.Get()) image->SetSprite(definition ? definition->render : nullptr);
  if (Platform::UI::Text* name = m_playerName.Get()) name->SetText(player);
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const bool fromMe = ships && networkedShip && ships->GetPlayerShip() == networkedShip;
  // UseEmoteInState already plays the send sound for the player's own emote, so only other racers'
  // emotes sound here. A null ship counts as someone else's.
  if (!fromMe)
    if (auto* audio = GameManager::Get<Managers::IAudioManager>())
      audio->PlaySound(ESoundName::emote_send, Platform::Vector3::zero);
}

// A reused view bounces again from its resting size, even when cut off mid-bounce.
void EmoteFeedEntry::Bounce() {
  using namespace Platform::Tweening;
  m_animation.Kill();
  Platform::Transform& view = transform();
  // The scale is read only at the first bounce. A later reading could catch the view mid-tween,
  // and the enlarged size would become the new rest.
  if (!m_restingScaleTaken) {
    m_restingScale = view.localScale();
    m_restingScaleTaken = true;
  }
  view.SetLocalScale(m_restingScale);
  m_animation = Sequence::Create();
  m_animation.Append(DOScale(view, m_restingScale * kBounceScale, kBounceTime * 0.5f).SetEase(Ease::OutCubic))
      .Append(DOScale(view, m_restingScale, kBounceTime * 0.5f).SetEase(Ease::OutBack))
      .SetLink(gameObject());
}

// Opacity drops to 0 at once, because Step does nothing more once IsActive is false.
void EmoteFeedEntry::HideEmote() {
  if (Platform::UI::CanvasGroup* group = FadeCanvas.Get()) group->SetAlpha(0.0f);
  IsActive = false;
  Show = false;
}

void EmoteFeedEntry::Update() { Step(Platform::Time::deltaTime()); }

void EmoteFeedEntry::Step(float frameTime) {
  if (!IsActive) return;
  m_life += frameTime;
  if (Platform::UI::CanvasGroup* group = FadeCanvas.Get()) {
    const float target = Show ? 1.0f : 0.0f;
    // Covers a share of the remaining distance each frame: at 60 frames a second 12 / 60 = 0.2, so
    // a fade-out runs 1, 0.8, 0.64. The clamp makes a long frame land on the target instead of
    // passing it.
    group->SetAlpha(group->alpha() + (target - group->alpha()) * Mathf::Clamp01(fadeRate * frameTime));
  }
}

// --- the feed -------------------------------------------------------------------------------------

void EmoteFeed::OnEmoteReceived(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* networkedShip) {
  // A repeat is dropped only while its twin still waits in the queue; once that one is on show,
  // the same emote from the same name may queue again.
  for (const EmoteToAdd& queued : m_emotesToAdd)
    if (queued.emote == emote && queued.player == player) return;
  m_emotesToAdd.push_back({emote, player, networkedShip});
}

void EmoteFeed::Update() {
  if (!m_registered) {
    m_registered = true;
    _emoteManager = Emotes();
    if (_emoteManager) _emoteManager->AddEmoteListener(this);
    m_startPosition = m_layoutGroup ? m_layoutGroup->transform().localPosition() : Platform::Vector3::zero;
    ClearFeed();
  }
  if (!m_emotesToAdd.empty()) {
    EmoteFeedEntry* free = nullptr;
    for (const auto& entry : m_uiEmoteEntries)
      if (entry && !entry->IsActive) {
        free = entry.Get();
        break;
      }
    // Without an idle entry the emote stays queued and is tried again on later frames, after the
    // removal has freed a view.
    if (free) {
      const EmoteToAdd next = m_emotesToAdd.front();
      m_emotesToAdd.pop_front();
      free->InitEmote(next.emote, next.player, next.networkedShip);
    } else if (!m_removingEntry) {
      StartRemoval();
    }
  }
  // Testing the front is enough: idle entries are filled in display order and a removed one goes
  // to the back, so the front has been up longest.
  if (!m_uiEmoteEntries.empty() && !m_removingEntry) {
    const EmoteFeedEntry* first = m_uiEmoteEntries.front().Get();
    if (first && first->IsActive && first->Life() >= m_emoteShowTime) StartRemoval();
  }
}

void EmoteFeed::StartRemoval() {
  // RemoveFirstEntry uses front() and begin() + 1 unchecked, so it relies on this test for an
  // empty vector.
  if (m_removingEntry || m_uiEmoteEntries.empty()) return;
  m_removingEntry = true;
  m_removal = StartCoroutine(RemoveFirstEntry());
}

Platform::Routine EmoteFeed::RemoveFirstEntry() {
  Platform::UI::LayoutGroup* layout = m_layoutGroup.Get();
  EmoteFeedEntry* first = m_uiEmoteEntries.front().Get();
  const Platform::Vector3 resting = layout ? layout->transform().localPosition() : Platform::Vector3::zero;
  if (layout) layout->SetEnabled(false);
  // The entry stays active with Show false, so its own Step fades it while the column slides.
  if (first) first->Show = false;
  const float height = first ? Platform::UI::RectTransform::Of(first->gameObject()).rect().height : 0.0f;
  float progress = 0.0f;
  float offset = 0.0f;
  // At a rate of 3 the slide takes about a third of a second. For a height of 60, progress 0.5
  // gives an offset of 30, and the clamp ends it at exactly 60. A missing front entry has height 0
  // and skips the loop.
  while (layout && offset < height) {
    co_await Platform::WaitForEndOfFrame{};
    progress += FadeOffRate * Platform::Time::deltaTime();
    offset = height * Mathf::Clamp01(progress);
    layout->transform().SetLocalPosition(resting + Platform::Vector3(0.0f, offset, 0.0f));
  }
  if (layout) {
    layout->transform().SetLocalPosition(resting);
    layout->SetEnabled(true);
  }
  if (first) {
    first->HideEmote();
    // The column has just snapped back to rest, so the first view must leave the front for the
    // second to take its place. The vector is rotated to match.
    first->transform().SetAsLastSibling();
  }
  std::rotate(m_uiEmoteEntries.begin(), m_uiEmoteEntries.begin() + 1, m_uiEmoteEntries.end());
  co_await Platform::WaitForEndOfFrame{};
  m_removingEntry = false;
  // Runs a clear that was asked for during the slide. It also drops emotes that arrived since the
  // request.
  if (m_clearfeed) {
    m_clearfeed = false;
    ClearFeed();
  }
}

void EmoteFeed::ClearFeed() {
  if (m_removingEntry) {
    m_clearfeed = true;
    return;
  }
  m_emotesToAdd.clear();
  for (auto it = m_uiEmoteEntries.rbegin(); it != m_uiEmoteEntries.rend(); ++it)
    if (EmoteFeedEntry* entry = it->Get()) entry->HideEmote();
  if (Platform::UI::LayoutGroup* layout = m_layoutGroup.Get()) layout->SetEnabled(true);
}

void EmoteFeed::OnDisable() {
  // Stopping the coroutine loses its resting position and would leave the column part-way up, so
  // the position saved at the first update is restored. The front entry is still active and can be
  // removed later.
  if (!m_removingEntry) return;
  StopCoroutine(m_removal);
  m_removingEntry = false;
  if (Platform::UI::LayoutGroup* layout = m_layoutGroup.Get()) {
    layout->transform().SetLocalPosition(m_startPosition);
    layout->SetEnabled(true);
  }
}

void EmoteFeed::OnDestroy() {
  if (_emoteManager && Emotes() == _emoteManager) _emoteManager->RemoveEmoteListener(this);
}

}  // namespace SKV
