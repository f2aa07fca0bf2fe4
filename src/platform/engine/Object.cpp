/*
 * Gives each object its registry slot and instance id, and offers the static calls that work on
 * objects as a whole. Destruction goes to the current engine's life cycle, persistence and
 * searches go to its scenes, and instantiation goes to the template.
 */
#include "platform/engine/Object.hpp"

#include "platform/engine/Console.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneSystem.hpp"
#include "platform/engine/Template.hpp"

namespace Platform {

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_name(std::move(name)), m_slot(ObjectRegistry::Acquire()), m_instanceId(ObjectRegistry::NextInstanceId()) {}

Object::~Object() { ObjectRegistry::Release(m_slot); }

void Object::Destroy(Object* object, float delay) {
  // Null returns before Require, which throws when no engine is running.
  if (!object || !ObjectRegistry::IsAlive(object->m_slot)) return;
  Engine::Require().lifecycle().Destroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !ObjectRegistry::IsAlive(object->m_slot)) return;
  Engine::Require().lifecycle().DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* gameObject = dynamic_cast<GameObject*>(object);
  // A component stands for the game object it belongs to.
  if (!gameObject)
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->gameObject();
  if (!gameObject) return;
  // A child is refused with a warning and stays in its scene.
  if (gameObject->transform().parent()) {
    Console::LogWarning("DontDestroyOnLoad only works for root game objects", gameObject);
    return;
  }
  Engine::Require().scenes().MoveToPersistent(*gameObject);
}

// With no engine there is nothing to visit, and no error. When visit returns false, the walk
// through the scene ends at once and ForEachScene is handed that false.
void Object::ForEachComponent(bool includeInactive, const std::function<bool(Object&)>& visit) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  engine->scenes().ForEachScene([&](Scene& scene) {
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
      GameObject& object = scene.ObjectAt(i);
      // An inactive object is skipped with its components before visit sees them.
      if (!includeInactive && !object.activeInHierarchy()) continue;
      for (std::size_t c = 0; c < object.componentCount(); ++c)
        if (!visit(object.GetComponentAt(c))) return false;
    }
    return true;
  });
}

GameObject* Object::Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
  return original.Build(parent, worldPositionStays);
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  // The pose is given explicitly, so worldPositionStays is passed as false.
  return original.Build(parent, false, Template::Pose{position, rotation});
}

}  // namespace Platform
