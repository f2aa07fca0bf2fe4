#include "race/HudNarration.hpp"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>

#include "game/net/NetworkedShip.hpp"
#include "narrators/AvatarShown.hpp"
#include "game/ui/hud/BoostingBarManager.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/Podium.hpp"
#include "game/ui/results/PodiumNameTag.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"

namespace Aerorig {

namespace {

using SKV::UI::PlayScreen;

// Seconds a side stays clear before the same ship closing in on it is news again.
constexpr float kWarningSettle = 2.0f;

// The text as shown, added to `out`: nothing while it is hidden.
void AddText(std::string& out, const Platform::Ref<Platform::UI::Text>& text) {
  const Platform::UI::Text* shown = text.Get();
  if (shown && shown->gameObject().activeInHierarchy()) HudNarrator::AddShown(out, shown->text());
}

std::string TextOf(const Platform::Ref<Platform::UI::Text>& text) {
  std::string out;
  AddText(out, text);
  return out;
}

// The first active T of the scenes, as FindFirstObjectOfType finds it. The one found last is
// kept while it lives and stays active: the interface builds its screens once, and a search
// of the scenes for each of them every frame cost more than reading them.
template <typename T>
T* Found(Platform::Ref<T>& last) {
  T* element = last.Get();
  if (!element || !element->gameObject().activeInHierarchy()) last = element = Platform::Object::FindFirstObjectOfType<T>();
  return element;
}

template <typename T>
T* Visible(Platform::Ref<T>& last) {
  T* element = Found(last);
  return element && element->IsVisible() ? element : nullptr;
}

// "2 of 3 full": the boost bars of the HUD as filled; empty without them.
// The row is found through the scenes' index by type, which the engine keeps between changes,
// rather than by a cast of every component of the HUD every frame; the HUD holds one row,
// kept while it lives, stays active and stays the HUD's.
// The rows are listed into the caller's list, whose storage stays from frame to frame.
const SKV::BoostingBarManager* BarRow(const PlayScreen& hud, Platform::Ref<SKV::BoostingBarManager>& last,
                                      std::vector<SKV::BoostingBarManager*>& rows) {
  if (const SKV::BoostingBarManager* row = last.Get();
      row && row->gameObject().activeInHierarchy() && row->transform().IsChildOf(hud.transform()))
    return row;
  last = nullptr;
  Platform::Object::FindObjectsOfType(rows);
  for (SKV::BoostingBarManager* row : rows)
    if (row->transform().IsChildOf(hud.transform())) {
      last = row;
      return row;
    }
  return nullptr;
}

void AddBoostBars(std::string& out, const PlayScreen& hud, Platform::Ref<SKV::BoostingBarManager>& last,
                  std::vector<SKV::BoostingBarManager*>& rows) {
  const SKV::BoostingBarManager* row = BarRow(hud, last, rows);
  if (!row || row->BarBoosts().empty()) return;
  std::size_t full = 0;
  for (float held : row->BarBoosts())
    if (held >= row->maxBarBoost) ++full;
  out += std::to_string(full);
  out += " of ";
  out += std::to_string(row->BarBoosts().size());
  out += " full";
}

bool Opaque(const Platform::Ref<Platform::UI::CanvasGroup>& group) {
  const Platform::UI::CanvasGroup* g = group.Get();
  return g && g->alpha() > 0.5f;
}

}  // namespace

std::string HudNarrator::Shown(const std::string& richText) {
  std::string shown;
  AddShown(shown, richText);
  return shown;
}

void HudNarrator::AddShown(std::string& shown, std::string_view text) {
  constexpr std::string_view open = "<noparse>", close = "</noparse>";
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, open.size(), open) == 0) {
      const std::size_t end = text.find(close, i + open.size());
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      shown += text.substr(i + open.size(), stop - i - open.size());
      i = end == std::string_view::npos ? text.size() : end + close.size();
    } else if (text[i] == '<' && text.find('>', i) != std::string_view::npos) {
      i = text.find('>', i) + 1;
    } else {
      shown += text[i++];
    }
  }
}

void HudNarrator::Change(std::string& seen, std::string_view now, std::string_view prefix) {
  if (now == seen) return;
  seen = now;
  if (!now.empty()) m_say(std::string(prefix) + seen);
}

