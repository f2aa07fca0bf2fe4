#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/IRenderImageEffect.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/rendering/pictures/IPictureOverlay.hpp"
#include "platform/engine/rendering/pictures/PictureInterface.hpp"
#include "platform/engine/rendering/pictures/PicturePainter.hpp"
#include "platform/engine/rendering/pictures/PictureTexture.hpp"

namespace Platform {

namespace {

// Particles drawn per system at most: a picture shows that an effect plays and where.
constexpr int kMostParticlesDrawn = 48;
constexpr float kParticleSpread = 0.6f;   // world units at scale 1
constexpr float kParticleRadius = 0.07f;  // world units
constexpr float kGoldenAngle = 2.39996323f;

template <typename T>
bool Shown(const T& component) {
  return component.isActiveAndEnabled();
}

// A material's "_Color" when it has one that shows, else the fallback; a material that fades
// by its "_Opacity" (flames do) is drawn as faded, and one whose opacity is its "_Alpha" (the
// tutorial's rings) at that opacity, none included.
Color MaterialColor(const std::shared_ptr<Material>& material, Color fallback) {
  if (!material) return fallback;
  Color color = material->color();
  if (material->HasProperty("_Alpha")) {
    color.a = std::clamp(material->GetFloat("_Alpha"), 0.0f, 1.0f);
    return color;
  }
  if (!(color.a > 0.0f)) return fallback;
  if (material->HasProperty("_Opacity")) color.a *= std::clamp(material->GetFloat("_Opacity"), 0.0f, 1.0f);
  return color;
}

Color Darker(Color color) { return {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, std::min(1.0f, color.a + 0.2f)}; }

// The sides of an extruded wall's foot, in world space.
template <typename F>
void ForEachFootPoint(const ExtrudedPolyline& wall, const Transform& transform, float y, F&& visit) {
  for (const Vector2& p : wall.points) visit(transform.TransformPoint({p.x, y, p.y}));
}

}  // namespace

PictureRenderer::PictureRenderer(int width, int height) : m_image(width, height) {}

PictureRenderer::~PictureRenderer() = default;

const PictureImage& PictureRenderer::Render(const Camera& camera, IPictureOverlay* overlay) {
  // Owned, so a drawing that throws cannot leak the context and every source it holds.
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owned(cairo_create(m_image.surface()), &cairo_destroy);
  cairo_t* context = owned.get();
  cairo_set_antialias(context, CAIRO_ANTIALIAS_GOOD);
  const auto painterFor = [&](const Camera& view) {
    return PicturePainter(context, view, m_image.width(), m_image.height(), m_style);
  };

  PicturePainter base = painterFor(camera);
  base.SetSource(Color(m_style.background.r, m_style.background.g, m_style.background.b, 1.0f));
  cairo_paint(context);
  DrawView(base, overlay);
  // The stack's overlay cameras draw over the base view, first to last, each with what the
  // overlay adds on the layers it draws.
  for (const Ref<Camera>& ref : camera.cameraStack()) {
    const Camera* stacked = ref.Get();
    if (!stacked || stacked == &camera || !stacked->isActiveAndEnabled() ||
        stacked->renderType() != CameraRenderType::Overlay)
      continue;
    PicturePainter painter = painterFor(*stacked);
    DrawView(painter, overlay);
  }
  cairo_surface_flush(m_image.surface());
  ApplyImageEffects(camera);
  DrawOverlayCanvases(base);
  DrawImmediateGui(base);
  cairo_surface_flush(m_image.surface());
  m_camera = nullptr;
  return m_image;
}

// What one camera sees of the scene: only objects on the layers of its culling mask.
void PictureRenderer::DrawView(PicturePainter& painter, IPictureOverlay* overlay) {
  m_camera = &painter.camera();
  DrawGround(painter);
  DrawZones(painter);
  GatherFaces(painter);
  DrawFaces(painter);
  DrawLines(painter);
  DrawParticles(painter);
  DrawSprites(painter);
  DrawWorldTexts(painter);
  if (overlay) overlay->DrawWorld(painter);
  DrawCameraCanvases(painter);
}

bool PictureRenderer::InView(const Component& component) const {
  return m_camera && m_camera->DrawsLayer(component.gameObject().layer());
}

// The camera's image effects work on the drawn scene, in floats with straight alpha, rows
// from the bottom; the picture is premultiplied ARGB with rows from the top.
void PictureRenderer::ApplyImageEffects(const Camera& camera) {
  std::vector<IRenderImageEffect*> effects;
  for (Behaviour* behaviour : camera.gameObject().GetComponents<Behaviour>())
    if (behaviour->isActiveAndEnabled())
      if (auto* effect = dynamic_cast<IRenderImageEffect*>(behaviour)) effects.push_back(effect);
  if (effects.empty()) return;

  const int w = m_image.width(), h = m_image.height();
  cairo_surface_t* surface = m_image.surface();
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  RenderTexture source(w, h, "CameraImage"), destination(w, h, "CameraImage");
  source.Create();
  destination.Create();
  for (int row = 0; row < h; ++row) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = pixels[x];
      const float a = static_cast<float>(p >> 24) / 255.0f;
      auto channel = [&](int shift) {
        return a > 0.0f ? Mathf::Clamp01(static_cast<float>((p >> shift) & 0xFF) / 255.0f / a) : 0.0f;
      };
      source.SetPixel(x, h - 1 - row, Color(channel(16), channel(8), channel(0), a));
    }
  }
  for (IRenderImageEffect* effect : effects) {
    effect->OnRenderImage(source, destination);
    std::swap(source.Pixels(), destination.Pixels());
  }
  for (int row = 0; row < h; ++row) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
    for (int x = 0; x < w; ++x) {
      const Color c = source.GetPixel(x, h - 1 - row);
      const float a = Mathf::Clamp01(c.a);
      auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
      pixels[x] = byte(a) << 24 | byte(c.r * a) << 16 | byte(c.g * a) << 8 | byte(c.b * a);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// The floor is what the closed walls enclose, even-odd: between an outer and an inner
// ring is track, inside the inner ring is not.
void PictureRenderer::DrawGround(PicturePainter& painter) {
  const auto walls = Object::FindObjectsOfType<MeshCollider>();
  bool any = false;
  for (const MeshCollider* collider : walls) {
    const Mesh* mesh = collider->sharedMesh().get();
    const ExtrudedPolyline* wall = mesh ? mesh->extrusion() : nullptr;
    if (!Shown(*collider) || !InView(*collider) || !wall || !wall->closed) continue;
    m_points.clear();
    ForEachFootPoint(*wall, collider->transform(), 0.0f, [&](Vector3 p) { m_points.push_back(p); });
    any |= painter.AppendPolygon(m_points);
  }
  if (any) painter.FillPath(m_style.floor, true);
  cairo_new_path(painter.context());

  const float outline = m_style.floorOutlinePixels * painter.textScale();
  for (const MeshCollider* collider : walls) {
    const Mesh* mesh = collider->sharedMesh().get();
    const ExtrudedPolyline* wall = mesh ? mesh->extrusion() : nullptr;
    if (!Shown(*collider) || !InView(*collider) || !wall) continue;
    m_points.clear();
    ForEachFootPoint(*wall, collider->transform(), 0.0f, [&](Vector3 p) { m_points.push_back(p); });
    painter.Polyline(m_points, wall->closed, m_style.floorOutline, outline);
  }
}

// A zone is drawn where a ship meets it: the foot of its box.
void PictureRenderer::DrawZones(PicturePainter& painter) {
  for (const BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
    if (!Shown(*box) || !InView(*box) || !box->isTrigger()) continue;
    const Transform& t = box->transform();
    const Vector3 c = box->center(), h = box->size() * 0.5f;
    const Vector3 foot[] = {t.TransformPoint({c.x - h.x, c.y - h.y, c.z - h.z}),
                            t.TransformPoint({c.x + h.x, c.y - h.y, c.z - h.z}),
                            t.TransformPoint({c.x + h.x, c.y - h.y, c.z + h.z}),
                            t.TransformPoint({c.x - h.x, c.y - h.y, c.z + h.z})};
    const Color color = m_style.ZoneColor(box->gameObject().tag());
    painter.Polygon(foot, color, Color(color.r, color.g, color.b, 1.0f), 1.0f);
  }
}

PictureRenderer::Face& PictureRenderer::AddFace(const PicturePainter& painter, std::initializer_list<Vector3> points,
                                                Color fill, Color outline) {
  Face face;
  float depth = 0.0f;
  for (const Vector3& p : points) {
    face.points[static_cast<std::size_t>(face.count++)] = p;
    depth += painter.Depth(p);
  }
  face.depth = depth / static_cast<float>(face.count);
  face.fill = fill;
  face.outline = outline;
  return m_faces.emplace_back(face);
}

void PictureRenderer::AddTriangles(const PicturePainter& painter, const Mesh& mesh, const Transform& t, Color color) {
  const auto& v = mesh.vertices();
  const auto& tri = mesh.triangles();
  const auto index = [&](std::size_t i) { return static_cast<std::size_t>(tri[i]); };
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    if (tri[i] < 0 || tri[i + 1] < 0 || tri[i + 2] < 0) continue;
    const std::size_t a = index(i), b = index(i + 1), c = index(i + 2);
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    AddFace(painter, {t.TransformPoint(v[a]), t.TransformPoint(v[b]), t.TransformPoint(v[c])}, color, Darker(color));
  }
}

