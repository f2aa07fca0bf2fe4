/*
 * Describes four tracks as centre lines with zones and props placed by piece number and fraction,
 * and turns such a design into a finished asset. Build samples the line, steps half the width to
 * either side for the walls, and derives one shift that centres them on the origin. Zones, props,
 * finish, grid and paths go through the same shift, which keeps them in place between the walls.
 * Check then tests a built asset against its design and returns the problems as text.
 */
#include "TrackDesigns.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/util/Utilities.hpp"

namespace TrackGen {

using SKV::TrackAsset;
using Tag = SKV::Utilities::MATERIAL_TYPE;

namespace {

// Zones, walls and the finish line stand from below the ships' plane to well above it.
constexpr double kBaseY = -3;
// Measured from the base: the boxes run from y = -3 to y = 7, so their middle is y = 2, the mid
// used in Build.
constexpr double kHeight = 10;
// The finish line's depth along the track. Triggers see where a ship stands after each
// frame, not the way between, so a ship that travels further in a frame than the depth plus
// its width skips the line and loses the lap: boosting ships move about 9 units a frame.
// The depth lies before the line; past it the box ends 2 units on, so a ship that bounces
// back over the line is no likelier to enter it again than with a thin line.
constexpr double kFinishDepth = 12;
constexpr double kFinishPastLine = 2;
// The start grid: two staggered columns behind the finish line.
constexpr int kGridSlots = 8;
constexpr double kGridFirstRow = 14;
constexpr double kGridRowGap = 12;
constexpr double kGridStagger = 6;
// The paths: a node about every this many units of the centre line; the bots' lines run
// this share of the half-width either side of it.
constexpr double kPathSpacing = 20;
constexpr double kLineOffset = 0.4;
constexpr int kLaps = 3;

using P = Piece;

// The braced initialisers below reject an implicit double to float conversion, so it is spelled
// out here.
float F(double v) { return static_cast<float>(v); }

// along and across are sizes in units, while fraction is a share of the piece's length and offset
// a distance from the centre line, positive to the right of travel. The boost and cutout values
// are left alone; a zone that needs one has it set afterwards.
ZonePlacement Zone(std::string name, std::string_view tag, int piece, double fraction, double along, double across,
                   double offset) {
  ZonePlacement z;
  z.name = std::move(name);
  z.tag = std::string(tag);
  z.piece = piece;
  z.fraction = fraction;
  z.along = along;
  z.across = across;
  z.offset = offset;
  return z;
}

ZonePlacement Pad(std::string name, int piece, double fraction, double across, double offset = 0) {
  ZonePlacement z = Zone(std::move(name), Tag::MATERIAL_TYPE_INSTANT_BOOST, piece, fraction, 6, across, offset);
  // A value above 0 is what makes Build attach the boost amount; the tag alone does not.
  z.boostAmount = 1;
  return z;
}

TrackDesign Oval() {
  // Two straights joined by half circles.
  const double w = 44;
  // Equal straights and equal half circles close by themselves, so neither index names a straight
  // to stretch. Changing one straight alone would make the constructor throw.
  TrackDesign d{"oval",
                Centerline({P::Straight(300), P::Arc(90, 180), P::Straight(300), P::Arc(90, 180)}, 90, w, -1, -1),
                {}};
  d.finishPiece = 0;
  d.finishFraction = 0.5;
  // A zone w / 2 across at an offset of w / 4 covers one half of the track and leaves the other
  // free: with w = 44, 22 units centred on -11 span from the left wall at -22 to the centre line.
  d.zones = {
      Zone("Charge 1", Tag::MATERIAL_TYPE_BOOST, 0, 0.82, 50, w / 2, -w / 4),
      Zone("Slow 1", Tag::MATERIAL_TYPE_SLOW, 1, 0.5, 40, w / 2, -w / 4),
      Pad("Pad 1", 2, 0.5, 14, w / 4),
      Zone("Cutout 1", Tag::MATERIAL_TYPE_CUTOUT, 3, 0.3, 20, w / 2, w / 4),
  };
  return d;
}

// A piece of scenery standing at a spot, facing along the track.
SKV::TrackScenery Scenery(const char* name, const char* kind, const PropSpot& spot, Platform::Vector3 size) {
  // Fields not set here keep their defaults; callers change them through back() right after adding
  // the entry.
  SKV::TrackScenery scenery;
  scenery.name = name;
  scenery.kind = kind;
  scenery.position = spot.position;
  scenery.yaw = spot.heading;
  scenery.size = size;
  return scenery;
}

TrackDesign Circuit() {
  // A clockwise circuit: a chicane on the first side, a hairpin that doubles back on a
  // spur at the far end.
  const double w = 40;
  // The right turns add up to 630 degrees and the left ones to 270, which leaves the 360 the
  // constructor demands. The closing straights 14 and 16 run at right angles, so their lengths
  // here are only a first guess: 60 becomes 70 and 120 becomes about 219. The closing indices,
  // zones and props refer to pieces by position, so inserting a piece means renumbering them.
  TrackDesign d{"circuit",
                Centerline(
                    {
                        P::Straight(300),   // 0 start and finish
                        P::Arc(50, 90),     // 1
                        P::Straight(60),    // 2
                        P::Arc(35, -45),    // 3 chicane
                        P::Arc(35, 90),     // 4
                        P::Arc(35, -45),    // 5
                        P::Straight(60),    // 6
                        P::Arc(50, 90),     // 7
                        P::Straight(80),    // 8
                        P::Arc(45, 90),     // 9
                        P::Straight(60),    // 10 up the spur
                        P::Arc(30, -180),   // 11 hairpin
                        P::Straight(60),    // 12 back down
                        P::Arc(45, 90),     // 13
                        P::Straight(60),    // 14 closing
                        P::Arc(50, 90),     // 15
                        P::Straight(120),   // 16 closing
                        P::Arc(50, 90),     // 17
                    },
                    90, w, 14, 16),
                {}};
  d.finishPiece = 0;
  d.finishFraction = 0.5;
  d.zones = {
      Zone("Charge 1", Tag::MATERIAL_TYPE_BOOST, 0, 0.85, 40, w / 2, -w / 4),
      Zone("Charge 2", Tag::MATERIAL_TYPE_BOOST, 6, 0.5, 40, w / 2, w / 4),
      Zone("Slow 1", Tag::MATERIAL_TYPE_SLOW, 8, 0.5, 40, w / 2, w / 4),
      Zone("Cutout 1", Tag::MATERIAL_TYPE_CUTOUT, 12, 0.5, 20, w / 2, -w / 4),
      Pad("Pad 1", 16, 0.5, 14),
  };
  // The hazards keep to the outer side of the track, clear of the bots' lines, except the
  // cannon's shots, which cross it.
  d.props = [w](const PropPlacer& at) {
    // This body runs inside Build, when the function that made it has returned, so w is captured
    // by copy.
    SKV::TrackProps props;
    SKV::TrackMagnet magnet;
    magnet.name = "Magnet 1";
    magnet.position = at(2, 0.5, w * 0.35, 0).position;
    magnet.mode = SKV::PulsingMagnet::Mode::Repulse;
    magnet.Range = 6;
    props.magnets.push_back(magnet);

    SKV::TrackAlternatingCutout gate;
    gate.name = "Spur cutouts";
    for (double fraction : {0.3, 0.5, 0.7}) {
      // An offset of 14 and a box 8 across cover 10 to 18 units right of the centre line, outside
      // the right-hand bot line at 8.
      const PropSpot spot = at(10, fraction, w * 0.35, kBaseY + kHeight / 2);
      gate.cutouts.push_back({spot.position, {8, F(kHeight), 8}, spot.heading});
    }
    props.alternatingCutouts.push_back(gate);

    SKV::TrackCannon cannon;
    cannon.name = "Cannon 1";
    const PropSpot gun = at(14, 0.5, -w * 0.45, 0);
    cannon.position = gun.position;
    // Piece 14 runs at heading 270, so the sum is 360 and wraps to a yaw of 0, which faces +z, the
    // right-hand side there.
    cannon.yaw = std::fmod(gun.heading + 90.0f, 360.0f);  // across the track, to its right
    cannon.projectileSpeed = 10;
    // Speed 10 times life 3.6 gives 36 units, the way from the cannon at offset -18 to 18 on the
    // far side.
    cannon.projectileLife = 3.6f;
    cannon.projectileRadius = 1;
    props.cannons.push_back(cannon);

    SKV::TrackMovingObstacle block;
    block.name = "Sliding block 1";
    const PropSpot slide = at(16, 0.3, w * 0.35, kBaseY + kHeight / 2);
    block.position = slide.position;
    block.yaw = slide.heading;
    block.moveDistance = 3;
    block.size = {3, F(kHeight), 3};
    props.movingObstacles.push_back(block);

    // Scenery beyond the walls: it changes nothing for the ships.
    const double outside = w / 2 + 6;
    props.scenery.push_back(Scenery("Scientist 1", "Scientist", at(0, 0.4, outside, 0), {1, 2, 1}));
    // back() is the scientist just added, so this must come before the next push_back. The points
    // are offsets, zero and 8 units along the track, unlike the position, which is a place on the
    // track.
    props.scenery.back().walkPoints = {Platform::Vector3::zero, at(0, 0.4, outside, 0).along * 8.0f};
    props.scenery.push_back(Scenery("Security camera 1", "SecurityCamera", at(8, 0.5, outside, 6), {1, 1, 2}));
    props.scenery.push_back(Scenery("Windmill 1", "Spinner", at(4, 0.5, -outside, 0), {6, 1, 1}));
    props.scenery.push_back(Scenery("Piston 1", "Mover", at(12, 0.2, outside, 0), {2, 3, 2}));
    props.scenery.push_back(Scenery("Pit gate 1", "TriggerZone", at(16, 0.8, w / 2 + 2, 0), {1, 4, 6}));
    props.scenery.back().range = 12;
    return props;
  };
  return d;
}

TrackDesign SBends() {
  // Three lanes joined by alternating half turns, an S laid on its side, and a long way back.
  const double w = 40;
  // The closing straights 6 and 8 run along -x and +z, so each takes up the gap on one axis. As
  // listed, the line ends 30 units short in z and exact in x: piece 8 grows from 210 to 240 and
  // piece 6 stays at 350.
  TrackDesign d{"sbends",
                Centerline(
                    {
                        P::Straight(200),  // 0 start and finish
                        P::Arc(60, 180),   // 1
                        P::Straight(200),  // 2
                        P::Arc(60, -180),  // 3
                        P::Straight(200),  // 4
                        P::Arc(60, 180),   // 5
                        P::Straight(350),  // 6 closing
                        P::Arc(60, 90),    // 7
                        P::Straight(210),  // 8 closing
                        P::Arc(60, 90),    // 9
                        P::Straight(150),  // 10
                    },
                    90, w, 6, 8),
                {}};
  d.finishPiece = 0;
  d.finishFraction = 0.4;
  ZonePlacement timed = Zone("Timed cutout 1", Tag::MATERIAL_TYPE_CUTOUT_TIME, 6, 0.7, 10, w / 2, -w / 4);
  // Build attaches the timed cutout data only for a duration above 0, so the tag needs this value
  // beside it.
  timed.cutoutDuration = 0.5;
  d.zones = {
      Zone("Charge 1", Tag::MATERIAL_TYPE_BOOST, 2, 0.5, 50, w / 2, w / 4),
      Zone("Slow 1", Tag::MATERIAL_TYPE_SLOW, 4, 0.5, 50, w / 2, -w / 4),
      Zone("Cutout 1", Tag::MATERIAL_TYPE_CUTOUT, 6, 0.3, 20, w / 2, w / 4),
      timed,
      Pad("Pad 1", 8, 0.5, 14),
  };
  d.props = [w](const PropPlacer& at) {
    SKV::TrackProps props;
    SKV::TrackSpongeMachine machine;
    machine.name = "Sponge machine 1";
    const PropSpot stand = at(4, 0.1, -w * 0.45, 0);
    machine.position = stand.position;
    machine.yaw = stand.heading;  // looking down the lane
    machine.aimTime = 3;
    props.spongeMachines.push_back(machine);

    SKV::TrackPathFollower roamer;
    roamer.name = "Roaming slow zone 1";
    const PropSpot from = at(2, 0.3, w * 0.35, kBaseY + kHeight / 2);
    roamer.position = from.position;
    // Offsets again: from 60 units into the 200-unit lane the zone's path runs 60 further, to 120,
    // and so stays on the straight.
    roamer.m_points = {Platform::Vector3::zero, from.along * 60.0f};
    roamer.m_speed = 3;
    roamer.m_loop = false;
    roamer.size = {4, F(kHeight), 4};
    props.pathFollowers.push_back(roamer);

    SKV::TrackMagnet magnet;
    magnet.name = "Magnet 1";
    magnet.position = at(6, 0.5, -w * 0.35, 0).position;
    props.magnets.push_back(magnet);

    // Scenery beyond the walls.
    const double outside = w / 2 + 8;
    props.buoys.push_back({"Buoy 1", at(0, 0.2, outside, 0).position});
    props.buoys.push_back({"Buoy 2", at(0, 0.6, outside, 0).position});
    props.engineRumbles.push_back({"Engine 1", at(0, 0.3, -outside, 0).position});
    SKV::TrackRotator fan;
    fan.name = "Fan 1";
    fan.position = at(0, 0.7, -outside, 4).position;
    fan.m_rotateKind = SKV::AutoRotateAnimation::RotateKind::Wrap;
    fan.m_startRotation = 0;
    fan.m_maxRotation = 360;
    fan.m_rotateAxis = {0, 0, 1};
    props.rotators.push_back(fan);
    props.scenery.push_back(Scenery("Scientist 1", "Scientist", at(0, 0.5, outside, 0), {1, 2, 1}));
    props.scenery.back().canCheer = false;  // this one panics
    props.scenery.push_back(Scenery("Security camera 1", "SecurityCamera", at(2, 0.5, -outside, 6), {1, 1, 2}));
    props.scenery.push_back(Scenery("Turbine 1", "Spinner", at(6, 0.6, outside, 0), {4, 1, 4}));
    props.scenery.back().speed = 120;
    return props;
  };
  return d;
}

TrackDesign Narrows() {
  // A rounded rectangle whose back straight pinches to a third of the track's width.
  const double w = 44, narrow = 16;
  // Pieces 4, 5 and 6 add up to 280, the length of the opposite straight, so the rectangle closes
  // without stretching; change one and the sum must still match. Piece 5 names no width and keeps
  // the 16 that piece 4 ends with. Piece 6 has to bring the width back to w, or the walls would
  // jump where the lap starts again.
  TrackDesign d{"narrows",
                Centerline(
                    {
                        P::Straight(280),          // 0 start and finish
                        P::Arc(60, 90),            // 1
                        P::Straight(160),          // 2
                        P::Arc(60, 90),            // 3
                        P::Straight(60, narrow),   // 4 pinching
                        P::Straight(160),          // 5 the narrows
                        P::Straight(60, w),        // 6 opening
                        P::Arc(60, 90),            // 7
                        P::Straight(160),          // 8
                        P::Arc(60, 90),            // 9
                    },
                    90, w, -1, -1),
                {}};
  d.finishPiece = 0;
  d.finishFraction = 0.5;
  d.zones = {
      Zone("Charge 1", Tag::MATERIAL_TYPE_BOOST, 0, 0.85, 40, w / 2, -w / 4),
      Zone("Cutout 1", Tag::MATERIAL_TYPE_CUTOUT, 2, 0.5, 20, w / 2, w / 4),
      Pad("Pad 1", 5, 0.5, 12),
      Zone("Slow 1", Tag::MATERIAL_TYPE_SLOW, 8, 0.5, 40, w / 2, -w / 4),
  };
  return d;
}

double Distance(P2 a, P2 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Projects p onto the line through a and b and clamps the result to the segment. For p = (5, 3)
// and a segment from (0, 0) to (4, 0), t is 1.25, clamped to 1, so the distance is taken to the
// end (4, 0), about 3.16. A segment of no length counts as the point a.
double PointSegmentDistance(P2 p, P2 a, P2 b) {
  const P2 ab = b - a;
  const double len2 = ab.x * ab.x + ab.z * ab.z;
  double t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, a + ab * t);
}

// Each segment's ends must lie strictly on opposite sides of the other. Segments that only touch,
// share an end or lie on one line give a zero product and do not count as crossing.
bool SegmentsCross(P2 a, P2 b, P2 c, P2 d) {
  auto cross = [](P2 o, P2 p, P2 q) { return (p.x - o.x) * (q.z - o.z) - (p.z - o.z) * (q.x - o.x); };
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<P2> Points(const SKV::TrackWall& wall) {
  std::vector<P2> out;
  for (const auto& p : wall.points) out.push_back({p[0], p[1]});
  return out;
}

}  // namespace

std::vector<TrackDesign> Designs() { return {Oval(), Circuit(), SBends(), Narrows()}; }

TrackAsset Build(const TrackDesign& d) {
  const std::vector<Sample> samples = d.line.Samples(d.samples);
  double turn = 0;
  for (const Piece& p : d.line.pieces()) turn += p.kind == Piece::Kind::Arc ? p.turn : 0;
  // A positive total turn means the lap runs clockwise, with the infield on the driver's right.
  // This decides which side becomes the outer wall.
  const bool rightIsInside = turn > 0;

  std::vector<P2> left, right;
  for (const Sample& s : samples) {
    const P2 r = RightVector(s.heading) * (s.width / 2);
    left.push_back(s.point - r);
    right.push_back(s.point + r);
  }
  // Centre the bounds on the origin.
  P2 lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  // Starting from the largest and lowest doubles makes the first point replace both bounds.
  P2 hi{-lo.x, -lo.z};
  for (const auto* side : {&left, &right})
    for (P2 p : *side) {
      lo = {std::min(lo.x, p.x), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.z, p.z)};
    }
  // Minus the middle of the bounds: if x runs from -10 to 30, the shift in x is -10 and the result
  // runs from -20 to 20.
  const P2 shift = (lo + hi) * -0.5;
  auto place = [&](P2 p) { return p + shift; };

