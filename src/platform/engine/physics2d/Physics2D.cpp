/*
 * Forwards the static queries to the current engine's 2D world, answering false or 0 when there is
 * no engine.
 */
#include "platform/engine/physics2d/Physics2D.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics2d/Physics2DWorld.hpp"

namespace Platform {

// The offset is declared in both classes; changing one alone stops the build.
static_assert(Physics2D::defaultContactOffset == Physics2DWorld::kDefaultContactOffset);

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
  Engine* engine = Engine::Current();
  return engine && Physics2DWorld::Of(*engine).IsTouching(a, b);
}

int Physics2D::GetContacts(const Collider2D& collider, std::span<ContactPoint2D> results) {
  Engine* engine = Engine::Current();
  return engine ? Physics2DWorld::Of(*engine).GetContacts(collider, results) : 0;
}

}  // namespace Platform
