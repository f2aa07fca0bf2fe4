/*
 * Shows a racer's name, picture and party background on the podium, working from values set
 * beforehand: the setters store them and Sync puts them on the widgets.
 */
#include "game/ui/results/PodiumNameTag.hpp"

#include "game/ui/framework/RichTextEscape.hpp"

#include <utility>

#include "platform/engine/math/Quaternion.hpp"

namespace SKV::UI {

void PodiumNameTag::SetIcon(std::shared_ptr<Platform::Sprite> sprite) {
  if (_icon) _icon->SetSprite(std::move(sprite));
}

void PodiumNameTag::Load() {
  UIElement::Load();
  Hide();
}

void PodiumNameTag::Sync() {
  UIElement::Sync();
  // Escaped, so markup typed into a name shows as plain characters.
  if (_nameText) _nameText->SetText(EscapeRichText(_name));
  if (const Platform::Camera* camera = _cameraToLookAt.Get()) {
    if (_worldCanvas) _worldCanvas->SetWorldCamera(const_cast<Platform::Camera*>(camera));
    // Looks away from the camera, so the text reads unmirrored; at zero distance there is no
    // direction to turn to.
    const Platform::Vector3 along = transform().position() - camera->transform().position();
    if (along.sqrMagnitude() > 0.0f) transform().SetRotation(Platform::Quaternion::LookRotation(along));
  }
  if (_background) _background->SetSprite(_isPartyMember ? _bgInParty : _bgNotInParty);
}

void PodiumNameTag::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  gameObject().SetActive(true);
}

void PodiumNameTag::Hide(Completed completed) {
  UIElement::Hide(std::move(completed));
  gameObject().SetActive(false);
}

}  // namespace SKV::UI