  TrackAsset track;
  track.name = d.name;
  auto wall = [&](std::string name, const std::vector<P2>& points) {
    SKV::TrackWall w;
    w.name = std::move(name);
    w.closed = true;
    w.baseY = F(kBaseY);
    w.height = F(kHeight);
    for (P2 p : points) {
      const P2 q = place(p);
      // Rounded to thousandths, which keeps the written numbers short. The first point is not
      // repeated at the end, since closed joins the last back to it.
      w.points.push_back({F(std::round(q.x * 1000) / 1000), F(std::round(q.z * 1000) / 1000)});
    }
    return w;
  };
  // Check reads wall 0 as the outer and wall 1 as the inner, so this order matters.
  track.walls.push_back(wall("Outer wall", rightIsInside ? left : right));
  track.walls.push_back(wall("Inner wall", rightIsInside ? right : left));

  const double mid = kBaseY + kHeight / 2;
  auto box = [&](double s, double offset) {
    const Sample at = d.line.At(s);
    const P2 c = place(at.point + RightVector(at.heading) * offset);
    return std::pair{Platform::Vector3{F(c.x), F(mid), F(c.z)}, at};
  };

  for (const ZonePlacement& z : d.zones) {
    // Uses the piece's length after closing, so a fraction of 0.5 stays in the middle of a
    // straight that was stretched.
    const double s = d.line.PieceStart(z.piece) + d.line.pieces()[z.piece].Length() * z.fraction;
    auto [centre, at] = box(s, z.offset);
    SKV::TrackZone zone;
    zone.name = z.name;
    zone.tag = z.tag;
    zone.center = centre;
    // At yaw 0 the track runs along +z, so the size across it is x and the size along it is z.
    zone.size = {F(z.across), F(kHeight), F(z.along)};
    // Headings add up along the line and can pass 360: the last straight of "sbends" runs at 450,
    // which becomes 90.
    zone.yaw = F(std::fmod(at.heading, 360.0));
    const P2 h = HeadingVector(at.heading);
    zone.TrackZoneDir = SKV::TrackTrackZoneDir{true, {F(h.x), 0, F(h.z)}};
    if (z.boostAmount > 0) zone.InstantBoostAmount = SKV::TrackInstantBoostAmount{F(z.boostAmount)};
    // A pad shows its plate, which flashes as a ship takes it.
    if (z.tag == Tag::MATERIAL_TYPE_INSTANT_BOOST) zone.ColliderMeshReference = SKV::TrackColliderMeshReference{};
    if (z.cutoutDuration > 0) zone.TimedCutoutZone = SKV::TrackTimedCutoutZone{F(z.cutoutDuration)};
    track.zones.push_back(zone);
  }

