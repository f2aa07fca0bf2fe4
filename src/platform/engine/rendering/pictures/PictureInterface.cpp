#include "platform/engine/rendering/pictures/PictureInterface.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/pictures/PicturePainter.hpp"
#include "platform/engine/rendering/pictures/PictureTextRuns.hpp"
#include "platform/engine/rendering/pictures/PictureTexture.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Mask.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Platform {

using namespace Platform::UI;

namespace {

// How much of its colour an image without pixels fills its rectangle with.
constexpr float kPlaceholderFill = 0.35f;
constexpr float kShadowAlpha = 0.6f;

// Image corners: bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vector2, 4>;

class InterfacePass {
 public:
  explicit InterfacePass(PicturePainter& painter) : m_painter(painter), m_context(painter.context()) {}

  void DrawCanvas(Canvas& canvas) {
    const RenderMode mode = canvas.renderMode();
    m_worldSpace = mode == RenderMode::WorldSpace;
    m_projection = mode == RenderMode::ScreenSpaceCamera ? canvas.worldCamera() : nullptr;
    m_clips.clear();
    Walk(canvas.transform());
  }

 private:
  bool Corners(const RectTransform& rect, const Vector4& inset, Quad& out) const {
    const Rect r = rect.rect();
    const Vector3 local[] = {{r.xMin() + inset.x, r.yMin() + inset.y, 0.0f},
                             {r.xMin() + inset.x, r.yMax() - inset.w, 0.0f},
                             {r.xMax() - inset.z, r.yMax() - inset.w, 0.0f},
                             {r.xMax() - inset.z, r.yMin() + inset.y, 0.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
      const Vector3 world = rect.transform().TransformPoint(local[i]);
      if (m_worldSpace) {
        if (!m_painter.Project(world, out[i])) return false;
      } else {
        out[i] = m_painter.ScreenToImage(RectTransformUtility::WorldToScreenPoint(m_projection, world));
      }
    }
    return true;
  }

  void Walk(const Transform& transform) {
    const GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->MaskEnabled();
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled())
      if (!masking || mask->showMaskGraphic()) Draw(*graphic);

    std::size_t clips = m_clips.size();
    Quad clip;
    if (masking && Corners(mask->rectTransform(), {}, clip)) m_clips.push_back(clip);
    else if (const auto* rectMask = object.GetComponent<RectMask2D>(); rectMask && rectMask->isActiveAndEnabled())
      if (Corners(rectMask->rectTransform(), rectMask->padding(), clip)) m_clips.push_back(clip);

    for (int i = 0; i < transform.childCount(); ++i) Walk(transform.GetChild(i));
    m_clips.resize(clips);
  }

  void Draw(Graphic& graphic) {
    RectTransform& rect = graphic.rectTransform();
    const Rect r = rect.rect();
    Quad corners;
    if (r.width <= 0.0f || r.height <= 0.0f || !Corners(rect, {}, corners)) return;
    // Rect units, from the top-left corner, y down: glyphs stand upright in it.
    const Vector2 origin = corners[1];
    const Vector2 across = (corners[2] - corners[1]) / r.width, down = (corners[0] - corners[1]) / r.height;
    const float determinant = across.x * down.y - across.y * down.x;
    if (!std::isfinite(determinant) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        std::fabs(determinant) < 1e-9f)
      return;

    Color tint = graphic.canvasRendererColor();
    tint.a *= graphic.inheritedAlpha();
    if (tint.a <= 0.0f) return;

    cairo_save(m_context);
    for (const Quad& clip : m_clips) {
      cairo_move_to(m_context, clip[0].x, clip[0].y);
      for (std::size_t i = 1; i < 4; ++i) cairo_line_to(m_context, clip[i].x, clip[i].y);
      cairo_close_path(m_context);
      cairo_clip(m_context);
    }
    cairo_matrix_t local;
    cairo_matrix_init(&local, across.x, across.y, down.x, down.y, origin.x, origin.y);
    cairo_transform(m_context, &local);
    if (auto* text = dynamic_cast<Text*>(&graphic)) DrawText(*text, r.width, r.height, tint);
    else if (auto* image = dynamic_cast<Image*>(&graphic)) DrawImage(*image, r.width, r.height, tint);
    else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) DrawRawImage(*raw, r.width, r.height, tint);
    cairo_restore(m_context);
  }

  void DrawImage(const Image& image, float w, float h, Color tint) {
    const Color color = image.color() * tint;
    if (color.a <= 0.0f) return;
    if (const auto* spotlight = SpotlightOf(image)) {
      Spotlight(*image.materialForRendering(), *spotlight, w, h, color.a);
      return;
    }
    if (image.type() == Image::Type::Filled) ClipToFill(image, w, h);
    const Sprite* sprite = image.activeSprite().get();
    const Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
    if (HasPixels(texture)) {
      const Rect s = sprite->rect();
      const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
      PaintTexture(m_context, *texture, Rect(s.x / tw, s.y / th, s.width / tw, s.height / th), 0, 0, w, h, color.a);
      return;
    }
    Placeholder(w, h, color);
  }

