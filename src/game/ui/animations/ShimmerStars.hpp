#pragma once
// A few stars at a time grow, spin and shrink away: every m_minShimmerTime..m_maxShimmerTime
// seconds another handful (m_minActiveStars up to one below m_maxActiveStars) is picked at
// random. The draws come from the component's own generator: a twinkle never shifts a race.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class Image;
}

namespace SKV {

struct IndividualStar {
  static constexpr float Duration = 0.25f;
  static constexpr float MinRotationSpeed = 45.0f;
  static constexpr float MaxRotationSpeed = 120.0f;

  Platform::Ref<Platform::UI::Image> image;
  bool isActive = false;
  float m_rotationSpeed = 45.0f;

  void Activate(Platform::RandomGenerator& random);
  void Deactivate();
};

class ShimmerStars : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<IndividualStar> m_stars;
  int m_minActiveStars = 1;
  int m_maxActiveStars = 3;
  float m_minShimmerTime = 0.5f;
  float m_maxShimmerTime = 3.0f;
  Platform::Vector2 m_InitScale;
  Platform::Vector2 m_maxScale;
  int m_randomSeed = 0;

  // The stars shown now.
  const std::vector<std::size_t>& SelectedStars() const noexcept { return m_selectedStars; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PickStars(int count);

  std::vector<std::size_t> m_selectedStars;
  std::vector<std::size_t> m_candidates;  // reused by every pick
  int m_activeStars = 0;
  float m_currentTime = 0.0f;
  Platform::RandomGenerator m_random;
};

}  // namespace SKV