  if (d.props) {
    // Captures Build's locals by reference, so a design may use it only during the props call and
    // must not keep it. The height is an absolute y and is not shifted; only x and z are.
    const PropPlacer at = [&](int piece, double fraction, double offset, double height) {
      const double s = d.line.PieceStart(piece) + d.line.pieces()[piece].Length() * fraction;
      const Sample sample = d.line.At(s);
      const P2 p = place(sample.point + RightVector(sample.heading) * offset);
      const P2 along = HeadingVector(sample.heading), right = RightVector(sample.heading);
      auto round = [](double v) { return F(std::round(v * 1000) / 1000); };
      return PropSpot{{round(p.x), F(height), round(p.z)},
                      round(std::fmod(sample.heading, 360.0)),
                      {F(along.x), 0, F(along.z)},
                      {F(right.x), 0, F(right.z)}};
    };
    track.props = d.props(at);
  }

  const double finishS =
      d.line.PieceStart(d.finishPiece) + d.line.pieces()[d.finishPiece].Length() * d.finishFraction;
  {
    // The centre lies 4 units before the line (2 - 12 / 2), so the box reaches from 10 before it
    // to 2 past it.
    auto [centre, at] = box(finishS + kFinishPastLine - kFinishDepth / 2, 0);
    SKV::TrackFinish finish;
    finish.center = centre;
    // The extra 8 carries the box 4 units beyond the wall on either side, so a ship at the edge of
    // the track still meets it.
    finish.size = {F(at.width + 8), F(kHeight), F(kFinishDepth)};
    const double heading = std::fmod(std::fmod(at.heading, 360.0) + 360.0, 360.0);
    finish.yaw = F(heading);
    // Adding 360 above turns a negative heading into 0 to 360. The remainder handles the top end:
    // 359.9 rounds to quarter 4, which becomes 0, or Up.
    const int quarter = static_cast<int>(std::lround(heading / 90.0)) % 4;
    finish.FinishDirection = quarter == 0   ? SKV::TrackFinishDirection::Up
                             : quarter == 1 ? SKV::TrackFinishDirection::Right
                             : quarter == 2 ? SKV::TrackFinishDirection::Down
                                            : SKV::TrackFinishDirection::Left;
    track.finish = finish;
  }

