#pragma once
// The shipped tracks as designs: a centre line, a width, and where the zones, the finish
// line and the start grid go along it. Build turns a design into the track asset: the two
// walls offset from the centre line, the zones as boxes across the track, the grid behind
// the finish line, everything moved so the track's bounds are centred on the origin.

#include <string>
#include <vector>

#include "Centerline.hpp"
#include "game/track/TrackAsset.hpp"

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

struct TrackDesign {
  std::string name;
  Centerline line;
  std::vector<ZonePlacement> zones;
  int finishPiece = 0;
  double finishFraction = 0.5;
  int samples = 1000;  // centre-line samples, so about twice as many wall segments
};

std::vector<TrackDesign> Designs();

SKV::TrackAsset Build(const TrackDesign& design);

// What makes a built track unusable: walls that cross themselves or each other, a gap
// between the walls narrower than the design allows, pieces out of the coordinate range, a
// finish line not crossed along an axis, asset problems. Empty when sound.
std::vector<std::string> Check(const TrackDesign& design, const SKV::TrackAsset& track);

}  // namespace TrackGen
