#include "platform/engine/ui/CanvasGroup.hpp"

#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

namespace {

// Calls visit(group) for the enabled groups from the object up, stopping after the object
// where a group ignores its parents; visit returns false to stop early.
template <typename Visit>
void ForEachGroupInEffect(const GameObject& object, Visit&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    bool last = false;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(&o.GetComponentAt(i));
      if (!group || !group->isActiveAndEnabled()) continue;
      if (!visit(*group)) return;
      if (group->ignoreParentGroups()) last = true;
    }
    if (last) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha = Mathf::Clamp01(alpha);
  if (alpha == m_alpha) return;
  m_alpha = alpha;
  NotifyChanged();
}

void CanvasGroup::SetInteractable(bool value) {
  if (value == m_interactable) return;
  m_interactable = value;
  NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
  if (value == m_blocksRaycasts) return;
  m_blocksRaycasts = value;
  NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (value == m_ignoreParentGroups) return;
  m_ignoreParentGroups = value;
  NotifyChanged();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroupInEffect(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool interactable = true;
  ForEachGroupInEffect(object, [&](const CanvasGroup& g) { return interactable = g.interactable(); });
  return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroupInEffect(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts(); });
  return blocks;
}

void CanvasGroup::OnTransformParentChanged(bool worldPositionStays) {
  if (isActiveAndEnabled()) NotifyChanged();
}

// A group's change reaches every interface behaviour of its subtree. Groups fade every frame,
// so the walk keeps its lists between calls; a listener that changes another group meanwhile
// walks with lists of its own.
void CanvasGroup::NotifyChanged() {
  struct Walk {
    std::vector<Ref<UIBehaviour>> listeners;
    std::vector<const Transform*> pending;
  };
  static thread_local std::vector<std::unique_ptr<Walk>> walks;
  static thread_local std::size_t depth = 0;
  if (depth == walks.size()) walks.push_back(std::make_unique<Walk>());
  Walk& walk = *walks[depth];
  struct Nesting {
    std::size_t& depth;
    Walk& walk;
    ~Nesting() {
      walk.listeners.clear();
      --depth;
    }
  } nesting{++depth, walk};

  walk.listeners.clear();
  walk.pending.assign(1, &transform());
  while (!walk.pending.empty()) {
    const Transform* t = walk.pending.back();
    walk.pending.pop_back();
    const GameObject& o = t->gameObject();
    // An interface object's rect keeps its interface behaviours listed; casting every
    // component of the subtree at each fade was most of this walk.
    if (const RectTransform* rect = RectTransform::Find(o)) {
      for (UIBehaviour* behaviour : rect->parts().interfaceBehaviours) walk.listeners.emplace_back(behaviour);
    } else {
      for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* behaviour = dynamic_cast<UIBehaviour*>(&o.GetComponentAt(i))) walk.listeners.emplace_back(behaviour);
    }
    for (int i = t->childCount() - 1; i >= 0; --i) walk.pending.push_back(&t->GetChild(i));
  }
  for (auto& ref : walk.listeners)
    if (UIBehaviour* b = ref.Get(); b && b->isActiveAndEnabled())
      ObjectLifecycle::Guard(b, [b] { b->OnCanvasGroupChanged(); });
}

}  // namespace Platform::UI
