#pragma once

namespace SKV::UI {

// Registers the friends popup and the invite popup, with their rows, under the names the
// interface configuration gives them by default.
void RegisterSocialPopupTemplates();

}  // namespace SKV::UI
