/*
 * Start collects the children once into two lists, and Update recomputes each child's anchor,
 * scale and colour from the clock and its index alone, so no animation state carries over between
 * frames.
 */
#include "game/ui/layout/LoadingVisual.hpp"

#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

void LoadingVisual::Start() {
  m_rects.clear();
  m_images.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    // Both lists take an entry even when the child has no Image, so one index means the same child
    // in both.
    Platform::GameObject& child = transform().GetChild(i).gameObject();
    m_rects.emplace_back(&Platform::UI::RectTransform::Of(child));
    m_images.emplace_back(child.GetComponent<Platform::UI::Image>());
  }
}

void LoadingVisual::Update() {
  const std::size_t n = m_rects.size();
  if (n == 0) return;
  const float now = Platform::Time::time();
  for (std::size_t i = 0; i < n; ++i) {
    const float a = 2.0f * Platform::Mathf::PI / static_cast<float>(n) * static_cast<float>(i);
    // Squared sine repeats every pi, so steps of pi / n spread the children over exactly one
    // pulse. With four, child 1 sits at a = pi / 2, anchor (0.5, 1), the top middle.
    const float wave = std::sin(2.0f * now + Platform::Mathf::PI / static_cast<float>(n) * static_cast<float>(i));
    const float c = wave * wave;
    if (auto* rect = m_rects[i].Get()) {
      const Platform::Vector2 anchor((std::cos(a) + 1.0f) / 2.0f, (std::sin(a) + 1.0f) / 2.0f);
      rect->SetAnchorMin(anchor);
      rect->SetAnchorMax(anchor);
      rect->transform().SetLocalScale({c, c, c});
    }
    if (auto* image = m_images[i].Get()) image->SetColor({c, c, c, c});
  }
}

}  // namespace SKV
