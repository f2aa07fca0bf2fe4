/*
 * Runs the garage menu: which tab is open, which cosmetics are picked, and the display stand that
 * shows them. Enter subscribes to tab and unlock changes, attaches the stand and starts from the
 * equipped items; Update then reveals the garage once its screen has loaded; Exit takes all of
 * this down again. The picks are observable values, and a tab change puts them back to what the
 * profile has equipped. Unlocked items arrive through the cosmetic manager's queue and may switch
 * the tab.
 */
#include "game/core/states/GarageState.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"

namespace SKV::States {

GarageState::GarageState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {
  _selectedEmote.SetValue(EmoteItem::EMOTE::None);
}

namespace {

Managers::ICosmeticManager* Cosmetics() { return GameManager::Get<Managers::ICosmeticManager>(); }

}  // namespace

GarageState::~GarageState() {
  // A stand still following the state must not reach back into it.
  if (IGarageDisplay* display = _garageVisualizer.Get()) display->SetGarageState(nullptr);
  // Covers a state destroyed without Exit. After Exit both handles are empty and these steps are
  // skipped; left in place, the handlers would call into a destroyed object.
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
  if (m_unlocksUpdated)
    if (Managers::ICosmeticManager* cosmetics = Cosmetics())
      if (Platform::Event<>* updated = cosmetics->UnlocksUpdated()) updated->Remove(m_unlocksUpdated);
}

// The emote is left out here and is cleared separately by the callers that need it. Without a
// profile the picks stay as they are.
void GarageState::ResetSelectionsToEquipped() {
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  if (!profile) return;
  const EquippedCosmetics& equipped = profile->GetEquippedCosmetics();
  _selectedCharacter.SetValue(equipped.Character);
  _selectedShip.SetValue(equipped.Ship);
  _selectedTrail.SetValue(equipped.Trail);
}

void GarageState::Enter(EnumValue previousState) {
  MenusSubState::Enter(previousState);
  // Drops a handler left from an earlier entry, so that entering twice without Exit does not run
  // it twice for one change.
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
  m_garageChanged = _currentGarage.ValueChanged().Add(
      [this](const GarageType& oldValue, const GarageType& newValue) { OnCurrentGarageChanged(oldValue, newValue); });
  if (Managers::ICosmeticManager* cosmetics = Cosmetics())
    if (Platform::Event<>* updated = cosmetics->UnlocksUpdated()) {
      if (m_unlocksUpdated) updated->Remove(m_unlocksUpdated);
      m_unlocksUpdated = updated->Add([this] { TrySelectUnlockedItem(); });
    }
  TakeGarageDisplay();
  ResetSelectionsToEquipped();
  _selectedEmote.SetValue(EmoteItem::EMOTE::None);
  _currentGarage.SetValue(GarageType::Character);
  // Both flags start false on each entry, so Update holds the reveal back until m_screenLoaded is
  // true.
  isReadyToShow = false;
  m_screenLoaded = false;
  Platform::Console::Log("[Garage] Entered garage");
}

void GarageState::Update() {
  MenusSubState::Update();
  if (!m_screenLoaded || isReadyToShow) return;
  // Set before the work below, so the reveal runs once per entry and later updates return early.
  isReadyToShow = true;
  // Handles an unlock that was queued before the garage was ready, while the screen is still
  // covered.
  TrySelectUnlockedItem();
  if (auto* transition =
          GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
  Platform::Console::Log("[Garage] Called clear screen");
  if (IGarageDisplay* display = _garageVisualizer.Get()) {
    display->UpdateVisualsForLockedItems();
    display->ShowGarage(GarageType::Character);
  }
}

// The stand follows this state before the picks are set, so it shows them as they are made.
void GarageState::TakeGarageDisplay() {
  IGarageDisplay* display = Platform::Object::FindFirstObjectOfType<IGarageDisplay>();
  _garageVisualizer = display;
  if (!display) {
    Platform::Console::LogError("[GarageState] Garage visualizer not found");
    return;
  }
  display->SetGarageState(this);
  display->SetIfItemsDisplayUnlockedState(true);
  display->SetSpinningModelRaycastsActive(true);
}

void GarageState::ReleaseGarageDisplay() {
  IGarageDisplay* display = _garageVisualizer.Get();
  // Reset comes before the null check, so the reference is cleared even when the stand itself is
  // already gone.
  _garageVisualizer.Reset();
  if (!display) return;
  display->SetGarageState(nullptr);
  display->SetSpinningModelRaycastsActive(false);
  display->EngineSoundHandler(false);
}

void GarageState::TrySelectUnlockedItem() {
  Managers::ICosmeticManager* cosmetics = Cosmetics();
  // Returns before taking anything from the queue, so an unlock that arrives ahead of the
  // inventory is kept for a later call.
  if (!cosmetics || !cosmetics->HasRetrievedInventory()) return;
  // The queue holds ids decoded once already: decoding again would misread a literal '%'.
  const std::optional<std::string> id = cosmetics->TakeForgeUnlock();
  if (!id) return;
  const std::shared_ptr<const UnlockItemBase> item = cosmetics->GetItemWithTessarineID(*id);
  if (!item) return;
  // The tab first: changing it puts the picks back to what is equipped, which would undo a
  // pick made before it.
  if (const auto* character = dynamic_cast<const CharacterItem*>(item.get())) {
    // A locked item still opens its tab but is not picked: for a locked ship the Ship tab opens
    // with the equipped ship selected.
    _currentGarage.SetValue(GarageType::Character);
    if (item->unlocked) _selectedCharacter.SetValue(character->type);
  } else if (const auto* ship = dynamic_cast<const ShipItem*>(item.get())) {
    _currentGarage.SetValue(GarageType::Ship);
    if (item->unlocked) _selectedShip.SetValue(ship->type);
  } else if (const auto* trail = dynamic_cast<const TrailItem*>(item.get())) {
    _currentGarage.SetValue(GarageType::Trail);
    if (item->unlocked) _selectedTrail.SetValue(trail->type);
  } else if (const auto* emote = dynamic_cast<const EmoteItem*>(item.get())) {
    _currentGarage.SetValue(GarageType::Emote);
    if (item->unlocked) _selectedEmote.SetValue(emote->type);
  }
}

void GarageState::OnCurrentGarageChanged(const GarageType& oldValue, const GarageType&) {
  ResetSelectionsToEquipped();
  // Only leaving the Emote tab clears the emote. Going from Ship to Emote leaves it alone, and
  // going from Emote to Trail sets it to None.
  if (oldValue == GarageType::Emote) _selectedEmote.SetValue(EmoteItem::EMOTE::None);
}

void GarageState::Exit(EnumValue nextState) {
  if (m_garageChanged) _currentGarage.ValueChanged().Remove(m_garageChanged);
  m_garageChanged = {};
  if (m_unlocksUpdated)
    if (Managers::ICosmeticManager* cosmetics = Cosmetics())
      if (Platform::Event<>* updated = cosmetics->UnlocksUpdated()) updated->Remove(m_unlocksUpdated);
  // Emptied even if the cosmetic manager was gone and nothing could be removed, so the destructor
  // does not try again.
  m_unlocksUpdated = {};
  // The stand is detached before the picks are reset, so it does not follow them back to the
  // equipped items.
  ReleaseGarageDisplay();
  ResetSelectionsToEquipped();
  m_screenLoaded = false;
  MenusSubState::Exit(nextState);
}

void GarageState::LeaveGarage() {
  Managers::StateManager* states = GameManager::StateManager();
  // The state check keeps a late call, made when the garage is no longer current, from pulling the
  // game back to the Hub.
  if (states && states->IsInState(EMenusState::Garage)) states->TransitionState(EMenusState::Hub);
}

void GarageState::OnBackButtonPressed(const void* poppedPopup) {
  // A back press that closed a popup is used up by it and stays in the garage. The pointer is only
  // tested for null, not read through.
  if (!poppedPopup) LeaveGarage();
}

}  // namespace SKV::States
