/*
 * Template instantiation: opens a lifecycle build scope, creates the root, parents and poses it,
 * then hands it to the builder. The placement comes first, so the builder already sees the root's
 * final parent and pose.
 */
#include "platform/engine/scenes/Template.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

namespace {
// Pairs BeginBuild with EndBuild on every way out of the block, including the early return from
// the catch.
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
    if (worldPose) created.transform().SetPositionAndRotation(worldPose->position, worldPose->rotation);
    try {
      m_build(created);
    } catch (...) {
      ObjectLifecycle::LogException(std::current_exception(), parent);
      // Runs while the scope is still open, so the half-built tree is gone before EndBuild is
      // called.
      if (GameObject* partial = root.Get()) Object::DestroyImmediate(partial);
      return nullptr;
    }
  }
  return root.Get();
}

}  // namespace Platform
