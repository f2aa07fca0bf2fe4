/*
 * Turns boost actions, or direct calls from a bot, into two bytes of flags whose bit values the
 * ship supplies. Subscribe hooks the actions of the input manager's asset; their events reach the
 * press methods, which set and clear bits, and BOOSTFLAGS derives the boost byte to use from the
 * stored one. Apart from the bytes, m_left, m_right and m_both record what the actions hold, even
 * while the ship is paused or absent.
 */
#include "game/core/input/ShipInput.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/input/InputManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/input/InputActionAsset.hpp"

namespace SKV {

namespace {

// The order matters: Subscribe takes index 0 as left, 1 as right and 2 as both.
constexpr const char* kActionNames[3] = {"LeftBoost", "RightBoost", "BothBoost"};

bool FromGamepad(const Platform::InputAction::CallbackContext& context) {
  return context.control() && context.control()->device().displayName() == ShipInput::kGamepadDisplayName;
}

}  // namespace

// --- reading ---------------------------------------------------------------------------------

std::uint8_t ShipInput::BOOSTFLAGS() {
  // Looked up on demand, since this may be called before Start has found the ship.
  if (!m_ship) m_ship = GetComponent<IShipInputTarget>();
  IShipInputTarget* ship = m_ship.Get();
  const std::uint8_t f = m_boostFlags;
  if (!ship) {
    // Every racer carries both components; say so once instead of failing every frame.
    if (!m_reportedNoShip)
      Platform::Console::LogError(
          "[ShipInput] no ship on \"" + gameObject().GetName() + "\"; flags pass as they are", this);
    m_reportedNoShip = true;
    return f;
  }
  const ShipInputFlags& bits = ship->InputFlags();
  const std::uint8_t L = bits.LEFT_BOOST, R = bits.RIGHT_BOOST, B = bits.BOTH_BOOST, A = bits.ANALOGUE_BOOST;
  const bool hasL = (f & L) != 0, hasR = (f & R) != 0;

  // Paused or bot-driven, a flag means boost, and this only completes the combinations. With the
  // default bits, both alone (4) gives 7 and left with right (3) gives 7. Both with a digital left
  // (5) stays 5, but with an analogue left (37) it becomes 39.
  if (ship->IsPaused() || ship->IsAIDriven()) {
    m_boostByDefault = false;
    if (f & B) return (!hasL && !hasR) || (f & A) ? static_cast<std::uint8_t>(f | L | R) : f;
    return hasL && hasR ? static_cast<std::uint8_t>(f | B) : f;
  }
  // For a player the sense is reversed: the ship boosts unless told otherwise. With the default
  // bits, nothing held (0) gives 7, left alone (1) stays 1, and left with right (3) or anything
  // with both (4) gives 0. Only the returned value changes, not m_boostFlags.
  m_boostByDefault = true;
  if (hasL && hasR) return 0;
  if (f & B) return 0;
  if (hasL != hasR) return f;
  return static_cast<std::uint8_t>(f | L | B | R);
}

// Clears the two bytes but leaves the record of held sides, which ReInit clears as well.
void ShipInput::Init() noexcept {
  m_boostFlags = 0;
  m_inputFlags = 0;
}

void ShipInput::ReInit() noexcept {
  Init();
  m_left = false;
  m_right = false;
}

// --- press and release ---------------------------------------------------------------------------

bool ShipInput::Digital(IShipInputTarget& ship, bool isPressed, std::uint8_t boostBit, std::uint8_t inputBit) {
  // True means that a ship was found, not that a flag changed: a paused ship ignores presses and
  // releases alike.
  if (ship.IsPaused()) return true;
  if (isPressed) {
    m_boostFlags |= boostBit;
    m_inputFlags |= inputBit;
  } else {
    m_boostFlags &= static_cast<std::uint8_t>(~boostBit);
    m_inputFlags &= static_cast<std::uint8_t>(~inputBit);
  }
  return true;
}

// A bot presses its buttons every frame: the ship is looked up once per press.
bool ShipInput::LeftBoost(bool isPressed) {
  // Uses the ship already found and does not search, so this returns false until Start,
  // BindActions or BOOSTFLAGS has found one.
  IShipInputTarget* ship = m_ship.Get();
  if (!ship) return false;
  const ShipInputFlags& bits = ship->InputFlags();
  return Digital(*ship, isPressed, bits.LEFT_BOOST, bits.LEFT_DOWN);
}

bool ShipInput::RightBoost(bool isPressed) {
  IShipInputTarget* ship = m_ship.Get();
  if (!ship) return false;
  const ShipInputFlags& bits = ship->InputFlags();
  return Digital(*ship, isPressed, bits.RIGHT_BOOST, bits.RIGHT_DOWN);
}

bool ShipInput::BoostBoth(bool isPressed) {
  IShipInputTarget* ship = m_ship.Get();
  if (!ship) return false;
  // The two bytes number their bits differently: by default "both" is 4 among the boost flags but
  // 1 among the input flags.
  const ShipInputFlags& bits = ship->InputFlags();
  return Digital(*ship, isPressed, bits.BOTH_BOOST, bits.BOOST_DOWN);
}

bool ShipInput::BoostAnalogue(bool isLeft, float val) {
  IShipInputTarget* ship = m_ship.Get();
  if (!ship) return false;
  if (ship->IsPaused()) return true;
  const ShipInputFlags& bits = ship->InputFlags();
  const std::uint8_t boost = isLeft ? bits.LEFT_BOOST : bits.RIGHT_BOOST;
  const std::uint8_t stick = isLeft ? bits.LEFT_STICK : bits.RIGHT_STICK;
  const std::uint8_t otherStick = isLeft ? bits.RIGHT_STICK : bits.LEFT_STICK;
  // With the default bits, a left value of 0.6 adds 33 (1 and 32) to the boost flags and 8 to the
  // input flags, and steers by -0.6.
  if (val != 0.0f) {
    m_boostFlags |= static_cast<std::uint8_t>(boost | bits.ANALOGUE_BOOST);
    m_inputFlags |= stick;
    ship->SetAnalogueValue(isLeft ? -val : val);
    return true;
  }
  // Example of the stick swinging from left to right, with the right event first: the boost flags
  // are 35 and the input flags 24. Releasing left makes them 34 and 16, and the right stick's
  // value is kept.
  m_inputFlags &= static_cast<std::uint8_t>(~stick);
  m_boostFlags &= static_cast<std::uint8_t>(~boost);
  // The stick's other side may have taken over within the same event; its boost stays
  // analogue, with its value.
  if (!(m_inputFlags & otherStick)) {
    m_boostFlags &= static_cast<std::uint8_t>(~bits.ANALOGUE_BOOST);
    ship->SetAnalogueValue(0.0f);
  }
  return true;
}

// --- actions -------------------------------------------------------------------------------------

void ShipInput::Start() {
  // The ship comes first, because the subscribed handlers do nothing to the flags without it.
  m_ship = GetComponent<IShipInputTarget>();
  Subscribe();
}

void ShipInput::OnDisable() { Unsubscribe(); }

// Can be called repeatedly, as Subscribe drops the old subscriptions before adding new ones.
void ShipInput::BindActions() {
  if (!m_ship) m_ship = GetComponent<IShipInputTarget>();
  Subscribe();
}

void ShipInput::OnSide(bool left, bool held, const Context& context) {
  (left ? m_left : m_right) = held;
  // A stick is passed on by its value rather than by held, so a reading of 0 is what releases it.
  if (FromGamepad(context))
    BoostAnalogue(left, context.ReadValue<float>());
  else if (left)
    LeftBoost(held);
  else
    RightBoost(held);
}

void ShipInput::Subscribe() {
  auto* manager = GameManager::Get<Managers::InputManager>();
  // This and the map check below return before Unsubscribe, so a failed attempt leaves earlier
  // subscriptions in place.
  if (!manager || !manager->InputAsset()) return;
  const auto& asset = manager->InputAsset();
  Platform::InputActionMap* map = asset->FindActionMap(shipActionsName);
  if (!map) return;
  Unsubscribe();
  m_subscribedAsset = asset;
  for (int i = 0; i < 3; ++i) {
    Platform::InputAction* action = map->FindAction(kActionNames[i]);
    if (!action) continue;
    Subscription& subscription = m_subscriptions[i];
    subscription.action = action;
    if (i < 2) {
      // Copied into the lambdas, so each keeps its own side after the loop has moved on.
      bool left = i == 0;
      subscription.performed =
          action->performed.Add([this, left](const Context& c) { OnSide(left, true, c); });
      subscription.canceled =
          action->canceled.Add([this, left](const Context& c) { OnSide(left, false, c); });
    } else {
      // Ignores the context: a gamepad button and a key are both treated as plain presses.
      subscription.performed = action->performed.Add([this](const Context&) {
        m_both = true;
        BoostBoth(true);
      });
      subscription.canceled = action->canceled.Add([this](const Context&) {
        m_both = false;
        BoostBoth(false);
      });
    }
  }
}

void ShipInput::Unsubscribe() {
  // The lock keeps the asset alive during the loop. If it has already gone, the stored action
  // pointers must not be followed, so the slots are only emptied.
  auto asset = m_subscribedAsset.lock();
  for (Subscription& subscription : m_subscriptions) {
    if (asset && subscription.action) {
      subscription.action->performed.Remove(subscription.performed);
      subscription.action->canceled.Remove(subscription.canceled);
    }
    subscription = Subscription{};
  }
  m_subscribedAsset.reset();
}

}  // namespace SKV
