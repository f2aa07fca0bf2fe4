#pragma once
// Collider2D: the base of the 2D collision shapes (BoxCollider2D, EdgeCollider2D,
// PolygonCollider2D). They lie in the world's x-y plane: the object's transform gives their
// position, rotation about z and scale. While enabled on an active object they are part of
// the engine's 2D physics (Physics2DWorld), which answers Physics2D::IsTouching and
// Physics2D::GetContacts from the poses the transforms have at the time of the call.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

class Physics2DWorld;

// What a 2D collider hands the 2D physics, in its object's space (offset included).
struct Collider2DShape {
  enum class Kind : std::uint8_t { None, Box, Edges };
  Kind kind = Kind::None;
  Vector2 center;               // Box
  Vector2 size;                 // Box: full size
  std::vector<Vector2> points;  // Edges: the chain's points
  std::vector<int> chains;      // Edges: point counts of consecutive chains
  bool closed = false;          // Edges: every chain is a loop
  float edgeRadius = 0.0f;      // Edges
};

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  // Shift of the shape in the object's space.
  Vector2 offset() const noexcept { return m_offset; }
  void SetOffset(Vector2 offset);

 protected:
  Collider2D() = default;

  void OnEnable() override;
  void OnDisable() override;
  void ShapeChanged() noexcept;

 private:
  friend class Physics2DWorld;

  virtual Collider2DShape Shape() const = 0;

  Physics2DWorld* m_world = nullptr;
  Vector2 m_offset;
};

}  // namespace Platform