  for (int k = 0; k < kGridSlots; ++k) {
    const int row = k / 2, column = k % 2;
    // Slot 0 stands 14 units behind the line on the left, slot 1 20 behind on the right, slot 2 26
    // behind on the left, and slot 7 is last at 56. For a finish nearer the lap's start than that,
    // the distance turns negative and At wraps it.
    const double s = finishS - kGridFirstRow - row * kGridRowGap - column * kGridStagger;
    const Sample at = d.line.At(s);
    const P2 p = place(at.point + RightVector(at.heading) * ((column ? 1 : -1) * at.width / 4));
    track.spawnPoints.push_back({k, {F(p.x), 0, F(p.z)}, F(std::fmod(at.heading, 360.0))});
  }

  // The race position path starts on the finish line and runs one lap, its last node leading
  // back to the first; the bots' lines follow it either side.
  const int nodes = std::max(4, static_cast<int>(std::lround(d.line.Length() / kPathSpacing)));
  // The three paths share one node count and the same distances, so node i of each lies on the
  // same cross-section of the track. The oval, about 1165 units long, gets 58 nodes.
  auto path = [&](std::string name, bool position, double side) {
    SKV::TrackPath result;
    result.name = std::move(name);
    result.isPositionPath = position;
    for (int i = 0; i < nodes; ++i) {
      // Most laps run past the end of the centre line here, since the finish lies partway along
      // piece 0; At wraps the distance.
      const Sample at = d.line.At(finishS + d.line.Length() * i / nodes);
      const P2 p = place(at.point + RightVector(at.heading) * (side * at.width / 2));
      SKV::TrackPathNode node;
      node.position = {F(std::round(p.x * 1000) / 1000), 0, F(std::round(p.z * 1000) / 1000)};
      // With 58 nodes, node 57 links to node 0. The final flag below marks the end of the lap but
      // does not cut that link.
      node.neighbours = {(i + 1) % nodes};
      node.startingNode = i == 0;
      node.FinalNode = i == nodes - 1;
      result.nodes.push_back(node);
    }
    return result;
  };
  track.paths.push_back(path("RacePosition", true, 0));
  track.paths.push_back(path("Bot line left", false, -kLineOffset));
  track.paths.push_back(path("Bot line right", false, kLineOffset));
  track.rules = SKV::TrackRules{"Multilap", kLaps};
  return track;
}

// Starts from the asset's own problems and adds to them, so one run reports several faults. Only a
// wrong number of walls ends it early, because the tests that follow index both.
std::vector<std::string> Check(const TrackDesign& design, const TrackAsset& track) {
  std::vector<std::string> problems = track.Problems();
  if (track.walls.size() != 2) {
    problems.push_back("expected two walls");
    return problems;
  }
  const std::vector<P2> outer = Points(track.walls[0]), inner = Points(track.walls[1]);
  auto crossings = [](const std::vector<P2>& a, const std::vector<P2>& b, bool same) {
    int found = 0;
    const std::size_t n = a.size(), m = b.size();
    // Within one wall j starts at i + 2, which skips the neighbour that shares an end and visits
    // each pair once. Between two walls, each segment of one is tried against each of the other.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = same ? i + 2 : 0; j < m; ++j) {
        if (same && i == 0 && j == n - 1) continue;  // the closing neighbours
        if (SegmentsCross(a[i], a[(i + 1) % n], b[j], b[(j + 1) % m])) ++found;
      }
    return found;
  };
  if (int n = crossings(outer, outer, true)) problems.push_back("the outer wall crosses itself " + std::to_string(n) + " times");
  if (int n = crossings(inner, inner, true)) problems.push_back("the inner wall crosses itself " + std::to_string(n) + " times");
  if (int n = crossings(outer, inner, false)) problems.push_back("the walls cross " + std::to_string(n) + " times");

