/*
 * Checks which components are told when the object tree changes, and in what order. Watchers on
 * several objects write their notices to one log, and the tests then move, reorder and destroy
 * objects. A second part adds a component from within another one's OnAttached.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

// Writes the hierarchy notices it gets.
class Watcher : public Component {
 public:
  Watcher(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

 protected:
  void OnAttached() override { m_log.push_back(m_name + ".Attached"); }
  void OnTransformParentChanged(bool worldPositionStays) override {
    m_log.push_back(m_name + ".ParentChanged(" + (worldPositionStays ? "world" : "local") + ")");
  }
  void OnTransformChildrenChanged() override { m_log.push_back(m_name + ".ChildrenChanged"); }

 private:
  Log& m_log;
  std::string m_name;
};

class HierarchyNotificationTest : public EngineTest {};

TEST_F(HierarchyNotificationTest, MovesReachTheMovedSubtreeAndBothParents) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& item = GameObject::Create("Item", a.transform());
  GameObject& leaf = GameObject::Create("Leaf", item.transform());
  a.AddComponent<Watcher>(log, "a");
  b.AddComponent<Watcher>(log, "b");
  item.AddComponent<Watcher>(log, "item");
  leaf.AddComponent<Watcher>(log, "leaf");
  EXPECT_EQ(log, (Log{"a.Attached", "b.Attached", "item.Attached", "leaf.Attached"}));

  log.clear();
  // The moved object hears first, then what lies below it, both with the worldPositionStays flag
  // that was passed; after them the old parent and then the new one.
  item.transform().SetParent(b.transform(), false);
  EXPECT_EQ(log, (Log{"item.ParentChanged(local)", "leaf.ParentChanged(local)", "a.ChildrenChanged",
                      "b.ChildrenChanged"}));

  log.clear();
  // Two notices for b come out of these lines: one for the new child, one for Item moving from
  // index 0 to 1.
  GameObject::Create("Second", b.transform());
  item.transform().SetSiblingIndex(1);
  item.transform().SetSiblingIndex(1);  // already there: no notice
  EXPECT_EQ(log, (Log{"b.ChildrenChanged", "b.ChildrenChanged"}));

  log.clear();
  // Item and Leaf go down together and get no notice of their own; only the surviving parent does.
  Object::Destroy(item);
  Tick();
  EXPECT_EQ(log, (Log{"b.ChildrenChanged"})) << "the parent that stays hears of the loss";

  log.clear();
  // b still has a child, but as b goes away itself it is not told about losing it.
  Object::Destroy(b);
  Tick();
  EXPECT_TRUE(log.empty());
}

// Cannot work without a Watcher beside it, and adds one.
class NeedsWatcher : public Component {
 public:
  explicit NeedsWatcher(Log& log) : m_log(log) {}

 protected:
  void OnAttached() override {
    // Runs while the outer AddComponent is still in progress, so the owner must be usable by then.
    // The lookup keeps a second NeedsWatcher from adding a second Watcher.
    if (!GetComponent<Watcher>()) gameObject().AddComponent<Watcher>(m_log, "required");
  }

 private:
  Log& m_log;
};

TEST_F(HierarchyNotificationTest, AComponentCanAddWhatItNeedsWhenAttached) {
  GameObject& object = GameObject::Create("O");
  object.AddComponent<NeedsWatcher>(log);
  EXPECT_NE(object.GetComponent<Watcher>(), nullptr);
  object.AddComponent<NeedsWatcher>(log);
  EXPECT_EQ(object.GetComponents<Watcher>().size(), 1u);
  EXPECT_EQ(log, (Log{"required.Attached"}));
}

}  // namespace
