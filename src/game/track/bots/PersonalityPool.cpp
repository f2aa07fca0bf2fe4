/*
 * Draws a personality at random, each with a chance in proportion to its weight.
 */
#include "game/track/bots/PersonalityPool.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

int PersonalityPool::TotalWeight() {
  if (m_totalWeight == 0) m_totalWeight = GetTotalWeight();
  return m_totalWeight;
}

int PersonalityPool::GetTotalWeight() const {
  int total = 0;
  for (const Choice& c : choicePool) total += c.weight;
  return total;
}

std::shared_ptr<const ShipPersonality> PersonalityPool::GetPersonality() {
  if (choicePool.empty()) {
    Platform::Console::LogError("[PersonalityPool] Choice Pool doesn't have any choices");
    return nullptr;
  }
  int r = Platform::Random::Range(0, TotalWeight());
  // Subtracts weights until the roll goes negative. With weights 2, 3, 5 a roll of 4 becomes 2,
  // then -1, and picks the second.
  for (const Choice& c : choicePool) {
    r -= c.weight;
    if (r < 0) return c.personality;
  }
  return choicePool.front().personality;
}

}  // namespace SKV
