/*
 * Finds the nearest points of a segment and a triangle by trying five candidate pairs and keeping
 * the closest: each end of the segment against the whole triangle, then the segment against each
 * edge. That is enough for a segment that does not pass through the triangle, as its nearest pair
 * then involves an end or an edge.
 */
#include "platform/engine/physics/world/PhysicsSegmentTriangle.hpp"

#include <algorithm>

namespace Platform {

namespace {

Point3d Add(Point3d a, Point3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3d Sub(Point3d a, Point3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3d Mul(Point3d a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Point3d a, Point3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The point of triangle a-b-c nearest to p, by its Voronoi regions.
Point3d ClosestOnTriangle(Point3d p, Point3d a, Point3d b, Point3d c) {
  const Point3d ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return a;
  const Point3d bp = Sub(p, b);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  // Nearest to edge ab: d1 and -d3 measure how far p lies from either end along it. With ab of
  // length 4 and p level with a point 1 past a, d1 = 4 and d3 = -12 give 0.25.
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return Add(a, Mul(ab, d1 / (d1 - d3)));
  const Point3d cp = Sub(p, c);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return Add(a, Mul(ac, d2 / (d2 - d6)));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0)
    return Add(b, Mul(Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
  // Over the face, va, vb and vc are the weights of the corners, scaled here to add up to 1.
  const double denominator = 1.0 / (va + vb + vc);
  return Add(a, Add(Mul(ab, vb * denominator), Mul(ac, vc * denominator)));
}

// Closest points of segments p1-q1 and p2-q2.
double ClosestSegments(Point3d p1, Point3d q1, Point3d p2, Point3d q2, Point3d& c1, Point3d& c2) {
  const Point3d d1 = Sub(q1, p1), d2 = Sub(q2, p2), r = Sub(p1, p2);
  const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0.0, t = 0.0;
  // Both segments are points, so s and t stay 0.
  if (a <= 1e-24 && e <= 1e-24) {
  } else if (a <= 1e-24) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= 1e-24) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2), denominator = a * e - b * b;
      // Parallel segments have no single nearest pair, so s starts at 0 and t follows from it.
      s = denominator > 0.0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      // Once t is clamped the old s no longer fits, so s is solved again for that end of the
      // second segment.
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  c1 = Add(p1, Mul(d1, s));
  c2 = Add(p2, Mul(d2, t));
  const Point3d d = Sub(c1, c2);
  return Dot(d, d);
}

}  // namespace

double ClosestSegmentTriangle(Point3d a, Point3d b, Point3d p, Point3d q, Point3d r, Point3d& onSegment,
                              Point3d& onTriangle) {
  // Negative means nothing tried yet, as squared distances cannot be. On a tie the earlier
  // candidate stays, so the segment's ends go before the edges.
  double best = -1.0;
  auto consider = [&](Point3d s, Point3d t) {
    const Point3d d = Sub(s, t);
    const double d2 = Dot(d, d);
    if (best < 0.0 || d2 < best) best = d2, onSegment = s, onTriangle = t;
  };
  consider(a, ClosestOnTriangle(a, p, q, r));
  consider(b, ClosestOnTriangle(b, p, q, r));
  const Point3d edges[3][2] = {{p, q}, {q, r}, {r, p}};
  for (const auto& edge : edges) {
    Point3d s, t;
    ClosestSegments(a, b, edge[0], edge[1], s, t);
    consider(s, t);
  }
  return best;
}

}  // namespace Platform
