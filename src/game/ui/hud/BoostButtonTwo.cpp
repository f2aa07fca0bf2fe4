/*
 * Draws the ring, needle and cells from the ability's charge, using pieces that Find looks up
 * beforehand. Update hides the button unless the ability belongs to the player's racer, then eases
 * the ring, turns the needle with it and fades the cells. State carries the boost's previous
 * activity from one call to the next, so the start of a boost can be told from its course.
 */
#include "game/ui/hud/BoostButtonTwo.hpp"

#include <cmath>
#include <string>

#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

namespace {

// Relies on child order: the picture behind comes first, and the ring or light second.
Platform::UI::Image* SecondChildImage(const Platform::Transform& parent) {
  if (parent.childCount() < 2) return nullptr;
  return parent.GetChild(1).gameObject().GetComponent<Platform::UI::Image>();
}
}  // namespace

BoostButtonTwo::Memory& BoostButtonTwo::State() {
  static const Platform::EngineLocal<Memory> memory;
  return memory.Get();
}

std::int32_t BoostButtonTwo::ChargesOnPress() { return State().chargesOnPress; }
bool BoostButtonTwo::WasBoostActive() { return State().wasBoostActive; }

BoostButtonTwo::Parts BoostButtonTwo::Find(Platform::GameObject& button) {
  Parts parts;
  Platform::Transform& root = button.transform();
  parts.button = &button;
  parts.ring = SecondChildImage(root);
  // Cells are named from 1 but stored from 0; a missing cell leaves its light empty, and Update
  // skips it.
  for (int cell = 1; cell <= 3; ++cell)
    if (const Platform::Transform* cellObject = root.Find("Cell " + std::to_string(cell)))
      parts.lights[static_cast<std::size_t>(cell - 1)] = SecondChildImage(*cellObject);
  parts.origin = root.Find("Origin");
  return parts;
}

void BoostButtonTwo::Update(const BoostAbility_PlayerAssist& ability, const Parts& parts) {
  Platform::GameObject* button = parts.button.Get();
  if (!button || !button->activeInHierarchy()) return;
  Platform::Transform& root = button->transform();
  const IRacer* owner = ability.NetworkedShipOf();
  const NetworkedShip* player = RaceView::PlayerRacer();
  // Hidden by scale, so the object stays active and a later call gets past the check above and can
  // show it again. A missing player hides it too.
  if (!owner || owner != static_cast<const IRacer*>(player)) {
    root.SetLocalScale(Platform::Vector3::zero);
    return;
  }
  const float dt = Platform::Time::deltaTime();
  const float amount = ability.BoostAmount();
  const float charge = ability.BoostCharge();
  // The ring: the way to the next boost.
  float fill = 0.0f;
  if (Platform::UI::Image* ring = parts.ring.Get()) {
    float target = amount > 0.0f ? std::fmod(charge, amount) / amount : 0.0f;
    // At exactly three boosts the remainder is 0, which would show an empty ring; from there on it
    // is held full.
    if (amount > 0.0f && charge >= 3.0f * amount) target = 1.0f;
    const float current = ring->fillAmount();
    // Small steps ease, large ones jump: from 0.4 to 0.5 at dt 0.02 the ring goes to 0.42, while a
    // wrap from 0.95 to 0.02 is set at once instead of sweeping backwards.
    ring->SetFillAmount(std::fabs(target - current) <= 0.25f
                            ? current + (target - current) * Platform::Mathf::Clamp01(dt * 10.0f)
                            : target);
    // Read back so the needle matches the ring as shown, not its target: half full turns it to
    // -270 degrees.
    fill = ring->fillAmount();
  }
  // What was held when the boost began.
  Memory& state = State();
  const std::int32_t held = amount > 0.0f ? static_cast<std::int32_t>(charge / amount) : 0;
  // With an amount of 50, a charge of 95 and a tenth used, the press held (95 + 5) / 50 = 2. The
  // small addend keeps a rounded 1.99999 from flooring to 1.
  const bool active = ability.BoostActive();
  // The boost drains from its first frame on, which the ability runs before the HUD: what was
  // held at the press is the charge plus the part already spent.
  if (active && !state.wasBoostActive)
    state.chargesOnPress =
        amount > 0.0f ? static_cast<std::int32_t>(std::floor((charge + ability.BoostUsePercent() * amount) / amount + 1e-4f))
                      : 0;
  if (!active) state.chargesOnPress = -1;
  // Stored after the comparison above, which needs the previous call's value.
  state.wasBoostActive = active;
  // The cells.
  root.SetLocalScale(Platform::Vector3::one);
  // A boost begun with 2 held lights one cell throughout, however far the charge drains.
  const std::int32_t lit = active ? state.chargesOnPress - 1 : held;
  for (int cell = 1; cell <= 3; ++cell) {
    Platform::UI::Image* light = parts.lights[static_cast<std::size_t>(cell - 1)].Get();
    if (!light) continue;
    Platform::Color goal = Platform::Color::white;
    goal.a = cell <= lit ? 1.0f : 0.0f;
    light->SetColor(Platform::Color::Lerp(light->color(), goal, dt * 10.0f));
  }
  // The needle follows the ring.
  if (Platform::Transform* origin = parts.origin.Get())
    origin->SetLocalEulerAngles({0.0f, 0.0f, -360.0f * fill - 90.0f});
}

}  // namespace SKV
