/*
 * Follows one racer along a LevelPath and turns its position into a race distance that can be
 * compared with another's. Update moves the current node by at most one link and projects the
 * position to get LapDistance; RaceDistance adds the laps, and IsAhead compares two standings
 * built from it. Path and node must be set first, as Update otherwise stores only the time. Node
 * changes go through SetNode, which also publishes them online.
 */
#include "game/track/paths/RacePlacement.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"

namespace SKV {

using Platform::Vector3;

bool RacePlacement::Networked() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

float RacePlacement::LapLength() const {
  const LevelPath* path = m_path.Get();
  return path ? path->Distance() : 0.0f;
}

float RacePlacement::RaceDistance() const {
  if (!m_path) return 0.0f;
  const float length = LapLength();
  // Lap -1 is the stretch before the line is first crossed. With a lap of 100 and LapDistance 90
  // this gives -10, rising to 0 at the line.
  if (lap == -1) return -(length - LapDistance);
  // On the previous lap's final stretch while the lap count has not gone down.
  if (backwards >= 1) return length * static_cast<float>(lap) - (length - LapDistance);
  const float distance = LapDistance + length * static_cast<float>(lap);
  // The projection can fall short of the first node: LapDistance -2 in lap 0 counts as 0.
  return distance > 0.0f ? distance : 0.0f;
}

float RacePlacement::GetLapProgress(Vector3, Vector3) const {
  const float length = LapLength();
  // Written as a negated comparison so that a length that is not a number is turned away along
  // with zero.
  if (!node || !m_path || !(length > 0.0f)) return 0.0f;
  return LapDistance / length;
}

void RacePlacement::SetShip(IRacer* ship) { MyShip = ship; }

const IPathNode* RacePlacement::CurrentNode() const noexcept { return node.Get(); }

void RacePlacement::SetNode(PathPoint* newNode) {
  node = newNode;
  if (!newNode || !Networked()) return;
  IRacer* racer = MyShip.Get();
  // The local node is already set; only the side with state authority over a spawned racer
  // publishes the id.
  if (racer && racer->IsSpawned() && racer->IsNetworkObjectValid() && racer->HasStateAuthority())
    racer->SetNET_LapNode(newNode->nodeID);
}

void RacePlacement::SetPath(LevelPath* path, Vector3) {
  // Setting the same path again keeps the node and the backwards count.
  if (m_path.Get() == path) return;
  m_path = path;
  if (path) SetNode(path->GetLastPoint());
  backwards = 0;
}

void RacePlacement::FindNearestNode(Vector3 position, bool forceNearest) {
  LevelPath* path = m_path.Get();
  if (!path) return;
  // Before the first crossing the nearest node may be the starting one. Its LapDistance near 0
  // would read as almost a full lap behind the line, so the final node is used unless the caller
  // forces the nearest.
  if (lap != -1 || forceNearest)
    SetNode(path->GetClosestPoint(position));
  else
    SetNode(path->GetLastPoint());
}

// Leaves lap alone; Update takes over the new count when it is next called.
void RacePlacement::CrossedFinishLine() {
  LevelPath* path = m_path.Get();
  PathPoint* first = path ? path->GetFirstPoint() : nullptr;
  SetNode(first);
  if (first) LapDistance = first->lapDistance;
  if (backwards > 0) backwards = 0;
}

bool RacePlacement::IsRacing() const {
  const IRacer* racer = MyShip.Get();
  return racer && racer->LevelStarted && !racer->LevelIsFinished;
}

bool RacePlacement::IsAhead(const RacePlacement* other) const {
  if (!MyShip.Get()) return false;
  if (!other) return true;
  // Read once and handed to both standings, so the two flags come from the same kind of source.
  const bool networked = Networked();
  return IsAhead(ReadStanding(networked), other->ReadStanding(networked));
}

RacePlacement::Standing RacePlacement::ReadStanding(bool networked) const {
  Standing standing;
  standing.raceTime = raceTime;
  const IRacer* racer = MyShip.Get();
  if (!racer) return standing;
  standing.hasShip = true;
  // Online the racer's published flag (once it is on the network), offline its own.
  standing.flagged = networked && racer->IsSpawned() ? racer->NET_DNF() : racer->DNF();
  standing.racing = IsRacing();
  if (standing.racing) standing.distance = RaceDistance();
  return standing;
}

// A flagged racer ranks behind an unflagged one. Between unflagged racers, one not racing is ahead
// of one still racing, and two racing compare distance. Otherwise the lower time wins, 61.5 before
// 63. Equal values put neither ahead.
bool RacePlacement::IsAhead(const Standing& mine, const Standing& other) {
  if (!mine.hasShip) return false;
  if (mine.flagged != other.flagged) return other.flagged;
  if (!mine.flagged) {
    if (mine.racing) return other.racing && mine.distance > other.distance;
    if (other.racing) return true;
  }
  return mine.raceTime < other.raceTime;
}

void RacePlacement::Update(Vector3 position, Platform::Vector2, std::int32_t lapCount, float time) {
  // A time of -1 or less keeps the last one stored.
  if (time > -1.0f) raceTime = time;
  LevelPath* path = m_path.Get();
  PathPoint* current = node.Get();
  if (!path || !current) return;

  // A lap change uses up the whole call: a higher count moves the racer to the first node, a lower
  // one leaves the node as it is, and walking resumes with the next call.
  if (lapCount != lap) {
    if (lapCount > lap) {
      PathPoint* first = path->GetFirstPoint();
      SetNode(first);
      if (first) LapDistance = first->lapDistance;
    }
    lap = lapCount;
    return;
  }

  // One step of the walk at most, to the neighbour nearer than the current node; the racer
  // stays on the final node until its lap count moves it over the line.
  float best = Vector3::Distance(position, current->Position());
  PathPoint* candidate = nullptr;
  for (PathPoint* neighbour : current->neighbours) {
    if (!neighbour) continue;
    if (current->FinalNode && neighbour->startingNode) continue;
    const float d = Vector3::Distance(position, neighbour->Position());
    if (d < best) {
      best = d;
      candidate = neighbour;
    }
  }
  // Stepping from the starting node to the final one means crossing the line backwards. It is
  // tested before current is overwritten, since it needs the node being left.
  if (candidate && candidate->FinalNode && current->startingNode) ++backwards;
  if (candidate) {
    SetNode(candidate);
    current = candidate;
  }

  // The projection on the segment towards the first neighbour, which may run short of the
  // node or past the next one.
  PathPoint* next = current->GetFirstNeighbour();
  if (!next) {
    LapDistance = current->lapDistance;
    return;
  }
  const Vector3 d = next->Position() - current->Position();
  const float length = d.magnitude();
  const Vector3 u = length < Vector3::kEpsilon ? Vector3::zero : d / length;
  // With the node at 40, a racer 3 past it along the segment gets 43 and one 2 short of it gets
  // 38. Sideways offset adds nothing, and coincident nodes give just 40.
  LapDistance = current->lapDistance + Vector3::Dot(u, position - current->Position());
}

}  // namespace SKV
