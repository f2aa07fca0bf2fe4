#pragma once

namespace SKV::UI {

// Registers the popup stack (with its veil) and the framework's popups under the names the
// interface configuration gives them by default.
void RegisterPopupTemplates();

}  // namespace SKV::UI
