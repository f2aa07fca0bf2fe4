#include "platform/engine/physics/world/PhysicsTriggers.hpp"

#include <algorithm>

#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/ITriggerReceiver.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsBroadphase.hpp"
#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"
#include "platform/engine/physics/world/PhysicsUprightOverlap.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace Platform {

namespace {

std::uint64_t KeyOf(const PhysicsBody& a, const PhysicsBody& b) {
  const std::uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
  return lo << 32 | hi;
}

}  // namespace

TriggerTracker::TriggerTracker(PhysicsWorld& world) : m_world(world) {
  m_triggerBodies.reserve(64);
  m_pairs.reserve(64);
  m_next.reserve(64);
  m_events.reserve(64);
}

void TriggerTracker::Run() {
  // Objects that went leave entries behind; a pass is never inside a callback, so nothing
  // holds an entry now.
  if (m_receivers.size() > 256) m_receivers.clear();
  m_world.EnsureMovers();
  m_next.clear();
  // A solid mover (a ship) pairs only with triggers, which are few: they are tried from a
  // list instead of walking the whole broad phase for each mover. The pairs are sorted below,
  // so the order they are found in does not count. The list stands in for the walk only while
  // every box in the tree is finite (PhysicsBroadphase::LeafTouches).
  m_triggerBodies.clear();
  bool finite = true;
  for (PhysicsBody* body : m_world.m_bodies) {
    if (!body->leaf) continue;
    finite = finite && PhysicsBroadphase::LeafFinite(*body);
    if (body->isTrigger) m_triggerBodies.push_back(body);
  }
  for (PhysicsBody* mover : m_world.m_movers) {
    if (mover->shape == BodyShape::None) continue;
    const int moverLayer = mover->collider->gameObject().layer();
    auto visit = [&](PhysicsBody& other) {
      if (&other == mover) return;
      if (other.attached) {
        // Two colliders of one controller never pair; two movers pair once, from the first.
        if (other.attached == mover->attached || other.id < mover->id) return;
      }
      if (!mover->isTrigger && !other.isTrigger) return;
      if (!m_world.LayersCollide(moverLayer, other.collider->gameObject().layer())) return;
      if (!mover->bounds.Intersects(other.bounds) || !TriggerBodiesOverlap(*mover, other)) return;
      PhysicsBody* first = mover->id < other.id ? mover : &other;
      PhysicsBody* second = first == mover ? &other : mover;
      m_next.push_back({KeyOf(*mover, other), first, second});
    };
    if (mover->isTrigger || !finite) {
      m_world.m_broadphase->QueryBox(mover->bounds, visit);
      continue;
    }
    const btDbvtVolume volume = PhysicsBroadphase::QueryVolume(mover->bounds);
    for (PhysicsBody* other : m_triggerBodies)
      if (PhysicsBroadphase::LeafTouches(*other, volume)) visit(*other);
  }
  std::sort(m_next.begin(), m_next.end(), [](const Pair& l, const Pair& r) { return l.key < r.key; });
  m_next.erase(
      std::unique(m_next.begin(), m_next.end(), [](const Pair& l, const Pair& r) { return l.key == r.key; }),
      m_next.end());

  // Exits first, then enters, then stays, each in pair order. A pair whose enter never went
  // out (a callback took one of its colliders out before its turn) owes no exit.
  m_events.clear();
  std::size_t i = 0, j = 0;
  while (i < m_pairs.size()) {
    while (j < m_next.size() && m_next[j].key < m_pairs[i].key) ++j;
    const bool stays = j < m_next.size() && m_next[j].key == m_pairs[i].key;
    if (stays)
      m_next[j].announced = m_pairs[i].announced;
    else if (m_pairs[i].announced)
      m_events.push_back(MakeEvent(Kind::Exit, m_pairs[i]));
    ++i;
  }
  for (const Pair& pair : m_next)
    if (!pair.announced) m_events.push_back(MakeEvent(Kind::Enter, pair));
  for (const Pair& pair : m_next)
    if (pair.announced) m_events.push_back(MakeEvent(Kind::Stay, pair));
  m_pairs.swap(m_next);
  // The callbacks may run queries and move things; they may also disable colliders, which
  // ends those pairs at once (Forget) and drops their queued enters and stays.
  Dispatch(m_events);
  m_events.clear();
}