void PictureRenderer::GatherFaces(PicturePainter& painter) {
  m_faces.clear();
  // Walls: one quad per side of the extruded line; other meshes: their triangles.
  for (const MeshCollider* collider : Object::FindObjectsOfType<MeshCollider>()) {
    const Mesh* mesh = collider->sharedMesh().get();
    if (!Shown(*collider) || !InView(*collider) || !mesh) continue;
    const Transform& t = collider->transform();
    if (const ExtrudedPolyline* wall = mesh->extrusion()) {
      const std::size_t n = wall->points.size();
      const std::size_t sides = wall->closed ? n : n - 1;
      for (std::size_t i = 0; i < sides && n >= 2; ++i) {
        const Vector2 a = wall->points[i], b = wall->points[(i + 1) % n];
        AddFace(painter,
                {t.TransformPoint({a.x, 0.0f, a.y}), t.TransformPoint({b.x, 0.0f, b.y}),
                 t.TransformPoint({b.x, wall->height, b.y}), t.TransformPoint({a.x, wall->height, a.y})},
                m_style.wall, m_style.wallEdge)
            .topEdgeOnly = true;
      }
      continue;
    }
    AddTriangles(painter, *mesh, t, m_style.solid);
  }

  // Meshes shown by a renderer, in their (first) material's colour (a collider of the same
  // mesh was drawn above).
  for (const MeshFilter* filter : Object::FindObjectsOfType<MeshFilter>()) {
    const Mesh* mesh = filter->sharedMesh().get();
    const GameObject& object = filter->gameObject();
    std::shared_ptr<Material> material;
    bool shown = false;
    if (const MeshRenderer* single = object.GetComponent<MeshRenderer>()) {
      shown = single->enabled();
      material = single->sharedMaterial();
    } else if (const Renderer* several = object.GetComponent<Renderer>()) {
      // A track mesh of several parts, such as a boost pad: its base part's colour.
      shown = several->enabled();
      material = several->sharedMaterial();
    }
    if (!mesh || !shown || !object.activeInHierarchy() || !InView(*filter)) continue;
    if (const auto* collider = object.GetComponent<MeshCollider>(); collider && collider->sharedMesh().get() == mesh)
      continue;
    const Color color = MaterialColor(material, m_style.solid);
    if (color.a <= 0.0f) continue;
    AddTriangles(painter, *mesh, filter->transform(), color);
  }

  // Character controllers are the ships: a dart as long as the capsule and as wide, flat in
  // the object's ground plane, pointing along its forward.
  for (const CharacterController* body : Object::FindObjectsOfType<CharacterController>()) {
    if (!Shown(*body) || !InView(*body)) continue;
    const Transform& t = body->transform();
    const Vector3 c = body->center();
    const float length = std::max(body->height(), 2.0f * body->radius()), width = 2.0f * body->radius();
    const auto at = [&](float x, float z) { return t.TransformPoint({c.x + x, c.y, c.z + z}); };
    AddFace(painter,
            {at(0.0f, length * 0.5f), at(width * 0.5f, -length * 0.5f), at(0.0f, -length * 0.25f),
             at(-width * 0.5f, -length * 0.5f)},
            m_style.body, m_style.bodyEdge);
  }
}

