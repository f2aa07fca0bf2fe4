#pragma once
// A ring the new player steers through. The rings of one course are the children of one
// container, in order, and light up a few at a time: hidden, then shown grey, then the one to
// fly through now (red), then passed (green, growing 1.5 times and fading over a second
// while its arrow shrinks). The counters of passed and counting rings are the device's own:
// several devices of one process run their tutorials apart.

#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV::States {

class FirstTurnsTutorialPart;

class TutorialRing : public Platform::Behaviour {
 public:
  struct Counters {
    bool Complete = false;
    int RingsPassed = 0;
    int TotalRings = 0;
  };
  static Counters& Shared();
  static bool Complete() { return Shared().Complete; }
  static int RingsPassed() { return Shared().RingsPassed; }
  static int TotalRings() { return Shared().TotalRings; }

  // --- editor settings ---
  Platform::Color redColor{0.953f, 0.255f, 0.318f, 1.0f};
  Platform::Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
  Platform::Color grayColor{0.7f, 0.7f, 0.7f, 1.0f};
  int ringDepth = 2;
  bool contributesToTotalRings = true;
  bool overrideAsInvisible = false;
  // How near the ship's centre must come to pass the ring while it is the active one: the
  // ring spans the track.
  float passRadius = 20.0f;
  // The ring's mesh; it draws with a copy of its material of its own, whose colour is the
  // ring's and whose "_Alpha" its opacity.
  Platform::Ref<Platform::MeshRenderer> ringMeshRenderer;
  Platform::Ref<Platform::Transform> arrowObject;
  Platform::Ref<Platform::Transform> arrowContainer;
  Platform::AnimationCurve bobCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
  Platform::AnimationCurve shrinkCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  void Init(FirstTurnsTutorialPart* part);
  // The player's ship has passed the ring.
  void Trigger();
  void Activate();
  void Show() { isVisible = true; }
  void Hide();

  bool IsVisible() const noexcept { return isVisible; }
  bool IsTriggered() const noexcept { return isTriggered; }
  bool IsActivated() const noexcept { return isActivated; }
  bool IsInit() const noexcept { return m_isInit; }
  // The ring's colour as drawn; its alpha is the drawn opacity ("_Alpha").
  Platform::Color Colour() const noexcept { return m_color; }
  float DrawnAlpha() const noexcept { return overrideAsInvisible ? 0.0f : m_color.a; }
  bool ColliderEnabled() const noexcept { return m_colliderEnabled; }
  const std::vector<TutorialRing*>& NextRings() const noexcept { return nextRings; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int IndexInContainer() const;
  bool IsLastChild() const;
  void CheckPass();
  // The ring's colour onto its material.
  void Paint();
  // Steps 2 to 8 of a frame: the arrow, the course's end, the colour and the arrow's scale.
  void Step(float dt);

  Platform::Ref<FirstTurnsTutorialPart> _part;
  Platform::AnimationCurve transitionCurve;
  std::vector<TutorialRing*> nextRings;
  Platform::Vector3 ringBaseScale{1.0f, 1.0f, 1.0f};
  Platform::Vector3 arrowContainerStart;
  Platform::Color m_color;
  std::shared_ptr<Platform::Material> m_material;
  bool m_colliderEnabled = false;
  bool isVisible = false, isTriggered = false, isActivated = false;
  float transitionTimer = 0.0f;
  bool m_isInit = false;
  // Where the player's ship was at the last check: a fast ship passes the ring between frames.
  Platform::Vector3 m_lastShipPosition;
  bool m_hasLastShipPosition = false;
};

}  // namespace SKV::States