TriggerTracker::Event TriggerTracker::MakeEvent(Kind kind, const Pair& pair) const {
  auto ownerOf = [](const PhysicsBody& body) -> Ref<GameObject> {
    if (body.attached && &body.attached->gameObject() != &body.collider->gameObject())
      return Ref<GameObject>(body.attached->gameObject());
    return {};
  };
  return Event{kind,
               pair.key,
               Ref<Collider>(pair.a->collider),
               Ref<Collider>(pair.b->collider),
               ownerOf(*pair.a),
               ownerOf(*pair.b)};
}

void TriggerTracker::Forget(const PhysicsBody& body, std::vector<Event>& exits) {
  auto involves = [&](const Pair& pair) { return pair.a == &body || pair.b == &body; };
  for (const Pair& pair : m_pairs)
    if (involves(pair) && pair.announced) exits.push_back(MakeEvent(Kind::Exit, pair));
  m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), involves), m_pairs.end());
}

TriggerTracker::Pair* TriggerTracker::Find(std::uint64_t key) {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                             [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != m_pairs.end() && it->key == key ? &*it : nullptr;
}

void TriggerTracker::Dispatch(const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (!event.a || !event.b) continue;
    if (event.kind != Kind::Exit) {
      // Enters and stays only for pairs still in the world when their turn comes.
      Pair* pair = Find(event.key);
      if (!pair) continue;
      if (event.kind == Kind::Enter) pair->announced = true;
    }
    Tell(event.a, event.aOwner, event.b, event.kind);
    if (event.kind != Kind::Exit && !Find(event.key)) continue;
    Tell(event.b, event.bOwner, event.a, event.kind);
  }
}

void TriggerTracker::Tell(const Ref<Collider>& self, const Ref<GameObject>& owner, const Ref<Collider>& other,
                          Kind kind) {
  auto tellObject = [&](GameObject* object) {
    Ref<GameObject> alive(object);
    Receivers& receivers = ReceiversOf(*object);
    for (std::size_t i = 0; alive && i < object->componentCount(); ++i) {
      Collider* otherCollider = other.Get();
      if (!otherCollider) return;
      auto* receiver = ReceiverAt(receivers, *object, i);
      if (!receiver) {
        // Only a callback can change the object or the other collider: up to the next
        // receiver the list just checked holds, so the rest of the components are passed.
        while (i + 1 < receivers.list.size() && !receivers.list[i + 1]) ++i;
        continue;
      }
      Component& component = object->GetComponentAt(i);
      ObjectLifecycle::Guard(&component, [&] {
        switch (kind) {
          case Kind::Enter:
            receiver->OnTriggerEnter(*otherCollider);
            break;
          case Kind::Stay:
            receiver->OnTriggerStay(*otherCollider);
            break;
          case Kind::Exit:
            receiver->OnTriggerExit(*otherCollider);
            break;
        }
      });
    }
  };
  if (Collider* collider = self.Get()) tellObject(&collider->gameObject());
  if (GameObject* object = owner.Get()) tellObject(object);
}

TriggerTracker::Receivers& TriggerTracker::ReceiversOf(GameObject& object) {
  // Entries stay put while the map grows (its nodes never move), so a callback that tells
  // another object leaves this one's entry valid.
  Receivers& receivers = m_receivers[&object];
  if (receivers.object.Get() != &object) {
    receivers.object = Ref<GameObject>(&object);
    receivers.list.clear();
  }
  return receivers;
}

ITriggerReceiver* TriggerTracker::ReceiverAt(Receivers& receivers, GameObject& object, std::size_t index) {
  // Callbacks may add or remove components: the list follows the object's version.
  if (receivers.list.size() != object.componentCount() || receivers.version != object.componentsVersion()) {
    receivers.list.clear();
    for (std::size_t c = 0; c < object.componentCount(); ++c)
      receivers.list.push_back(dynamic_cast<ITriggerReceiver*>(&object.GetComponentAt(c)));
    receivers.version = object.componentsVersion();
  }
  return receivers.list[index];
}

}  // namespace Platform
