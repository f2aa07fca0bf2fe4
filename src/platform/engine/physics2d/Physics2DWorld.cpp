/*
 * Answers 2D contact queries with Box2D's manifold functions and dynamic tree, without a Box2D
 * world or Box2D bodies. Colliders register a record that stays unbuilt until a query calls Sync,
 * which refreshes the records whose shape or transform changed and updates their tree proxies.
 * IsTouching then tests one pair directly, while GetContacts uses the tree to find candidates;
 * both end in ContactsOf. Shapes are stored in world space, so Sync has to run before a contact
 * test, and the records, the tree and the colliders' m_world pointers have to change together.
 */
#include "platform/engine/physics2d/Physics2DWorld.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/physics2d/Collider2D.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Matrix4x4.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

// The world's record of one 2D collider: its shape in world space, ready for Box2D's
// manifold functions with identity transforms.
struct Physics2DBody {
  Collider2D* collider = nullptr;
  std::uint32_t id = 0;
  // b2_nullNode while the body is not in the tree: before its first Sync, or when it has no usable
  // shape.
  std::int32_t proxy = b2_nullNode;
  // The last Shape() answer, kept so that a mere move rebuilds from it without asking the collider
  // again.
  Collider2DShape local;
  Matrix4x4 synced = Matrix4x4::zero;
  bool shapeDirty = true;
  // Can be None while local.kind is not, when the scaled shape has collapsed; a later scale can
  // bring it back.
  Collider2DShape::Kind kind = Collider2DShape::Kind::None;
  b2PolygonShape box;
  std::vector<b2EdgeShape> edges;
  b2AABB aabb{};
};

struct Physics2DWorld::Tree {
  b2DynamicTree tree;
};

namespace {

// Each shape is grown by half the contact offset, so two shapes meet when their gap is at most
// 0.005 + 0.005 = 0.01.
constexpr float kSkin = Physics2DWorld::kDefaultContactOffset * 0.5f;

Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2AABB Grow(b2AABB box, b2Vec2 p, float r) {
  box.lowerBound = b2Min(box.lowerBound, b2Vec2(p.x - r, p.y - r));
  box.upperBound = b2Max(box.upperBound, b2Vec2(p.x + r, p.y + r));
  return box;
}

b2AABB Around(b2Vec2 p, float r) { return {b2Vec2(p.x - r, p.y - r), b2Vec2(p.x + r, p.y + r)}; }

b2AABB EdgeBox(const b2EdgeShape& edge) {
  return Grow(Around(edge.m_vertex1, edge.m_radius), edge.m_vertex2, edge.m_radius);
}

// Derives the world-space shape and bounds from `local` and the current matrix. It leaves the tree
// alone; Sync updates that from the resulting kind.
void Rebuild(Physics2DBody& body) {
  const Matrix4x4& m = body.collider->transform().localToWorldMatrix();
  body.synced = m;
  body.shapeDirty = false;
  body.edges.clear();
  body.kind = body.local.kind;
  auto toWorld = [&m](Vector2 p) {
    Vector3 w = m.MultiplyPoint3x4(Vector3(p.x, p.y, 0.0f));
    return b2Vec2(w.x, w.y);
  };
  // The images of the object's x and y axes: their lengths are the scales, and the direction of
  // axisX is the box's angle.
  const Vector2 axisX(m(0, 0), m(1, 0)), axisY(m(0, 1), m(1, 1));
  switch (body.local.kind) {
    case Collider2DShape::Kind::None:
      break;
    case Collider2DShape::Kind::Box: {
      const float hx = 0.5f * body.local.size.x * axisX.magnitude();
      const float hy = 0.5f * body.local.size.y * axisY.magnitude();
      // The negated form catches NaN extents as well as zero ones. With size (2, 1) and scale (3,
      // 1), hx is 3 and hy is 0.5.
      if (!(hx > 0.0f && hy > 0.0f)) {
        body.kind = Collider2DShape::Kind::None;
        break;
      }
      body.box.SetAsBox(hx, hy, toWorld(body.local.center), std::atan2(axisX.y, axisX.x));
      body.box.m_radius = kSkin;
      body.aabb = Around(body.box.m_vertices[0], kSkin);
      for (int i = 1; i < body.box.m_count; ++i) body.aabb = Grow(body.aabb, body.box.m_vertices[i], kSkin);
      break;
    }
    case Collider2DShape::Kind::Edges: {
      // One radius serves the whole edge, so the larger scale wins: edgeRadius 0.1 under scale (2,
      // 1) gives 0.2 + 0.005.
      const float radius = body.local.edgeRadius * std::max(axisX.magnitude(), axisY.magnitude()) + kSkin;
      std::size_t first = 0;
      for (int count : body.local.chains) {
        const std::size_t n = static_cast<std::size_t>(count);
        // A closed chain of 4 points has 4 segments, the last joining point 3 to (3 + 1) % 4 = 0;
        // an open one has 3. Two points give one segment either way.
        const std::size_t segments = body.local.closed && n > 2 ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
          const b2Vec2 a = toWorld(body.local.points[first + i]);
          const b2Vec2 b = toWorld(body.local.points[first + (i + 1) % n]);
          // A zero-length segment has no direction for Box2D to take a normal from.
          if (a.x == b.x && a.y == b.y) continue;
          b2EdgeShape& edge = body.edges.emplace_back();
          edge.SetTwoSided(a, b);
          edge.m_radius = radius;
        }
        first += n;
      }
      if (body.edges.empty()) {
        body.kind = Collider2DShape::Kind::None;
        break;
      }
      body.aabb = EdgeBox(body.edges.front());
      for (const b2EdgeShape& edge : body.edges) {
        const b2AABB box = EdgeBox(edge);
        body.aabb.Combine(box);
      }
      break;
    }
  }
}

