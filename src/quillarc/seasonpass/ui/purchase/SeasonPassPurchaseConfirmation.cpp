/*
 * Shows a purchase question with two answers. Start hooks the buttons once, Begin reads the text
 * and the two callbacks from the popup parameter, and FitContent then sizes the content over two
 * frames. Accepting only runs its callback and leaves the screen up, while rejecting also pops it.
 * End runs the reject callback as well, so whoever supplies that callback must let it run more
 * than once, and after an accept too.
 */
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchaseConfirmation.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassPurchaseConfirmation::Start() {
  Platform::Ref<SeasonPassPurchaseConfirmation> self = this;
  if (Platform::UI::Button* accept = _acceptButton.Get())
    accept->onClick().Add([self] {
      if (self) self->AcceptAction();
    });
  if (Platform::UI::Button* reject = _rejectButton.Get())
    reject->onClick().Add([self] {
      if (self) self->RejectAction();
    });
}

void SeasonPassPurchaseConfirmation::Begin(ScreenType, const Param& data) {
  // With no data, or data of another type, the cast gives null: the label and both callbacks keep
  // what they had, and only the layout runs.
  if (const auto* param = dynamic_cast<const InfoPopupScreen::InfoPopupParam*>(data.get())) {
    // The amount fills {0}: with an Info of "500 gems" the default reads "You are about to spend
    // 500 gems on the Season Pass."
    const std::string format = PassPurchaseDescriptionLoc.TryTranslation().value_or(DefaultDescription);
    if (Platform::UI::Text* label = _descriptionLabel.Get()) label->SetText(Framework::FormatComposite(format, param->Info));
    _acceptAction = param->OkAction;
    _rejectAction = param->CancelAction;
  }
  StartCoroutine(FitContent());
}

void SeasonPassPurchaseConfirmation::End(ScreenType) {
  if (_rejectAction) _rejectAction();
}

void SeasonPassPurchaseConfirmation::AcceptAction() {
  if (_acceptAction) _acceptAction();
}

void SeasonPassPurchaseConfirmation::RejectAction() {
  if (_rejectAction) _rejectAction();
  // The callback has just run and may have changed the stack, so the pop happens only while this
  // screen is on top; otherwise it would take away another one.
  if (ScreenManager* screens = ScreenManager::Instance(); screens && screens->PeekScreen() == this) screens->PopScreen();
}

bool SeasonPassPurchaseConfirmation::IsLandscape() {
  switch (Platform::Screen::orientation()) {
    case Platform::ScreenOrientation::Portrait:
    case Platform::ScreenOrientation::PortraitUpsideDown:
      return false;
    // Auto rotation does not tell how the device is held, so the screen's size decides; a square
    // screen counts as portrait.
    case Platform::ScreenOrientation::AutoRotation:
      return Platform::Screen::width() > Platform::Screen::height();
    default:
      return true;
  }
}

// The content is scaled to fit the viewport, first by height and then, when still too wide,
// by width; each step waits a frame for the layout to settle.
Platform::Routine SeasonPassPurchaseConfirmation::FitContent() {
  if (Platform::UI::RectTransform* container = _container.Get()) Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  co_await Platform::WaitForNextFrame{};
  // Fetched again after the wait, as the object may have been destroyed during that frame.
  Platform::UI::RectTransform* container = _container.Get();
  if (container) {
    // In landscape each side gives up 5% of the root's width: a root 1000 wide leaves 50 free left
    // and right. The right offset is negative because it is measured inwards from the anchor.
    const float inset = IsLandscape() && _root ? _root->rect().width * 0.05f : 0.0f;
    Platform::Vector2 max = container->anchorMax();
    max.y = IsLandscape() ? 0.8f : 0.66f;
    container->SetAnchorMax(max);
    container->SetOffsetMin({inset, container->offsetMin().y});
    container->SetOffsetMax({-inset, container->offsetMax().y});
  }
  if (Platform::UI::RectTransform* content = _content.Get()) Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  co_await Platform::WaitForNextFrame{};
  Platform::UI::RectTransform* content = _content.Get();
  Platform::UI::RectTransform* viewport = _viewport.Get();
  // The height is a divisor below, so an empty content ends here with its scale unchanged.
  if (!content || !viewport || content->rect().height <= 0.0f) co_return;
  // For a viewport of 360 by 600 and a content of 800 by 1000, the height gives 0.6. The width is
  // then 480, still over 360, so the scale is multiplied by 0.75 and ends at 0.45.
  float scale = std::clamp(viewport->rect().height / content->rect().height, 0.05f, 2.0f);
  const float width = content->rect().width * scale;
  if (width > viewport->rect().width && width > 0.0f) scale *= std::clamp(viewport->rect().width / width, 0.05f, 2.0f);
  content->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Quillarc::UI::SeasonPass
