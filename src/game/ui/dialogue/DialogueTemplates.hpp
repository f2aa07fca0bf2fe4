#pragma once

namespace SKV::UI {

// The speech box's template under the interface configuration's name "DialogueUI".
void RegisterDialogueTemplates();

}  // namespace SKV::UI