  const PictureStyle::SpotlightShader* SpotlightOf(const Image& image) const {
    const std::shared_ptr<Material> material = image.materialForRendering();
    const Shader* shader = material ? material->shader().get() : nullptr;
    if (!shader) return nullptr;
    for (const auto& entry : m_painter.style().spotlightShaders)
      if (entry.shader == shader->name()) return &entry;
    return nullptr;
  }

  // The rectangle shaded, an ellipse around the lit spot left clear.
  void Spotlight(const Material& material, const PictureStyle::SpotlightShader& names, float w, float h, float alpha) {
    const Vector4 center = material.GetVector(names.center), size = material.GetVector(names.size);
    const Camera& camera = m_painter.camera();
    const float screenW = static_cast<float>(camera.pixelWidth()), screenH = static_cast<float>(camera.pixelHeight());
    const Vector2 middle = m_painter.ScreenToImage({center.x * screenW, center.y * screenH});
    const Vector2 corner = m_painter.ScreenToImage({(center.x + size.x * 0.5f) * screenW, (center.y + size.y * 0.5f) * screenH});
    const double rx = std::fabs(corner.x - middle.x), ry = std::fabs(corner.y - middle.y);
    cairo_rectangle(m_context, 0, 0, w, h);
    if (rx > 0.5 && ry > 0.5 && std::isfinite(rx) && std::isfinite(ry)) {
      // The path keeps points where they were added: the spot is added in picture pixels.
      cairo_save(m_context);
      cairo_identity_matrix(m_context);
      cairo_translate(m_context, middle.x, middle.y);
      cairo_scale(m_context, rx, ry);
      cairo_new_sub_path(m_context);
      cairo_arc(m_context, 0.0, 0.0, 1.0, 0.0, 2.0 * Mathf::PI);
      cairo_restore(m_context);
    }
    const Color shade = m_painter.style().spotlightShade;
    m_painter.FillPath(Color(shade.r, shade.g, shade.b, shade.a * alpha), true);
  }

  // An image without pixels to show (no sprite, or one known by name and size alone):
  // where it is and in what colour, light enough that what is under it still shows.
  void Placeholder(float w, float h, Color color) {
    cairo_rectangle(m_context, 0, 0, w, h);
    m_painter.SetSource(Color(color.r, color.g, color.b, color.a * kPlaceholderFill));
    cairo_fill_preserve(m_context);
    m_painter.SetSource(color);
    double unit = 1.0, ignored = 0.0;
    cairo_device_to_user_distance(m_context, &unit, &ignored);
    cairo_set_line_width(m_context, std::fabs(unit));
    cairo_stroke(m_context);
  }

  // The part a filled image shows: a strip from its origin edge, or a sector from its
  // origin side around the centre.
  void ClipToFill(const Image& image, float w, float h) {
    const double f = image.fillAmount();
    const int origin = image.fillOrigin();
    switch (image.fillMethod()) {
      case Image::FillMethod::Horizontal:
        cairo_rectangle(m_context, origin == 1 ? w * (1.0 - f) : 0.0, 0, w * f, h);
        break;
      case Image::FillMethod::Vertical:
        cairo_rectangle(m_context, 0, origin == 1 ? 0.0 : h * (1.0 - f), w, h * f);
        break;
      default: {
        const double full = image.fillMethod() == Image::FillMethod::Radial90    ? Mathf::PI / 2
                            : image.fillMethod() == Image::FillMethod::Radial180 ? Mathf::PI
                                                                                  : 2 * Mathf::PI;
        // Bottom, left, top, right, in a space whose y runs down.
        const double starts[] = {Mathf::PI / 2, Mathf::PI, -Mathf::PI / 2, 0.0};
        const double start = starts[std::clamp(origin, 0, 3)];
        const double radius = std::hypot(w, h);
        cairo_move_to(m_context, w * 0.5, h * 0.5);
        if (image.fillClockwise()) cairo_arc(m_context, w * 0.5, h * 0.5, radius, start, start + full * f);
        else cairo_arc_negative(m_context, w * 0.5, h * 0.5, radius, start, start - full * f);
        cairo_close_path(m_context);
        break;
      }
    }
    cairo_clip(m_context);
  }

  void DrawRawImage(const RawImage& raw, float w, float h, Color tint) {
    const Color color = raw.color() * tint;
    if (color.a <= 0.0f) return;
    if (HasPixels(raw.texture().get())) {
      PaintTexture(m_context, *raw.texture(), raw.uvRect(), 0, 0, w, h, color.a);
      return;
    }
    Placeholder(w, h, color);
  }

