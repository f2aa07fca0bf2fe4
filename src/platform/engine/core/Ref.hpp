#pragma once
// Ref<T>: the non-owning handle to an engine object (a game object, a component or an
// interface that a component implements). It holds the object's slot and generation and
// a typed pointer; Get() checks the generation, so a handle to a torn-down object reads as
// null instead of dangling. Copies are three words, no allocation, no reference counts.
//
// As in the original engine, an object that was Destroy()ed is still reachable until the
// end of the frame tears it down; test IsDestroyPending() when that matters.

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/ObjectRegistry.hpp"

namespace Platform {

template <typename T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* object) noexcept { Bind(object); }
  Ref(T& object) noexcept { Bind(&object); }

  template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) noexcept : m_slot(other.m_slot), m_ptr(other.m_ptr) {}

  T* Get() const noexcept { return ObjectRegistry::IsAlive(m_slot) ? m_ptr : nullptr; }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }

  // True once the object was torn down (a null handle is not "dead": it never named one).
  bool IsDead() const noexcept { return m_slot.generation != 0 && !ObjectRegistry::IsAlive(m_slot); }

  void Reset() noexcept { *this = Ref(); }

  // A handle of another type to the same object, null when the object is not a U.
  template <typename U>
  Ref<U> Cast() const noexcept {
    Ref<U> result;
    if (T* object = Get()) {
      if (U* cast = dynamic_cast<U*>(object)) {
        result.m_slot = m_slot;
        result.m_ptr = cast;
      }
    }
    return result;
  }

  // Same object (by identity, dead or alive).
  template <typename U>
  bool operator==(const Ref<U>& other) const noexcept {
    return m_slot.index == other.m_slot.index && m_slot.generation == other.m_slot.generation;
  }
  // Compares with null the way the engine does: a torn-down object equals null.
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
  bool operator==(const T* object) const noexcept { return Get() == object; }

  std::size_t Hash() const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{m_slot.index} << 32) | m_slot.generation);
  }

 private:
  template <typename U>
  friend class Ref;

  void Bind(T* object) noexcept {
    if (!object) return;
    const Object* base;
    if constexpr (std::is_base_of_v<Object, T>)
      base = object;
    else
      base = dynamic_cast<const Object*>(object);
    if (!base || !ObjectRegistry::IsAlive(base->m_slot)) return;
    m_slot = base->m_slot;
    m_ptr = object;
  }

  ObjectSlot m_slot;
  T* m_ptr = nullptr;
};

template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) noexcept {
  return ref.template Cast<U>();
}

}  // namespace Platform

template <typename T>
struct std::hash<Platform::Ref<T>> {
  std::size_t operator()(const Platform::Ref<T>& ref) const noexcept { return ref.Hash(); }
};
