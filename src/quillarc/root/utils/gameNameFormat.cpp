/*
 * Does nothing when its object has no Text component; otherwise the localized string serves as the
 * format and the product name as its one argument.
 */
#include "quillarc/root/utils/gameNameFormat.hpp"

#include "platform/engine/core/Application.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Quillarc {

void gameNameFormat::Start() {
  if (auto* text = GetComponent<Platform::UI::Text>())
    text->SetText(Framework::FormatComposite(GAMENAME.ToString(), Platform::Application::productName()));
}

}  // namespace Quillarc
