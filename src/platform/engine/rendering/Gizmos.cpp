/*
 * Turns drawing calls into GizmoDrawing records held by a per-engine service. The Draw functions
 * fill only the fields their kind uses and hand the record to Record, which stamps the current
 * colour and appends it. The service is made by the first SetColor or draw; reading or clearing
 * does not create it.
 */
#include "platform/engine/rendering/Gizmos.hpp"

#include <utility>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/core/Object.hpp"

namespace Platform {

namespace {

// The scene view's state on one engine.
struct GizmoRecorder final : EngineService {
  Color color = Color::white;
  std::vector<GizmoDrawing> drawn;
};

// Null means there is no current engine or, when create is false, that nothing has been set or
// drawn on it yet.
GizmoRecorder* Recorder(bool create) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  if (auto* recorder = engine->GetService<GizmoRecorder>()) return recorder;
  return create ? &engine->AddService<GizmoRecorder>() : nullptr;
}

void Record(GizmoDrawing drawing) {
  if (GizmoRecorder* recorder = Recorder(true)) {
    // Copied at record time, so a later SetColor does not recolour earlier drawings.
    drawing.color = recorder->color;
    recorder->drawn.push_back(std::move(drawing));
  }
}

}  // namespace

Color Gizmos::color() {
  GizmoRecorder* recorder = Recorder(false);
  return recorder ? recorder->color : Color::white;
}

void Gizmos::SetColor(Color color) {
  if (GizmoRecorder* recorder = Recorder(true)) recorder->color = color;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
  GizmoDrawing drawing;
  drawing.kind = GizmoDrawing::Kind::Line;
  drawing.from = from;
  drawing.to = to;
  Record(std::move(drawing));
}

void Gizmos::DrawSphere(Vector3 center, float radius) {
  GizmoDrawing drawing;
  drawing.kind = GizmoDrawing::Kind::Sphere;
  drawing.from = center;
  drawing.radius = radius;
  Record(std::move(drawing));
}

void Gizmos::DrawWireSphere(Vector3 center, float radius) {
  GizmoDrawing drawing;
  drawing.kind = GizmoDrawing::Kind::WireSphere;
  drawing.from = center;
  drawing.radius = radius;
  Record(std::move(drawing));
}

void Gizmos::DrawMesh(std::shared_ptr<const Mesh> mesh, Vector3 position, Quaternion rotation,
                      Vector3 scale) {
  GizmoDrawing drawing;
  drawing.kind = GizmoDrawing::Kind::Mesh;
  drawing.mesh = std::move(mesh);
  drawing.from = position;
  drawing.rotation = rotation;
  drawing.scale = scale;
  Record(std::move(drawing));
}

// The reference is to the live list: later draws extend it and Clear empties it, so copy it to
// keep a snapshot.
const std::vector<GizmoDrawing>& Gizmos::Drawn() {
  static const std::vector<GizmoDrawing> none;
  GizmoRecorder* recorder = Recorder(false);
  return recorder ? recorder->drawn : none;
}

void Gizmos::Clear() {
  if (GizmoRecorder* recorder = Recorder(false)) recorder->drawn.clear();
}

void Gizmos::DrawSceneView() {
  // Collected first: a drawing component may create or destroy objects.
  std::vector<IDrawGizmos*> drawers;
  for (Component* component : Object::FindObjectsOfType<Component>()) {
    auto* drawer = dynamic_cast<IDrawGizmos*>(component);
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // A component that is not a Behaviour has no enabled flag to consult, so implementing
    // IDrawGizmos is enough.
    if (drawer && (!behaviour || behaviour->enabled())) drawers.push_back(drawer);
  }
  for (IDrawGizmos* drawer : drawers) {
    // Keeps one drawer's colour from carrying over into the next; the last drawer's colour stays
    // set after the loop.
    SetColor(Color::white);
    drawer->OnDrawGizmos();
  }
}

}  // namespace Platform