  double narrowest = std::numeric_limits<double>::max();
  // A width of 0 means the piece keeps the previous one, so it says nothing about the minimum. The
  // start width may be named by no piece and is taken from At(0) below.
  for (const Piece& p : design.line.pieces())
    if (p.width > 0) narrowest = std::min(narrowest, p.width);
  narrowest = std::min(narrowest, design.line.At(0).width);
  double gap = std::numeric_limits<double>::max();
  for (P2 p : inner)
    for (std::size_t j = 0; j < outer.size(); ++j)
      gap = std::min(gap, PointSegmentDistance(p, outer[j], outer[(j + 1) % outer.size()]));
  // The 5 percent allows for walls made of straight chords, which cut slightly inside the true
  // curve. For a narrowest width of 16, a gap below 15.2 is reported.
  if (gap < narrowest * 0.95)
    problems.push_back("the walls come within " + std::to_string(gap) + " of each other; the design's narrowest is " +
                       std::to_string(narrowest));
  if (track.finish) {
    const double yaw = track.finish->yaw;
    // Compares the yaw with the nearest multiple of 90, because FinishDirection can name only four
    // directions. A yaw of 90.0005 passes and 92 is reported.
    if (std::fabs(yaw - 90.0 * std::round(yaw / 90.0)) > 1e-3)
      problems.push_back("the finish line is not crossed along an axis (heading " + std::to_string(yaw) + ")");
  } else {
    problems.push_back("no finish line");
  }
  return problems;
}

}  // namespace TrackGen
