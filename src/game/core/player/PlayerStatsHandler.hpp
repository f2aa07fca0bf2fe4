#pragma once
// The player's statistics: the public ones other players see (games played, placement total)
// and the private ones kept on the device. Stored per user as one JSON record.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/player/EPlayerStats.hpp"
#include "game/core/player/ISaveable.hpp"

namespace SKV::Managers {

class PlayerStatsHandler {
 public:
  static constexpr const char* STATS_KEY = "SKV_STATS";

  struct PublicStats {
    std::int32_t GamesPlayed = 0;     // "g"
    std::int32_t TotalPlacement = 0;  // "p": the sum of all race placements

    // False and -1 before the first game; otherwise the mean place, held to 1..6.
    bool CalcAveragePlacement(float& average) const;
    // [GamesPlayed, TotalPlacement] in decimal.
    std::vector<std::string> ConvertToLegacyStringRepresentation() const;
    // From another racer's replicated [games played, placement total]; missing entries stay 0.
    static PublicStats ConvertFromIntArray(const std::vector<std::int32_t>& statsArray);
    // From a friend's presence data: the keys "GamesPlayed" and "TotalPlacement", when they
    // parse as integers.
    static PublicStats TryParseFromDictionary(const std::map<std::string, std::string>& values);
    // The record as JSON text ({"g":..,"p":..}) in UTF-8 and back; a stream that does not
    // parse throws.
    std::vector<std::uint8_t> Serialize() const;
    static PublicStats Deserialize(const std::vector<std::uint8_t>& byteStream);
  };

  struct PrivateStats {
    std::int32_t Wins = 0;
    std::int32_t Tokens = 0;
    std::int32_t Collisions = 0;
    std::int32_t Boosts = 0;
    std::int32_t GamesPlayedInParty = 0;
    float Distance = 0.0f;
    float Speed = 0.0f;
    float Grind = 0.0f;
    float Rank = 0.0f;
    std::int32_t CompletedRaces = 0;
  };

  class StatsCollection : public ISaveable {
   public:
    PublicStats Public;
    PrivateStats Private;

    bool Save(SaveManager& saveManager) override;
    // A stored record that is empty or "{}" leaves the statistics; anything else replaces
    // both parts (a text that does not parse throws and changes nothing).
    bool Load(SaveManager& saveManager) override;
  };

  StatsCollection& Collection() noexcept { return m_collection; }
  const StatsCollection& Collection() const noexcept { return m_collection; }

  // Applies one update: counts add their whole part (truncated towards zero), Distance adds,
  // Speed and Grind keep their best, Rank averages with the new value.
  void UpdateStatistic(EPlayerStats stat, float value);

 private:
  StatsCollection m_collection;
};

}  // namespace SKV::Managers
