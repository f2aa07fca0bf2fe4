/*
 * Plays the bars in list order with one shared timer. m_step names the current bar, and m_timer
 * counts from the start of that bar, its delay included. Activate, or Start with m_playOnAwake,
 * resets both and places every bar at its start offset with clear text; Update does the rest.
 */
#include "game/ui/framework/FinishAnimation.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::UI {

namespace {
// Where a banner made of its one text slides from and to.
constexpr float kSlide = 1500.0f;
}  // namespace

void FinishAnimation::EnsureBars() {
  // Runs before each use because Activate may come before Start. It adds a bar only when there are
  // none, so repeated calls change nothing.
  if (!bars.empty() || !text) return;
  Bar bar;
  bar.m_rect = &Platform::UI::RectTransform::Of(text->gameObject());
  bar.m_textMesh = text;
  bar.m_startOffset = {-kSlide, 0.0f};
  bar.m_endOffset = {kSlide, 0.0f};
  bars.push_back(bar);
}

void FinishAnimation::Start() {
  EnsureBars();
  // If Activate already ran, the placeholder text must not replace its text.
  if (m_active) return;
  if (m_playOnAwake) {
    m_active = true;
    m_timer = 0.0f;
    m_step = 0;
  }
  SetUpBars(m_playOnAwakeText);
}

void FinishAnimation::Activate(const std::string& shown) {
  EnsureBars();
  if (m_active) return;
  m_timer = 0.0f;
  m_active = true;
  m_step = 0;
  SetUpBars(shown);
}

void FinishAnimation::Deactivate() {
  EnsureBars();
  m_active = false;
  SetUpBars("");
}

void FinishAnimation::SetUpBars(const std::string& shown) {
  for (Bar& bar : bars) {
    if (Platform::UI::Text* label = bar.m_textMesh.Get()) {
      label->SetText(shown);
      Platform::Color colour = label->color();
      // Zero alpha keeps the text of later bars unseen until their turn.
      colour.a = 0.0f;
      label->SetColor(colour);
      label->gameObject().SetActive(true);
    }
    if (Platform::UI::RectTransform* rect = bar.m_rect.Get()) rect->SetAnchoredPosition(bar.m_startOffset);
  }
}

void FinishAnimation::Update() {
  if (!m_active) return;
  // Reached on the frame after the last bar ends, and at once when there are no bars.
  if (m_step >= static_cast<int>(bars.size())) {
    m_active = false;
    return;
  }
  Bar& bar = bars[static_cast<std::size_t>(m_step)];
  m_timer += Platform::Time::deltaTime();
  if (m_timer < bar.m_delay) return;
  Platform::UI::RectTransform* rect = bar.m_rect.Get();
  // With the default times, the slide in ends at 0.3, the stay at 1.3 and the slide out at 1.6
  // seconds.
  const float in = bar.m_delay + bar.m_inTime;
  const float end = in + bar.m_stayTime + bar.m_outTime;
  if (m_timer < in) {
    const float p = Platform::Tweening::EaseEvaluate(bar.m_inEase, m_timer - bar.m_delay, bar.m_inTime);
    // The bar rests at offset zero: from -1500, an eased value of 0.5 puts it at -750.
    if (rect) rect->SetAnchoredPosition(bar.m_startOffset * (1.0f - p));
    if (Platform::UI::Text* label = bar.m_textMesh.Get()) {
      Platform::Color colour = label->color();
      colour.a = p;
      label->SetColor(colour);
    }
  } else if (m_timer < end) {
    const float outStart = end - bar.m_outTime;
    // Zero during the stay, which holds the bar at rest until the slide out begins.
    const float p = m_timer < outStart ? 0.0f
                                       : Platform::Tweening::EaseEvaluate(bar.m_outEase, m_timer - outStart, bar.m_outTime);
    if (rect) rect->SetAnchoredPosition(bar.m_endOffset * p);
    if (Platform::UI::Text* label = bar.m_textMesh.Get()) {
      Platform::Color colour = label->color();
      colour.a = 1.0f;
      label->SetColor(colour);
    }
  } else {
    m_timer = 0.0f;
    ++m_step;
  }
}

}  // namespace SKV::UI
