#pragma once
// The finish banner: bars that slide in one after another, each with its text fading in,
// stay, and slide out; after the last bar the banner stops by itself.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class FinishAnimation : public Platform::Behaviour {
 public:
  struct Bar {
    Platform::Ref<Platform::UI::RectTransform> m_rect;
    Platform::Ref<Platform::UI::Text> m_textMesh;
    Platform::Vector2 m_startOffset, m_endOffset;
    float m_delay = 0.0f, m_inTime = 0.3f;
    Platform::Tweening::Ease m_inEase = Platform::Tweening::Ease::OutQuint;
    float m_stayTime = 1.0f, m_outTime = 0.3f;
    Platform::Tweening::Ease m_outEase = Platform::Tweening::Ease::InQuint;
  };

  // --- editor settings ---
  // A banner of one text and no bars of its own slides that text in and out as its one bar.
  Platform::Ref<Platform::UI::Text> text;
  std::vector<Bar> bars;
  bool m_playOnAwake = false;
  std::string m_playOnAwakeText = "<placeholder text>";

  // Starts the banner with the text, unless it already runs.
  void Activate(const std::string& shown);
  // Stops it and clears its text.
  void Deactivate();
  bool IsRunning() const noexcept { return m_active; }
  int Step() const noexcept { return m_step; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetUpBars(const std::string& shown);
  void EnsureBars();

  float m_timer = 0.0f;
  bool m_active = false;
  int m_step = -1;
};

}  // namespace SKV::UI
