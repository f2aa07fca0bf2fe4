#pragma once
// The vote on the next track of a private session that picks tracks at random: it offers the
// tracks that follow the current one in the configured order, counts the votes the racers'
// ships carry, and picks the winner (among the most voted, at random).
//
// Only a close from the session boss naming one of the offers selects a track; with no
// fitting track there are fewer offers, none at worst, instead of an offer that is no track.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

struct LevelConfig;
class NetworkedShip;

class MapVote {
 public:
  explicit MapVote(std::int32_t nbMaps);
  ~MapVote();
  MapVote(const MapVote&) = delete;
  MapVote& operator=(const MapVote&) = delete;

  void Init();
  void SelectMaps();
  // False, sending nothing, once a track is selected or for a track not on offer.
  bool Vote(std::int32_t levelId);
  // How many loaded ships vote for the level, and their avatar ids in ship order.
  std::pair<int, std::vector<std::string>> GetMapVotes(const LevelConfig& level) const;
  const LevelConfig* GetLocalPlayerVote() const;
  // Null without offers.
  const LevelConfig* GetMostVotedMap() const;
  void MapVoteFinished(std::int32_t levelId);
  const LevelConfig* GetMapSelected() const noexcept { return mapSelected; }

  const std::vector<const LevelConfig*>& MapsToVote() const noexcept { return mapsToVote; }
  bool IsOffered(std::int32_t levelId) const;
  std::int32_t LevelId(const LevelConfig* level) const;

 private:
  void Subscribe();
  void Unsubscribe();

  std::vector<const LevelConfig*> mapsToVote;
  std::int32_t _nbMaps;
  const LevelConfig* mapSelected = nullptr;
  std::vector<std::pair<Platform::Ref<NetworkedShip>, Platform::EventHandle>> m_closings;
};

}  // namespace SKV
