/*
 * Start switches the gyroscope on where supported and gathers the graphics drawn with
 * targetShader, giving them materials of their own. Update then reads gravity, turns it into a
 * direction through LightDirection and writes that to the gathered graphics' rendering materials.
 * The pointer variant goes through the same LightDirection, so the angle limit, bias and intensity
 * apply to both sources.
 */
#include "kit/uikit/effects/UIGyroLightController.hpp"

#include <cmath>
#include <string_view>

#include "platform/engine/input/Gyroscope.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr std::string_view kInstanceSuffix = "(Instance)";

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

void UIGyroLightController::Start() {
  if (Gyroscope::isSupported()) Gyroscope::SetEnabled(true);
  GatherGraphics();
}

// Rebuilds the list from scratch, inactive graphics included. Graphics that take targetShader
// after this has run are not in the list.
void UIGyroLightController::GatherGraphics() {
  _graphics.clear();
  if (!targetShader) return;
  for (Graphic* graphic : Object::FindObjectsOfType<Graphic>(true)) {
    std::shared_ptr<Material> current = graphic->material();
    if (!current || current->shader() != targetShader) continue;
    // A shared material would light every graphic that uses it; give each one its own.
    if (!EndsWith(current->name(), kInstanceSuffix)) {
      auto own = std::make_shared<Material>(targetShader, current->name() + " " + std::string(kInstanceSuffix));
      own->CopyPropertiesFromMaterial(*current);
      graphic->SetMaterial(own);
    }
    _graphics.emplace_back(graphic);
  }
}

// Caps the sideways part at sin(maxAngle), then normalizes and scales by intensity. With the
// defaults, (1, 0) is cut to 0.707, joined with z = -1.5 and divided by the length 1.658, giving
// about (0.43, 0, -0.90). A larger zBias therefore flattens the effect of tilt.
Vector3 UIGyroLightController::LightDirection(Vector2 tilt) const {
  const float limit = std::sin(maxAngle * Mathf::Deg2Rad);
  if (tilt.magnitude() > limit) tilt = tilt.normalized() * limit;
  const Vector3 direction(tilt.x, tilt.y, -1.0f - zBias);
  const float length = direction.magnitude();
  // With zBias near -1 and no tilt the vector has almost no length, and dividing by it would blow
  // up.
  if (length <= 0.00001f) return Vector3::zero;
  return direction / length * intensity;
}

Vector3 UIGyroLightController::LightDirectionFromGyro() const {
  if (!Gyroscope::enabled()) return {0.0f, 0.0f, -1.0f};
  const Vector3 gravity = Gyroscope::gravity();
  return LightDirection({gravity.x, gravity.y});
}

Vector3 UIGyroLightController::LightDirectionFromPointer(Vector2 screenPosition) const {
  const RectTransform* rect = referenceRect.Get();
  Vector2 local;
  // The order matters: the null test guards the dereferences after it. A pointer outside the rect
  // counts as no tilt.
  if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPosition, uiCamera.Get()) ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPosition, uiCamera.Get(), local))
    return LightDirection(Vector2::zero);
  const Rect bounds = rect->rect();
  const float halfWidth = bounds.width * 0.5f;
  const float halfHeight = bounds.height * 0.5f;
  // With a width of 200, a local x of 50 gives 0.5. An off-centre pivot can put points more than
  // half a width away, hence the clamp; an empty rect gives 0 instead of a division by zero.
  const float x = halfWidth > 0.0f ? Mathf::Clamp(local.x / halfWidth, -1.0f, 1.0f) : 0.0f;
  const float y = halfHeight > 0.0f ? Mathf::Clamp(local.y / halfHeight, -1.0f, 1.0f) : 0.0f;
  return LightDirection({x, y});
}

void UIGyroLightController::Update() {
  static const int lightId = Shader::PropertyToID(kLightDir);
  const Vector3 direction = LightDirectionFromGyro();
  const Vector4 value(direction.x, direction.y, direction.z, 0.0f);
  for (const Ref<Graphic>& ref : _graphics) {
    Graphic* graphic = ref.Get();
    if (!graphic) continue;
    // Written to the material used for drawing, which can differ from the one assigned to the
    // graphic.
    std::shared_ptr<Material> rendering = graphic->materialForRendering();
    if (rendering && rendering->HasProperty(lightId)) rendering->SetVector(lightId, value);
  }
}

}  // namespace Tessarine::UIKit