void HudNarrator::Warn(Warning& side, std::string_view now, std::string_view prefix) {
  const float time = Platform::Time::time();
  if (now.empty()) {
    if (side.clearSince < 0.0f) side.clearSince = time;
    return;
  }
  // News: a ship closing in on a side that was clear a while, or another ship than the one
  // told, once the last has been on the screen a while.
  const bool cleared = side.clearSince >= 0.0f && time - side.clearSince >= kWarningSettle;
  const bool another = now != side.told && time - side.toldAt >= kWarningSettle;
  side.clearSince = -1.0f;
  if (side.told.empty() || cleared || another) {
    side.told = now;
    side.toldAt = time;
    m_say(std::string(prefix) + side.told);
  }
}

void HudNarrator::Observe() {
  // Each frame's read-outs are built in one scratch string, whose storage stays.
  std::string& now = m_now;
  if (const PlayScreen* hud = Visible(m_hud); hud && Opaque(hud->_groupHUD)) {
    if (hud->DisplayLaps()) {
      now.clear();
      AddText(now, hud->_txtLapCount);
      Change(m_lap, now, "hud: lap ");
    }
    now.clear();
    AddText(now, hud->_txtPlace);
    AddText(now, hud->_txtPlaceSuffix);
    Change(m_place, now, "hud: place ");
    now.clear();
    AddBoostBars(now, *hud, m_barRow, m_barRows);
    Change(m_boostBars, now, "hud: boost bars ");
    now.clear();
    if (Opaque(hud->_groupGameEnding)) AddText(now, hud->_txtGameEndingValue);
    Change(m_ending, now, "hud: the race ends in ");
    const auto name = [](const SKV::NetworkedShip* ship) { return ship ? std::string_view(ship->MyName) : std::string_view(); };
    Warn(m_left, name(hud->LeftWarned()), "hud: closing in on the left: ");
    Warn(m_right, name(hud->RightWarned()), "hud: closing in on the right: ");
    Change(m_wrongWay, hud->GoingWrongWay() ? "wrong way" : "", "hud: ");
  }

  const SKV::UI::PlacementScreen* placement = Visible(m_placement);
  const std::string banner =
      placement ? TextOf(placement->placementText) + "  " + TextOf(placement->timeText) : std::string();
  Change(m_banner, banner == "  " ? std::string() : banner, "banner: ");

  std::string podium;
  if (const auto* stage = Found(m_podiumStage)) {
    const SKV::UI::PodiumNameTag* tags[] = {stage->_firstNameTag.Get(), stage->_secondNametag.Get(), stage->_thirdNametag.Get()};
    for (int i = 0; i < 3; ++i)
      if (tags[i] && tags[i]->IsVisible())
        podium += (podium.empty() ? "" : ", ") + std::to_string(i + 1) + " " + tags[i]->Name() + AvatarOf(tags[i]->_icon.Get());
    if (!podium.empty())
      podium += " (" + std::to_string(stage->ShipModels().size()) + " ships)";
  }
  Change(m_podium, podium, "podium: ");

  // The results table is read every frame of the results into lines kept from frame to frame.
  std::size_t rows = 0;
  if (const auto* results = Visible(m_results))
    if (const SKV::UI::LeaderboardUI* board = results->Leaderboard())
      for (const auto& ref : board->Rows())
        if (const SKV::UI::NewLeaderboardElement* row = ref.Get(); row && row->gameObject().activeInHierarchy()) {
          if (m_tableNow.size() <= rows) m_tableNow.emplace_back();
          std::string& line = m_tableNow[rows++];
          line.clear();
          AddText(line, row->_placement);
          line.resize(std::max<std::size_t>(line.size(), 5), ' ');
          line += ' ';
          const std::size_t name = line.size();
          AddText(line, row->_name);
          line.resize(std::max<std::size_t>(line.size(), name + 16), ' ');
          line += ' ';
          AddText(line, row->_time);
        }
  const auto read = std::span(m_tableNow).first(rows);
  if (!std::equal(read.begin(), read.end(), m_table.begin(), m_table.end())) {
    m_table.assign(read.begin(), read.end());
    if (!m_table.empty()) {
      std::string shown = "results table:";
      for (const std::string& line : m_table) shown += "\n  " + line;
      m_say(shown);
    }
  }
}

}  // namespace Aerorig
