// The hazards and scenery that act on their own every frame: the pulsing magnet, the
// alternating cutout, the buoy, the engine rumble and the auto-rotate animation.

#include <cmath>

#include "game/race/ZoneTestSupport.hpp"
#include "game/track/props/AlternatingCutout.hpp"
#include "game/track/props/AutoRotateAnimation.hpp"
#include "game/track/props/Buoy.hpp"
#include "game/track/props/EngineRumble.hpp"
#include "game/track/props/PulsingMagnet.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/core/Time.hpp"

namespace {

using namespace SKV;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;
using RaceTests::Racer;

class TrackHazards : public ZoneTests::ZoneFixture {
 protected:
  // The magnet is returned before any Tick, so a test can still change its fields before it
  // starts. The circle is a sprite on a child object, which lets the magnet scale it without
  // scaling itself.
  PulsingMagnet& MakeMagnet(PulsingMagnet::Mode mode, Vector3 position = {0, 1, 0}) {
    GameObject& object = GameObject::Create("Magnet");
    object.transform().SetPosition(position);
    auto& magnet = object.AddComponent<PulsingMagnet>();
    magnet.mode = mode;
    magnet.circle = &GameObject::Create("Circle", object.transform()).AddComponent<Platform::SpriteRenderer>();
    return magnet;
  }
  // A racer standing still: not started, so nothing but the props moves it.
  Racer StandingRacer(const std::string& name, Vector3 position) {
    RaceTests::RacerOptions options;
    options.start = false;
    return MakeRacer(name, position, 0.0f, options);
  }
};

TEST_F(TrackHazards, AMagnetPulseIsStrongestAtItsCentreAndNothingAtItsEdge) {
  struct Case {
    PulsingMagnet::Mode mode;
    float distance;
    float impulse;  // along +x, the direction from the magnet to the racer
  };
  // The strength falls off as 1 - (distance / range) squared, with a range of 5: at 2.5 units it
  // is 1 - 0.25 = 0.75, at 4 units 1 - 0.64 = 0.36, and at 5 units 0. Beyond the range it stays 0
  // instead of turning negative, and attraction flips the sign.
  const Case cases[] = {
      {PulsingMagnet::Mode::Repulse, 2.5f, 0.75f},
      {PulsingMagnet::Mode::Repulse, 5.0f, 0.0f},
      {PulsingMagnet::Mode::Repulse, 5.1f, 0.0f},
      {PulsingMagnet::Mode::Attract, 2.5f, -0.75f},
      {PulsingMagnet::Mode::Attract, 4.0f, -0.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Platform::EnumName(c.mode) << " at " << c.distance);
    Racer racer = StandingRacer("Racer", {100 + c.distance, 1, 0});
    PulsingMagnet& magnet = MakeMagnet(c.mode, {100, 1, 0});
    // A charge of 0.1 s lasts about 6 frames, so the first pulse falls well within the 30 frames
    // allowed below.
    magnet.Pulse = 0.1f;
    // The velocity is taken before the wait, and the difference afterwards is the impulse of a
    // single pulse, because the wait ends on the frame that fires.
    const Vector3 before = racer.state().vel;
    ASSERT_TRUE(TickUntil([&] { return magnet.resetTimer == 0.0f; }, 30)) << "the first pulse fires";
    const Vector3 impulse = racer.state().vel - before;
    EXPECT_NEAR(impulse.x, c.impulse, 1e-4f);
    EXPECT_NEAR(impulse.z, 0.0f, 1e-6f);
    Platform::Object::Destroy(racer.object);
    Platform::Object::Destroy(&magnet.gameObject());
    // The Tick carries out both Destroy calls. After it the ship list is emptied, so the next
    // case's magnet finds just its own racer.
    Tick();
    ships->LoadedShips.clear();
  }
}

TEST_F(TrackHazards, AMagnetChargesFlashesAndFiresOncePerPulseAndReset) {
  PulsingMagnet& magnet = MakeMagnet(PulsingMagnet::Mode::Attract);
  // The two alphas differ on purpose: on start the magnet replaces red, green and blue but has to
  // keep each colour's alpha, 0.2 for off and 1 for on.
  magnet.offColor = Color(1, 1, 1, 0.2f);
  magnet.onColor = Color::white;
  Tick();  // starts: blue for a magnet that pulls
  EXPECT_EQ(magnet.onColor, Color(0, 0, 1, 1));
  EXPECT_EQ(magnet.offColor, Color(0, 0, 1, 0.2f));
  // A scale of 10 is twice the default range of 5, the diameter of the area the magnet reaches.
  EXPECT_EQ(magnet.circle->transform().localScale(), Vector3(10, 10, 10)) << "the circle shows the range";

  std::vector<int> fired;
  float brightestWhileCharging = 0.0f;
  // Ten seconds of frames: the first pulse comes after about 120, and three more gaps of at most
  // 128 end near frame 504, which leaves room for the four pulses required below.
  for (int frame = 1; frame <= 600; ++frame) {
    Tick();
    const Color shown = magnet.circle->color();
    // The reset timer reads 0 on the frame that fires, climbs to Reset during the flash, and
    // stands at Reset or more while charging. Frames in the middle of a flash match neither branch
    // and are not measured.
    if (magnet.resetTimer == 0.0f) {
      EXPECT_EQ(shown, magnet.onColor) << "it flashes as it fires";
      fired.push_back(frame);
    }
    else if (magnet.resetTimer >= magnet.Reset)
      brightestWhileCharging = std::max(brightestWhileCharging, shown.a);
  }
  // Charging 2 s, a flash of 0.1 s: a pulse every 126 frames of 1/60 s, give or take the
  // frame of each phase change.
  ASSERT_GE(fired.size(), 4u);
  for (std::size_t i = 1; i < fired.size(); ++i) {
    EXPECT_GE(fired[i] - fired[i - 1], 126);
    EXPECT_LE(fired[i] - fired[i - 1], 128);
  }
  // Alpha runs from 0.2 (off) to 1 (on), a span of 0.8. A third of it added to 0.2 gives about
  // 0.467, well short of the firing flash.
  EXPECT_LE(brightestWhileCharging, 0.2f + 0.8f / 3.0f + 1e-4f) << "a charge goes a third of the way at most";
  // The lower bound shows that the circle does brighten during the charge and does not just stay
  // at its off colour.
  EXPECT_GT(brightestWhileCharging, 0.4f);
}

class AlternatingCutouts : public ZoneTests::EngineFixture {
 protected:
  // Builds a row whose cutouts and signs are parallel lists: sign i belongs to cutout i. The
  // colliders start disabled and the sprites transparent, so whatever becomes live or visible
  // later is the row's own doing. The three colours differ, which lets a test read the phase from
  // a sign: yellow for a warning, red for live.
  AlternatingCutout& MakeRow(int count) {
    auto& row = GameObject::Create("Cutouts").AddComponent<AlternatingCutout>();
    row.offColor = Color::grey;
    row.onColor1 = Color::yellow;
    row.onColor2 = Color::red;
    for (int i = 0; i < count; ++i) {
      GameObject& cutout = GameObject::Create("Cutout " + std::to_string(i), row.transform());
      cutout.SetTag("MATERIAL_TYPE_CUTOUT");
      auto& box = cutout.AddComponent<Platform::BoxCollider>();
      box.SetIsTrigger(true);
      box.SetEnabled(false);
      cutout.AddComponent<Platform::SpriteRenderer>().SetColor(Color(1, 1, 1, 0));
      row.cutouts.push_back(&cutout);
      auto& sign = GameObject::Create("Sign " + std::to_string(i), row.transform()).AddComponent<Platform::TextMesh>();
      sign.color = Color::grey;
      row.signs.push_back(&sign);
    }
    return row;
  }
  // Asks the row itself through IsLive, which follows whether a cutout's collider is enabled.
  int LiveCount(const AlternatingCutout& row) const {
    int live = 0;
    for (int i = 0; i < static_cast<int>(row.cutouts.size()); ++i) live += row.IsLive(i) ? 1 : 0;
    return live;
  }
};

TEST_F(AlternatingCutouts, CutoutsTakeTurnsWarningThenLiveNeverTwoAtOnce) {
  AlternatingCutout& row = MakeRow(3);
  // What the row should show at a given time. The current index moves on when the next warning
  // begins, so it covers both the warning and the live second of one cutout. The times lie in the
  // middle of each phase, half a second from any change, so a frame of drift does not matter.
  struct Moment {
    float time;
    int current;
    bool live;
  };
  // Each cutout warns for 1 s, is live for 1 s, then the next one warns.
  const Moment moments[] = {{0.5f, 0, false}, {1.5f, 0, true}, {2.5f, 1, false}, {3.5f, 1, true},
                            {4.5f, 2, false}, {5.5f, 2, true}, {6.5f, 0, false}, {7.5f, 0, true}};
  // The count runs on through the whole table: the first moment is frame 30, the second frame 90,
  // and so on up to frame 450.
  int frame = 0;
  for (const Moment& m : moments) {
    while (frame < static_cast<int>(std::lround(m.time * 60.0f))) {
      Tick();
      ++frame;
      // Checked on each frame and not just at the listed moments, since an overlap would be
      // likeliest at a changeover.
      ASSERT_LE(LiveCount(row), 1) << "frame " << frame;
    }
    SCOPED_TRACE(testing::Message() << "at " << m.time << " s");
    EXPECT_EQ(row.current, m.current);
    EXPECT_EQ(row.IsLive(m.current), m.live);
    EXPECT_EQ(LiveCount(row), m.live ? 1 : 0);
    const float alpha = row.Alpha(m.current);
    if (m.live) {
      EXPECT_FLOAT_EQ(alpha, 1.0f);
    } else {
      EXPECT_GT(alpha, 0.0f) << "the warning shows faintly";
      EXPECT_LT(alpha, 0.33f);
    }
    for (int i = 0; i < 3; ++i) {
      if (i != m.current) {
        // A small remainder is allowed because the sprite fades out; half a second into the next
        // warning it has to be nearly gone.
        EXPECT_LT(row.Alpha(i), 0.01f) << "cutout " << i << " has gone dark";
      }
    }
    const Color sign = row.signs[m.current]->color;
    // The length of the difference takes in the four colour channels together, and 0.05 leaves
    // room for a sign still blending towards its colour.
    EXPECT_LT(Platform::Vector4(sign - (m.live ? Color::red : Color::yellow)).magnitude(), 0.05f)
        << "the sign tells a warning from a live cutout";
  }
}

TEST_F(AlternatingCutouts, ALoneCutoutIsSimplySwitchedOn) {
  AlternatingCutout& row = MakeRow(1);
  // The cutout is switched off before the first frame, so finding it active later shows that the
  // row did it.
  row.cutouts[0]->SetActive(false);
  Tick(2);
  EXPECT_TRUE(row.cutouts[0]->activeSelf());
  EXPECT_FALSE(row.IsLive(0)) << "its collider is left as the scene has it";
  // With no entries the row must leave its lists alone: two seconds, long enough for a warning and
  // a live phase, must not move the index.
  AlternatingCutout& empty = MakeRow(0);
  Tick(120);
  EXPECT_EQ(empty.current, 0);
}

// The row keeps each cutout's collider and sprite between frames; a cutout whose parts are
// replaced, or a list entry swapped for another object, is run through its new parts.
TEST_F(AlternatingCutouts, ReplacedPartsAndObjectsAreUsedFromTheNextFrame) {
  AlternatingCutout& row = MakeRow(2);
  // Ninety frames are 1.5 s, the middle of cutout 0's live second.
  Tick(90);  // cutout 0 is live
  ASSERT_TRUE(row.IsLive(0));
  GameObject& first = *row.cutouts[0].Get();
  // Immediate destruction leaves the object without a collider before any frame runs, so the next
  // check reads the row's answer in that gap.
  Platform::Object::DestroyImmediate(first.GetComponent<Platform::BoxCollider>());
  EXPECT_FALSE(row.IsLive(0)) << "a collider that went is not live";
  auto& box = first.AddComponent<Platform::BoxCollider>();
  box.SetEnabled(true);
  EXPECT_TRUE(row.IsLive(0)) << "the new collider is the one asked";
  Platform::Object::DestroyImmediate(first.GetComponent<Platform::SpriteRenderer>());
  // Without a sprite the row reports 0 and does not keep the last alpha it saw.
  EXPECT_EQ(row.Alpha(0), 0.0f);
  first.AddComponent<Platform::SpriteRenderer>().SetColor(Color(1, 1, 1, 0.75f));
  EXPECT_FLOAT_EQ(row.Alpha(0), 0.75f);

  // The second entry now names a fresh object whose collider is on.
  GameObject& other = GameObject::Create("Other", row.transform());
  other.AddComponent<Platform::BoxCollider>().SetEnabled(true);
  other.AddComponent<Platform::SpriteRenderer>().SetColor(Color(1, 1, 1, 0.5f));
  // Asking before the swap makes the row look at the old object first. The answers after it then
  // show that what it kept for entry 1 is dropped along with that object.
  const bool wasLive = row.IsLive(1);
  row.cutouts[1] = &other;
  EXPECT_FALSE(wasLive);
  EXPECT_TRUE(row.IsLive(1));
  EXPECT_FLOAT_EQ(row.Alpha(1), 0.5f);
  // This is frame 150, or 2.5 s: cutout 0's live second ended at 2 s and cutout 1 is warning. The
  // replacement collider must be the one that was switched off.
  Tick(60);  // cutout 0's live second ends; the row switches the new cutout 1 and fades 0
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ(row.current, 1);
  EXPECT_LT(row.Alpha(0), 0.01f);
}

class TrackScenery : public ZoneTests::EngineFixture {};

TEST_F(TrackScenery, ABuoyBobsByItsCurveAndTiltsAnewEachCycle) {
  GameObject& object = GameObject::Create("Buoy");
  object.transform().SetPosition({0, 3, 0});
  auto& buoy = object.AddComponent<Buoy>();
  buoy.m_heightCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
  buoy.m_bobSpeed = 1.0f;
  bool tilted = false;
  // At one bob a second, 150 frames cover two and a half cycles, so at least two new leans are
  // chosen.
  for (int frame = 0; frame < 150; ++frame) {
    Tick();
    const float cycle = Platform::Time::time() * buoy.m_bobSpeed;
    // The fractional part of the cycle runs through the 0 to 1 curve, is centred by taking off
    // 0.5, and is scaled by the 0.2 amplitude. At cycle 1.25 that is 3 + (0.25 - 0.5) * 0.2 =
    // 2.95, and the height stays between 2.9 and 3.1.
    EXPECT_NEAR(object.transform().position().y, 3.0f + (cycle - std::floor(cycle) - 0.5f) * 0.2f, 1e-4f);
    const float lean = Platform::Quaternion::Angle(Platform::Quaternion::identity, object.transform().rotation());
    // Leaning 15 degrees about two axes at once gives roughly 21.2 degrees in total, which is the
    // most allowed here.
    EXPECT_LE(lean, 15.0f * std::sqrt(2.0f) + 0.01f);
    tilted = tilted || lean > 0.01f;
  }
  // The resting height is taken once at the start; reading it again each frame would let the buoy
  // drift away.
  EXPECT_FLOAT_EQ(buoy.m_startY, 3.0f);
  EXPECT_TRUE(tilted) << "a new cycle chose a lean";
}

TEST_F(TrackScenery, AnEngineRumbleJittersItsHeightOnly) {
  GameObject& object = GameObject::Create("Engine");
  object.transform().SetLocalScale({2, 3, 4});
  auto& rumble = object.AddComponent<EngineRumble>();
  rumble.m_range = 0.5f;
  // Both start outside the possible range of 3 to 3.5, so the first frame replaces them.
  float lowest = 10.0f, highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    const Vector3 scale = object.transform().localScale();
    EXPECT_EQ(scale.x, 2.0f);
    EXPECT_EQ(scale.z, 4.0f);
    lowest = std::min(lowest, scale.y);
    highest = std::max(highest, scale.y);
  }
  EXPECT_GE(lowest, 3.0f);
  // The jitter is added to the original height, 3 plus at most the range of 0.5. Adding it to the
  // last frame's scale would let it grow past this limit.
  EXPECT_LE(highest, 3.5f);
  EXPECT_GT(highest - lowest, 0.1f) << "it jitters";
  // Switching the rumble off freezes the scale where it is; it does not return to 3.
  rumble.m_rumble = false;
  const float held = object.transform().localScale().y;
  Tick(5);
  EXPECT_EQ(object.transform().localScale().y, held);
}

