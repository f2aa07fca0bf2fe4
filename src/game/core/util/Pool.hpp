#pragma once
// Pool<T>: keeps the instances of a template for reuse. Get hands out an instance parked
// under the pool's own object, or makes a new one; Return parks an instance of this pool
// again. T is the component of the template that callers work with.

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

template <typename T>
class Pool : public Platform::Behaviour {
  static_assert(std::is_base_of_v<Platform::Component, T>, "a pool hands out components");

 public:
  explicit Pool(Platform::Template objectTemplate = {}) : m_template(std::move(objectTemplate)) {}

  // The template new instances are made from (set in the editor).
  const Platform::Template& objectTemplate() const noexcept { return m_template; }
  void SetTemplate(Platform::Template objectTemplate) { m_template = std::move(objectTemplate); }
  // Every instance the pool made that still exists.
  std::vector<T*> instances() const {
    std::vector<T*> alive;
    for (const auto& instance : m_pool)
      if (T* t = instance.Get()) alive.push_back(t);
    return alive;
  }

  // A parked instance, moved under newParent at its origin with unit scale and activated
  // (OnGet is not called for it); else a new instance of the template under newParent,
  // with OnGet. Null, with an error, when the template makes nothing or makes no T.
  T* Get(Platform::Transform* newParent) {
    for (const auto& instance : m_pool) {
      T* pooled = instance.Get();
      if (!pooled || pooled->IsDestroyPending() || pooled->transform().parent() != &transform()) continue;
      pooled->transform().SetParent(newParent);
      pooled->transform().SetLocalPosition(Platform::Vector3::zero);
      pooled->transform().SetLocalScale(Platform::Vector3::one);
      pooled->gameObject().SetActive(true);
      return pooled;
    }
    Platform::GameObject* made = Platform::Object::Instantiate(m_template, newParent);
    if (!made) {
      Platform::Console::LogError("[Pool] \"" + GetName() + "\" has no template to make an instance from",
                                  this);
      return nullptr;
    }
    T* component = made->GetComponent<T>();
    if (!component) {
      Platform::Console::LogError("[Pool] template \"" + m_template.name() + "\" makes no pooled component",
                                  this);
      Platform::Object::Destroy(made);
      return nullptr;
    }
    m_pool.emplace_back(component);
    OnGet(component);
    return component;
  }

  // Parks an instance of this pool again; anything else is ignored.
  void Return(T* component) {
    if (!component) return;
    bool ours = false;
    for (const auto& instance : m_pool) ours = ours || instance.Get() == component;
    if (!ours) return;
    component->transform().SetParent(&transform());
    component->gameObject().SetActive(false);
    OnReturn(component);
  }

 protected:
  virtual void OnGet(T* component) {}
  virtual void OnReturn(T* component) {}

 private:
  Platform::Template m_template;
  std::vector<Platform::Ref<T>> m_pool;
};

}  // namespace SKV
