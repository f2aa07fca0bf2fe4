#pragma once
// TabData: one tab of a tab group: its button template, label, icon, content panel and the
// events of its selection. The group and the tab's button share one record.

#include <memory>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace Tessarine::UIKit {

struct TabData {
  std::string TabName;  // the tab button's object is named after it
  Platform::LocalizedString Label;
  std::shared_ptr<Platform::Sprite> Icon;  // optional
  Platform::Template TabPrefab;            // the tab button to create
  Platform::Ref<Platform::UI::RectTransform> Panel;  // shown while selected; optional
  Platform::Event<> OnSelected;
  Platform::Event<> OnDeselected;
};

}  // namespace Tessarine::UIKit
