#pragma once
// The shipped tracks as designs: a centre line, a width, and where the zones, the finish
// line and the start grid go along it. Build turns a design into the track asset: the two
// walls offset from the centre line, the zones as boxes across the track, the grid behind
// the finish line, everything moved so the track's bounds are centred on the origin.

#include <functional>
#include <string>
#include <vector>

#include "Centerline.hpp"
#include "game/track/building/TrackAsset.hpp"

namespace TrackGen {

struct ZonePlacement {
  std::string name;
  std::string tag;
  int piece = 0;          // where along the line: piece index and fraction of that piece
  double fraction = 0.5;
  double along = 10;      // size along the track
  double across = 10;     // size across it
  double offset = 0;      // of the box centre from the centre line, positive to the right
  double boostAmount = 0;     // > 0: an InstantBoostAmount marker
  double cutoutDuration = 0;  // > 0: a TimedCutoutZone marker
};

// Where a prop goes: a point beside the centre line in the built track's coordinates, with
// the track's heading there (degrees, the yaw a prop facing along the track takes) and the
// unit directions along and across it.
struct PropSpot {
  Platform::Vector3 position;
  float heading = 0;
  Platform::Vector3 along;
  Platform::Vector3 right;
};
// (piece, fraction of that piece, offset from the centre line positive to the right, height)
using PropPlacer = std::function<PropSpot(int, double, double, double)>;

struct TrackDesign {
  std::string name;
  Centerline line;
  std::vector<ZonePlacement> zones;
  int finishPiece = 0;
  double finishFraction = 0.5;
  int samples = 1000;  // centre-line samples, so about twice as many wall segments
  // The track's props and hazards, placed along the line; none when unset.
  std::function<SKV::TrackProps(const PropPlacer&)> props = {};
};

std::vector<TrackDesign> Designs();

SKV::TrackAsset Build(const TrackDesign& design);

// What makes a built track unusable: walls that cross themselves or each other, a gap
// between the walls narrower than the design allows, pieces out of the coordinate range, a
// finish line not crossed along an axis, asset problems. Empty when sound.
std::vector<std::string> Check(const TrackDesign& design, const SKV::TrackAsset& track);

}  // namespace TrackGen
