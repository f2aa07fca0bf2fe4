/*
 * Runs the unlock reveal as a chain of callbacks: Enter loads the screen, its callback builds the
 * scene and clears the cover, then the reveal plays, and Revealed shows the screen. Each link
 * carries the entry number taken in Enter and stops if m_entries has moved on, which Exit sees to.
 * A missing scene or reveal component shortens the chain, but it still ends in Revealed.
 */
#include "game/ui/flow/UnlockStateScreens.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/flow/IUnlockReveal.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/tween/Tween.hpp"

namespace SKV::UI {

namespace {

constexpr const char* kRimBrightness = "UnlockGlowRim_Brightness";

// Null only when there is no state manager; otherwise it points at the state object held by the
// menus state.
States::UnlockState* Unlock() {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->MenusMainState().Unlock() : nullptr;
}

}  // namespace

void UnlockStateScreens::Enter(EnumValue) {
  const unsigned entry = ++m_entries;
  States::UnlockState* unlock = Unlock();
  Managers::UIManager* ui = GameManager::Get<Managers::UIManager>();
  if (!unlock || !unlock->UnlockedItemId() || !ui) return;
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  std::shared_ptr<const UnlockItemBase> item =
      cosmetics ? cosmetics->GetItemWithTessarineID(*unlock->UnlockedItemId()) : nullptr;
  m_unlock.Load(ui->UIElements().UnlockScreen, EMenusState::Unlock, [this, entry, item](UIElement* screen) {
    // The callback shares ownership of the item, so the item outlives the wait for the load. A
    // null screen does not stop the sequence: the scene is still made and the cover still cleared.
    if (entry != m_entries) return;
    if (screen) {
      if (auto* panel = dynamic_cast<IUnlockScreen*>(screen)) panel->SetItemUnlocked(item);
      screen->Sync();
      // Kept hidden while the reveal plays; Revealed shows it.
      screen->Hide();
    }
    MakeScene(item);
    auto* transition = GameManager::Get<Managers::ITransitionManager>();
    // The entry is checked again here because the state may be left while the cover is still
    // clearing.
    auto play = [this, entry] {
      if (entry != m_entries) return;
      if (IUnlockAnimation* reveal = Reveal())
        reveal->Play([this, entry] { Revealed(entry); });
      else
        Revealed(entry);
    };
    if (transition)
      transition->ClearScreen(play);
    else
      play();
  });
}

void UnlockStateScreens::MakeScene(const std::shared_ptr<const UnlockItemBase>& item) {
  const States::UnlockState* unlock = Unlock();
  const std::string name = unlock ? unlock->Config().UnlockAnimationPrefab : std::string();
  const Platform::Template* scene = UITemplates::Find(name);
  if (!scene) {
    Platform::Console::LogError("[Unlock] No unlock scene \"" + name + "\"; the item is shown without its reveal");
    return;
  }
  m_scene = Platform::Object::Instantiate(*scene);
  // Setup runs while the cover is still up, before Play can be called.
  if (IUnlockAnimation* reveal = Reveal()) reveal->Setup(item);
}

IUnlockAnimation* UnlockStateScreens::Reveal() const {
  Platform::GameObject* scene = m_scene.Get();
  if (!scene) return nullptr;
  // The reveal is found by interface, so each behaviour on the scene object is cast in turn and
  // the first match is used. Null means no scene or no such component.
  for (Platform::Behaviour* behaviour : scene->GetComponents<Platform::Behaviour>())
    if (auto* reveal = dynamic_cast<IUnlockAnimation*>(behaviour)) return reveal;
  return nullptr;
}

void UnlockStateScreens::Revealed(unsigned entry) {
  // A reveal that ends after the state was left must neither show a screen nor report to the
  // state.
  if (entry != m_entries) return;
  if (UIElement* shown = m_unlock.Get()) shown->Show();
  if (States::UnlockState* state = Unlock()) state->RevealFinished();
}

void UnlockStateScreens::Exit(EnumValue) {
  ++m_entries;
  m_unlock.TakeDown();
  if (Platform::GameObject* scene = m_scene.Get()) {
    // The reveal gets its teardown call while its scene object still exists.
    if (IUnlockAnimation* reveal = Reveal()) reveal->Teardown();
    Platform::Object::Destroy(scene);
  }
  m_scene = nullptr;
  // Fades from the current global value to 0 over 0.4 seconds. Neither lambda captures this
  // object, so the fade does not depend on it staying alive.
  Platform::Tweening::Tween::To([] { return Platform::Shader::GetGlobalFloat(kRimBrightness); },
                                [](float value) { Platform::Shader::SetGlobalFloat(kRimBrightness, value); }, 0.0f,
                                RimFadeTime);
}

}  // namespace SKV::UI
