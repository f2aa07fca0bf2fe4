// The scene view's recorded drawing, and vectors as logs print them.

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/rendering/Mesh.hpp"

using namespace Platform;

namespace {

// Notes the colour it finds before setting its own, so a colour leaking from one drawer into the
// next becomes visible to the test.
class Drawer : public Behaviour, public IDrawGizmos {
 public:
  explicit Drawer(Color color) : m_color(color) {}
  void OnDrawGizmos() override {
    seenColor = Gizmos::color();
    Gizmos::SetColor(m_color);
    Gizmos::DrawLine(transform().position(), transform().position() + Vector3::up);
  }
  Color seenColor;

 private:
  Color m_color;
};

TEST(Gizmos, DrawingsKeepTheirColourAndOrder) {
  Engine engine;
  auto mesh = std::make_shared<Mesh>();
  Gizmos::DrawSphere(Vector3(1, 2, 3), 0.5f);
  // Colour is taken at the moment of each draw call: the sphere recorded before this line stays
  // white, and what follows is red.
  Gizmos::SetColor(Color::red);
  Gizmos::DrawWireSphere(Vector3(), 2);
  Gizmos::DrawMesh(mesh, Vector3(4, 0, 0), Quaternion::Euler(0, 0, 90), Vector3(2, 2, 2));
  const auto& drawn = Gizmos::Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, GizmoDrawing::Kind::Sphere);
  EXPECT_EQ(drawn[0].color, Color::white);
  EXPECT_EQ(drawn[0].radius, 0.5f);
  EXPECT_EQ(drawn[1].color, Color::red);
  EXPECT_EQ(drawn[2].mesh, mesh);
  EXPECT_EQ(drawn[2].rotation, Quaternion::Euler(0, 0, 90));
  Gizmos::Clear();
  EXPECT_TRUE(Gizmos::Drawn().empty());
  EXPECT_EQ(Gizmos::color(), Color::red) << "clearing keeps the colour";
}

TEST(Gizmos, SceneViewAsksEnabledDrawersWithTheColourResetToWhite) {
  Engine engine;
  auto& a = GameObject::Create("A").AddComponent<Drawer>(Color::green);
  auto& off = GameObject::Create("Off").AddComponent<Drawer>(Color::blue);
  // Blue marks the drawers that must not be asked. One has its component disabled, the other sits
  // on an inactive object, and neither may add a drawing.
  off.SetEnabled(false);
  GameObject& hidden = GameObject::Create("Hidden");
  hidden.AddComponent<Drawer>(Color::blue);
  hidden.SetActive(false);
  auto& b = GameObject::Create("B").AddComponent<Drawer>(Color::yellow);
  b.transform().SetPosition(Vector3(5, 0, 0));
  Gizmos::DrawSceneView();
  const auto& drawn = Gizmos::Drawn();
  // The two remaining drawings come in the order their objects were created, A and then B.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].color, Color::green);
  EXPECT_EQ(drawn[1].color, Color::yellow);
  EXPECT_EQ(drawn[1].from, Vector3(5, 0, 0));
  EXPECT_EQ(a.seenColor, Color::white);
  // A set green just before B was asked, so white here shows that the reset happens before each
  // drawer and not once per pass.
  EXPECT_EQ(b.seenColor, Color::white);
}

TEST(Gizmos, WithoutAnEngineNothingIsKept) {
  // This has to run before the engine below is constructed. With no engine the call is harmless,
  // the list reads as empty and the colour reads as white.
  Gizmos::DrawLine(Vector3(), Vector3::one);
  EXPECT_TRUE(Gizmos::Drawn().empty());
  EXPECT_EQ(Gizmos::color(), Color::white);
  Engine engine;
  EXPECT_TRUE(Gizmos::Drawn().empty()) << "each engine starts clean";
}

TEST(Vector3Text, TwoDecimalsInvariantCulture) {
  EXPECT_EQ(Vector3(1, -2.5f, 0).ToString(), "(1.00, -2.50, 0.00)");
  // The third decimal is rounded (0.126 becomes 0.13), thousands get no separator, and whole
  // numbers are padded to two decimals.
  EXPECT_EQ(Vector3(0.126f, 1234.5f, -7.0f).ToString(), "(0.13, 1234.50, -7.00)");
}

}  // namespace
