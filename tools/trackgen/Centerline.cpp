/*
 * Keeps a closed line as its pieces plus the pose at the start of each, and answers where the line
 * is at a given distance. The constructor walks the pieces, measures the gap between end and
 * start, spreads it over two straights and walks again, so the stored starts and the lap length
 * match the final lengths. At works from the stored start of the piece it lands in, and Samples
 * calls it for its points.
 */
#include "Centerline.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace TrackGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees) { return degrees * kPi / 180.0; }
// Goes from 0 through 0.5 at the middle to 1, level at both ends, so a width change has no kink.
// The clamp holds 1 once the ramp is over.
double Smooth(double t) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(t, 0.0, 1.0)); }
}  // namespace

P2 HeadingVector(double h) { return {std::sin(Radians(h)), std::cos(Radians(h))}; }
// The heading turned a further 90 degrees: at heading 0 forward is (0, 1) and right is (1, 0).
P2 RightVector(double h) { return {std::cos(Radians(h)), -std::sin(Radians(h))}; }

double Piece::Length() const { return kind == Kind::Straight ? length : radius * Radians(std::fabs(turn)); }

Centerline::Centerline(std::vector<Piece> pieces, double startHeading, double startWidth, int closeA, int closeB)
    : m_pieces(std::move(pieces)), m_startHeading(startHeading), m_startWidth(startWidth) {
  const int n = static_cast<int>(m_pieces.size());
  const bool closes = closeA >= 0 || closeB >= 0;
  // The range tests come first because the last two index m_pieces. Giving only one of the two
  // indices fails here too.
  if (closes && (closeA < 0 || closeA >= n || closeB < 0 || closeB >= n || closeA == closeB ||
      m_pieces[closeA].kind != Piece::Kind::Straight || m_pieces[closeB].kind != Piece::Kind::Straight))
    throw std::invalid_argument("the closing pieces must be two different straights");
  double turn = 0;
  for (const Piece& p : m_pieces) turn += p.kind == Piece::Kind::Arc ? p.turn : 0;
  // Either sense of travel passes, +360 or -360; a figure of eight, whose turns cancel to 0, does
  // not.
  if (std::fabs(std::fabs(turn) - 360.0) > 1e-9) throw std::invalid_argument("the pieces do not turn a full circle");

  Walk();
  // An empty list of pieces has been refused by the turn test, so front() exists.
  const P2 error = m_end - m_starts.front().point;
  if (!closes) {
    if (std::hypot(error.x, error.z) > 1e-6) throw std::invalid_argument("the pieces do not close and none may stretch");
    return;
  }
  const P2 a = HeadingVector(m_starts[closeA].heading);
  const P2 b = HeadingVector(m_starts[closeB].heading);
  // Lengthening a straight slides what follows along its heading without turning it, so two
  // headings that are not parallel can cancel any gap. With a = (0, 1), b = (1, 0) and a gap of
  // (3, -2), det is -1, la is 2 and lb is -3, which moves the end by (-3, 2).
  const double det = a.x * b.z - a.z * b.x;
  if (std::fabs(det) < 1e-6) throw std::invalid_argument("the closing straights are parallel");
  // la * a + lb * b = -error
  const double la = (-error.x * b.z + error.z * b.x) / det;
  const double lb = (-a.x * error.z + a.z * error.x) / det;
  m_pieces[closeA].length += la;
  m_pieces[closeB].length += lb;
  // A stretch may be negative, so a straight can shrink, but more than 1 unit of it must remain.
  if (m_pieces[closeA].length <= 1 || m_pieces[closeB].length <= 1)
    throw std::invalid_argument("closing the line would need straights " + std::to_string(closeA) + " and " +
                                std::to_string(closeB) + " of " + std::to_string(m_pieces[closeA].length) + " and " +
                                std::to_string(m_pieces[closeB].length));
  Walk();
}

void Centerline::Walk() {
  m_starts.clear();
  Sample cur{{0, 0}, m_startHeading, 0, m_startWidth};
  for (const Piece& p : m_pieces) {
    m_starts.push_back(cur);
    const Sample next = [&] {
      Sample s = cur;
      const double len = p.Length();
      if (p.kind == Piece::Kind::Straight) {
        s.point = cur.point + HeadingVector(cur.heading) * len;
      } else {
        const double sgn = p.turn > 0 ? 1 : -1;
        // The centre lies on the side the arc turns to. From the origin at heading 0, radius 10
        // and turn 90, it is (10, 0), and the arc ends at (10, 10) with heading 90.
        const P2 centre = cur.point + RightVector(cur.heading) * (p.radius * sgn);
        s.heading = cur.heading + p.turn;
        s.point = centre - RightVector(s.heading) * (p.radius * sgn);
      }
      s.s = cur.s + len;
      s.width = p.width > 0 ? p.width : cur.width;
      return s;
    }();
    cur = next;
  }
  m_length = cur.s;
  m_end = cur.point;
}

double Centerline::PieceStart(int index) const { return m_starts.at(index).s; }

Sample Centerline::At(double s) const {
  // fmod keeps the sign, so on a lap of 100 a distance of -30 stays -30 and becomes 70 below.
  s = std::fmod(s, m_length);
  if (s < 0) s += m_length;
  std::size_t i = 0;
  while (i + 1 < m_pieces.size() && m_starts[i + 1].s <= s) ++i;
  const Piece& p = m_pieces[i];
  const Sample& start = m_starts[i];
  const double d = s - start.s;
  const double len = p.Length();
  Sample out = start;
  out.s = s;
  if (p.kind == Piece::Kind::Straight) {
    out.point = start.point + HeadingVector(start.heading) * d;
  } else {
    const double sgn = p.turn > 0 ? 1 : -1;
    const P2 centre = start.point + RightVector(start.heading) * (p.radius * sgn);
    out.heading = start.heading + p.turn * (d / len);
    out.point = centre - RightVector(out.heading) * (p.radius * sgn);
  }
  const double endWidth = p.width > 0 ? p.width : start.width;
  // From width 44 to 16 over 60 units with ramp 1, the width 30 units in is 30. With ramp 0.5 the
  // change would be complete there.
  out.width = start.width + (endWidth - start.width) * Smooth(len > 0 ? d / (len * p.ramp) : 1);
  return out;
}

std::vector<Sample> Centerline::Samples(int count) const {
  std::vector<Sample> samples;
  const double step = m_length / std::max(count, 1);
  for (std::size_t i = 0; i < m_pieces.size(); ++i) {
    const Piece& p = m_pieces[i];
    const double len = p.Length();
    int n = std::max(1, static_cast<int>(std::lround(len / step)));
    // An arc gets a sample at least every 5 degrees, 18 for a quarter turn, however small the
    // count asked for.
    if (p.kind == Piece::Kind::Arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.turn) / 5.0)));
    // k stops short of n because the end of a piece is the start of the next; the last piece
    // likewise leaves out the lap's start.
    for (int k = 0; k < n; ++k) samples.push_back(At(m_starts[i].s + len * k / n));
  }
  return samples;
}

}  // namespace TrackGen
