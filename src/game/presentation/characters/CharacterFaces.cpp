/*
 * Turns an expression into the offset of its atlas cell, in steps of 0.25 across and 0.5 between
 * rows.
 */
#include "game/presentation/characters/CharacterFaces.hpp"

namespace SKV {

Platform::Vector2 CharacterFaces::GetExpressionOffset(Expressions expression) {
  // Cells do not follow the enum's order: HALF_BLINK and FULL_BLINK share the last column.
  switch (expression) {
    case Expressions::LEFT: return {0.25f, 0.0f};
    case Expressions::RIGHT: return {0.5f, 0.0f};
    case Expressions::HALF_BLINK: return {0.75f, 0.0f};
    case Expressions::FULL_BLINK: return {0.75f, 0.5f};
    case Expressions::HAPPY: return {0.0f, 0.5f};
    case Expressions::ANGRY: return {0.25f, 0.5f};
    case Expressions::IMPACT: return {0.5f, 0.5f};
    default: return {0.0f, 0.0f};
  }
}

}  // namespace SKV
