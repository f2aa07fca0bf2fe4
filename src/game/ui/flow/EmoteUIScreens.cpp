/*
 * Adds the emote element to the Foreground group on entry and destroys it on exit. The free
 * functions look up an EmoteUI by type on each call, so their callers need no EmoteUIScreens;
 * without an element they change nothing.
 */
#include "game/ui/flow/EmoteUIScreens.hpp"

#include "game/presentation/emotes/EmoteFeed.hpp"
#include "game/ui/emotes/EmoteUI.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Object.hpp"

namespace SKV::UI {

void EmoteUIScreens::Enter() {
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  // Marks which entry a load belongs to. If Enter takes 1, Exit moves the counter to 2 and a
  // second Enter to 3, so the first load's condition stays false even though m_inRace is true
  // again.
  const unsigned entry = ++m_entries;
  m_inRace = true;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(ui->UIElements().EmoteUI), Managers::UIGroups::Foreground,
      [this](UIElement* element) {
        auto* emotes = dynamic_cast<EmoteUI*>(element);
        if (!emotes) return;
        m_element = emotes;
        emotes->Show();
      },
      [this, entry] { return entry == m_entries && m_inRace; });
}

void EmoteUIScreens::Exit() {
  ++m_entries;
  m_inRace = false;
  EmoteUI* emotes = m_element.Get();
  // Forgotten before the destroy call, so Element() already gives null while that runs.
  m_element.Reset();
  if (!emotes) return;
  if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(emotes, Managers::UIGroups::Foreground);
}

EmoteUI* RaceEmotes() {
  std::vector<EmoteUI*> found;
  Platform::Object::FindObjectsOfType(found);
  return found.empty() ? nullptr : found.front();
}

bool ShowRaceEmotes(const Platform::UI::RectTransform* feedAnchor) {
  EmoteUI* emotes = RaceEmotes();
  if (!emotes || !feedAnchor) return false;
  emotes->DisplayEmoteJoystick();
  emotes->SetEmoteFeedAnchorPosition(*feedAnchor);
  return true;
}

void HideRaceEmotes() {
  if (EmoteUI* emotes = RaceEmotes()) emotes->HideEmoteJoystick();
}

void ClearRaceEmoteFeed() {
  if (EmoteUI* emotes = RaceEmotes())
    if (EmoteFeed* feed = emotes->emoteFeed.Get()) feed->ClearFeed();
}

}  // namespace SKV::UI
