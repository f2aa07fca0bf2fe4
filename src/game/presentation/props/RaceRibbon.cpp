/*
 * Places the ribbon on the centre path and sets its opacity. While active, Follow runs each frame,
 * turning the player's best lap distance into a share of the lap and that share into a point on
 * the centre path. Before Init and after HideRibbons, Update fades it towards zero instead. Both
 * routes end in SetAlpha, which gives ribbons and posts the same opacity.
 */
#include "game/presentation/props/RaceRibbon.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

void RaceRibbon::Start() {
  if (!dismissCurve.keys().empty()) lastKeyframeTime = dismissCurve.keys().back().time;
  for (const auto& post : woods)
    if (Platform::Renderer* renderer = post.Get()) {
      renderer->materials();
      renderer->SetSortingOrder(1);
    }
}

void RaceRibbon::HideRibbons() {
  dismissingRibbons = true;
  if (Platform::GameObject* wall = wallCollider.Get()) wall->SetActive(false);
  // Hands Update over from Follow to the fade; otherwise Follow would set the opacity from the
  // distance again.
  active = false;
}

void RaceRibbon::UpdateRibbons(float value) {
  const float width = dismissCurve.Evaluate(value);
  for (const auto& ribbon : ribbons)
    if (Platform::SpriteRenderer* sprite = ribbon.Get()) sprite->SetSize({width, 2.5f});
}

void RaceRibbon::SetAlpha(float alpha) {
  // Kept for Alpha() and as the fade's starting value when there is no first ribbon to read.
  m_alpha = alpha;
  for (const auto& ribbon : ribbons)
    if (Platform::SpriteRenderer* sprite = ribbon.Get()) {
      Platform::Color colour = sprite->color();
      colour.a = alpha;
      sprite->SetColor(colour);
    }
  for (const auto& post : woods)
    if (Platform::Renderer* renderer = post.Get())
      for (const auto& material : renderer->materials())
        if (material) {
          Platform::Color colour = material->color();
          colour.a = alpha;
          material->SetColor(colour);
        }
}

void RaceRibbon::Update() {
  const float frame = Platform::Time::deltaTime();
  if (active) {
    Follow(frame);
    return;
  }
  const Platform::SpriteRenderer* first = ribbons.empty() ? nullptr : ribbons.front().Get();
  const float current = first ? first->color().a : m_alpha;
  // Each frame removes a part of what is left: at speed 10 and 0.02 s that is a fifth, so 1
  // becomes 0.8, then 0.64. The clamp makes a frame of 0.1 s or longer land on zero without
  // overshooting.
  SetAlpha(current + (0.0f - current) * Mathf::Clamp01(fadeOutSpeed * frame));
}

void RaceRibbon::Follow(float frame) {
  auto* ships = GameManager::Get<Managers::ShipManager>();
  auto* races = GameManager::Get<Managers::RaceManager>();
  NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  GameRules* rules = races ? races->Rules() : nullptr;
  LevelPath* centre = rules ? rules->centerPath.Get() : nullptr;
  LevelPath* own = player ? player->placement.Path() : nullptr;
  if (!player) return;

  if (centre && own && own->pathDistance > 0.0f && centre->path.size() >= 2) {
    // Only the furthest distance counts, so a player who turns back does not pull the ribbon back.
    biggestLapDistance = std::max(biggestLapDistance, player->placement.LapDistance);
    // A share is used because the player's path and the centre path can differ in length. At 250
    // on a path of 200, the remainder 50 gives 0.25 of the lap.
    const float share = std::fmod(biggestLapDistance, own->pathDistance) / own->pathDistance;
    const std::size_t count = centre->path.size();
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
      total += Vector3::Distance(centre->path[i]->Position(), centre->path[(i + 1) % count]->Position());
    // The segments in order, the last joining the last point to the first.
    float accumulated = 0.0f;
    for (std::size_t i = 0; i < count && total > 0.0f; ++i) {
      const Vector3 from = centre->path[i]->Position();
      const Vector3 to = centre->path[(i + 1) % count]->Position();
      const float before = accumulated / total;
      accumulated += Vector3::Distance(from, to);
      const float after = std::fmod(accumulated / total, 1.0f);
      // The closing segment ends at exactly one whole lap, which fmod turns into 0; it has to
      // count as 1 or the last stretch would never be matched.
      const float reached = after == 0.0f ? 1.0f : after;
      if (reached < share) continue;
      // With segments of 100, 100 and 200 and a share of 0.375, the second runs from 0.25 to 0.5,
      // so t is 0.5, its middle.
      const float t = reached > before ? Mathf::Clamp01((share - before) / (reached - before)) : 0.0f;
      transform().SetPosition(Vector3::Lerp(from, to, t));
      if ((to - from).sqrMagnitude() > 0.0f)
        transform().SetRotation(Platform::Quaternion::Slerp(
            transform().rotation(), Platform::Quaternion::LookRotation(to - from), rotateSpeed * frame));
      break;
    }
  }

  const float distance = Vector3::Distance(transform().position(), player->transform().position());
  // Measured after the move. With limits 2.5 and 5, a ship 3 away gives 0.8, and one at 5 or
  // beyond gives 0. Without a positive span the fade becomes a plain switch at the minimum
  // distance.
  const float span = fadeInMaxDistance - fadeInMinDistance;
  SetAlpha(span > 0.0f ? 1.0f - Mathf::Clamp01((distance - fadeInMinDistance) / span)
                       : (distance <= fadeInMinDistance ? 1.0f : 0.0f));
}

}  // namespace SKV