  void DrawText(const Text& text, float w, float h, Color tint) {
    const ParsedRichText& parsed = text.parsedText();
    const std::vector<TextLine>& lines = text.lines();
    if (parsed.characters.empty() || lines.empty()) return;
    const Vector4 margin = text.margin();  // left, top, right, bottom
    const float innerW = w - margin.x - margin.z, innerH = h - margin.y - margin.w;
    const int alignment = static_cast<int>(text.alignment());
    const int row = alignment <= 8 ? alignment / 3 : 0, column = alignment <= 8 ? alignment % 3 : 0;
    const TextOverflowModes overflow = text.overflowMode();
    if (overflow != TextOverflowModes::Overflow && overflow != TextOverflowModes::Linked) {
      cairo_rectangle(m_context, 0, 0, w, h);
      cairo_clip(m_context);
    }

    double shadowX = 1.0, shadowY = 1.0;
    cairo_device_to_user_distance(m_context, &shadowX, &shadowY);
    float block = 0.0f;
    for (const TextLine& line : lines) block += line.height;
    float top = margin.y + (row == 0 ? 0.0f : row == 1 ? (innerH - block) * 0.5f : innerH - block);
    const int visible = text.maxVisibleCharacters();
    for (const TextLine& line : lines) {
      m_runs.Build(parsed, line.firstCharacter, line.firstCharacter + line.characterCount, visible, tint);
      double ascent = 0.0, descent = 0.0;
      const double measured = m_runs.Measure(m_context, ascent, descent);
      // The picture's face is wider than the metrics the text was laid out and sized by: a
      // line that would cross the room the text gave it is shrunk into it, so what the text
      // fits into its rect stays inside it (and what overflows it by design, no further).
      const double room = std::max(innerW, line.width);
      const double scale = measured > room && room > 0.0 ? room / measured : 1.0;
      const double width = measured * scale;
      const double x = margin.x + (column == 0 ? 0.0 : column == 1 ? (innerW - width) * 0.5 : innerW - width);
      const double baseline = top + line.height * 0.5 + (ascent - descent) * scale * 0.5;
      // One unsound number (a size or place a peer poisoned) puts the whole cairo context into
      // its error state, and it then leaks what it is handed: such a line is left out.
      if (!std::isfinite(x) || !std::isfinite(baseline) || !std::isfinite(scale) || scale < 1e-6) {
        top += line.height;
        continue;
      }
      cairo_save(m_context);
      cairo_translate(m_context, x, baseline);
      cairo_scale(m_context, scale, scale);
      // A shadow a picture pixel down and right keeps light text legible on light panels.
      m_runs.Draw(m_painter, 0.0, 0.0, shadowX / scale, shadowY / scale, kShadowAlpha);
      cairo_restore(m_context);
      top += line.height;
    }
    cairo_new_path(m_context);
  }

  PicturePainter& m_painter;
  cairo_t* m_context;
  bool m_worldSpace = false;
  const Camera* m_projection = nullptr;
  std::vector<Quad> m_clips;
  PictureTextRuns m_runs;
};

int ModeRank(RenderMode mode) {
  return mode == RenderMode::WorldSpace ? 0 : mode == RenderMode::ScreenSpaceCamera ? 1 : 2;
}

}  // namespace

namespace {
// Root canvases that pass `take`, by mode (world, camera, overlay) and then sorting order.
template <typename Take>
void DrawRoots(PicturePainter& painter, Take&& take) {
  const CanvasSystem* system = CanvasSystem::Find();
  if (!system) return;
  std::vector<Canvas*> roots;
  for (Canvas* canvas : system->canvases())
    if (canvas->isRootCanvas() && canvas->isActiveAndEnabled() && take(*canvas)) roots.push_back(canvas);
  // The system lists canvases in the order they were enabled: the stable sort keeps it
  // between canvases of one mode and order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const int ra = ModeRank(a->renderMode()), rb = ModeRank(b->renderMode());
    return ra != rb ? ra < rb : a->sortingOrder() < b->sortingOrder();
  });
  InterfacePass pass(painter);
  for (Canvas* canvas : roots) pass.DrawCanvas(*canvas);
}
}  // namespace

void DrawCameraCanvases(PicturePainter& painter) {
  const Camera& camera = painter.camera();
  DrawRoots(painter, [&](const Canvas& canvas) {
    switch (canvas.renderMode()) {
      case RenderMode::WorldSpace:
        return camera.DrawsLayer(canvas.gameObject().layer());
      case RenderMode::ScreenSpaceCamera:
        return canvas.worldCamera() == &camera;
      default:
        return false;
    }
  });
}

void DrawImmediateGui(PicturePainter& painter) {
  const float screenHeight = static_cast<float>(painter.camera().pixelHeight());
  for (const GUI::TextureDraw& draw : GUI::ThisFrame()) {
    if (!HasPixels(draw.texture.get())) continue;
    // GUI positions run from the top left, y down; the screen's from the bottom left.
    const Vector2 topLeft = painter.ScreenToImage({draw.shown.x, screenHeight - draw.shown.y});
    const Vector2 bottomRight = painter.ScreenToImage({draw.shown.xMax(), screenHeight - draw.shown.yMax()});
    cairo_t* context = painter.context();
    cairo_save(context);
    cairo_identity_matrix(context);
    PaintTexture(context, *draw.texture, draw.uv, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, 1.0);
    cairo_restore(context);
  }
}

void DrawOverlayCanvases(PicturePainter& painter) {
  DrawRoots(painter, [](const Canvas& canvas) {
    return canvas.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (canvas.renderMode() == RenderMode::ScreenSpaceCamera && !canvas.worldCamera());
  });
}

}  // namespace Platform
