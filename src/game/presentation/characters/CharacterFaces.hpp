#pragma once
// The pilots' facial expressions: cells of a face atlas of four columns and two rows, chosen
// by the face material's "_UVOffset".

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class CharacterFaces {
 public:
  AERORIG_NESTED_ENUM(Expressions, int, (NORMAL, 0), (LEFT, 1), (RIGHT, 2), (HALF_BLINK, 3), (FULL_BLINK, 4),
                      (HAPPY, 5), (ANGRY, 6), (IMPACT, 7), (TOTAL_EXPRESSIONS, 8));

  static constexpr const char* kOffsetProperty = "_UVOffset";

  // The atlas cell of an expression; (0, 0) for NORMAL and anything outside LEFT..IMPACT.
  static Platform::Vector2 GetExpressionOffset(Expressions expression);
};

}  // namespace SKV
