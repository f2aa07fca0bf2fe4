#pragma once
// PictureRenderer: one frame of the current engine's scene seen through a camera, drawn
// with cairo into an RGBA picture. Headless nothing draws by itself: a picture is made
// only when asked for. What is drawn, back to front:
//   the floor inside the closed walls and the outline of every wall's foot;
//   trigger boxes (zones) on the ground, coloured by their tag;
//   wall faces, meshes and character controllers (ships, as darts pointing along their
//   forward), sorted by distance; a box that is no trigger is a touch area, which a player
//   never sees, and is not drawn;
//   line renderers, particle systems with particles alive, sprites, world texts;
//   what the overlay adds, and the world-space and camera canvases this camera draws;
// then each enabled overlay camera of the camera's stack draws its own view (the overlay's
// marks too) over that, the camera's image effects (components of its object) work on all
// of it, and last the overlay canvases go over everything. A camera draws only the objects
// on the layers of its culling mask, and the overlay keeps to the same rule.
// The camera's screen is fitted to the picture, so a picture may be smaller than the
// screen the interface is laid out on.

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"
#include "platform/engine/rendering/pictures/PictureStyle.hpp"

namespace Platform {

class Camera;
class Component;
class IPictureOverlay;
class Mesh;
class Transform;
class PicturePainter;

class PictureRenderer {
 public:
  PictureRenderer(int width, int height);
  ~PictureRenderer();

  PictureStyle& style() noexcept { return m_style; }
  void SetStyle(PictureStyle style) { m_style = std::move(style); }

  // Draws the frame as the scene stands now; the picture is the renderer's until the next.
  const PictureImage& Render(const Camera& camera, IPictureOverlay* overlay = nullptr);
  const PictureImage& image() const noexcept { return m_image; }

 private:
  struct Face {
    float depth = 0.0f;
    std::array<Vector3, 4> points;
    int count = 0;
    Color fill;
    Color outline;
    bool topEdgeOnly = false;  // a wall: only its top is outlined, its sides run on into the next
  };

  void ApplyImageEffects(const Camera& camera);
  void DrawView(PicturePainter& painter, IPictureOverlay* overlay);
  bool InView(const Component& component) const;
  void DrawGround(PicturePainter& painter);
  void DrawZones(PicturePainter& painter);
  void GatherFaces(PicturePainter& painter);
  void DrawFaces(PicturePainter& painter);
  void DrawLines(PicturePainter& painter);
  void DrawParticles(PicturePainter& painter);
  void DrawSprites(PicturePainter& painter);
  void DrawWorldTexts(PicturePainter& painter);
  Face& AddFace(const PicturePainter& painter, std::initializer_list<Vector3> points, Color fill, Color outline);
  void AddTriangles(const PicturePainter& painter, const Mesh& mesh, const Transform& transform, Color color);

  PictureImage m_image;
  PictureStyle m_style;
  std::vector<Face> m_faces;         // scratch, kept between frames
  std::vector<Vector3> m_points;     // scratch
  const Camera* m_camera = nullptr;  // the one drawing now
};

}  // namespace Platform
