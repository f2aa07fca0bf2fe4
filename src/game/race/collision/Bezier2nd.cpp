/*
 * Builds a quarter-curve's points and outline, and tests the curve against boxes and lines.
 * UpdateVertices places the two ends and the control point, which is also the ellipse centre in
 * the tests, then flattens the outline. Collide refreshes these points when the centre has moved,
 * picks the test by the other shape's kind and flips the resulting push. The static corner buffer
 * and contact point are shared by all curves, so a later test overwrites them.
 */
#include "game/race/collision/Bezier2nd.hpp"

#include <cmath>

#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/collision/ShapePairing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector2;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

std::array<Vector3, 9> Bezier2nd::colVertices{};
Vector3 Bezier2nd::colPoint;

namespace {

constexpr float kRadToDeg = 57.29578f;

// The range of angles, in degrees, that the curve's quadrant covers, read from the signs of the
// extents. An extent of zero falls into the last case, 90 to 180.
void Quadrant(Vector3 e, float& lo, float& hi) {
  if (e.x > 0.0f && e.y > 0.0f) {
    lo = 0.0f, hi = 90.0f;
  } else if (e.y < 0.0f && e.x > 0.0f) {
    lo = 270.0f, hi = 360.0f;
  } else if (e.x < 0.0f && e.y < 0.0f) {
    lo = 180.0f, hi = 270.0f;
  } else {
    lo = 90.0f, hi = 180.0f;
  }
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void Bezier2nd::Start() {
  ColliderDefault::Start();
  m_numSteps = NUM_STEPS;
  UpdateVertices();
}

void Bezier2nd::UpdateVertices() {
  const Vector3 c = center, e = extents;
  // With the default ratios a convex curve has its control point on the centre, a concave one on
  // the opposite corner, center + extents.
  const float r = m_convex ? CONCAVE_RATIO : CONVEX_RATIO;
  if (vertices.size() < 3) vertices.resize(3);
  vertices[1] = Vector3(c.x + e.x * r, c.y + e.y * r, c.z);
  const Vector3 xEnd(c.x + e.x, c.y, c.z), yEnd(c.x, c.y + e.y, c.z);
  // Swapping the ends by sign keeps them counterclockwise around the centre in every quadrant:
  // extents (2, 3) start at the x end, (-2, 3) at the y end.
  const bool straight = e.x * e.y >= 0.0f;
  vertices[0] = straight ? xEnd : yEnd;
  vertices[2] = straight ? yEnd : xEnd;
  CreateLineList();
  // Collide rebuilds only when center differs from this, so code that changes extents or m_convex
  // alone has to call UpdateVertices itself.
  oldcenter = center;
}

void Bezier2nd::CreateLineList() {
  const Vector2 p0 = vertices[0], p1 = vertices[1], p2 = vertices[2];
  // For extents of 40 by 40 the value is 56.6; over a tolerance of 5 its root is 3.36, which
  // rounds up to 4 steps. The cap of 255 keeps the count within its byte.
  const float dd = (p0 - p1 * 2.0f + p2).magnitude();
  // The flattening estimate of a quadratic curve, rounded up.
  const int steps =
      Platform::MathfDetail::SaturatingToInt(Mathf::Min(std::sqrt(dd / TOLERANCE) + 0.99999f, 255.0f));
  m_numSteps = static_cast<std::uint8_t>(steps < 0 ? 0 : steps);
  // GenerateArc appends, so the old outline has to go first.
  m_lineList.clear();
  if (m_convex)
    GenerateConvex();
  else
    GenerateConcave();
}

void Bezier2nd::GenerateConvex() {
  const bool same = (extents.x >= 0.0f) == (extents.y >= 0.0f);
  // Angles here feed sine to x and cosine to y, so 90 is the x end and 0 the y end. The sweep
  // starts at whichever end GenerateArc puts first.
  GenerateArc(same ? 90.0f : 0.0f, same ? -1.0f : 1.0f);
}

void Bezier2nd::GenerateConcave() {
  const bool same = (extents.x >= 0.0f) == (extents.y >= 0.0f);
  // Seen from the opposite corner the x end lies at 180 and the y end at 270, hence the other half
  // of the circle.
  GenerateArc(same ? 180.0f : 270.0f, same ? 1.0f : -1.0f);
}

void Bezier2nd::GenerateArc(float angle, float direction) {
  const Vector3 c = center, e = extents, control = vertices[1];
  const bool same = (e.x >= 0.0f) == (e.y >= 0.0f);
  const float z = vertices[0].z;
  const int n = m_numSteps;
  // Whole degrees, with the remainder left to the last segment: 4 steps turn 18 degrees each,
  // while 6 steps turn 12 each and leave 18 for the last.
  const int step = 90 / (n + 1);
  const Vector3 start = same ? Vector3(c.x + e.x, c.y, z) : Vector3(c.x, c.y + e.y, z);
  m_lineList.push_back(start);
  for (int i = 0; i < n; ++i) {
    angle += direction * static_cast<float>(step);
    const float idx = Utilities::DEGREE_TO_IDX(angle);
    m_lineList.emplace_back(control.x + Utilities::SinIdx(idx) * e.x,
                            control.y + Utilities::CosIdx(idx) * e.y, z);
  }
  m_lineList.push_back(same ? Vector3(c.x, c.y + e.y, z) : Vector3(c.x + e.x, c.y, z));
  // Going through the centre and back to the first point closes the outline; 4 steps make 8 points
  // in all.
  m_lineList.push_back(c);
  m_lineList.push_back(m_lineList.front());
}

void Bezier2nd::UpdateBoxCollider() {
  Platform::BoxCollider* box = collider.Get();
  if (!box) return;
  Vector3 sum;
  for (const Vector3& v : vertices) sum += v;
  Vector3 middle = vertices.empty() ? Vector3() : sum / static_cast<float>(vertices.size());
  // With center at the origin, extents of 40 by 40 and the fourth entry still zero, a convex curve
  // averages to (10, 10), and this moves it to (20, 20), the middle of the quadrant. A concave
  // curve averages to (20, 20) already.
  if (m_convex) middle += extents * 0.25f;
  box->SetCenter(middle);
  // The engine's boxes have no negative sides.
  box->SetSize(Vector3(Mathf::Abs(extents.x), Mathf::Abs(extents.y), Mathf::Abs(extents.z)));
}

bool Bezier2nd::Collide(ColliderDefault& other, Vector3& proj, Utilities::COLLISION_TYPE otherKind) {
  // Done before any test, since the tests read vertices.
  if (center != oldcenter) {
    UpdateVertices();
    UpdateBoxCollider();
  }
  bool hit;
  switch (otherKind) {
    case Kind::COL_AABB:
    case Kind::COL_SATBOX: {
      auto* box = OtherShapeAs<ColAABB>(other, otherKind, *this);
      if (!box) return false;
      hit = m_convex ? ColConvexSAT(*this, *box, proj) : ColConcaveSAT(*this, *box, proj);
      break;
    }
    case Kind::COL_LINE: {
      auto* line = OtherShapeAs<ColLine>(other, otherKind, *this);
      if (!line) return false;
      hit = ColBezLine(*this, *line, proj);
      break;
    }
    default:
      // Kinds without a test do not collide.
      return false;
  }
  // The box tests give the push that moves the other shape out; negated, it moves this one.
  proj = -proj;
  return hit;
}

bool Bezier2nd::ColConvexSAT(const Bezier2nd& bez, const ColAABB& col, Vector3& proj) {
  return CurveAgainstBox(bez, col, proj, true, true);
}

// proj is not cleared here, so a caller that wants the push alone passes it in as zero.
bool Bezier2nd::ColConcaveSAT(const Bezier2nd& bez, const ColAABB& col, Vector3& proj) {
  return CurveAgainstBox(bez, col, proj, false, false);
}

bool Bezier2nd::ColConvexAABB(const Bezier2nd& bez, const ColAABB& col, Vector3& proj) {
  return CurveAgainstBox(bez, col, proj, true, false);
}

bool Bezier2nd::ColConcaveAABB(const Bezier2nd& bez, const ColAABB& col, Vector3& proj) {
  return CurveAgainstBox(bez, col, proj, false, false);
}

// Narrows down in three stages: the quadrant's bounding box, then the flat sides if the box centre
// lies outside the quadrant's angles, then the ellipse. A miss in the bounding stage leaves proj
// as it was, apart from the reset.
bool Bezier2nd::CurveAgainstBox(const Bezier2nd& bez, const ColAABB& col, Vector3& proj, bool convex,
                                bool resetProj) {
  const Vector3 B = bez.RelativeCenter(), A = col.RelativeCenter(), e = bez.extents, f = col.extents;
  if (resetProj) proj = Vector3();

  // Half the extents leads from the curve's corner to the middle of its quadrant. With extent 40
  // at 0 and a box of half-width 10 at 45, dx is -25 and ox is -5: an overlap of 5. Zero, a mere
  // touch, is a miss.
  const float dx = (B.x + e.x / 2.0f) - A.x;
  const float ox = Mathf::Abs(dx) - Mathf::Abs(Mathf::Abs(e.x / 2.0f) + f.x);
  if (ox >= 0.0f) return false;
  const float dy = (B.y + e.y / 2.0f) - A.y;
  const float oy = Mathf::Abs(dy) - Mathf::Abs(Mathf::Abs(e.y / 2.0f) + f.y);
  if (oy >= 0.0f) return false;
  const float px = Mathf::Abs(ox), py = Mathf::Abs(oy);

  UpdateColVertices(colVertices, A, f);
  const Platform::Transform& transform = bez.transform();
  const Vector3 Pc = transform.position() + transform.rotation() * bez.vertices[1];

  // The front face's corner nearest the ellipse centre (convex) or farthest from it.
  std::size_t picked = 0;
  float best = 0.0f;
  for (std::size_t i = 0; i < 4; ++i) {
    const float ddx = colVertices[i].x - Pc.x, ddy = colVertices[i].y - Pc.y;
    const float distance = ddx * ddx + ddy * ddy;
    // The first corner seeds the search; on a tie the later corner wins.
    if (i == 0 || (convex ? distance <= best : distance >= best)) {
      best = distance;
      picked = i;
    }
  }

  float lo, hi;
  Quadrant(e, lo, hi);
  const float ang = std::fmod(std::atan2(A.y - B.y, A.x - B.x) * kRadToDeg + 360.0f, 360.0f);
  // Here the box meets a straight side, so it is pushed along the axis of lesser overlap. For
  // extents (40, 40), a box centred at (20, -5) with half-size 10 lies at about 346 degrees and
  // moves down by 5. Only that one component of proj is written.
  if (ang > hi || ang < lo) {
    if (px < py)
      proj.x = -Utilities::MATH_SIGN(dx) * px;
    else
      proj.y = -Utilities::MATH_SIGN(dy) * py;
    return true;
  }

  const Vector3 d = colVertices[picked] - Pc;
  // Dividing by the extents turns the ellipse into a circle, so t is the ellipse's parameter and
  // r2 the squared distance of its point at t. For extents (40, 20) and d (20, 10), r2 is 1000 and
  // best is 500, which makes a convex push of about 9.3.
  const float t = static_cast<float>(Utilities::Atan2Idx(d.y / Mathf::Abs(e.y), d.x / Mathf::Abs(e.x)));
  const float cs = Utilities::CosIdx(t), sn = Utilities::SinIdx(t);
  const float r2 = Mathf::Abs((e.x * cs) * (e.x * cs) + (e.y * sn) * (e.y * sn));

  if (convex) {
    if (best < r2) {
      proj = Vector3(cs, sn, 0.0f) * (std::sqrt(r2) - std::sqrt(best));
      return true;
    }
    // The curve may still poke into the box between its corners. A hit found here does not write
    // proj.
    for (std::size_t i = 0; i < 3; ++i)
      if (Utilities::ColPointInsideRect(bez.vertices[i], A, f)) return true;
    return false;
  }
  // The concave solid lies outside the ellipse, so the farthest corner decides, and the push leads
  // back towards the ellipse centre.
  if (best > r2) {
    proj = Vector3(-cs, -sn, -0.0f) * (std::sqrt(best) - std::sqrt(r2));
    return true;
  }
  return false;
}

bool Bezier2nd::ColBezLine(const Bezier2nd& bez, const ColLine& col, Vector3& proj) {
  const Vector3 B = bez.RelativeCenter(), L = col.RelativeCenter(), E = L + col.Direction, e = bez.extents;
  proj = Vector3();
  const std::vector<Vector3>& points = bez.vertices;
  if (points.size() < 4) return false;

  const Vector2 R0(B.x + points[0].x, B.y + points[0].y), R1(B.x + points[1].x, B.y + points[1].y),
      R2(B.x + points[2].x, B.y + points[2].y), R3(B.x + points[3].x, B.y + points[3].y);
  // A cheap rejection before the ellipse is tried.
  if (!LineIntersectsRectangle(L, E, R0, R1, R2, R3)) return false;

  const Vector3 Pw = bez.transform().position() + points[1];
  const float ex = Mathf::Abs(e.x), ey = Mathf::Abs(e.y);
  const float t = static_cast<float>(Utilities::Atan2Idx((L.y - Pw.y) / ey, (L.x - Pw.x) / ex));
  const float cx = Utilities::CosIdx(t) * e.x, sy = Utilities::SinIdx(t) * e.y;
  const float r2 = Mathf::Abs(cx * cx + sy * sy);
  const float dist2 = (L - Pw).sqrMagnitude();

  if (Utilities::SIGN(L.x - B.x) == Utilities::SIGN(e.x) &&
      Utilities::SIGN(L.y - B.y) == Utilities::SIGN(e.y)) {
    // A line that starts in the solid is a hit at its start point. The concave case also needs the
    // start to be on the curve's side of the ellipse centre, as the far sides lie outside the
    // ellipse too.
    const bool inside = bez.m_convex ? dist2 < r2
                                     : Utilities::SIGN(L.x - Pw.x) != Utilities::SIGN(e.x) && dist2 > r2 &&
                                           Utilities::SIGN(L.y - Pw.y) != Utilities::SIGN(e.y);
    if (inside) {
      proj = col.Direction - col.center;
      colPoint = L;
      return true;
    }
  }

  // In coordinates scaled by the legs the ellipse is the unit circle.
  const Vector3 Cc = B + points[1];
  auto scaled = [ex, ey](Vector3 v) { return Vector3(v.x / ex, v.y / ey, v.z); };
  Vector3 I1, I2;
  if (!GetPointsOfIntersection(scaled(L), scaled(E), scaled(Cc), 1.0f, I1, I2)) return false;
  I1 = Vector3(I1.x * ex, I1.y * ey, I1.z);
  I2 = Vector3(I2.x * ex, I2.y * ey, I2.z);

  // A convex arc lies on the extents' side of its ellipse centre, a concave one on the opposite
  // side; crossings elsewhere on the full ellipse are dropped.
  const float k = bez.m_convex ? 1.0f : -1.0f;
  // I2 comes from the smaller root, so the crossing nearer the line's start is tried first.
  for (const Vector3& I : {I2, I1}) {
    if (I == Vector3()) continue;
    if (Utilities::SIGN((I.x - Cc.x) * k) == Utilities::SIGN(e.x) &&
        Utilities::SIGN((I.y - Cc.y) * k) == Utilities::SIGN(e.y)) {
      // The part of the line beyond the contact: from 60 to 20 with a contact at 40 gives -20,
      // which Collide turns into 20.
      proj = E - I;
      colPoint = I;
      return true;
    }
  }
  return false;
}

void Bezier2nd::UpdateColVertices(std::span<Vector3> out, Vector3 c, Vector3 e) {
  // A shorter buffer is left untouched. The first four corners are the +z face, the ones
  // CurveAgainstBox searches.
  if (out.size() < 8) return;
  out[0] = Vector3(c.x + e.x, c.y + e.y, c.z + e.z);
  out[1] = Vector3(c.x + e.x, c.y - e.y, c.z + e.z);
  out[2] = Vector3(c.x - e.x, c.y - e.y, c.z + e.z);
  out[3] = Vector3(c.x - e.x, c.y + e.y, c.z + e.z);
  out[4] = Vector3(c.x + e.x, c.y + e.y, c.z - e.z);
  out[5] = Vector3(c.x + e.x, c.y - e.y, c.z - e.z);
  out[6] = Vector3(c.x - e.x, c.y - e.y, c.z - e.z);
  out[7] = Vector3(c.x - e.x, c.y + e.y, c.z - e.z);
}

bool Bezier2nd::LineIntersectsRectangle(Vector2 lineStart, Vector2 lineEnd, Vector2 rectA, Vector2 rectB,
                                        Vector2 rectC, Vector2 rectD) {
  if (LineIntersectsLine(lineStart, lineEnd, rectA, rectB) ||
      LineIntersectsLine(lineStart, lineEnd, rectB, rectC) ||
      LineIntersectsLine(lineStart, lineEnd, rectC, rectD) ||
      LineIntersectsLine(lineStart, lineEnd, rectD, rectA))
    return true;
  // A segment wholly inside crosses no edge, so its end points are checked against the bounds of
  // the four corners.
  const Vector2 lo = Vector2::Min(Vector2::Min(rectA, rectB), Vector2::Min(rectC, rectD));
  const Vector2 hi = Vector2::Max(Vector2::Max(rectA, rectB), Vector2::Max(rectC, rectD));
  return IsPointWithinRectangle(lineStart, lo, hi - lo) || IsPointWithinRectangle(lineEnd, lo, hi - lo);
}

bool Bezier2nd::LineIntersectsLine(Vector2 line1Start, Vector2 line1End, Vector2 line2Start,
                                   Vector2 line2End) {
  const Vector2 r = line1End - line1Start, s = line2End - line2Start;
  const float denominator = Cross(r, s);
  // Parallel segments count as not crossing, even when they lie on top of each other.
  if (denominator == 0.0f) return false;
  const Vector2 q = line2Start - line1Start;
  const float t = Cross(q, s) / denominator, u = Cross(q, r) / denominator;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

bool Bezier2nd::IsPointWithinRectangle(Vector2 p, Vector2 o, Vector2 d) {
  return o.x <= p.x && p.x <= o.x + d.x && o.y <= p.y && p.y <= o.y + d.y;
}

bool Bezier2nd::GetPointsOfIntersection(Vector3 p1, Vector3 p2, Vector3 s, float R, Vector3& I1,
                                        Vector3& I2) {
  I1 = I2 = Vector3();
  const Vector3 d = p2 - p1;
  const float a = d.x * d.x + d.y * d.y;
  // A segment without length in XY would divide by zero below.
  if (a == 0.0f) return false;
  const float b = 2.0f * (d.x * (p1.x - s.x) + d.y * (p1.y - s.y));
  const float c =
      s.x * s.x + s.y * s.y + p1.x * p1.x + p1.y * p1.y - 2.0f * (s.x * p1.x + s.y * p1.y) - R * R;
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return false;
  if (disc == 0.0f) {
    const float t = -b / (2.0f * a);
    if (t < 0.0f || t > 1.0f) return false;
    I1 = I2 = p1 + d * t;
    return true;
  }
  const float root = std::sqrt(disc);
  // From (-2, 0) to (2, 0) through a unit circle at the origin, a is 16, b -16 and c 3, so t is
  // 0.75 and 0.25. Roots outside 0 to 1 lie beyond the segment, so one wholly inside the circle
  // reports nothing.
  const float t1 = (-b + root) / (2.0f * a), t2 = (-b - root) / (2.0f * a);
  if (t1 >= 0.0f && t1 <= 1.0f) I1 = p1 + d * t1;
  if (t2 >= 0.0f && t2 <= 1.0f) I2 = p1 + d * t2;
  return I1 != Vector3() || I2 != Vector3();
}

}  // namespace SKV