bool Overlap(const b2AABB& a, const b2AABB& b) { return b2TestOverlap(a, b); }

// Calls found(point, normal from `other` towards `self`, separation) for every contact point.
template <typename Found>
void ContactsOf(const Physics2DBody& self, const Physics2DBody& other, Found&& found) {
  using Kind = Collider2DShape::Kind;
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0.0f));
  auto report = [&](const b2Manifold& manifold, float radiusA, float radiusB, bool flip) {
    if (manifold.pointCount == 0) return;
    b2WorldManifold world;
    world.Initialize(&manifold, identity, radiusA, identity, radiusB);
    // Box2D's normal runs from shape A to shape B. b2CollideEdgeAndPolygon takes the edge as A, so
    // when self is the edge the normal is turned round.
    const Vector2 normal = flip ? -FromB2(world.normal) : FromB2(world.normal);
    // Box2D subtracts both radii, skins included; adding the offset takes the skins out again. Two
    // boxes 0.004 apart give 0.004 - 0.01 + 0.01 = 0.004.
    for (int i = 0; i < manifold.pointCount; ++i)
      found(FromB2(world.points[i]), normal, world.separations[i] + Physics2DWorld::kDefaultContactOffset);
  };
  b2Manifold manifold;
  if (self.kind == Kind::Box && other.kind == Kind::Box) {
    b2CollidePolygons(&manifold, &other.box, identity, &self.box, identity);
    report(manifold, other.box.m_radius, self.box.m_radius, false);
  } else if (self.kind == Kind::Box && other.kind == Kind::Edges) {
    for (const b2EdgeShape& edge : other.edges) {
      if (!Overlap(EdgeBox(edge), self.aabb)) continue;
      b2CollideEdgeAndPolygon(&manifold, &edge, identity, &self.box, identity);
      report(manifold, edge.m_radius, self.box.m_radius, false);
    }
  } else if (self.kind == Kind::Edges && other.kind == Kind::Box) {
    for (const b2EdgeShape& edge : self.edges) {
      if (!Overlap(EdgeBox(edge), other.aabb)) continue;
      b2CollideEdgeAndPolygon(&manifold, &edge, identity, &other.box, identity);
      report(manifold, edge.m_radius, other.box.m_radius, true);
    }
  }
}

}  // namespace

Physics2DWorld::Physics2DWorld() : m_tree(std::make_unique<Tree>()) {}

Physics2DWorld::~Physics2DWorld() {
  // Colliders may outlive the world; a cleared pointer keeps their destructor from calling into
  // it.
  for (auto& body : m_bodies) body->collider->m_world = nullptr;
}

Physics2DWorld& Physics2DWorld::Of(Engine& engine) {
  if (auto* world = engine.GetService<Physics2DWorld>()) return *world;
  return engine.AddService<Physics2DWorld>();
}

