/*
 * Walks one granted item from the back-end to the garage as a state machine. Frame runs the
 * handler of the current step, and a handler moves m_step on once it sees the game reach what it
 * waits for. m_since holds when the waiting began, so a step the game never reaches ends after
 * kStepWait through Finish. Managers and screens are looked up afresh in each call and none is
 * kept between frames, so a rebuilt screen leaves no stale pointer here.
 */
#include "narrators/UnlockNarrator.hpp"

#include <nlohmann/json.hpp>

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/menus/unlock/UnlockAnimation.hpp"
#include "game/menus/unlock/UnlockScreen.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Object.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/metagame/Grants.hpp"

namespace Aerorig {

using namespace SKV;
namespace Inventory = Quillarc::Framework::Systems::Inventory;

namespace {

// A missing state manager counts as not being in the state, so callers go on waiting until their
// time runs out.
bool InState(EnumValue state) {
  const Managers::StateManager* states = GameManager::StateManager();
  return states && states->IsInState(state);
}

}  // namespace

void UnlockNarrator::Frame(Server::EmbeddedBackend* backend, const std::string& backendUserId, double now) {
  if (m_since < 0.0) m_since = now;
  // One handler runs per call: a step set in this frame is first handled in the next.
  switch (m_step) {
    case Step::Grant: return Grant(backend, backendUserId, now);
    case Step::Reveal: return Reveal(now);
    case Step::Panel: return Panel(now);
    case Step::Garage: return Garage(now);
    case Step::Done: return;
  }
}

void UnlockNarrator::Finish(const std::string& line) {
  m_say(line);
  m_step = Step::Done;
}

// The back-end grants the ship; the services tell the game its inventory changed, and the
// forge's link to the item follows.
void UnlockNarrator::Grant(Server::EmbeddedBackend* backend, const std::string& backendUserId, double now) {
  // Grant is never retried: each path through it either finishes or moves on to Reveal. The
  // back-end, the user id and both systems must therefore be there at the first Frame.
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  auto inventory = Quillarc::QuillarcSdk::FindSystem<Inventory::IInventorySystem>();
  if (!backend || backendUserId.empty() || !profiles || !inventory)
    return Finish("unlock: no back-end to grant an item; the player sees no unlock");
  // Ownership is checked before anything is sent, so an owned item ends the road with neither a
  // second grant nor a link.
  if (inventory->GetOwnedInventoryItem(kGrantedItem))
    return Finish(std::string("unlock: the player owns ") + kGrantedItem + " already");
  try {
    // The reward maps item ids to counts written as strings, here {"items": {"ship_ufo_gold":
    // "1"}}. If this throws, the refresh and the link below are not reached.
    Server::MetaGame::GrantReward(backend->Backend().Context(), backendUserId,
                                  nlohmann::json{{"items", {{kGrantedItem, "1"}}}});
  } catch (const std::exception& e) {
    return Finish(std::string("unlock: the back-end did not grant ") + kGrantedItem + " (" + e.what() + ")");
  }
  m_say(std::string("unlock: the back-end grants the player ") + kGrantedItem);
  inventory->RefreshAsync();
  // The link carries the profile's own user id, not the backendUserId that the grant went to.
  Platform::Application::ActivateDeepLink(std::string("quillarc://viewitem?utm_campaign=viewItem&utm_content=") +
                                          kGrantedItem + "&utm_user=" + profiles->UserId());
  m_say("-- the player opens the link to view the item");
  m_step = Step::Reveal;
  m_since = now;
}

// The game waits for its unlocks, covers the screen and plays the reveal.
void UnlockNarrator::Reveal(double now) {
  const auto* reveal = Platform::Object::FindFirstObjectOfType<UnlockAnimation>();
  if (InState(EMenusState::Unlock) && reveal && !m_unlockSeen) {
    m_unlockSeen = true;
    const auto* cosmetics = GameManager::Get<CosmeticManager>();
    const auto item = cosmetics ? cosmetics->GetItemWithTessarineID(kGrantedItem) : nullptr;
    m_say(std::string("unlock: a ") + (item ? Platform::EnumName(item->rarity) : std::string("?")) +
          " crate drops through the garage platform" + (reveal->CrateObject() ? "" : " (no crate model)"));
  }
  // Tested after the block above, so the frame that first sees the reveal also moves to Panel and
  // restarts the clock.
  if (m_unlockSeen) {
    m_step = Step::Panel;
    m_since = now;
    return;
  }
  // The limit is strict: with m_since at 40.0, a frame at 55.0 still waits and the next one after
  // it gives up.
  if (now - m_since > kStepWait) Finish("unlock: the game did not reveal the item");
}

// Once the reveal has played, the panel names the item; the player equips it.
void UnlockNarrator::Panel(double now) {
  auto* screen = Platform::Object::FindFirstObjectOfType<SKV::UI::UnlockScreen>();
  const auto* reveal = Platform::Object::FindFirstObjectOfType<UnlockAnimation>();
  // A missing animation counts as one that has ended. The clock started when the reveal was first
  // seen, so the rest of the animation and the panel's appearance share one kStepWait.
  if (!screen || !screen->IsVisible() || (reveal && reveal->IsPlaying())) {
    if (now - m_since > kStepWait) Finish("unlock: the reveal's panel did not show");
    return;
  }
  const UnlockItemBase* item = screen->ItemUnlocked();
  const std::string name = screen->_itemNameTxt ? screen->_itemNameTxt->text() : std::string();
  const std::string rarity = screen->_itemRarityTxt ? screen->_itemRarityTxt->text() : std::string();
  const bool canEquip = screen->_btnEquip && screen->_btnEquip->gameObject().activeSelf();
  m_say("unlock: the panel shows \"" + name + "\", \"" + rarity + "\"; continue" + (canEquip ? " and equip" : ""));
  // Without an item or an active equip button nothing is pressed, and the road ends here instead
  // of waiting for a garage.
  if (!item || !canEquip) return Finish("unlock: the player cannot equip the item and continues");
  m_say("-- the player presses equip");
  screen->EquipPressed();
  m_step = Step::Garage;
  m_since = now;
}

// The panel goes on to the garage, which shows the item equipped; the player goes back to the hub.
void UnlockNarrator::Garage(double now) {
  auto* screen = Platform::Object::FindFirstObjectOfType<SKV::UI::GarageScreen>(true);
  States::GarageState* state = screen ? screen->GetGarageState() : nullptr;
  // Both the game state and the screen's own GarageState are needed, since LeaveGarage is called
  // on the latter.
  if (!InState(EMenusState::Garage) || !state) {
    if (now - m_since > kStepWait) Finish("unlock: the garage did not open after the reveal");
    return;
  }
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  // Without a profile only the equipped line is dropped; the player still leaves.
  if (profiles) {
    const EquippedCosmetics& equipped = profiles->GetEquippedCosmetics();
    m_say("equipped: pilot " + Platform::EnumName(equipped.Character) + ", ship " + Platform::EnumName(equipped.Ship) +
          ", trail " + Platform::EnumName(equipped.Trail));
  }
  m_say("-- the player leaves the garage");
  state->LeaveGarage();
  m_step = Step::Done;
}

}  // namespace Aerorig
