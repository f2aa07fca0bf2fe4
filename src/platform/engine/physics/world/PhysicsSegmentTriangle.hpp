#pragma once
// Closest points of a segment and a triangle, in double precision. Bullet's sweeps stop a
// thousandth short of a surface, so at track scale (coordinates in the hundreds, floats good
// to 1e-5) the normal it derives from its closest points is off by a degree or more; this
// gives the exact normal of a mesh contact from the triangle it reports.

namespace Platform {

struct Point3d {
  double x = 0.0, y = 0.0, z = 0.0;
};

// Writes the closest point of segment a-b to onSegment and of triangle p-q-r to onTriangle;
// returns their squared distance.
double ClosestSegmentTriangle(Point3d a, Point3d b, Point3d p, Point3d q, Point3d r, Point3d& onSegment,
                              Point3d& onTriangle);

}  // namespace Platform
