#pragma once
// The card collection's scenes by name, as the interface configuration names them: the
// first-time-flow popup with the pack opening it plays, its end screen, the collection's card
// row and the collection screen that acts on it. Register them at start-up, after the interface's own.

namespace CardCollection {

void RegisterCardTemplates();

}  // namespace CardCollection
