#pragma once
// Object: the base of everything the engine owns (game objects and their components).
// It carries the name, the process-wide instance id and the slot that Ref<T> checks, and
// hosts the engine's object-level statics (Destroy, Find..., Instantiate) so that game
// code inside a component calls them unqualified, as it would in the original engine.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/ObjectRegistry.hpp"

namespace Platform {

class Component;
class GameObject;
struct Quaternion;
struct Vector3;
class Template;
class Transform;

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A component's name is its game object's name.
  virtual const std::string& GetName() const { return m_name; }
  virtual void SetName(std::string name) { m_name = std::move(name); }

  int GetInstanceID() const noexcept { return m_instanceId; }

  // True between Destroy and the end of the frame that tears the object down. Ref<T> still
  // yields the object during that time, as the engine's null test does.
  virtual bool IsDestroyPending() const noexcept { return m_destroyPending; }

  // Destroys a game object (with its children) or a component at the end of the frame, or
  // after `delay` seconds of scaled time. Null and already-destroyed objects are ignored.
  static void Destroy(Object* object, float delay = 0.0f);
  static void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
  // Tears the object down now. Not from inside the object's own callbacks.
  static void DestroyImmediate(Object* object);
  static void DestroyImmediate(Object& object) { DestroyImmediate(&object); }

  // Moves a root game object (or a component's root game object) into the set that
  // survives scene loads.
  static void DontDestroyOnLoad(Object* object);
  static void DontDestroyOnLoad(Object& object) { DontDestroyOnLoad(&object); }

  // A component of the searched type, as that type, with the object that holds it.
  struct TypeMatch {
    void* found;
    const GameObject* owner;
  };

  // Searches the loaded scenes (in load order, then the persistent set), objects in
  // creation order, components in add order. T may be a component class or an interface.
  // Inactive objects are skipped unless asked for.
  template <typename T>
  static T* FindFirstObjectOfType(bool includeInactive = false) {
    for (const TypeMatch& match : MatchesOf(TypeSlot<T>(), &CastTo<T>))
      if (includeInactive || OwnerActive(*match.owner)) return static_cast<T*>(match.found);
    return nullptr;
  }

  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found;
  }
  // The same into the caller's list, which it replaces but whose storage it keeps: for
  // searches made every frame.
  template <typename T>
  static void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) {
    found.clear();
    for (const TypeMatch& match : MatchesOf(TypeSlot<T>(), &CastTo<T>))
      if (includeInactive || OwnerActive(*match.owner)) found.push_back(static_cast<T*>(match.found));
  }

  // Builds a new object tree from a template, under `parent` when given. With
  // worldPositionStays the new root keeps the template's pose in world space, otherwise
  // in the parent's space. Returns the new root, or null for an empty template.
  static GameObject* Instantiate(const Template& original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  // The same, with the new root placed at a world position and rotation.
  static GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

 protected:
  Object();
  explicit Object(std::string name);

 private:
  friend class Engine;
  friend class ObjectLifecycle;
  template <typename T>
  friend class Ref;

  // Calls visit for every component until it returns false.
  static void ForEachComponent(bool includeInactive, const std::function<bool(Object&)>& visit);

  using TypeCast = void* (*)(Object&);
  // Every component in the scenes that casts to one type, in search order, active or not.
  // Kept per engine while the scenes' structure stays as it was: searches by type run every
  // frame, and a cast of every component per search was most of a networked frame.
  static const std::vector<TypeMatch>& MatchesOf(int typeSlot, TypeCast cast);
  static int NewTypeSlot();
  static bool OwnerActive(const GameObject& owner) noexcept;

  template <typename T>
  static int TypeSlot() {
    static const int slot = NewTypeSlot();
    return slot;
  }
  template <typename T>
  static void* CastTo(Object& object) {
    return dynamic_cast<T*>(&object);
  }

  std::string m_name;
  ObjectSlot m_slot;
  int m_instanceId;
  bool m_destroyPending = false;
};

}  // namespace Platform
