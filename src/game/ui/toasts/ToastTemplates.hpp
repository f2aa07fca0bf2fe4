#pragma once

namespace SKV::UI {

// Registers the toast banner under the name the interface configuration gives it by default.
void RegisterToastTemplates();

}  // namespace SKV::UI
