// The bindable members of the engine's interface components. Registered before the first
// lookup of any member table; a new interface component adds one Register call here.

#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::DataBinding {

// Each entry pairs a text name with a getter and a setter, and a write goes through the
// component's own setter. Bindings find members by these names, so renaming one breaks the paths
// that use it without any compile error. A second template argument names a class already
// registered above; put a new class after the one it names to keep that order.
void BindableMembers::RegisterInterfaceMembers() {
  using Platform::Behaviour;
  using namespace Platform::UI;
  using M = BindableMembers;

  // Behaviour names no second class, so the chains of the other classes here all end at it.
  Register<Behaviour>("Behaviour", {M::Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)});

  // Image, RawImage and Text name Graphic as their second class, so these two members are listed
  // here and not repeated for them.
  Register<Graphic, Behaviour>("Graphic", {
                                              M::Property("color", &Graphic::color, &Graphic::SetColor),
                                              M::Property("raycastTarget", &Graphic::raycastTarget,
                                                          &Graphic::SetRaycastTarget),
                                          });

  // The two sprite entries have separate setters, so a binding to one does not call the setter of
  // the other.
  Register<Image, Graphic>("Image", {
                                        M::Property("sprite", &Image::sprite, &Image::SetSprite),
                                        M::Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite),
                                        M::Property("type", &Image::type, &Image::SetType),
                                        M::Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect),
                                        M::Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter),
                                        M::Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod),
                                        M::Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount),
                                        M::Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise),
                                        M::Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin),
                                    });

  // The picture is named "texture" here; of the classes in this function only Image lists
  // "sprite".
  Register<RawImage, Graphic>("RawImage", {
                                              M::Property("texture", &RawImage::texture, &RawImage::SetTexture),
                                              M::Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect),
                                          });

  // A bound number is converted to the type this member takes before the setter is called, with
  // the binding's format applied on the way.
  Register<Text, Graphic>("Text", {M::Property("text", &Text::text, &Text::SetText)});

  // CanvasGroup names Behaviour and not Graphic, so the color and raycastTarget entries do not
  // belong to its chain; blocksRaycasts is an entry of its own.
  Register<CanvasGroup, Behaviour>(
      "CanvasGroup", {
                         M::Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha),
                         M::Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable),
                         M::Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts),
                         M::Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                                     &CanvasGroup::SetIgnoreParentGroups),
                     });
}

}  // namespace Tessarine::DataBinding
