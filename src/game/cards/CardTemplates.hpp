#pragma once
// The card collection's scenes by name, as the interface configuration names them: the
// first-time-flow popup with the pack opening it plays, its end screen, the collection's card
// row and the collection screen that acts on it. Register them at start-up, after the interface's own.

namespace Quillarc {
class ScreenManager;
}

namespace CardCollection {

void RegisterCardTemplates();
// The pack opening's panel as the services overlay's Cards_UnlockPack screen: opened with the
// pack and its cards handed over (CardsUI_UnlockUI::CardPack, CardsUI_UnlockAnimation::Results),
// gone when the player leaves it.
void AddCardScreens(Quillarc::ScreenManager& screens);

}  // namespace CardCollection
