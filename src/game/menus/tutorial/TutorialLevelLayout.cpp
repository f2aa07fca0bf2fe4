/*
 * Builds the tutorial's objects in code and hands them to the lessons through TutorialReferences.
 * Stage only hangs the components and closing lines on a new child of the track; the placing waits
 * for Start, because it needs the race path. Start turns shares of the lap into points on that
 * path for triggers, direction targets, rings and two ghost ships, and stores each result in the
 * references on the same object. Shares keep the layout in proportion on a track of another
 * length.
 */
#include "game/menus/tutorial/TutorialLevelLayout.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/TutorialEndSequence.hpp"
#include "game/menus/tutorial/TutorialReferences.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "game/menus/tutorial/Tutorial_GhostShip.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/presentation/effects/ShipModelTemplate.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/track/race/RaceManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace SKV::States {

using LT = LocalizationLookUp::Term;

namespace {

// A ring lies on the track, a little above it, as wide as most of the track (44 units between
// its walls on the tutorial's oval): seen from the chase camera above, it is where to fly.
constexpr float kRingOuter = 12.0f, kRingInner = 10.0f, kRingHeight = 0.3f;
constexpr int kRingSegments = 24;

// Builds a flat ring around the origin from pairs of vertices, outer at even indices and inner at
// odd ones. 24 segments of 15 degrees give 48 vertices and 48 triangles.
std::shared_ptr<Platform::Mesh> RingMesh() {
  std::vector<Platform::Vector3> vertices;
  std::vector<int> triangles;
  for (int i = 0; i < kRingSegments; ++i) {
    const float angle = 2.0f * Platform::Mathf::PI * static_cast<float>(i) / static_cast<float>(kRingSegments);
    const float c = std::cos(angle), s = std::sin(angle);
    vertices.push_back({c * kRingOuter, kRingHeight, s * kRingOuter});
    vertices.push_back({c * kRingInner, kRingHeight, s * kRingInner});
  }
  for (int i = 0; i < kRingSegments; ++i) {
    // The modulo joins the last segment to the first: for i = 23, o is 46 and n is 0, so no
    // vertices are doubled at the seam.
    const int o = 2 * i, n = 2 * ((i + 1) % kRingSegments);
    triangles.insert(triangles.end(), {o, n, o + 1, o + 1, n, n + 1});
  }
  auto mesh = std::make_shared<Platform::Mesh>();
  mesh->name = "TutorialRing";
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace

// The references go on the same object as the layout, since Start finds them with GetComponent and
// places nothing without them.
void TutorialLevelLayout::Stage(Platform::GameObject& track) {
  Platform::GameObject& root = Platform::GameObject::Create("Tutorial", track.transform());
  root.AddComponent<TutorialReferences>();
  root.AddComponent<TutorialLevelLayout>();
  auto& end = root.AddComponent<TutorialEndSequence>();
  end.tutorialCompleteDialogue = {Line(LT::Skvgame_Tutorial_ENDSEQUENCEDIALOGUE0, "You came {placement}! Now race for real."),
                                  Line(LT::Skvgame_Tutorial_ENDSEQUENCEDIALOGUE0, "See you on the tracks.")};
  // The placement shows only in a line without a translated term.
  end.tutorialCompleteDialogue.front().term.reset();
  end.tutorialCompleteDialogue_replayed = {
      Line(LT::Skvgame_Tutorial_ENDSEQUENCEREPLAYDIALOGUE0, "You came {placement}. Nicely done!")};
  end.tutorialCompleteDialogue_replayed.front().term.reset();
}

void TutorialLevelLayout::Start() {
  if (m_laidOut) return;
  const auto* races = GameManager::Get<Managers::RaceManager>();
  const LevelPath* path = races ? races->RacePositionPath() : nullptr;
  auto* refs = GetComponent<TutorialReferences>();
  // A path of no length would put every share on the same point, so it is refused like a missing
  // one, before anything is created.
  if (!path || !refs || path->Distance() <= 0.0f) {
    Platform::Console::LogError("[Tutorial] The tutorial level has no race path to stage on");
    return;
  }
  m_laidOut = true;
  const float lap = path->Distance();
  // A share is a fraction of the lap: on a path 1000 units long, 0.2 is the point 200 units along.
  const auto at = [&](float share) { return path->GetTrackPosition(lap * share); };
  const auto point = [&](const char* name, float share) -> Platform::GameObject& {
    Platform::GameObject& object = Platform::GameObject::Create(name, transform());
    object.transform().SetPosition(at(share));
    return object;
  };
  // The order must match triggerShares, because the loop pairs the two by index; swapping two
  // entries would start those lessons at each other's places.
  Platform::Ref<TutorialPartTrigger>* triggers[] = {
      &refs->_firstTurnsTutorialPartTrigger, &refs->_wallAvoidanceTutorialPartTrigger,
      &refs->_firstGrindTutorialPartTrigger, &refs->_slowZoneTutorialPartTrigger,
      &refs->_cutoutZoneTutorialPartTrigger, &refs->_boostZoneTutorialPartTrigger,
      &refs->_raceAITutorialPartTrigger};
  for (std::size_t i = 0; i < triggerShares.size(); ++i) {
    auto& trigger = point("LessonTrigger", triggerShares[i]).AddComponent<TutorialPartTrigger>();
    trigger._radius = i == 1 ? wallAvoidanceRadius : triggerRadius;
    *triggers[i] = &trigger;
  }
  // Each lesson faces the player a little further down the track.
  const float ahead = 0.04f;
  // On a lap of 1000 units the target lies 40 units past its trigger's centre. The first lesson
  // gets no direction target here.
  refs->_wallAvoidanceShipDirectionTarget = &point("WallAvoidanceDirection", triggerShares[1] + ahead);
  refs->_firstGrindShipDirectionTarget = &point("FirstGrindDirection", triggerShares[2] + ahead);
  refs->_slowZoneShipDirectionTarget = &point("SlowZoneDirection", triggerShares[3] + ahead);
  refs->_cutoutZoneShipaDirectionTarget = &point("CutoutZoneDirection", triggerShares[4] + ahead);
  refs->_boostZoneShipDirectionTarget = &point("BoostZoneDirection", triggerShares[5] + ahead);
  refs->_raceAIShipDirectionTarget = &point("RaceDirection", triggerShares[6] + ahead);
  // Only the first course counts toward the rings goal; the rest of the lap's rings guide.
  const std::shared_ptr<Platform::Mesh> ringMesh = RingMesh();
  // Both courses draw with this one mesh and one starting material, whose alpha begins at 0.
  const auto paint = std::make_shared<Platform::Material>(nullptr, "TutorialRing");
  paint->SetFloat("_Alpha", 0.0f);
  const auto rings = [&](const char* name, float from, float to, int count, bool counting) {
    Platform::GameObject& container = Platform::GameObject::Create(name, transform());
    for (int i = 0; i < count; ++i) {
      // Spreads the rings evenly with both ends included; the max avoids dividing by zero, so a
      // single ring sits at `from`.
      const float share = from + (to - from) * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
      Platform::GameObject& ring = Platform::GameObject::Create("Ring", container.transform());
      ring.SetActive(false);  // wakes with its parts given: it copies its mesh's material then
      ring.transform().SetPosition(at(share));
      Platform::GameObject& mesh = Platform::GameObject::Create("Mesh", ring.transform());
      mesh.AddComponent<Platform::MeshFilter>().SetSharedMesh(ringMesh);
      auto& drawn = mesh.AddComponent<Platform::MeshRenderer>();
      drawn.SetSharedMaterial(paint);
      Platform::GameObject& holder = Platform::GameObject::Create("ArrowHolder", ring.transform());
      Platform::GameObject& arrow = Platform::GameObject::Create("Arrow", holder.transform());
      auto& component = ring.AddComponent<TutorialRing>();
      // These parts are assigned while the ring is still inactive, so they are in place when
      // SetActive wakes it.
      component.ringMeshRenderer = &drawn;
      component.arrowContainer = &holder.transform();
      component.arrowObject = &arrow.transform();
      component.contributesToTotalRings = counting;
      ring.SetActive(true);
    }
    return &container.transform();
  };
  // With the default shares the four rings run from 0.05 to 0.15 of the lap, at 0.05, 0.083, 0.117
  // and 0.15, clear of both lessons' trigger centres.
  refs->_firstTurnsTutorialRingsContainer = rings("FirstTurnsRings", triggerShares[0] + 0.03f, triggerShares[1] - 0.05f, firstRings, true);
  // The guiding rings run from 0.22 to 0.78 by default, six of them 0.112 of the lap apart.
  refs->_allOtherTutorialRingsContainer = rings("OtherRings", triggerShares[1] + 0.02f, triggerShares[6] - 0.02f, otherRings, false);
  // The ships that show the first grind, each flying its stretch of the track in a loop, one
  // slower and one faster; the lesson switches each on while its line is spoken.
  const auto ghost = [&](const char* name, float from, float to, int samples) -> Platform::GameObject* {
    Platform::GameObject* made = StageGhost(*path, lap * from, lap * to, samples);
    if (made) made->SetName(name);
    return made;
  };
  // Both ghosts cover the same stretch, and the sample count sets the pace: over 50 units, 50
  // samples step about 1.02 units and 25 step about 2.08, so at one record rate the second flies
  // about twice as fast.
  refs->_firstGrindSlowReplayObject = ghost("FirstGrindSlowReplay", triggerShares[2], triggerShares[2] + 0.05f, 50);
  refs->_firstGrindFastReplayObject = ghost("FirstGrindFastReplay", triggerShares[2], triggerShares[2] + 0.05f, 25);
}

// Puts a ship model under an inactive root, fits its trails and flames, then samples the path into
// the recording that Tutorial_GhostShip plays. The caller gets the root still inactive and
// switches it on when it is wanted.
Platform::GameObject* TutorialLevelLayout::StageGhost(const LevelPath& path, float from, float to, int samples) {
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const auto trailItem = cosmetics ? cosmetics->GetItemDefinition(TrailItem::TRAIL::YELLOW) : nullptr;
  Platform::GameObject& root = Platform::GameObject::Create("GhostShip", transform());
  root.SetActive(false);
  Platform::GameObject* model = Platform::Object::Instantiate(MakeShipModelTemplate(), &root.transform());
  auto* visuals = model ? model->GetComponent<ShipVisuals>() : nullptr;
  // Without a model or its visuals the half-built root is removed, and the null ends up in the
  // references as an absent replay.
  if (!visuals) {
    Platform::Object::Destroy(&root);
    return nullptr;
  }
  // Trails made by the visuals themselves, as a replayed ship's are, and a flame on each booster.
  visuals->isReplayShip = true;
  // Without a cosmetics manager or that trail item, the model keeps the trail template it came
  // with. The choice has to be made before InitTrails, which is given it.
  if (trailItem) visuals->temporaryTrail = trailItem->VisualTemplate;
  visuals->InitTrails(visuals->temporaryTrail);
  for (const auto& anchor : visuals->shipTrailPositions)
    if (anchor) visuals->flames.emplace_back(&Platform::GameObject::Create("Flame", *anchor.Get()));
  auto& replay = root.AddComponent<Tutorial_GhostShip>();
  replay.model = model;
  replay.trailTemplate = visuals->temporaryTrail;
  replay.playing = true;
  for (int i = 0; i < samples; ++i) {
    // Distances run from `from` to `to` inclusive; a single sample lands on `from`, again without
    // a division by zero.
    const float at = from + (to - from) * static_cast<float>(i) / static_cast<float>(std::max(samples - 1, 1));
    Tutorial_GhostShip::ShipRecording sample;
    sample.Position = path.GetTrackPosition(at);
    // The ship faces a point one unit further along the path, so its nose follows the curve.
    const Platform::Vector3 ahead = path.GetTrackPosition(at + 1.0f) - sample.Position;
    // Where the two points practically coincide there is no direction to look in, so the sample
    // keeps its default rotation.
    if (ahead.magnitude() > 0.00001f) sample.Rotation = Platform::Quaternion::LookRotation(ahead);
    replay.playAnimation.push_back(sample);
  }
  return &root;
}

}  // namespace SKV::States
