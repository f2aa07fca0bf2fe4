#pragma once
// A track's centre line as a chain of straights and arcs, walked like a turtle: heading in
// degrees about the up axis (0 faces +z, 90 faces +x), positive turns to the right. The
// line is closed by stretching two of its straights, so the pieces only need the right
// total turn (360 degrees) and roughly the right lengths.

#include <string>
#include <vector>

namespace TrackGen {

struct P2 {
  double x = 0, z = 0;
};
inline P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.z + b.z}; }
inline P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.z - b.z}; }
inline P2 operator*(P2 a, double k) { return {a.x * k, a.z * k}; }

// The unit vector of a heading, and the vector to its right.
P2 HeadingVector(double headingDegrees);
P2 RightVector(double headingDegrees);

struct Piece {
  enum class Kind { Straight, Arc } kind = Kind::Straight;
  double length = 0;  // straights
  double radius = 0;  // arcs: of the centre line
  double turn = 0;    // arcs: degrees, positive to the right
  // Track width at the end of the piece; it blends from the previous piece's end width
  // along a cosine ramp over the first `ramp` fraction of the piece. 0 keeps the width.
  double width = 0;
  double ramp = 1.0;

  static Piece Straight(double length, double width = 0) { return {Kind::Straight, length, 0, 0, width}; }
  static Piece Arc(double radius, double turn, double width = 0) { return {Kind::Arc, 0, radius, turn, width}; }
  double Length() const;
};

// One sample of the walked line.
struct Sample {
  P2 point;
  double heading = 0;  // degrees
  double s = 0;        // distance from the start
  double width = 0;
};

class Centerline {
 public:
  // Closes the chain by changing the lengths of straights `closeA` and `closeB` (indices
  // into pieces; their headings must differ); throws when the pieces cannot close that
  // way. With both -1 the pieces must close as they are.
  Centerline(std::vector<Piece> pieces, double startHeading, double startWidth, int closeA, int closeB);

  double Length() const { return m_length; }
  const std::vector<Piece>& pieces() const { return m_pieces; }
  // The pose and width at distance s from the start (wrapped into the lap).
  Sample At(double s) const;
  // About `count` samples spread evenly over the lap, every piece boundary among them.
  std::vector<Sample> Samples(int count) const;
  // The distance at which piece `index` starts.
  double PieceStart(int index) const;

 private:
  void Walk();

  std::vector<Piece> m_pieces;
  std::vector<Sample> m_starts;  // one per piece
  double m_startHeading;
  double m_startWidth;
  double m_length = 0;
  P2 m_end;
};

}  // namespace TrackGen
