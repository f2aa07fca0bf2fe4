/*
 * Drives one bar's image in either of two ways. Fill keeps its own progress in curValue,
 * lastCharge and m_isFilled and looks at the other bars collected in Start; FillBar works the fill
 * out afresh from its arguments and leaves that state alone.
 */
#include "game/ui/hud/BoostingBar.hpp"

#include <algorithm>
#include <sstream>

#include "game/ui/hud/BoostBarColours.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

void BoostingBar::Start() {
  ReInit();
  boosts.clear();
  // The list holds the bars found at this moment, this one included, which is why Fill skips
  // itself.
  for (BoostingBar* bar : Platform::Object::FindObjectsOfType<BoostingBar>()) boosts.emplace_back(bar);
}

void BoostingBar::ReInit() {
  m_isFilled = false;
  SetFill(0.0f);
  elapsedTime = 0.0f;
  lastCharge = 0.0f;
  curValue = 0.0f;
}

float BoostingBar::FillAmount() const { return image ? image->fillAmount() : 0.0f; }

void BoostingBar::SetFill(float value) {
  if (Platform::UI::Image* shown = image.Get()) shown->SetFillAmount(value);
}

void BoostingBar::Fill(float boostCharge, bool boostActive, float boostDuration, float) {
  const float dt = Platform::Time::deltaTime();
  // A fuller bar further along holds this one full.
  for (const auto& ref : boosts) {
    const BoostingBar* other = ref.Get();
    if (other && other != this && other->m_isFilled && other->minAmount > minAmount) {
      SetFill(1.0f);
      return;
    }
  }
  // Below its own start the bar keeps its last fill.
  if (boostCharge < static_cast<float>(minAmount)) return;
  // The line is put together only when someone listens.
  if (Platform::Console::Heard()) {
    std::ostringstream line;
    line << "Charge: " << boostCharge;
    Platform::Console::Log(line.str());
  }
  if (boostCharge < static_cast<float>(maxCount) && !m_isFilled) {
    if (boostCharge > lastCharge) {
      // The second bar follows the charge directly, 14 giving 0.4; the first rises by at most dt
      // per call, so it needs at least a second to fill.
      if (minAmount == 10)
        curValue = (std::clamp(boostCharge, 10.0f, 20.0f) - 10.0f) / 10.0f;
      else if (minAmount == 0)
        curValue = std::min(curValue + dt, boostCharge / 10.0f);
      if (image) BoostBarColours::BlendTowards(*image, BoostBarColours::Grey());
    }
    if (!boostActive) {
      // The larger value wins, so the bar does not shrink while it charges.
      SetFill(std::max(FillAmount(), curValue));
      lastCharge = boostCharge;
      return;
    }
  }
  // Without a boost, this point is reached with the charge at maxCount or the bar already filled.
  if (!boostActive) {
    m_isFilled = true;
    curValue = 1.0f;
    if (image) BoostBarColours::BlendTowards(*image, BoostBarColours::Green());
  } else if (m_isFilled) {
    Platform::Console::Log("ELapsing time");
    elapsedTime += dt;
    // The step grows with elapsedTime, so the drain starts slowly and speeds up.
    curValue -= boostDuration > 0.0f ? elapsedTime / boostDuration * dt : 0.0f;
  }
  SetFill(m_isFilled ? curValue : std::max(FillAmount(), curValue));
  lastCharge = boostCharge;
}

void BoostingBar::FillBar(float boostCharge, float boostAmount, bool boostActive, float, int i) {
  // For bar 1 with an amount of 10, a charge of 14 gives (14 - 10) / 10 = 0.4; bar 0 is clamped to
  // 1.
  const float fill =
      boostAmount > 0.0f ? Platform::Mathf::Clamp01((boostCharge - static_cast<float>(i) * boostAmount) / boostAmount) : 0.0f;
  SetFill(fill);
  if (image)
    BoostBarColours::BlendTowards(*image, fill < 1.0f && !boostActive ? BoostBarColours::Grey() : BoostBarColours::Green());
}

}  // namespace SKV
