/*
 * Answers for name, tag and destruction through the owning game object, so SetName on one
 * component renames the object and thereby its siblings. m_gameObject must be set before these are
 * called.
 */
#include "platform/engine/core/Component.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace Platform {

const std::string& Component::GetName() const { return m_gameObject->GetName(); }

void Component::SetName(std::string name) { m_gameObject->SetName(std::move(name)); }

bool Component::IsDestroyPending() const noexcept {
  return Object::IsDestroyPending() || m_gameObject->IsDestroyPending();
}

const std::string& Component::tag() const noexcept { return m_gameObject->tag(); }

bool Component::CompareTag(std::string_view tag) const noexcept { return m_gameObject->CompareTag(tag); }

}  // namespace Platform