Physics2DBody* Physics2DWorld::BodyOf(const Collider2D& collider) const {
  if (collider.m_world != this) return nullptr;
  for (const auto& body : m_bodies)
    if (body->collider == &collider) return body.get();
  return nullptr;
}

void Physics2DWorld::Register(Collider2D& collider) {
  if (collider.m_world == this) return;
  auto body = std::make_unique<Physics2DBody>();
  body->collider = &collider;
  body->id = ++m_nextId;
  // The record lives on the heap, so the address Sync stores as tree user data survives growth of
  // the vector.
  m_bodies.push_back(std::move(body));
  collider.m_world = this;
}

void Physics2DWorld::Unregister(Collider2D& collider) {
  collider.m_world = nullptr;
  auto it =
      std::find_if(m_bodies.begin(), m_bodies.end(), [&](const auto& b) { return b->collider == &collider; });
  if (it == m_bodies.end()) return;
  // The proxy goes first, since its user data points at the record about to be freed.
  if ((*it)->proxy != b2_nullNode) m_tree->tree.DestroyProxy((*it)->proxy);
  m_bodies.erase(it);
}

void Physics2DWorld::MarkShapeChanged(Collider2D& collider) {
  if (Physics2DBody* body = BodyOf(collider)) body->shapeDirty = true;
}

void Physics2DWorld::Sync() {
  for (auto& owned : m_bodies) {
    Physics2DBody& body = *owned;
    if (!body.shapeDirty && body.collider->transform().localToWorldMatrix().m == body.synced.m) continue;
    // Must precede Rebuild, which clears shapeDirty.
    if (body.shapeDirty) body.local = body.collider->Shape();
    Rebuild(body);
    if (body.kind == Collider2DShape::Kind::None) {
      if (body.proxy != b2_nullNode) m_tree->tree.DestroyProxy(body.proxy);
      body.proxy = b2_nullNode;
    } else if (body.proxy == b2_nullNode) {
      body.proxy = m_tree->tree.CreateProxy(body.aabb, &body);
    } else {
      m_tree->tree.MoveProxy(body.proxy, body.aabb, b2Vec2(0.0f, 0.0f));
    }
  }
}

bool Physics2DWorld::IsTouching(const Collider2D& a, const Collider2D& b) {
  Physics2DBody* first = BodyOf(a);
  Physics2DBody* second = BodyOf(b);
  // Colliders of one object never touch each other, and one that is not registered here touches
  // nothing.
  if (!first || !second || first == second || &a.gameObject() == &b.gameObject()) return false;
  Sync();
  if (first->kind == Collider2DShape::Kind::None || second->kind == Collider2DShape::Kind::None) return false;
  if (!Overlap(first->aabb, second->aabb)) return false;
  bool touching = false;
  ContactsOf(*first, *second, [&](Vector2, Vector2, float) { touching = true; });
  return touching;
}

int Physics2DWorld::GetContacts(const Collider2D& collider, std::span<ContactPoint2D> results) {
  Physics2DBody* self = BodyOf(collider);
  if (!self || results.empty()) return 0;
  Sync();
  if (self->kind == Collider2DShape::Kind::None) return 0;
  std::size_t count = 0;
  struct Query {
    bool QueryCallback(std::int32_t proxy) {
      auto* other = static_cast<Physics2DBody*>(tree->GetUserData(proxy));
      // The query finds self as well; returning true carries on with the search.
      if (other == self || &other->collider->gameObject() == &self->collider->gameObject()) return true;
      ContactsOf(*self, *other, [&](Vector2 point, Vector2 normal, float separation) {
        if (count == results.size()) return;
        ContactPoint2D& contact = results[count++];
        contact.point = point;
        contact.normal = normal;
        contact.separation = separation;
        contact.collider = Ref<Collider2D>(other->collider);
        contact.otherCollider = Ref<Collider2D>(self->collider);
      });
      return count < results.size();
    }
    const b2DynamicTree* tree;
    Physics2DBody* self;
    std::span<ContactPoint2D> results;
    std::size_t& count;
  } query{&m_tree->tree, self, results, count};
  m_tree->tree.Query(&query, self->aabb);
  return static_cast<int>(count);
}

}  // namespace Platform
