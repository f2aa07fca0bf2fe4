#pragma once
// ShipInput: turns a ship's controls into the two bytes the ship simulation reads every
// frame, the boost flags (which thrusters fire) and the input flags (which controls are
// held). A ship steers with a left and a right boost control, one per thruster, and a
// third that presses both. Keyboard and gamepad reach it through the input manager's
// action map (shipActionsName); the touch steering and the bot driver call the same press
// and release operations, so every ship flows through the same flag logic.
//
// A release clears its bits. (A release that toggled them, as exclusive-or does, would
// turn a release without its press, or a repeated one, into a press.)

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/input/IShipInputTarget.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/input/InputAction.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class InputActionAsset;
}

namespace SKV {

class ShipInput : public Platform::Behaviour {
 public:
  static constexpr const char* kGamepadDisplayName = "Gamepad";

  // Set in the editor; not read here.
  Platform::AnimationCurve inputCurve;
  std::uint8_t m_boostFlags = 0;
  // Not read here.
  std::chrono::system_clock::time_point startTime{};
  // Rewritten on every read of BOOSTFLAGS: true for a human-driven running ship.
  bool m_boostByDefault = true;
  // The action map to listen to.
  std::string shipActionsName = "Ship";

  bool Left() const noexcept { return m_left; }
  void SetLeft(bool held) noexcept { m_left = held; }
  bool Right() const noexcept { return m_right; }
  void SetRight(bool held) noexcept { m_right = held; }
  bool Both() const noexcept { return m_both; }
  bool Any() const noexcept { return m_left || m_right; }
  bool InverseAny() const noexcept { return !m_left || !m_right; }

  // The boost flags as the ship simulation sees them: a human-driven running ship boosts
  // with both thrusters while no control is held, with one when one side is held, and not
  // at all with both sides or the both control; a paused or bot-driven ship gets its flags
  // completed instead (see the source).
  std::uint8_t BOOSTFLAGS();
  std::uint8_t INPUTFLAGS() const noexcept { return m_inputFlags; }

  // Clears both flag bytes.
  void Init() noexcept;
  // Clears both flag bytes and the left and right controls (the both control stays).
  void ReInit() noexcept;

  // Press (true) and release (false). Each returns whether the component has its ship;
  // without one, or while the ship is paused, the flags keep their values.
  bool LeftBoost(bool isPressed);
  bool RightBoost(bool isPressed);
  bool BoostBoth(bool isPressed);
  // A stick side's value; 0 is its release.
  bool BoostAnalogue(bool isLeft, float val);

  // Drops the action map's bindings (a driver other than the player steers) and takes
  // them up again from shipActionsName.
  void UnbindActions() { Unsubscribe(); }
  void BindActions();

  // The ship found so far (null before Start and without one).
  IShipInputTarget* Ship() const noexcept { return m_ship.Get(); }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  using Context = Platform::InputAction::CallbackContext;

  bool Digital(IShipInputTarget& ship, bool isPressed, std::uint8_t boostBit, std::uint8_t inputBit);
  void Subscribe();
  void Unsubscribe();
  void OnSide(bool left, bool held, const Context& context);

  std::uint8_t m_inputFlags = 0;
  Platform::Ref<IShipInputTarget> m_ship;
  bool m_left = false;
  bool m_right = false;
  bool m_both = false;
  bool m_reportedNoShip = false;

  // What Start subscribed to, so the handlers come off even when the input manager has
  // gone while the asset lives on.
  struct Subscription {
    Platform::InputAction* action = nullptr;
    Platform::EventHandle performed;
    Platform::EventHandle canceled;
  };
  std::weak_ptr<Platform::InputActionAsset> m_subscribedAsset;
  Subscription m_subscriptions[3];
};

}  // namespace SKV
