#pragma once
// Gizmos: the editor's scene-view drawing. Headless nothing is drawn: every call is kept on
// the current engine, in order, so tests read what a component would have drawn. Without a
// current engine the calls do nothing.
//
// The scene view draws by calling OnDrawGizmos of every component that implements
// IDrawGizmos (Gizmos::DrawSceneView): active objects, enabled behaviours, creation order,
// with the colour set back to white before each.

#include <memory>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Mesh;

struct GizmoDrawing {
  enum class Kind { Line, Sphere, WireSphere, Mesh };
  Kind kind = Kind::Line;
  Color color;
  Vector3 from;  // Line: start; spheres and meshes: centre or position
  Vector3 to;    // Line: end
  float radius = 0.0f;
  std::shared_ptr<const Mesh> mesh;
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

// Implemented by components that draw in the editor's scene view.
class IDrawGizmos {
 public:
  virtual ~IDrawGizmos() = default;
  virtual void OnDrawGizmos() = 0;
};

class Gizmos {
 public:
  // The colour of the drawings that follow; white at first.
  static Color color();
  static void SetColor(Color color);

  static void DrawLine(Vector3 from, Vector3 to);
  static void DrawSphere(Vector3 center, float radius);
  static void DrawWireSphere(Vector3 center, float radius);
  static void DrawMesh(std::shared_ptr<const Mesh> mesh, Vector3 position, Quaternion rotation = {},
                       Vector3 scale = {1.0f, 1.0f, 1.0f});

  // Everything drawn on the current engine since it started or was last cleared.
  static const std::vector<GizmoDrawing>& Drawn();
  static void Clear();

  // One repaint of the scene view.
  static void DrawSceneView();
};

}  // namespace Platform
