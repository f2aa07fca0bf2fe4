#pragma once
// Reads the interface the way the player sees it and tells what changes: the HUD's lap and
// place read-outs, the boost bars filled, the race-ending countdown, ships closing in, the
// wrong-way sign, the placement banner, the results table and who stands on the podium.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.hpp"

namespace SKV {
class BoostingBarManager;
namespace UI {
class LevelCompleteScreen;
class PlacementScreen;
class PlayScreen;
class Podium;
}  // namespace UI
}  // namespace SKV

namespace Aerorig {

class HudNarrator {
 public:
  explicit HudNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}

  // Once a frame, after the engine ran.
  void Observe();

  // The text as shown: rich-text tags dropped, the escaped ones shown as typed.
  static std::string Shown(const std::string& richText);
  static void AddShown(std::string& out, std::string_view richText);

 private:
  // A ship closing in on one side. The warning flickers while the gap hovers at its
  // threshold and passes from ship to ship in a pack: a side is told again only after it
  // has been clear a while, or when another ship warns there a while after the last told.
  struct Warning {
    std::string told;
    float toldAt = 0.0f;
    float clearSince = -1.0f;  // game time the side went clear; below zero: warned now
  };
  void Change(std::string& seen, std::string_view now, std::string_view prefix);
  void Warn(Warning& side, std::string_view now, std::string_view prefix);

  std::function<void(const std::string&)> m_say;
  std::string m_lap, m_place, m_boostBars, m_ending, m_wrongWay, m_banner, m_podium;
  Warning m_left, m_right;
  std::vector<std::string> m_table, m_tableNow;
  std::string m_now;  // scratch of the frame's read-outs
  std::vector<SKV::BoostingBarManager*> m_barRows;  // scratch of the boost bar search
  // What was found last of each (see Found in the source).
  Platform::Ref<SKV::UI::PlayScreen> m_hud;
  Platform::Ref<SKV::BoostingBarManager> m_barRow;
  Platform::Ref<SKV::UI::PlacementScreen> m_placement;
  Platform::Ref<SKV::UI::Podium> m_podiumStage;
  Platform::Ref<SKV::UI::LevelCompleteScreen> m_results;
};

}  // namespace Aerorig
