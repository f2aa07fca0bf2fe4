/*
 * Builds the podium's object tree in code and wires it into the Podium component's fields. One
 * loop makes a place and a name tag for each of the three ranks, then two empty objects mark the
 * camera views. Places and name tag canvas hang under the same root, so one table of spots serves
 * both.
 */
#include "game/ui/results/PodiumStage.hpp"

#include <string>

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/results/Podium.hpp"
#include "game/ui/results/PodiumNameTag.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/ui/Canvas.hpp"

namespace SKV::UI {

using Platform::GameObject;
using Platform::Vector3;

Podium& CreatePodiumStage() {
  GameObject& root = GameObject::Create("Podium");
  auto& podium = root.AddComponent<Podium>();
  GameObject& canvasObject = GameObject::Create("NameTags", root.transform());
  auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
  canvas.SetRenderMode(Platform::UI::RenderMode::WorldSpace);
  podium.worldCanvas = &canvas;
  // First in the middle and highest, second to its left, third to its right.
  const Vector3 spots[] = {{0.0f, 1.0f, 0.0f}, {-2.2f, 0.6f, 0.4f}, {2.2f, 0.3f, 0.4f}};
  const char* names[] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; ++i) {
    GameObject& place = GameObject::Create(std::string(names[i]) + "Place", root.transform());
    place.transform().SetLocalPosition(spots[i]);
    // Turned half round to face the views, which stand at negative z.
    place.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject& tagObject = GameObject::Create(std::string(names[i]) + "NameTag", canvasObject.transform());
    // The tag belongs to the canvas, not to the place, so turning the ship leaves it alone. For
    // second place, 0.6 + 1.6 puts it at height 2.2.
    tagObject.transform().SetLocalPosition(spots[i] + Vector3(0.0f, 1.6f, 0.0f));
    auto& tag = tagObject.AddComponent<PodiumNameTag>();
    tag._worldCanvas = &canvas;
    tag._nameText = &TemplateParts::AddText(tagObject, "Name");
    tag._icon = &TemplateParts::AddImage(tagObject, "Avatar");
    tag._background = &tagObject.AddComponent<Platform::UI::Image>();
    (i == 0 ? podium._firstPlaceShip : i == 1 ? podium._secondPlaceShip : podium._thirdPlaceShip) = &place.transform();
    (i == 0 ? podium._firstNameTag : i == 1 ? podium._secondNametag : podium._thirdNametag) = &tag;
  }
  // The two ends of the camera's range: the tablet view stands 2.5 units further back, a little
  // higher and tilted 2 degrees more.
  GameObject& thin = GameObject::Create("ViewThin", root.transform());
  thin.transform().SetLocalPosition({0.0f, 2.2f, -7.0f});
  thin.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
  GameObject& tablet = GameObject::Create("ViewTablet", root.transform());
  tablet.transform().SetLocalPosition({0.0f, 2.6f, -9.5f});
  tablet.transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  podium._podiumViewThinTransform = &thin.transform();
  podium._podiumViewTabletTransform = &tablet.transform();
  return podium;
}

}  // namespace SKV::UI
