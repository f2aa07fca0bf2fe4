/*
 * Spins a set of stars and swaps the active handful whenever a countdown ends. Start must run
 * before the first Update, because it seeds the generator and draws the first count; the same seed
 * and settings then give the same sequence of picks. The growing and shrinking is left to tweens
 * that each star starts on its image.
 */
#include "game/ui/animations/ShimmerStars.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

void IndividualStar::Activate(Platform::RandomGenerator& random) {
  Platform::UI::Image* star = image.Get();
  isActive = true;
  // Drawn before the image check, so a star without an image uses up the same draw and later picks
  // do not change.
  m_rotationSpeed = random.Range(MinRotationSpeed, MaxRotationSpeed);
  if (!star) return;
  star->SetEnabled(true);
  Platform::Tweening::DOScale(star->transform(), 1.0f, Duration);
}

void IndividualStar::Deactivate() {
  isActive = false;
  if (Platform::UI::Image* star = image.Get()) Platform::Tweening::DOScale(star->transform(), 0.0f, Duration);
}

void ShimmerStars::Start() {
  m_random.InitState(m_randomSeed);
  for (IndividualStar& star : m_stars)
    if (Platform::UI::Image* image = star.image.Get()) image->transform().SetLocalScale({m_InitScale.x, m_InitScale.y, 0.0f});
  // Zero makes the first Update pick stars at once.
  m_currentTime = 0.0f;
  m_activeStars = m_random.Range(m_minActiveStars, m_maxActiveStars);
}

void ShimmerStars::Update() {
  const float frame = Platform::Time::deltaTime();
  // Unselected stars turn too, so one that is still shrinking keeps spinning.
  for (IndividualStar& star : m_stars)
    if (Platform::UI::Image* image = star.image.Get())
      image->transform().Rotate(Platform::Vector3::forward, star.m_rotationSpeed * frame);
  m_currentTime -= frame;
  if (m_currentTime > 0.0f) return;
  PickStars(m_activeStars);
  m_currentTime = m_random.Range(m_minShimmerTime, m_maxShimmerTime);
  m_activeStars = m_random.Range(m_minActiveStars, m_maxActiveStars);
}

void ShimmerStars::PickStars(int count) {
  if (m_stars.empty()) return;
  // The old selection is retired first, so a star picked twice in a row ends up active.
  for (std::size_t index : m_selectedStars) m_stars[index].Deactivate();
  m_selectedStars.clear();
  m_candidates.clear();
  for (std::size_t i = 0; i < m_stars.size(); ++i) m_candidates.push_back(i);
  // A drawn index leaves the candidates, so no star is picked twice, and a count above the number
  // of stars selects them all.
  while (static_cast<int>(m_selectedStars.size()) < count && !m_candidates.empty()) {
    const auto pick = static_cast<std::size_t>(m_random.Range(0, static_cast<int>(m_candidates.size())));
    m_selectedStars.push_back(m_candidates[pick]);
    m_candidates.erase(m_candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  for (std::size_t index : m_selectedStars) m_stars[index].Activate(m_random);
}

}  // namespace SKV
