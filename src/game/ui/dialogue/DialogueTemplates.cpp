/*
 * Registers a builder that assembles the speech box's object tree and hands its parts to a
 * DialogueUI component. DialogueManager later creates the box from this template and copies
 * several of those pointers, so the parent links and resting positions set here are what its
 * slides work from.
 */
#include "game/ui/dialogue/DialogueTemplates.hpp"

#include "game/ui/dialogue/DialogueUI.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

using namespace TemplateParts;

void RegisterDialogueTemplates() {
  UITemplates::Register(Platform::Template("DialogueUI", [](Platform::GameObject& root) {
    Fill(root);
    auto& view = root.AddComponent<DialogueUI>();
    view._group = &root.AddComponent<Platform::UI::CanvasGroup>();
    Platform::GameObject& panel = Child(root, "BackPanel");
    AddImage(panel, "Dark");
    view._backPanel = &panel.AddComponent<Platform::UI::CanvasGroup>();
    view._backPanel->SetAlpha(0.0f);
    view._backPanel->SetBlocksRaycasts(false);
    // DialogueManager sets the root group's alpha to 0 while no line shows. Ignoring parent groups
    // lets the panel appear and block input independently of that.
    view._backPanel->SetIgnoreParentGroups(true);
    // The box rests below the screen until a line slides it in.
    Platform::GameObject& box = Child(root, "DialogueBox", {1100.0f, 260.0f}, {0.0f, -700.0f});
    // Has to stay a direct child of the box, because DialogueManager slides whatever the holder's
    // parent is.
    Platform::GameObject& holder = Child(box, "TextHolder", {1000.0f, 200.0f});
    view._dialogueHolder = &Platform::UI::RectTransform::Of(holder);
    view._dialogueText = &AddText(holder, "Text");
    view._tapIcon = &AddImage(box, "TapIcon");
    view.speechDirection = &AddImage(box, "SpeechDirection");
    // Rests at the same height as the box, since CloseLine returns the speaker to the box's
    // starting y.
    Platform::GameObject& speaker = Child(root, "CharacterHolder", {300.0f, 300.0f}, {-500.0f, -700.0f});
    view._characterHolder = &Platform::UI::RectTransform::Of(speaker);
    view.characterImageShadow = &AddImage(speaker, "CharacterShadow");
    view.characterImage = &AddImage(speaker, "Character");
    // One picture and shadow per speaker, in the order of the dialogue's Character values.
    for (const char* name : {"Pellow", "NotPellow"})
      view.characters.push_back({NamedSprite(std::string("Dialogue_") + name, {300.0f, 300.0f}),
                                 NamedSprite(std::string("Dialogue_") + name + "_Shadow", {300.0f, 300.0f})});
    // The pointing hand rests unseen until something is pointed at.
    view.m_tutorialHand = &AddImage(root, "TutorialHand");
    view.m_tutorialHand->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The hand lies over the element it points at and must not catch the taps meant for it.
    view.m_tutorialHand->SetRaycastTarget(false);
    view.m_handAnimationCurve = AnimationCurvesContainer::Instance().GetCurve(AnimationCurveIds::BoostHandIndicator);
  }));
}

}  // namespace SKV::UI
