#pragma once
// A small named pool of pre-made scene objects that lives across scene loads. A pool only
// grows: when all its instances are taken, the next request makes one more.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class ObjectPooler final : public Platform::Behaviour {
 public:
  class ObjectInstance {
   public:
    Platform::Ref<Platform::GameObject> objectInstance;
    bool isActive = false;  // taken
    float startingTime = 0.0f;

    void GrabObject();
    void ReturnObjectToPool() { isActive = false; }
    // Under the parent at local position zero.
    void SetParent(Platform::Transform& parent);
    void SetTransform(const Platform::Transform& target);
  };

  struct _Object {
    std::string objectName = "Default";
    Platform::Template objectTemplate;
    int poolAmount = 6;
    std::deque<ObjectInstance> m_objects;  // handed-out instances stay where they are as it grows
  };

  static ObjectPooler* Instance();

  std::vector<_Object>& Objects() { return m_objects; }
  // A free instance of the named pool (taken now), or null when no pool has the name.
  ObjectInstance* GetObject(std::string_view poolName);

 protected:
  void Awake() override;

 private:
  ObjectInstance& MakeInstance(_Object& pool);

  std::vector<_Object> m_objects;
  bool m_initialized = false;
};

}  // namespace SKV
