#pragma once
// Template: what the original engine calls a prefab. Here a template is a name and a
// factory function that fills a fresh root object with components and children; every
// Instantiate runs it again. The objects it makes wake up (Awake, OnEnable) only once the
// whole tree exists and sits where it was asked to, as an instance of a prefab does.
//
//   const Template kPickup("Pickup", [](GameObject& root) {
//     root.AddComponent<Spinner>(90.0f);
//     GameObject::Create("Glow", root.transform()).AddComponent<Glow>();
//   });
//   GameObject* pickup = Object::Instantiate(kPickup, &track.transform());

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class GameObject;
class Transform;

class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder build) : m_name(std::move(name)), m_build(std::move(build)) {}

  const std::string& name() const noexcept { return m_name; }
  explicit operator bool() const noexcept { return static_cast<bool>(m_build); }

 private:
  friend class Object;

  // The new root is named "<name>(Clone)", as the original engine names instances. A
  // builder that throws leaves nothing behind: the error is logged and null returned.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  GameObject* Build(Transform* parent, bool worldPositionStays, std::optional<Pose> worldPose = {}) const;

  std::string m_name;
  Builder m_build;
};

}  // namespace Platform