TEST_F(TrackScenery, AutoRotationSwingsWrapsOrHolds) {
  struct Case {
    AutoRotateAnimation::RotateKind kind;
    float angleAt[4];  // after 0.5, 1.25, 1.5 and 2.25 s
  };
  // The part begins at 10 degrees and turns 90 a second, so 0.5 s gives 10 + 45 = 55. At 1.25 s
  // the ping-pong has come back 22.5 from its peak, 10 + 67.5 = 77.5; the wrap has started again,
  // 10 + 22.5 = 32.5; the linear one holds at 100. A frame is worth 1.5 degrees, so the tolerance
  // of 6.5 below forgives about four.
  const Case cases[] = {
      {AutoRotateAnimation::RotateKind::PingPong, {55, 77.5f, 55, 32.5f}},
      {AutoRotateAnimation::RotateKind::Wrap, {55, 32.5f, 55, 32.5f}},
      {AutoRotateAnimation::RotateKind::Linear, {55, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.kind));
    GameObject& object = GameObject::Create("Rotator");
    GameObject& part = GameObject::Create("Part", object.transform());
    part.transform().SetLocalEulerAngles({0, -350, 0});  // read back as 10 degrees
    auto& rotate = object.AddComponent<AutoRotateAnimation>();
    rotate.m_rotateTransform = &part.transform();
    rotate.m_rotateKind = c.kind;
    rotate.m_speedCurve = Platform::AnimationCurve::Constant(0, 1, 1);
    rotate.m_startRotation = 0;
    rotate.m_maxRotation = 90;
    rotate.m_rotateAxis = {0, 1, 0};
    const float times[] = {0.5f, 1.25f, 1.5f, 2.25f};
    int frame = 0;
    for (int i = 0; i < 4; ++i) {
      while (frame < static_cast<int>(std::lround(times[i] * 60.0f))) {
        Tick();
        ++frame;
      }
      // Give or take the frames spent at each end.
      EXPECT_NEAR(part.transform().localEulerAngles().y, c.angleAt[i], 6.5f) << "at " << times[i] << " s";
    }
    // The rotation the part had on start is kept unchanged as the base to which each angle is
    // added.
    EXPECT_EQ(rotate.m_defaultRotation, Vector3(0, 10, 0));
    Platform::Object::Destroy(&object);
  }
}

}  // namespace
