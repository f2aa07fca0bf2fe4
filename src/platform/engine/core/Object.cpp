#include "platform/engine/core/Object.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_name(std::move(name)), m_slot(ObjectRegistry::Acquire()), m_instanceId(ObjectRegistry::NextInstanceId()) {}

Object::~Object() { ObjectRegistry::Release(m_slot); }

void Object::Destroy(Object* object, float delay) {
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
  if (!gameObject)
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->gameObject();
  if (!gameObject) return;
  if (gameObject->transform().parent()) {
    Console::LogWarning("DontDestroyOnLoad only works for root game objects", gameObject);
    return;
  }
  Engine::Require().scenes().MoveToPersistent(*gameObject);
}

void Object::ForEachComponent(bool includeInactive, const std::function<bool(Object&)>& visit) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  engine->scenes().ForEachScene([&](Scene& scene) {
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
      GameObject& object = scene.ObjectAt(i);
      if (!includeInactive && !object.activeInHierarchy()) continue;
      for (std::size_t c = 0; c < object.componentCount(); ++c)
        if (!visit(object.GetComponentAt(c))) return false;
    }
    return true;
  });
}

namespace {
// Marks a class of component that does not cast to the searched type, and one not met yet.
constexpr std::ptrdiff_t kNoCast = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t kNotMet = std::numeric_limits<std::ptrdiff_t>::max();

// One component of the scenes, with where its whole object starts and a number for its class.
struct ListedComponent {
  Object* component;
  char* whole;
  const GameObject* owner;
  std::uint32_t kind;
};

// Every component of every scene, active or not, in search order. Made once per structural
// change and read by the searches of every type: a change is followed by searches for a
// dozen types, each of which walked the scenes' objects on its own.
struct SceneListing {
  bool built = false;
  std::uint64_t structure = 0;
  std::vector<ListedComponent> components;
  // Where each class's components stand in the listing, in order: a search casts a class
  // once and takes its components whole, instead of going through every component.
  std::vector<std::vector<std::uint32_t>> byKind;
  // Classes are numbered as first met, for as long as the engine lives.
  std::unordered_map<const std::type_info*, std::uint32_t> kinds;
  // The classes last met, by their type's address: a rebuild goes through thousands of
  // components of a few hundred classes, and the map's look-up was a fifth of its work.
  struct RecentKind {
    const std::type_info* type = nullptr;
    std::uint32_t number = 0;
  };
  std::array<RecentKind, 512> recent{};

  std::uint32_t KindOf(const std::type_info& type) {
    RecentKind& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recent.size()];
    if (slot.type != &type) {
      const auto kind = kinds.try_emplace(&type, static_cast<std::uint32_t>(kinds.size()));
      slot = {&type, kind.first->second};
    }
    return slot.number;
  }
};

struct TypeIndexEntry {
  bool built = false;
  std::uint64_t structure = 0;
  std::vector<Object::TypeMatch> matches;
  // The cast's answer by class of component, as an offset from the start of the whole
  // object (kNoCast, or kNotMet until a component of the class is cast). A component
  // derives from Object once, so its class alone decides where the cast lands: a search
  // casts once per class instead of once per component (a cast that fails walks the
  // component's whole class tree).
  std::vector<std::ptrdiff_t> casts;
  // The listing's places of the matches, before they are put in search order.
  std::vector<std::uint32_t> places;
  // Answers given from the kept matches since development builds last checked them.
  std::uint32_t keptAnswers = 0;
};
// Development builds check one kept answer in this many against a fresh search: checking
// every one searched the scenes and cast every component at every call, which was most of
// what a sanitized main-road test ran; an answer that stays stale is still caught.
constexpr std::uint32_t kCheckKeptEvery = 16;
EngineLocal<std::vector<TypeIndexEntry>> s_typeIndex;
EngineLocal<SceneListing> s_listing;
std::atomic<int> s_typeSlots{0};

