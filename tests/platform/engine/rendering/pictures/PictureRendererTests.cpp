/*
 * Renders small scenes with PictureRenderer and compares pixels of the result with the colours in
 * its style. The fixture sets a 1280 x 720 screen, adds a camera and holds a 640 x 360 renderer. A
 * test poses the camera, builds its objects and calls Render before it reads pixels, because the
 * helpers look at the renderer's current image. They find a world point through the camera's own
 * projection, so the camera must still stand as it did for that picture. Overlays handed to Render
 * paint through a painter in world coordinates. The last tests cover PNG output and fonts.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../EngineTestSupport.hpp"
#include "../../TempFolder.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/rendering/pictures/IPictureOverlay.hpp"
#include "platform/engine/rendering/pictures/PictureFont.hpp"
#include "platform/engine/rendering/pictures/PicturePainter.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace {

using namespace Platform;

// The picture is half the screen each way, so every check also goes through the fit of
// the camera's screen to the picture.
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr int kWidth = 640, kHeight = 360;

// Compares red, green and blue one by one and ignores alpha. The tolerance of 3 steps out of 255
// absorbs rounding between float colours and bytes; antialiased glyphs need a wider one, passed by
// the caller.
bool Near(Color32 a, Color b, int tolerance = 3) {
  const Color32 c(b);
  return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance && std::abs(a.b - c.b) <= tolerance;
}

// For failure messages; alpha is left out because Near does not look at it either.
std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class PictureRendererTest : public EngineTests::EngineTest {
 protected:
  // The resolution is set before any projection is asked for: PixelAt divides by these same screen
  // constants, so a different screen size would send each check to the wrong pixel.
  PictureRendererTest() {
    Screen::SetResolution(kScreenWidth, kScreenHeight);
    GameObject& object = GameObject::Create("Camera");
    camera = &object.AddComponent<Camera>();
  }

  // Looking down from above: +x to the right of the picture, +z up it.
  void TopDown(bool orthographic) {
    // With an orthographic size of 12 the view is 24 units high over 360 rows, so one unit is 15
    // picture pixels. Distances in the orthographic tests can be read by that scale.
    camera->transform().SetPositionAndRotation({0, 30, 0}, Quaternion::Euler(90, 0, 0));
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(12.0f);
  }

  // Behind and above the origin, looking at it, as a chase camera does.
  void Chase() {
    // The position comes first because LookAt turns the camera from where it stands. The eye ends
    // up sqrt(8 * 8 + 14 * 14), about 16.1 units, from the origin.
    camera->transform().SetPosition({0, 8, -14});
    camera->transform().LookAt(Vector3::zero);
    camera->SetOrthographic(false);
  }

  // The picture's pixel at a world point, by the camera's own projection.
  Color32 PixelAt(Vector3 world) const {
    // Screen coordinates are scaled to the picture and cut down to whole pixels. In the
    // orthographic top-down view (4, 0, 3) is screen (760, 450), which becomes pixel (380, 225).
    // The point has to lie inside the view; nothing here clamps it.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return renderer.image().GetPixel32(static_cast<int>(screen.x * kWidth / kScreenWidth),
                                       static_cast<int>(screen.y * kHeight / kScreenHeight));
  }

  // Each match adds 1, as the bool from Near converts to int. Matching is within Near's default
  // tolerance, so blended edge pixels are mostly not counted; a test that expects 0 must use a
  // colour that nothing else in the scene comes close to.
  int CountPixels(Color color) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += Near(renderer.image().GetPixel32(x, y), color);
    return count;
  }

  // A ship is just a CharacterController with no mesh, and the renderer draws its body shape from
  // that. The height of 4 radii becomes the length along the ship's forward and the width is 2
  // radii: radius 0.5 gives a ship 2 long and 1 wide. Yaw is in degrees about the y axis.
  CharacterController& Ship(Vector3 position, float yaw = 0.0f, float radius = 0.5f) {
    GameObject& object = GameObject::Create("Ship");
    object.transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    auto& body = object.AddComponent<CharacterController>();
    body.SetRadius(radius);
    body.SetHeight(4.0f * radius);
    return body;
  }

  // The wall has a collider only, no filter or renderer, so what shows comes from the collision
  // mesh. Points are x and z on the ground. With closed set, the last point is joined to the
  // first, which the floor test needs for its rings.
  void Wall(const std::vector<Vector2>& points, bool closed) {
    GameObject& object = GameObject::Create("Wall");
    object.AddComponent<MeshCollider>().SetSharedMesh(
        std::make_shared<Mesh>(Mesh::ExtrudePolyline(points, 4.0f, closed)));
  }

  // Points at a component of the scene's camera object, which owns it; no test destroys that
  // object.
  Camera* camera = nullptr;
  // Style changes must be made before Render to show in its picture. Both the style and the image
  // live here, so a later Render in the same test replaces the pixels read before.
  PictureRenderer renderer{kWidth, kHeight};
};

TEST_F(PictureRendererTest, ShipIsDrawnWhereTheCameraProjectsIt) {
  struct Case {
    const char* view;
    Vector3 ship;
  };
  const Case cases[] = {{"top-down perspective", {4, 0, 3}},  {"top-down perspective", {-7, 0, -5}},
                        {"top-down orthographic", {6, 0, -2}}, {"top-down orthographic", {-9, 0, 6}},
                        {"chase", {0, 0, 0}},                 {"chase", {-5, 0, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " at (" + std::to_string(c.ship.x) + ", " + std::to_string(c.ship.z) + ")");
    // The view is picked by the case's label, so the strings in the table must match these two
    // exactly; any other label falls to the top-down perspective view.
    if (std::string(c.view) == "chase") Chase();
    else TopDown(std::string(c.view) == "top-down orthographic");
    CharacterController& ship = Ship(c.ship);
    renderer.Render(*camera);
    const Color32 at = PixelAt(c.ship);
    // The style's body colour is compared unshaded, so the ship has to be filled flat at its
    // centre in all three views.
    EXPECT_TRUE(Near(at, renderer.style().body)) << Describe(at);
    // Mirrored across the view the picture is empty.
    const Color32 across = PixelAt({-c.ship.x - 3.0f, 0, c.ship.z});
    // The extra 3 units keep the empty spot off the ship even when it stands in the middle: x = 0
    // gives -3, and x = 4 gives -7.
    EXPECT_TRUE(Near(across, renderer.style().background)) << Describe(across);
    // Destroyed at once, not at the end of a frame, so that the next case renders with one ship
    // only. A leftover ship could cover the spot that should be empty.
    Object::DestroyImmediate(&ship.gameObject());
  }
}

TEST_F(PictureRendererTest, ShipPointsAlongItsForward) {
  TopDown(true);
  Ship({0, 0, 0}, 90.0f, 1.0f);  // 4 long, 2 wide, facing +x: the nose is to the right of the picture
  renderer.Render(*camera);
  // Yaw 90 turns forward from +z to +x, so the body spans x from -2 to 2 and z from -1 to 1. This
  // point lies towards the nose; the two at z = 1.2 and -1.2 would be covered if the ship were
  // drawn along z instead.
  EXPECT_TRUE(Near(PixelAt({1.0f, 0, 0}), renderer.style().body));
  EXPECT_TRUE(Near(PixelAt({-1.2f, 0, 0.6f}), renderer.style().body)) << "a rear corner";
  EXPECT_FALSE(Near(PixelAt({0, 0, 1.2f}), renderer.style().body));
  EXPECT_FALSE(Near(PixelAt({0, 0, -1.2f}), renderer.style().body));
  // Still 0.5 inside the tail end at x = -2, yet empty: the outline is cut in at the back, which
  // tells the tail from the nose.
  EXPECT_FALSE(Near(PixelAt({-1.5f, 0, 0}), renderer.style().body)) << "the notch at the tail";
}

TEST_F(PictureRendererTest, ShipBehindTheCameraIsNotFoldedIntoThePicture) {
  Chase();
  // Behind the camera on its line of sight, as far as the origin is in front: folded over,
  // it would land in the middle of the picture.
  const Vector3 eye = camera->transform().position(), ahead = camera->transform().forward();
  // The camera looks at the origin, so stepping back by the eye's own distance doubles the eye's
  // position: (0, 8, -14) puts the ship at (0, 16, -28). Dividing by its negative depth without
  // clipping would bring it back to the centre of the picture.
  Ship(eye - ahead * eye.magnitude());
  renderer.Render(*camera);
  // The whole picture is counted, not just the centre, so a partly clipped ship that leaves a
  // stray piece elsewhere also fails.
  EXPECT_EQ(CountPixels(renderer.style().body), 0);
}

TEST_F(PictureRendererTest, FloorLiesBetweenOuterAndInnerWalls) {
  TopDown(true);
  // Two closed rings make the track: the outer runs at 10 units and the inner at 4, so 7 is on the
  // floor between them, 0 is inside the inner ring and 11 is outside both.
  Wall({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true);
  Wall({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, true);
  renderer.Render(*camera);
  EXPECT_TRUE(Near(PixelAt({7, 0, 0}), renderer.style().floor));
  EXPECT_TRUE(Near(PixelAt({0, 0, -7}), renderer.style().floor));
  EXPECT_TRUE(Near(PixelAt({0, 0, 0}), renderer.style().background)) << "the infield is no track";
  EXPECT_TRUE(Near(PixelAt({11, 0, 11}), renderer.style().background));
  // The foot of the wall is outlined.
  EXPECT_GT(PixelAt({10, 0, 2}).r, Color32(renderer.style().floor).r + 60);
}

TEST_F(PictureRendererTest, ZonesTakeTheColourOfTheirTag) {
  TopDown(true);
  // Both colours are opaque, so the checks can compare them directly with no background mixed in.
  // A tag with an entry in the list takes that colour; one without falls back to the plain zone
  // colour.
  renderer.style().zoneColors = {{"Boost", Color(0.1f, 0.9f, 0.2f, 1.0f)}};
  renderer.style().zone = Color(0.9f, 0.1f, 0.6f, 1.0f);
  const auto zone = [](const char* tag, Vector3 at) {
    GameObject& object = GameObject::Create(tag);
    object.SetTag(tag);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize({3, 2, 3});
    // The trigger flag is what makes the box a zone here. The footprints are 3 by 3, so the two
    // zones cover x from -6.5 to -3.5 and from 3.5 to 6.5, and the origin between them stays
    // background.
    box.SetIsTrigger(true);
  };
  zone("Boost", {-5, 1, 0});
  zone("Untagged", {5, 1, 0});
  renderer.Render(*camera);
  EXPECT_TRUE(Near(PixelAt({-5, 0, 0}), Color(0.1f, 0.9f, 0.2f)));
  EXPECT_TRUE(Near(PixelAt({5, 0, 0}), Color(0.9f, 0.1f, 0.6f)));
  EXPECT_TRUE(Near(PixelAt({0, 0, 0}), renderer.style().background));
}

TEST_F(PictureRendererTest, NearerFacesHideFartherOnes) {
  Chase();
  // A wall across the view in front of a ship: the ship is hidden where the wall stands.
  Wall({{-6, -4}, {6, -4}}, false);
  // The sight line from the eye at (0, 8, -14) to the ship at z = 2 crosses z = -4 after 10 of its
  // 16 units of depth, at height 8 - 5 = 3. The wall has to reach that high to cover the ship,
  // which the extrusion of 4 does.
  Ship({0, 0, 2});
  renderer.Render(*camera);
  const Color32 seen = PixelAt({0, 0, 2});
  EXPECT_FALSE(Near(seen, renderer.style().body)) << Describe(seen);
}

TEST_F(PictureRendererTest, AWallStandingBeforeAnotherTurnedTheOtherWayStillShows) {
  // Level with the walls: the far one, drawn along the other way, lies wholly behind the near
  // one in the picture, and the two are filled in one go.
  camera->transform().SetPosition({0, 2, -14});
  camera->transform().LookAt({0, 2, 0});
  // From the eye at z = -14 the near wall is 10 away and the far one 18, so the far wall's half
  // width of 6 appears as 6 * 10 / 18, about 3.3, on the near one. The point checked, at x = 1, is
  // therefore covered by both walls.
  Wall({{-6, -4}, {6, -4}}, false);
  Wall({{6, 4}, {-6, 4}}, false);
  renderer.Render(*camera);
  const Color wall = renderer.style().wall, behind = renderer.style().background;
  // The wall colour laid over the background exactly once. If the opposite turns cancelled, the
  // plain background would show; if the walls were filled one after the other, the colour would be
  // blended twice. Both differ from this value.
  const Color once = Color::Lerp(behind, wall, wall.a);
  const Color32 seen = PixelAt({1, 1, -4});
  EXPECT_TRUE(Near(seen, once)) << Describe(seen);
}

TEST_F(PictureRendererTest, LinesAndParticlesShowWhereTheyAre) {
  TopDown(true);
  renderer.style().line = Color(0.2f, 0.4f, 1.0f, 1.0f);
  renderer.style().particle = Color(1.0f, 0.8f, 0.3f, 1.0f);
  auto& line = GameObject::Create("Trail").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  // At 15 pixels a unit the 0.8 width is a band 12 pixels high, wide enough for the checked points
  // to fall on full colour rather than on a blended edge.
  const Vector3 points[] = {{-8, 0, 5}, {8, 0, 5}};
  line.SetPositions(points);
  line.SetStartWidth(0.8f);
  line.SetEndWidth(0.8f);
  GameObject& sparks = GameObject::Create("Sparks");
  sparks.transform().SetPosition({0, 0, -6});
  auto& particles = sparks.AddComponent<ParticleSystem>();

  renderer.Render(*camera);
  EXPECT_TRUE(Near(PixelAt({0, 0, 5}), renderer.style().line));
  EXPECT_TRUE(Near(PixelAt({-7, 0, 5}), renderer.style().line));
  EXPECT_EQ(CountPixels(renderer.style().particle), 0) << "not playing: no particles";

  // The second picture swaps the two states: the system now plays and the line is off. That shows
  // that both are read afresh at each Render.
  particles.Play();
  line.SetEnabled(false);
  renderer.Render(*camera);
  EXPECT_FALSE(Near(PixelAt({0, 0, 5}), renderer.style().line));
  EXPECT_GT(CountPixels(renderer.style().particle), 0);
  // Only around the system.
  const Vector3 screen = camera->WorldToScreenPoint({0, 0, -6});
  // One world unit in picture pixels: 360 / 24 = 15. Any particle-coloured pixel farther than that
  // from the system's own point fails.
  const float reach = 1.0f * kHeight / (2.0f * camera->orthographicSize());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Near(renderer.image().GetPixel32(x, y), renderer.style().particle)) {
        // The projected point is in screen pixels, twice the picture's scale, hence the halves.
        // ASSERT stops at the first stray pixel instead of reporting thousands.
        ASSERT_LT(std::hypot(x - screen.x / 2, y - screen.y / 2), reach) << x << ", " << y;
      }
}

TEST_F(PictureRendererTest, AnEffectCarriedAtTheCamerasEyeCoversNothing) {
  Chase();
  renderer.style().particle = Color(1.0f, 0.8f, 0.3f, 1.0f);
  // Being a child of the camera, the system moves with it and has next to no depth in front of it.
  // Scaling by one over that depth would blow a single particle up over the whole picture.
  auto& lines = GameObject::Create("SpeedLines", camera->transform()).AddComponent<ParticleSystem>();
  lines.Play();
  renderer.Render(*camera);
  EXPECT_EQ(CountPixels(renderer.style().particle), 0);

  // One ahead of the camera still shows, around its point and no farther.
  GameObject& sparks = GameObject::Create("Sparks");
  // The system at the eye is still playing, so the pixels found below must come from the new one
  // alone.
  sparks.AddComponent<ParticleSystem>().Play();
  renderer.Render(*camera);
  const Vector3 at = camera->WorldToScreenPoint(Vector3::zero);
  // One unit in pixels at the point's depth: the view is 2 * tan(fov / 2) * depth high there and
  // fills 360 rows. The z of WorldToScreenPoint is that depth, about 16.1 here. Deg2Rad is needed
  // because the field of view is in degrees and tan takes radians.
  const float reach = 1.0f * renderer.image().height() / (2.0f * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad) * at.z);
  int shown = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Near(renderer.image().GetPixel32(x, y), renderer.style().particle)) {
        ++shown;
        ASSERT_LT(std::hypot(x - at.x / 2, y - at.y / 2), reach) << x << ", " << y;
      }
  // Without this, drawing no particles whatever would pass the distance check above.
  EXPECT_GT(shown, 0);
}

TEST_F(PictureRendererTest, MeshTrianglesNamingMissingCornersAreLeftOut) {
  TopDown(true);
  auto mesh = std::make_shared<Mesh>();
  // Four corners, so the valid indices are 0 to 3. The bad triangles name 7 and -4, one past the
  // end and one below zero, to try both bounds.
  mesh->SetVertices({{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}});
  // One sound triangle (the lower right half), then two naming corners the mesh lacks.
  mesh->SetTriangles({0, 2, 1, 0, 3, 7, -4, 3, 2});
  GameObject& object = GameObject::Create("Prop");
  object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
  auto material = std::make_shared<Material>(Shader::Create("Plain", {"_Color"}));
  material->SetColor(Color(0.9f, 0.2f, 0.2f, 1.0f));
  object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  renderer.Render(*camera);
  EXPECT_TRUE(Near(PixelAt({4, 0, -3}), Color(0.9f, 0.2f, 0.2f)));
  // In the upper left half, where x is less than z. The sound triangle does not reach it, so
  // background here means that nothing was drawn in place of the two bad ones.
  EXPECT_TRUE(Near(PixelAt({-4, 0, 3}), renderer.style().background));
}

// A closed mesh shows its near faces and its far ones turned the other way round: filled
// together, a face of one turn must not cancel one of the other.
TEST_F(PictureRendererTest, AClosedMeshIsFilledWhicheverWayItsFacesTurn) {
  const Color red(0.9f, 0.2f, 0.2f, 1.0f);
  auto cube = std::make_shared<Mesh>();
  cube->SetVertices({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {-2, 4, -2}, {2, 4, -2}, {2, 4, 2}, {-2, 4, 2}});
  // Bottom, top, then the four sides, two triangles each. Seen from above, the bottom's 0, 1, 2
  // and the top's 4, 6, 5 turn opposite ways while covering the same ground, which is the overlap
  // that could cancel out.
  cube->SetTriangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                      1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0});
  GameObject& object = GameObject::Create("Crate");
  object.AddComponent<MeshFilter>().SetSharedMesh(cube);
  auto material = std::make_shared<Material>(Shader::Create("Plain", {"_Color"}));
  material->SetColor(red);
  object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  // Points on the faces the camera sees, clear of the triangles' outlined edges.
  struct Case {
    bool topDown;
    std::vector<Vector3> seen;
  };
  // One point for each triangle of the face in view. The front face is split from (-2, 0) to (2,
  // 4), so (-1, 3) is above the split and (1, 1) below it. The top is split along x = z, with one
  // point on either side.
  const Case cases[] = {{false, {{-1, 3, -2}, {1, 1, -2}}}, {true, {{1, 4, -1}, {-1, 4, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topDown ? "from above" : "from behind");
    if (c.topDown) TopDown(false);
    else Chase();
    renderer.Render(*camera);
    for (const Vector3 point : c.seen) {
      const Color32 seen = PixelAt(point);
      EXPECT_TRUE(Near(seen, red)) << Describe(seen);
    }
  }
}

// A track mesh with a material per part (a boost pad's plate, rim and glow) shows in its
// first part's colour while its renderer is on.
TEST_F(PictureRendererTest, AMeshOfSeveralMaterialsShowsInItsFirst) {
  TopDown(true);
  auto plate = std::make_shared<Mesh>();
  plate->SetVertices({{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}});
  plate->SetTriangles({0, 1, 2, 0, 2, 3});
  GameObject& pad = GameObject::Create("Pad");
  pad.AddComponent<MeshFilter>().SetSharedMesh(plate);
  const auto colour = [](Color c) {
    auto material = std::make_shared<Material>(Shader::Create("Plain", {"_Color"}));
    material->SetColor(c);
    return material;
  };
  const Color blue(0.1f, 0.45f, 0.85f, 1.0f);
  // Added as a plain Renderer rather than a MeshRenderer, so the mesh must be found and drawn
  // through the base type too.
  auto& parts = pad.AddComponent<Renderer>();
  // The order matters: the first entry colours the whole mesh. The other two are clearly lighter,
  // so picking either of them would miss the tolerance.
  parts.SetSharedMaterials({colour(blue), colour(Color(0.9f, 0.9f, 0.95f, 1.0f)), colour(Color(0.15f, 0.85f, 1.0f, 1.0f))});
  renderer.Render(*camera);
  Color32 seen = PixelAt({1, 0, -1});
  EXPECT_TRUE(Near(seen, blue)) << Describe(seen);
  parts.SetEnabled(false);
  renderer.Render(*camera);
  // The point lies off the plate's split along x = z, so an outlined edge cannot be mistaken for
  // the fill. The same point must turn to background once the renderer is off.
  seen = PixelAt({1, 0, -1});
  EXPECT_TRUE(Near(seen, renderer.style().background)) << Describe(seen);
}

TEST_F(PictureRendererTest, ATouchAreaRoundAModelIsNotDrawnOverIt) {
  Chase();
  const Color red(0.9f, 0.2f, 0.2f, 1.0f);
  auto quad = std::make_shared<Mesh>();
  quad->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  GameObject& model = GameObject::Create("Model");
  model.AddComponent<MeshFilter>().SetSharedMesh(quad);
  auto material = std::make_shared<Material>(Shader::Create("Plain", {"_Color"}));
  material->SetColor(red);
  model.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  // What a press on the model is caught by: a box, no trigger, with nothing to show.
  GameObject& touch = GameObject::Create("TouchArea");
  auto& area = touch.AddComponent<BoxCollider>();
  // With its centre at y = 1 the box reaches from y = 0 to 2, and 1.5 by 1.75 sideways, so it
  // encloses the quad. The camera sees the model only through it.
  area.SetSize({3, 2, 3.5f});
  area.SetCenter({0, 1, 0});
  renderer.Render(*camera);
  const Color32 seen = PixelAt({0.3f, 0, -0.4f});
  EXPECT_TRUE(Near(seen, red)) << Describe(seen);
  // Inside the box near its upper front edge. The sight line through this point meets the ground
  // near (1.7, 0, 2), outside the quad, so only the box could have coloured it.
  EXPECT_TRUE(Near(PixelAt({1.3f, 1.8f, -1.6f}), renderer.style().background));
}

// What an overlay paints lands where the camera puts its world points.
class MarkOverlay : public IPictureOverlay {
 public:
  // The disc's centre and radius are in world units, and the painter does the projecting. Set the
  // point before Render, which is when this runs.
  void DrawWorld(PicturePainter& painter) override { painter.Disc(point, 1.0f, Color(1, 0, 0, 1)); }
  Vector3 point;
};

TEST_F(PictureRendererTest, OverlayDrawsInWorldSpace) {
  Chase();
  MarkOverlay overlay;
  overlay.point = {3, 0, 6};
  renderer.Render(*camera, &overlay);
  EXPECT_TRUE(Near(PixelAt({3, 0, 6}), Color(1, 0, 0)));
  // The mirrored spot must stay empty, which catches a picture flipped left to right.
  EXPECT_TRUE(Near(PixelAt({-3, 0, 6}), renderer.style().background));
}

// --- culling masks and the overlay camera stack ----------------------------------------------------

TEST_F(PictureRendererTest, TheCameraDrawsOnlyTheLayersOfItsCullingMask) {
  constexpr int kShips = 8;
  struct Case {
    const char* name;
    int mask;
    bool drawn;
  };
  // A mask has one bit for each layer. -1 sets all of them, 1 << 8 leaves just the ships' layer,
  // and ~(1 << 8) is everything else.
  const Case cases[] = {{"everything", -1, true},
                        {"the ships' layer alone", 1 << kShips, true},
                        {"every layer but the ships'", ~(1 << kShips), false},
                        {"nothing", 0, false}};
  TopDown(true);
  renderer.style().line = Color(0.2f, 0.4f, 1.0f, 1.0f);
  CharacterController& ship = Ship({4, 0, 3});
  ship.gameObject().SetLayer(kShips);
  GameObject& line = GameObject::Create("Line");
  line.SetLayer(kShips);
  auto& trail = line.AddComponent<LineRenderer>();
  const Vector3 points[] = {{-6, 0, -6}, {-2, 0, -6}};
  trail.SetPositionCount(2);
  trail.SetPositions(points);
  trail.SetStartWidth(0.8f);
  trail.SetEndWidth(0.8f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetCullingMask(c.mask);
    renderer.Render(*camera);
    // A ship and a line are drawn from different components, so each is checked against the same
    // mask. Equality with the expected flag covers both shown and hidden.
    EXPECT_EQ(Near(PixelAt({4, 0, 3}), renderer.style().body), c.drawn);
    EXPECT_EQ(Near(PixelAt({-4, 0, -6}), renderer.style().line), c.drawn);
  }
}

TEST_F(PictureRendererTest, StackedOverlayCamerasDrawTheirLayersOverTheBaseView) {
  constexpr int kHidden = 9, kUI = 5;
  TopDown(true);
  // Layers 9 and 5 are taken out of the base view, so whatever appears of them can come only from
  // the stacked camera.
  camera->SetCullingMask(~((1 << kHidden) | (1 << kUI)));
  CharacterController& ship = Ship({4, 0, 3});
  ship.gameObject().SetLayer(kHidden);
  Ship({-6, 0, 3});  // on the default layer, the base camera's

  // A board on the interface layer, lying flat where the top-down view sees it.
  GameObject& board = GameObject::Create("Board");
  board.SetLayer(kUI);
  UI::Canvas& canvas = board.AddComponent<UI::Canvas>();
  canvas.SetRenderMode(UI::RenderMode::WorldSpace);
  canvas.rectTransform().SetSizeDelta({200, 200});
  board.transform().SetPositionAndRotation({-4, 0, -5}, Quaternion::Euler(90, 0, 0));
  board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject& fill = GameObject::Create("Fill", board.transform());
  fill.SetLayer(kUI);
  auto& rect = UI::RectTransform::Of(fill);
  // Anchors at opposite corners with zero offsets stretch the fill to its parent's 200 by 200. At
  // a scale of 0.01 that is 2 by 2 world units, or 30 by 30 picture pixels, lying flat for the
  // camera above.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  fill.AddComponent<UI::Image>().SetColor(Color::red);

  GameObject& overlayObject = GameObject::Create("Overlay");
  Camera& overlay = overlayObject.AddComponent<Camera>();
  // The same pose and orthographic size as the base camera, so PixelAt, which projects through the
  // base camera, also finds what the stacked one draws.
  overlayObject.transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
  overlay.SetOrthographic(true);
  overlay.SetOrthographicSize(12.0f);
  overlay.SetRenderType(CameraRenderType::Overlay);
  overlay.SetCullingMask((1 << kHidden) | (1 << kUI));

  struct Case {
    const char* name;
    bool stacked, enabled, overlayType;
    bool seen;
  };
  // All three conditions are needed for the stacked camera to draw. Each of the other rows breaks
  // exactly one of them.
  const Case cases[] = {{"not in the stack", false, true, true, false},
                        {"stacked and enabled", true, true, true, true},
                        {"stacked but switched off", true, false, true, false},
                        {"stacked but a base camera", true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same camera serves all cases, so the stack is emptied first; otherwise entries from
    // earlier rows would remain. The stack refers to the camera and does not copy it, which is why
    // the changes made just below take effect.
    camera->cameraStack().clear();
    if (c.stacked) camera->cameraStack().emplace_back(&overlay);
    overlay.SetEnabled(c.enabled);
    overlay.SetRenderType(c.overlayType ? CameraRenderType::Overlay : CameraRenderType::Base);
    renderer.Render(*camera);
    EXPECT_EQ(Near(PixelAt({4, 0, 3}), renderer.style().body), c.seen) << "the hidden layer's ship";
    // An image without pixels is drawn light: its red leads.
    const Color32 board = PixelAt({-4, 0, -5});
    EXPECT_EQ(board.r > board.g + 25 && board.r > board.b + 25, c.seen) << "the interface layer's board " << Describe(board);
    // A stacked camera must draw over the base picture without clearing it: this ship is on a
    // layer that only the base camera draws, and it has to survive in each case.
    EXPECT_TRUE(Near(PixelAt({-6, 0, 3}), renderer.style().body)) << "the base view stays under it";
  }
}

// Marks an object's place, as the game marks a racer's flames, for cameras that draw its layer.
class LayeredMarkOverlay : public IPictureOverlay {
 public:
  // Keeps a reference, not a copy, so the object must outlive the overlay. Its position and layer
  // are read at the time of drawing.
  explicit LayeredMarkOverlay(const GameObject& object) : m_object(object) {}
  void DrawWorld(PicturePainter& painter) override {
    // An overlay is not filtered by layer on its own; asking the painter is what applies the mask
    // of the camera being drawn. DrawWorld also runs for stacked cameras, so one overlay can be
    // skipped in the base view and still mark the object in the next.
    if (painter.Draws(m_object)) painter.Disc(m_object.transform().position(), 1.0f, Color(1, 0, 0, 1));
  }

 private:
  const GameObject& m_object;
};

TEST_F(PictureRendererTest, OverlayMarksFollowTheCullingMaskOfEachCameraOfTheStack) {
  constexpr int kShips = 10;
  TopDown(true);
  GameObject& racer = GameObject::Create("Racer");
  racer.SetLayer(kShips);
  racer.transform().SetPosition({4, 0, 3});
  LayeredMarkOverlay overlay(racer);

  GameObject& overlayObject = GameObject::Create("Overlay");
  Camera& stacked = overlayObject.AddComponent<Camera>();
  overlayObject.transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
  stacked.SetOrthographic(true);
  stacked.SetOrthographicSize(12.0f);
  stacked.SetRenderType(CameraRenderType::Overlay);

  struct Case {
    const char* name;
    int baseMask;
    int stackedMask;  // 0: nothing stacked
    bool marked;
  };
  // Layer 10 is the racer's. The last row stacks a camera that draws layer 5 only, which shows
  // that being in the stack is not enough for the mark to appear.
  const Case cases[] = {{"the base camera draws the layer", -1, 0, true},
                        {"the base camera hides the layer", ~(1 << kShips), 0, false},
                        {"a stacked camera draws what the base hides", ~(1 << kShips), 1 << kShips, true},
                        {"neither draws the layer", ~(1 << kShips), 1 << 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetCullingMask(c.baseMask);
    camera->cameraStack().clear();
    if (c.stackedMask != 0) camera->cameraStack().emplace_back(&stacked);
    stacked.SetCullingMask(c.stackedMask);
    renderer.Render(*camera, &overlay);
    EXPECT_EQ(Near(PixelAt({4, 0, 3}), Color(1, 0, 0)), c.marked) << Describe(PixelAt({4, 0, 3}));
    // Away from the mark the background must remain, whichever cameras ran.
    EXPECT_TRUE(Near(PixelAt({-4, 0, 3}), renderer.style().background));
  }
}

TEST_F(PictureRendererTest, WorldTextsFollowTheCullingMaskAndTheirPlateFadesWithThem) {
  constexpr int kShips = 10;
  TopDown(true);
  // An opaque colour, so the plate can be matched directly. The hidden cases then depend on the
  // mask or on the label's alpha, not on the plate's own.
  renderer.style().worldTextBacking = Color(0.9f, 0.1f, 0.6f, 1.0f);
  GameObject& tag = GameObject::Create("Nametag");
  tag.SetLayer(kShips);
  auto& label = tag.AddComponent<TextMesh>();
  label.text = "Rival";
  // The plate sits just above the point the text stands over.
  const Vector3 screen = camera->WorldToScreenPoint(Vector3::zero);
  const auto plate = [&] {
    return renderer.image().GetPixel32(static_cast<int>(screen.x * kWidth / kScreenWidth),
                                       static_cast<int>(screen.y * kHeight / kScreenHeight) + 2);
  };
  struct Case {
    const char* name;
    int mask;
    float alpha;
    bool shown;
  };
  const Case cases[] = {{"drawn", -1, 1.0f, true},
                        {"on a layer the camera hides", ~(1 << kShips), 1.0f, false},
                        {"faded out", -1, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetCullingMask(c.mask);
    label.color = Color(1, 1, 1, c.alpha);
    renderer.Render(*camera);
    EXPECT_EQ(Near(plate(), renderer.style().worldTextBacking), c.shown) << Describe(plate());
    if (!c.shown) {
      // All 640 * 360 = 230400 pixels must be background, so neither a glyph nor a faint remnant
      // of the plate may be left. A plate that ignored the label's alpha would fail the last case.
      EXPECT_EQ(CountPixels(renderer.style().background), kWidth * kHeight);
    }
  }
}

// A name from another device that is not UTF-8 must not cost the rest of the picture.
class BadNameOverlay : public IPictureOverlay {
 public:
  void DrawWorld(PicturePainter& painter) override {
    // The bytes 0xFF and 0xC0 never occur in valid UTF-8. The label is drawn before the disc on
    // purpose: a cairo context keeps its first error and ignores later drawing, so a bad string
    // passed straight through would lose the disc as well.
    painter.Label({-3, 0, 6}, "Bot \xff\xc0\xaf", Color::white, Color::black, 12.0f);
    painter.Disc({3, 0, 6}, 1.0f, Color(1, 0, 0, 1));
  }
};

TEST_F(PictureRendererTest, MalformedTextDoesNotStopTheDrawing) {
  Chase();
  BadNameOverlay overlay;
  renderer.Render(*camera, &overlay);
  EXPECT_TRUE(Near(PixelAt({3, 0, 6}), Color(1, 0, 0)));
}


// A world text's markup is applied, as a canvas text's is: the picture of a tagged text
// is the picture of the text it shows, and its colours take.
TEST_F(PictureRendererTest, WorldTextsShowTheirMarkupAppliedNotPrinted) {
  TopDown(true);
  renderer.style().worldTextBacking = Color(0.2f, 0.2f, 0.9f, 1.0f);
  GameObject& tag = GameObject::Create("Nametag");
  auto& label = tag.AddComponent<TextMesh>();
  // Renders the text and returns a copy of each pixel, row by row from the bottom. The copy is
  // needed because the next Render replaces the image.
  const auto picture = [&](const char* text) {
    label.text = text;
    renderer.Render(*camera);
    std::vector<Color32> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(renderer.image().GetPixel32(x, y));
    return pixels;
  };
  struct Case {
    const char* tagged;
    const char* shown;
  };
  // The second case never closes its tag, so the colour runs to the end of the text. The third has
  // an empty pair and a size of 100%, which must leave no gap and change nothing. White matches
  // the plain text only while the label keeps its initial colour.
  const Case cases[] = {{"<color=#FFFFFF>x</color>", "x"},
                        {"7<color=#FFFFFF>sbends", "7sbends"},
                        {"<size=100%>Ri</size><b></b>val", "Rival"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tagged);
    const std::vector<Color32> tagged = picture(c.tagged);
    // Exact equality, with no tolerance: even a shift of the letters by part of a pixel would
    // show.
    EXPECT_TRUE(tagged == picture(c.shown));
  }
  // A raised, smaller ending takes less room than the same letters printed in full.
  const auto plateWidth = [&](const char* text) {
    picture(text);
    int plate = 0;
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y)
        if (Near(renderer.image().GetPixel32(x, y), renderer.style().worldTextBacking)) {
          ++plate;
          break;
        }
    return plate;
  };
  EXPECT_LT(plateWidth("3<size=60%><voffset=0.5em>rd"), plateWidth("3rd"));
  // The lower bound: the small ending must still take up room, so dropping the tagged letters
  // altogether would fail.
  EXPECT_GT(plateWidth("3<size=60%><voffset=0.5em>rd"), plateWidth("3"));

  // The label itself is white, so any red must come from the markup. The tolerance of 40 lets in
  // strokes softened by antialiasing.
  label.color = Color::white;
  label.text = "<color=#FF0000>RRRR</color>";
  renderer.Render(*camera);
  int red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += Near(renderer.image().GetPixel32(x, y), Color(1, 0, 0), 40);
  EXPECT_GT(red, 10);
}

TEST_F(PictureRendererTest, WritesThePictureAsPng) {
  TopDown(true);
  Ship({0, 0, 0});
  renderer.Render(*camera);
  TempFolder folder;
  const auto path = folder / "frame.png";
  std::string error;
  ASSERT_TRUE(renderer.image().WritePng(path, &error)) << error;

  // Read back through cairo rather than the project's own code. This call returns a surface even
  // on failure, so the status is checked before anything else.
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read), kWidth);
  EXPECT_EQ(cairo_image_surface_get_height(read), kHeight);
  // The centre pixel (the ship) as it was drawn; rows of the file go down from the top.
  cairo_surface_flush(read);
  // The surface is flushed before its memory is read, as cairo asks of direct access.
  const unsigned char* data = cairo_image_surface_get_data(read);
  // The image counts rows from the bottom and the file from the top, so row 180 is found at 360 -
  // 1 - 180 = 179. Stepping by the stride allows for padding at the end of rows, and each pixel
  // takes 4 bytes.
  const auto* pixel = data + (kHeight - 1 - kHeight / 2) * cairo_image_surface_get_stride(read) + (kWidth / 2) * 4;
  const Color32 drawn = renderer.image().GetPixel32(kWidth / 2, kHeight / 2);
  // cairo packs a pixel into one 32-bit word with blue in the low byte, so on a little-endian
  // machine the bytes run blue, green, red.
  EXPECT_EQ(pixel[2], drawn.r);
  EXPECT_EQ(pixel[1], drawn.g);
  EXPECT_EQ(pixel[0], drawn.b);
  cairo_surface_destroy(read);

  std::vector<std::uint8_t> png;
  ASSERT_TRUE(renderer.image().EncodePng(png));
  // Checked before the iterators below step into the data. A PNG starts with an 8-byte signature
  // whose second to fourth bytes spell its name.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
}

TEST_F(PictureRendererTest, UnwritablePictureIsAnErrorNamingTheFile) {
  TempFolder folder;
  // The folder in between is never created, so opening the file must fail whatever the user's
  // rights are.
  const auto path = folder / "missing" / "frame.png";
  std::string error;
  EXPECT_FALSE(renderer.image().WritePng(path, &error));
  // The message has to carry the full path, and the failed call must not leave a file behind.
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PictureFont, TextsAreSetInAFontFile) {
  // The machine has DejaVu installed; without it cairo's own face stands in.
  EXPECT_NE(PictureFont::Regular(), nullptr);
  EXPECT_NE(PictureFont::Bold(), nullptr);
  // An empty path skips the check on disk; the two faces above must exist either way.
  if (!PictureFont::RegularPath().empty()) {
    EXPECT_TRUE(std::filesystem::exists(PictureFont::RegularPath()));
  }
}

}  // namespace
