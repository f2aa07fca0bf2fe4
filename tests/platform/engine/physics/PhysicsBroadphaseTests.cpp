// The broad phase skips the tree's remove-and-insert when a leaf is placed again with the box
// it has and nothing else changed since it went in. The tree must come out exactly as Bullet's
// own update would leave it: same nodes, same order, same boxes to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsBroadphase.hpp"

using namespace Platform;
using namespace PhysicsTests;

namespace {

class Broadphase : public EngineTests::EngineTest {
 protected:
  // Bodies of our own, outside the world: only their boxes and leaves matter here.
  void MakeBodies(int count) {
    for (int i = 0; i < count; ++i) {
      BoxCollider& box = MakeBox("Box " + std::to_string(i), Vector3::zero, Vector3::one);
      auto body = std::make_unique<PhysicsBody>(box, box.transform(), static_cast<std::uint32_t>(1000 + i));
      body->shape = BodyShape::Box;
      bodies.push_back(std::move(body));
      refLeaves.push_back(nullptr);
    }
  }

  // The same step on both trees: ours through Place, the reference through Bullet's calls.
  void Place(std::size_t i, const Bounds& box) {
    PhysicsBody& body = *bodies[i];
    body.bounds = box;
    subject.Place(body);
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(box.min()), ToBt(box.max()));
    if (refLeaves[i])
      reference.update(refLeaves[i], volume);
    else
      refLeaves[i] = reference.insert(volume, &body);
  }
  void Remove(std::size_t i) {
    subject.Remove(*bodies[i]);
    if (refLeaves[i]) reference.remove(refLeaves[i]);
    refLeaves[i] = nullptr;
  }

  static bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0;
  }
  // Node for node: leaves name the same body, inner nodes have the same children in order, and
  // every box is the same to the bit.
  static ::testing::AssertionResult SameTree(const btDbvtNode* a, const btDbvtNode* b) {
    if (!a || !b) {
      if (a == b) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "one tree ends where the other goes on";
    }
    if (a->isleaf() != b->isleaf()) return ::testing::AssertionFailure() << "a leaf against an inner node";
    if (!SameBits(a->volume.Mins(), b->volume.Mins()) || !SameBits(a->volume.Maxs(), b->volume.Maxs()))
      return ::testing::AssertionFailure() << "boxes differ";
    if (a->isleaf()) {
      if (a->data != b->data) return ::testing::AssertionFailure() << "leaves name different bodies";
      return ::testing::AssertionSuccess();
    }
    if (auto left = SameTree(a->childs[0], b->childs[0]); !left) return left;
    return SameTree(a->childs[1], b->childs[1]);
  }

  PhysicsBroadphase subject;
  btDbvt reference;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<btDbvtNode*> refLeaves;
};

Bounds RandomBox(std::mt19937& random) {
  std::uniform_real_distribution<float> at(-50.0f, 50.0f), size(0.1f, 8.0f);
  return Bounds(Vector3(at(random), at(random) * 0.1f, at(random)), Vector3(size(random), size(random), size(random)));
}

TEST_F(Broadphase, PlacingALeafAgainWithItsBoxLeavesTheTreeBulletWouldLeave) {
  MakeBodies(12);
  std::mt19937 random(20261228);
  for (std::size_t i = 0; i < bodies.size(); ++i) Place(i, RandomBox(random));
  ASSERT_TRUE(SameTree(subject.tree().m_root, reference.m_root));

  std::uniform_int_distribution<std::size_t> pick(0, bodies.size() - 1);
  std::uniform_int_distribution<int> action(0, 9);
  std::size_t last = 0;
  for (int step = 0; step < 4000; ++step) {
    const int what = action(random);
    // Mostly the case the skip is for: the last body placed again with its own box; then the
    // same box for a body that was not the last one changed, a move, a removal.
    const std::size_t i = what < 4 ? last : pick(random);
    if (what < 6 && bodies[i]->leaf) {
      Place(i, bodies[i]->bounds);
    } else if (what == 9) {
      Remove(i);
    } else {
      Place(i, RandomBox(random));
    }
    last = i;
    ASSERT_TRUE(SameTree(subject.tree().m_root, reference.m_root)) << "after step " << step;
  }
}

TEST_F(Broadphase, EdgeCasesOfTheSkipMatchBulletToo) {
  MakeBodies(3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, Bounds>> places;
  };
  const Bounds a(Vector3(0, 0, 0), Vector3(1, 1, 1)), b(Vector3(3, 0, 0), Vector3(1, 1, 1));
  const Bounds c(Vector3(1.5f, 0, 0), Vector3(1, 1, 1));
  const std::vector<Case> cases = {
      {"the only leaf, placed again", {{0, a}, {0, a}, {0, a}}},
      {"placed again after another leaf went in", {{0, a}, {1, b}, {0, a}, {2, c}, {0, a}, {0, a}}},
      {"minus zero is not plus zero", {{0, a}, {1, b}, {1, Bounds(Vector3(-0.0f, 0, 0), Vector3(0, 0, 0))},
                                       {1, Bounds(Vector3(0.0f, 0, 0), Vector3(0, 0, 0))}}},
      {"a box with a not-a-number", {{0, a}, {1, b}, {2, Bounds(Vector3(nan, 0, 0), Vector3(1, 1, 1))},
                                     {2, Bounds(Vector3(nan, 0, 0), Vector3(1, 1, 1))}, {2, c}}},
  };
  for (const Case& test : cases) {
    for (std::size_t i = 0; i < bodies.size(); ++i) Remove(i);
    for (const auto& [body, box] : test.places) {
      Place(body, box);
      ASSERT_TRUE(SameTree(subject.tree().m_root, reference.m_root)) << test.name;
    }
  }
  // A removal in between: the next placement goes through the tree again.
  Remove(1);
  Place(0, a);
  Place(2, c);
  Remove(2);
  Place(0, a);
  EXPECT_TRUE(SameTree(subject.tree().m_root, reference.m_root));
}

