#pragma once
// What the game flow asks of the first-time-flow popup (the card collection implements it):
// the hub shows it at the services anchor while the season pass's free first-time-flow reward
// waits, and leaving the hub, matchmaking and the unlock reveal take it down.

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace SKV::Managers {

class IFirstTimeFlowPopup {
 public:
  virtual ~IFirstTimeFlowPopup() = default;
  // The regular services button the popup hides while it shows.
  virtual void LinkQlarcButton(Platform::GameObject* qlarc) = 0;
  virtual void Show(Platform::Transform* qlarcAnchor) = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
};

}  // namespace SKV::Managers