void PictureRenderer::DrawFaces(PicturePainter& painter) {
  // Far to near, so that the nearer hides the farther.
  std::stable_sort(m_faces.begin(), m_faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  const float edge = painter.textScale();
  // A wall's run of faces of one look is filled at once and then its top edges drawn at
  // once: a wall is hundreds of faces, and each fill costs far more than its shape.
  const auto sameLook = [](const Face& a, const Face& b) {
    return a.fill == b.fill && a.outline == b.outline && a.topEdgeOnly == b.topEdgeOnly;
  };
  const auto points = [](const Face& face) {
    return std::span<const Vector3>(face.points.data(), static_cast<std::size_t>(face.count));
  };
  for (std::size_t first = 0, end = 0; first < m_faces.size(); first = end) {
    for (end = first + 1; end < m_faces.size() && sameLook(m_faces[end], m_faces[first]);) ++end;
    const Face& look = m_faces[first];
    // A solid's faces are few and outlined all round: one at a time, so that its near faces
    // hide the edges of its far ones.
    if (!look.topEdgeOnly) {
      for (std::size_t i = first; i < end; ++i) painter.Polygon(points(m_faces[i]), look.fill, look.outline, edge);
      continue;
    }
    bool any = false;
    for (std::size_t i = first; i < end; ++i) any |= painter.AppendPolygon(points(m_faces[i]));
    if (any && look.fill.a > 0.0f) painter.FillPath(look.fill);
    cairo_new_path(painter.context());
    if (!any || look.outline.a <= 0.0f) continue;
    for (std::size_t i = first; i < end; ++i) painter.AppendSegment(m_faces[i].points[2], m_faces[i].points[3]);
    painter.StrokePath(look.outline, edge);
  }
}

void PictureRenderer::DrawLines(PicturePainter& painter) {
  for (const LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) {
    if (!line->enabled() || !InView(*line)) continue;
    const auto points = line->positions();
    if (points.size() < 2) continue;
    const Color color = MaterialColor(line->sharedMaterial(), m_style.line);
    const float last = static_cast<float>(points.size() - 1);
    const auto width = [&](std::size_t i) {
      return Mathf::Lerp(line->startWidth(), line->endWidth(), static_cast<float>(i) / last) * line->widthMultiplier();
    };
    bool any = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      any |= painter.AppendWideLine(points[i], points[i + 1], width(i), width(i + 1));
    if (any) painter.FillPath(color);
    cairo_new_path(painter.context());
  }
}

// A system keeps how many particles it has, not where: they are shown spread evenly
// around it, as many as it has up to a few dozen, across the view as billboards face the
// camera. An effect carried at the camera's own eye (the race's speed lines) is then at no
// depth the camera draws, where spread over the ground its particles would stand a hand's
// breadth before the lens and cover the picture.
void PictureRenderer::DrawParticles(PicturePainter& painter) {
  const Transform& view = painter.camera().transform();
  const Vector3 across = view.right(), up = view.up();
  for (const ParticleSystem* system : Object::FindObjectsOfType<ParticleSystem>()) {
    if (!Shown(*system) || !InView(*system) || system->particleCount() <= 0) continue;
    const Transform& t = system->transform();
    const Vector3 scale = t.lossyScale();
    const float spread = kParticleSpread * std::max({std::fabs(scale.x), std::fabs(scale.z), 0.1f});
    const int count = std::min(system->particleCount(), kMostParticlesDrawn);
    bool any = false;
    for (int i = 0; i < count; ++i) {
      const float r = spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
      const float angle = kGoldenAngle * static_cast<float>(i);
      const Vector3 p = t.position() + across * (std::cos(angle) * r) + up * (std::sin(angle) * r);
      any |= painter.AppendDisc(p, kParticleRadius);
    }
    if (any) painter.FillPath(m_style.particle);
    cairo_new_path(painter.context());
  }
}

// Sprites face the camera, at their size in world units.
void PictureRenderer::DrawSprites(PicturePainter& painter) {
  const Transform& view = painter.camera().transform();
  for (const SpriteRenderer* renderer : Object::FindObjectsOfType<SpriteRenderer>()) {
    const Sprite* sprite = renderer->sprite().get();
    if (!renderer->enabled() || !InView(*renderer) || !sprite || sprite->pixelsPerUnit() <= 0.0f) continue;
    const Transform& t = renderer->transform();
    const Vector3 scale = t.lossyScale();
    const Rect rect = sprite->rect();
    const float w = rect.width / sprite->pixelsPerUnit() * scale.x, h = rect.height / sprite->pixelsPerUnit() * scale.y;
    const Vector2 pivot = sprite->pivot();  // pixels from the rectangle's lower left
    const Vector3 right = view.right(), up = view.up();
    const Vector3 origin = t.position() - right * (pivot.x / std::max(rect.width, 1e-6f) * w) -
                           up * (pivot.y / std::max(rect.height, 1e-6f) * h);
    const Vector3 corners[] = {origin, origin + right * w, origin + right * w + up * h, origin + up * h};
    const Texture2D* texture = sprite->texture().get();
    if (!HasPixels(texture)) {
      painter.Polygon(corners, renderer->color());
      continue;
    }
    // The picture is stretched over the projected square the sprite covers.
    Vector2 low, high;
    if (!painter.Project(corners[3], low) || !painter.Project(corners[1], high)) continue;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const Rect uv(rect.x / tw, rect.y / th, rect.width / tw, rect.height / th);
    PaintTexture(painter.context(), *texture, uv, low.x, low.y, high.x - low.x, high.y - low.y, renderer->color().a);
  }
}

void PictureRenderer::DrawWorldTexts(PicturePainter& painter) {
  const float pixels = m_style.worldTextPixels * painter.textScale();
  for (const TextMesh* text : Object::FindObjectsOfType<TextMesh>())
    if (text->rendererEnabled && !text->text.empty() && InView(*text)) {
      // The plate fades with its text: a name tag faded out leaves nothing behind.
      Color backing = m_style.worldTextBacking;
      backing.a *= Mathf::Clamp01(text->color.a);
      painter.Label(text->transform().position(), text->text, text->color, backing, pixels);
    }
}

}  // namespace Platform
