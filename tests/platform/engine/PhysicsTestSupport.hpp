/*
 * Each Make function creates a named object, poses it, then adds its collider and sets the
 * dimensions, returning the component so that a test can adjust it further. TriggerLog is the
 * listening side: it turns trigger callbacks into log lines and can pass them on to a hook.
 */
#pragma once
// Scene pieces for the physics tests: colliders at poses, extruded walls, a controller, and
// receivers that write what they hear into a log.

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/ITriggerReceiver.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"
#include "platform/engine/physics/SphereCollider.hpp"

namespace PhysicsTests {

using namespace Platform;

// The size is the full edge length, not half of it.
inline BoxCollider& MakeBox(const std::string& name, Vector3 position, Vector3 size,
                            Quaternion rotation = Quaternion::identity) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPositionAndRotation(position, rotation);
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

inline SphereCollider& MakeSphere(const std::string& name, Vector3 position, float radius) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  return sphere;
}

// A wall of the given height along the polyline (x, z), standing on y = 0 at `position`.
inline MeshCollider& MakeWall(const std::string& name, std::vector<Vector2> points, float height, bool closed,
                              Vector3 position = Vector3::zero, Quaternion rotation = Quaternion::identity) {
  // A Vector2's y is the wall's z here: {-10, 5} to {10, 5} runs along x at z = 5. The points are
  // local to the object, so position and rotation apply on top of them.
  GameObject& object = GameObject::Create(name);
  object.transform().SetPositionAndRotation(position, rotation);
  auto& collider = object.AddComponent<MeshCollider>();
  collider.SetSharedMesh(std::make_shared<Mesh>(Mesh::ExtrudePolyline(points, height, closed)));
  return collider;
}

// With the default skin of 0, expected resting places follow from the radius alone.
inline CharacterController& MakeController(const std::string& name, Vector3 position, float radius = 0.5f,
                                           float height = 2.0f, float skin = 0.0f) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  auto& controller = object.AddComponent<CharacterController>();
  controller.SetRadius(radius);
  controller.SetHeight(height);
  controller.SetSkinWidth(skin);
  return controller;
}

// Writes "<name>.Enter(<other object>)" and so on.
class TriggerLog : public Behaviour, public ITriggerReceiver {
 public:
  // The log is held by reference and must outlive this component.
  TriggerLog(EngineTests::Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
  void OnTriggerStay(Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider& other) override { Write("Exit", other); }
  // Optional hook that receives "Enter", "Stay" or "Exit" and the other collider, for tests that
  // act from inside a callback.
  std::function<void(const char*, Collider&)> also;

 private:
  void Write(const char* what, Collider& other) {
    // The line is written before the hook runs, so the other collider's name is read before the
    // hook can change or destroy anything.
    m_log.push_back(m_name + "." + what + "(" + other.GetName() + ")");
    if (also) also(what, other);
  }
  EngineTests::Log& m_log;
  std::string m_name;
};

}  // namespace PhysicsTests