const SceneListing& ListingOf(Engine& engine, std::uint64_t structure) {
  SceneListing& listing = s_listing.Get();
  if (listing.built && listing.structure == structure) return listing;
  listing.components.clear();
  for (std::vector<std::uint32_t>& places : listing.byKind) places.clear();
  engine.scenes().ForEachScene([&](Scene& scene) {
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
      GameObject& object = scene.ObjectAt(i);
      for (std::size_t c = 0; c < object.componentCount(); ++c) {
        Component& component = object.GetComponentAt(c);
        const std::uint32_t number = listing.KindOf(typeid(component));
        if (listing.byKind.size() <= number) listing.byKind.resize(number + 1);
        listing.byKind[number].push_back(static_cast<std::uint32_t>(listing.components.size()));
        listing.components.push_back({&component, static_cast<char*>(dynamic_cast<void*>(&component)),
                                      &component.gameObject(), number});
      }
    }
    return true;
  });
  listing.built = true;
  listing.structure = structure;
  return listing;
}

void* CastByClass(TypeIndexEntry& entry, const ListedComponent& listed, std::size_t kinds, void* (*cast)(Object&)) {
  if (entry.casts.size() <= listed.kind) entry.casts.resize(kinds, kNotMet);
  std::ptrdiff_t& known = entry.casts[listed.kind];
  if (known == kNotMet) {
    void* found = cast(*listed.component);
    known = found ? static_cast<char*>(found) - listed.whole : kNoCast;
    return found;
  }
  return known == kNoCast ? nullptr : listed.whole + known;
}
}  // namespace

int Object::NewTypeSlot() { return s_typeSlots.fetch_add(1, std::memory_order_relaxed); }

bool Object::OwnerActive(const GameObject& owner) noexcept { return owner.activeInHierarchy(); }

const std::vector<Object::TypeMatch>& Object::MatchesOf(int typeSlot, TypeCast cast) {
  static const std::vector<TypeMatch> none;
  Engine* engine = Engine::Current();
  if (!engine) return none;
  std::vector<TypeIndexEntry>& index = s_typeIndex.Get();
  if (index.size() <= static_cast<std::size_t>(typeSlot)) index.resize(static_cast<std::size_t>(typeSlot) + 1);
  TypeIndexEntry& entry = index[static_cast<std::size_t>(typeSlot)];
  const std::uint64_t structure = engine->scenes().structureStamp();
  if (!entry.built || entry.structure != structure) {
    const SceneListing& listing = ListingOf(*engine, structure);
    entry.places.clear();
    std::size_t classes = 0;
    for (const std::vector<std::uint32_t>& places : listing.byKind) {
      if (places.empty() || !CastByClass(entry, listing.components[places.front()], listing.kinds.size(), cast))
        continue;
      entry.places.insert(entry.places.end(), places.begin(), places.end());
      ++classes;
    }
    if (classes > 1) std::sort(entry.places.begin(), entry.places.end());
    entry.matches.clear();
    for (std::uint32_t place : entry.places) {
      const ListedComponent& listed = listing.components[place];
      entry.matches.push_back({listed.whole + entry.casts[listed.kind], listed.owner});
    }
    entry.built = true;
    entry.structure = structure;
  }
#ifndef NDEBUG
  else if (++entry.keptAnswers % kCheckKeptEvery == 0) {
    // A structural change that was not counted would leave a stale answer, and a class whose
    // cast lands in different places a wrong one: the check searches the scenes again with a
    // cast of every component and stops on the spot rather than let either pass.
    std::vector<TypeMatch> fresh;
    engine->scenes().ForEachScene([&](Scene& scene) {
      for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        GameObject& object = scene.ObjectAt(i);
        for (std::size_t c = 0; c < object.componentCount(); ++c) {
          Component& component = object.GetComponentAt(c);
          if (void* found = cast(component)) fresh.push_back({found, &component.gameObject()});
        }
      }
      return true;
    });
    const bool same = std::equal(fresh.begin(), fresh.end(), entry.matches.begin(), entry.matches.end(),
                                 [](const TypeMatch& a, const TypeMatch& b) {
                                   return a.found == b.found && a.owner == b.owner;
                                 });
    if (!same) {
      Console::LogError("scene search by type kept a stale or wrong answer: a structural change was not counted, "
                        "or a class's cast did not land where it did for another of its objects");
      std::abort();
    }
  }
#endif
  return entry.matches;
}

GameObject* Object::Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
  return original.Build(parent, worldPositionStays);
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  return original.Build(parent, false, Template::Pose{position, rotation});
}

}  // namespace Platform
