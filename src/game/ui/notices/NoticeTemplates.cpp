/*
 * Supplies the builder functions from which the loading and hand notices are made, and files them
 * with the template registry by name. Each builder receives a bare root object, adds the visuals
 * first and the notice component after them, then hands the component references to the parts it
 * will drive. RegisterNoticeTemplates has to run before either name is looked up.
 */
#include "game/ui/notices/NoticeTemplates.hpp"

#include <memory>

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/notices/HandNotice.hpp"
#include "game/ui/notices/LoadingNotice.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace SKV::Managers {

using namespace UI::TemplateParts;
using Platform::GameObject;

namespace {

void BuildLoadingNotice(GameObject& root) {
  Fill(root);
  root.AddComponent<Platform::UI::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  auto& notice = root.AddComponent<LoadingNotice>();
  notice._txtMessage = &AddText(root, "Message");
}

void BuildHandNotice(GameObject& root) {
  Platform::UI::RectTransform& canvasRect = Fill(root);
  auto& group = root.AddComponent<Platform::UI::CanvasGroup>();
  auto& spotlight = AddImage(root, "Spotlight");
  // Neither the shade nor the hand is a raycast target, so taps pass through both pictures to
  // whatever lies beneath.
  spotlight.SetRaycastTarget(false);
  std::shared_ptr<Platform::Shader> shader = Platform::Shader::Find("UI/Spotlight");
  // The game's spotlight shader, declared on first use in this stand-in: the hand notice
  // sets its centre and size, and the pictures draw the shade by them.
  if (!shader) shader = Platform::Shader::Create("UI/Spotlight", {"_Center", "_Size"});
  auto material = std::make_shared<Platform::Material>(std::move(shader), "Spotlight");
  spotlight.SetMaterial(material);
  GameObject& hand = Child(root, "Hand", {120.0f, 120.0f});
  hand.AddComponent<Platform::UI::Image>().SetRaycastTarget(false);
  auto& notice = root.AddComponent<HandNotice>();
  notice._canvasGroup = &group;
  notice._handRT = Platform::UI::RectTransform::Of(hand);
  notice._canvasRT = canvasRect;
  // The notice and the spotlight image share one material, so a centre or size set through the
  // notice changes what the image draws.
  notice.spotlightMat = material;
}

}  // namespace

void RegisterNoticeTemplates() {
  UI::UITemplates::Register(Platform::Template("LoadingNotice", BuildLoadingNotice));
  UI::UITemplates::Register(Platform::Template("HandNotice", BuildHandNotice));
}

}  // namespace SKV::Managers
