#pragma once
// Physics2DWorld: the engine's 2D physics service, with Box2D computing the contacts. It
// keeps the enabled 2D colliders in a dynamic tree and answers touch and contact queries
// from the poses the transforms have when asked (every query syncs the colliders that
// moved: 2D queries are rare). Colliders of the same object never touch each other.
//
// Contacts count within Physics2D::defaultContactOffset: two shapes touch when the gap
// between them is at most that, and the separations reported are the true gaps (negative
// where the shapes overlap). One per engine, made on first use; reached through Physics2D.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/physics2d/ContactPoint2D.hpp"
#include "platform/engine/core/Engine.hpp"

namespace Platform {

class Collider2D;
struct Physics2DBody;

class Physics2DWorld final : public EngineService {
 public:
  static constexpr float kDefaultContactOffset = 0.01f;

  Physics2DWorld();
  ~Physics2DWorld() override;
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  static Physics2DWorld& Of(Engine& engine);

  // False when either collider is not in the world.
  bool IsTouching(const Collider2D& a, const Collider2D& b);
  // The points where `collider` touches others, at most results.size(), nothing allocated
  // once warmed up. Returns the number written; 0 when the collider is not in the world.
  int GetContacts(const Collider2D& collider, std::span<ContactPoint2D> results);

  std::size_t colliderCount() const noexcept { return m_bodies.size(); }

 private:
  friend class Collider2D;
  struct Tree;

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void MarkShapeChanged(Collider2D& collider);
  void Sync();
  Physics2DBody* BodyOf(const Collider2D& collider) const;

  std::unique_ptr<Tree> m_tree;
  std::vector<std::unique_ptr<Physics2DBody>> m_bodies;
  std::uint32_t m_nextId = 0;
};

}  // namespace Platform
