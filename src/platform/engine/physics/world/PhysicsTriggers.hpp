#pragma once
// TriggerTracker: the trigger pass of the physics step. It finds the pairs of overlapping
// colliders that count (ITriggerReceiver.hpp: a trigger among the two, a collider moving
// with a character controller among the two, layers that collide), compares them with the
// last step's, and tells both sides of each pair that started, stayed or ended. Owned by the
// PhysicsWorld; its lists are reused from step to step.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {

class Collider;
class ITriggerReceiver;
class PhysicsWorld;
struct PhysicsBody;

class TriggerTracker {
 public:
  enum class Kind : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    std::uint64_t key;
    Ref<Collider> a, b;
    Ref<GameObject> aOwner, bOwner;  // the controllers' objects, when not the colliders' own
  };

  explicit TriggerTracker(PhysicsWorld& world);

  // One pass: overlaps now against the last pass, then the callbacks (exits, enters, stays).
  void Run();

  // The body leaves the world: its pairs end now. Appends their exits to `exits`, for the
  // caller to Dispatch once the body is gone.
  void Forget(const PhysicsBody& body, std::vector<Event>& exits);
  void Dispatch(const std::vector<Event>& events);

 private:
  struct Pair {
    std::uint64_t key;
    PhysicsBody* a;
    PhysicsBody* b;
    bool announced = false;  // its enter has gone out: it owes an exit
  };

  Event MakeEvent(Kind kind, const Pair& pair) const;
  Pair* Find(std::uint64_t key);
  void Tell(const Ref<Collider>& self, const Ref<GameObject>& owner, const Ref<Collider>& other, Kind kind);

  // Which of an object's components hear trigger callbacks, kept per object while its
  // component list stays as it was: a stay goes out every step, and a cast per component
  // per call was a tenth of the race's frame.
  struct Receivers {
    Ref<GameObject> object;
    std::uint32_t version = 0;
    std::vector<ITriggerReceiver*> list;
  };
  Receivers& ReceiversOf(GameObject& object);
  static ITriggerReceiver* ReceiverAt(Receivers& receivers, GameObject& object, std::size_t index);

  PhysicsWorld& m_world;
  std::vector<PhysicsBody*> m_triggerBodies;  // this pass's triggers in the broad phase
  std::vector<Pair> m_pairs;  // sorted by key
  std::vector<Pair> m_next;
  std::vector<Event> m_events;
  std::unordered_map<const GameObject*, Receivers> m_receivers;
};

}  // namespace Platform