TEST_F(Broadphase, BoxQueriesWalkAsBulletDoesAndALeafPassesTheTestExactlyWhenReached) {
  // The box query walks the tree itself; it must visit the leaves Bullet's walk visits, in its
  // order. The trigger pass tries its few triggers from a list with the test the walk makes at each
  // node; over finite boxes the two must find the same bodies. Whole-number corners make
  // boxes that only touch common.
  MakeBodies(40);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(-20, 20), size(0, 6);
  auto box = [&] {
    const Vector3 lo(static_cast<float>(at(random)), static_cast<float>(at(random) / 4),
                     static_cast<float>(at(random)));
    const Vector3 extent(static_cast<float>(size(random)), static_cast<float>(size(random)),
                         static_cast<float>(size(random)));
    Bounds b;
    b.SetMinMax(lo, lo + extent);
    return b;
  };
  int found = 0;
  for (int round = 0; round < 50; ++round) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (round % 7 == 3 && i % 5 == 0)
        Remove(i);
      else
        Place(i, box());
    }
    for (int q = 0; q < 40; ++q) {
      const Bounds query = box();
      std::vector<const PhysicsBody*> walked, listed;
      subject.QueryBox(query, [&](PhysicsBody& body) { walked.push_back(&body); });
      const btDbvtVolume volume = PhysicsBroadphase::QueryVolume(query);
      // The walk visits what Bullet's own walk of the same tree does, in the same order.
      struct Collect final : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override { order.push_back(static_cast<PhysicsBody*>(leaf->data)); }
        std::vector<const PhysicsBody*> order;
      } bullet;
      subject.tree().collideTV(subject.tree().m_root, volume, bullet);
      ASSERT_EQ(walked, bullet.order) << "round " << round << ", query " << q;
      for (const auto& body : bodies) {
        ASSERT_TRUE(PhysicsBroadphase::LeafFinite(*body));
        if (PhysicsBroadphase::LeafTouches(*body, volume)) listed.push_back(body.get());
      }
      std::sort(walked.begin(), walked.end());
      std::sort(listed.begin(), listed.end());
      ASSERT_EQ(walked, listed) << "round " << round << ", query " << q;
      found += static_cast<int>(walked.size());
    }
  }
  EXPECT_GT(found, 1000) << "the queries find something";
}

TEST_F(Broadphase, ABoxThatIsNotFiniteIsSeen) {
  MakeBodies(2);
  Place(0, Bounds(Vector3(1, 2, 3), Vector3(1, 1, 1)));
  EXPECT_TRUE(PhysicsBroadphase::LeafFinite(*bodies[0]));
  EXPECT_TRUE(PhysicsBroadphase::LeafFinite(*bodies[1])) << "not in the tree";
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Place(1, Bounds(Vector3(bad, 0, 0), Vector3(1, 1, 1)));
    EXPECT_FALSE(PhysicsBroadphase::LeafFinite(*bodies[1])) << bad;
  }
}

}  // namespace

namespace {

// The walks' box test must answer as Bullet's own Intersect does for every pair of boxes:
// touching faces, equal boxes, signed zeros, infinities and not-a-numbers on any axis, and
// whatever the unused fourth lane of Bullet's vectors holds.
TEST(BroadphaseBoxTest, TouchesAnswersAsBulletsIntersect) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> values{-inf, -3.0f, -1.0f, -0.0f, 0.0f, 1e-38f, 1.0f, 2.5f, 3.0f, inf, nan};
  std::mt19937 random(23);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::uniform_real_distribution<float> wide(-4.0f, 4.0f);
  auto volume = [&](bool special) {
    btVector3 lo, hi;
    for (int axis = 0; axis < 3; ++axis) {
      float a = special ? values[pick(random)] : std::round(wide(random) * 2.0f) / 2.0f;
      float b = special ? values[pick(random)] : std::round(wide(random) * 2.0f) / 2.0f;
      // Mostly ordered as a box is; now and then inside out.
      if (random() % 8 != 0 && b < a) std::swap(a, b);
      lo[axis] = a;
      hi[axis] = b;
    }
    btDbvtVolume v = btDbvtVolume::FromMM(lo, hi);
    // The fourth lane is no part of the box.
    v.tMins()[3] = random() % 2 ? nan : -1e30f;
    v.tMaxs()[3] = random() % 2 ? nan : 1e30f;
    return v;
  };
  int touching = 0, apart = 0;
  for (int i = 0; i < 200000; ++i) {
    const bool special = i % 4 == 0;
    const btDbvtVolume a = volume(special), b = i % 17 == 0 ? a : volume(special);
    const bool bullet = Intersect(a, b);
    ASSERT_EQ(PhysicsBroadphase::Touches(a, b), bullet) << "pair " << i;
    (bullet ? touching : apart) += 1;
  }
  EXPECT_GT(touching, 20000);
  EXPECT_GT(apart, 20000);
}

}  // namespace
