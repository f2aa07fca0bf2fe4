/*
 * Makes a new object from a stored build function, inside a lifecycle build scope. Parent and pose
 * are set before the function runs, so it sees the object in its place.
 */
#include "platform/engine/Template.hpp"

#include "platform/engine/Console.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Transform.hpp"

namespace Platform {

namespace {
// Ends the build on every way out of the block, including the return after a failed build.
struct BuildScope {
  ObjectLifecycle& lifecycle;
  explicit BuildScope(ObjectLifecycle& l) : lifecycle(l) { lifecycle.BeginBuild(); }
  ~BuildScope() { lifecycle.EndBuild(); }
};
}  // namespace

GameObject* Template::Build(Transform* parent, bool worldPositionStays, std::optional<Pose> worldPose) const {
  if (!m_build) {
    Console::LogError("cannot instantiate an empty template");
    return nullptr;
  }
  Engine& engine = Engine::Require();
  ObjectLifecycle& lifecycle = engine.lifecycle();
  Ref<GameObject> root;
  {
    BuildScope scope(lifecycle);
    GameObject& created = GameObject::Create(m_name + "(Clone)");
    root = created;
    if (parent) created.transform().SetParent(parent, worldPositionStays);
    // Comes after SetParent, so the given world pose is the one that holds.
    if (worldPose) created.transform().SetPositionAndRotation(worldPose->position, worldPose->rotation);
    try {
      m_build(created);
    } catch (...) {
      ObjectLifecycle::LogException(std::current_exception(), parent);
      // A half-built object is destroyed while the build scope is still open.
      if (GameObject* partial = root.Get()) Object::DestroyImmediate(partial);
      return nullptr;
    }
  }
  return root.Get();
}

}  // namespace Platform
