/*
 * Hands out pre-made scene objects by pool name, through one pooler per engine that Awake
 * registers. GetObject marks an instance as taken and returns a pointer into the pool's deque; the
 * holder gives it back with ReturnObjectToPool, which only clears the flag and leaves the object's
 * parent and position alone.
 */
#include "game/presentation/effects/ObjectPooler.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

namespace {
// Each device pools its own effects.
const Platform::EngineLocal<Platform::Ref<ObjectPooler>> s_instance;

Platform::Ref<ObjectPooler>& TheInstance() { return s_instance.Get(); }
}  // namespace

ObjectPooler* ObjectPooler::Instance() {
  const Platform::Ref<ObjectPooler>* first = s_instance.Find();
  return first ? first->Get() : nullptr;
}

void ObjectPooler::ObjectInstance::GrabObject() {
  isActive = true;
  startingTime = Platform::Time::time();
}

void ObjectPooler::ObjectInstance::SetParent(Platform::Transform& parent) {
  if (Platform::GameObject* object = objectInstance.Get()) {
    object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition(Platform::Vector3::zero);
  }
}

void ObjectPooler::ObjectInstance::SetTransform(const Platform::Transform& target) {
  if (Platform::GameObject* object = objectInstance.Get())
    object->transform().SetPositionAndRotation(target.position(), target.rotation());
}

void ObjectPooler::Awake() {
  // A later pooler destroys its own object and returns before registering or filling anything, so
  // the first one stays in charge.
  if (ObjectPooler* first = Instance(); first && first != this) {
    Destroy(&gameObject());
    return;
  }
  TheInstance() = this;
  DontDestroyOnLoad(&gameObject());
  if (m_initialized) return;
  m_initialized = true;
  // Only pools listed by now are filled ahead; one added later starts empty and grows through
  // GetObject.
  for (_Object& pool : m_objects)
    for (int i = 0; i < pool.poolAmount; ++i) MakeInstance(pool);
}

ObjectPooler::ObjectInstance& ObjectPooler::MakeInstance(_Object& pool) {
  ObjectInstance instance;
  instance.objectInstance = Instantiate(pool.objectTemplate, &transform());
  pool.m_objects.push_back(instance);
  return pool.m_objects.back();
}

ObjectPooler::ObjectInstance* ObjectPooler::GetObject(std::string_view poolName) {
  for (_Object& pool : m_objects) {
    // Where two pools share a name, the first always answers, since it grows rather than falling
    // through to the second.
    if (pool.objectName != poolName) continue;
    for (ObjectInstance& instance : pool.m_objects) {
      if (instance.isActive) continue;
      instance.GrabObject();
      return &instance;
    }
    ObjectInstance& grown = MakeInstance(pool);
    grown.GrabObject();
    return &grown;
  }
  return nullptr;
}

}  // namespace SKV
