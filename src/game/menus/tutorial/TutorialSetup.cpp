/*
 * Builds the tutorial in code and registers it by name. BuildRunner creates the lessons as
 * children of the runner's object, gives them their dialogue and hands them to a
 * TutorialPartsRunner; it is the registered template's build function. The order in which the
 * lessons are created matters, because four of them are found again by child index. A level is
 * registered separately, as a scene that builds its track and stages the layout on it.
 */
#include "game/menus/tutorial/TutorialSetup.hpp"

#include <memory>

#include "game/core/states/StateConfig.hpp"
#include "game/core/states/race/TutorialTemplates.hpp"
#include "game/menus/tutorial/DialogueAndPanTutorialPart.hpp"
#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"
#include "game/menus/tutorial/RaceAITutorialPart.hpp"
#include "game/menus/tutorial/TutorialArrows.hpp"
#include "game/menus/tutorial/TutorialLevelLayout.hpp"
#include "game/menus/tutorial/TutorialPartsRunner.hpp"
#include "game/menus/tutorial/TutorialPlayScreen.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace SKV::States {

namespace {

using LT = LocalizationLookUp::Term;

const Platform::Template kTutorialArrows("TutorialArrows", [](Platform::GameObject& root) {
  Platform::GameObject& turn = Platform::GameObject::Create("Arrow", root.transform());
  // The model hangs under the arrow, so turning the arrow carries the model along while the model
  // can still be moved on its own.
  Platform::GameObject& model = Platform::GameObject::Create("Model", turn.transform());
  auto& arrows = root.AddComponent<TutorialArrows>();
  arrows.arrow = &turn.transform();
  arrows.arrowModel = &model.transform();
});

// Adds the lesson's object as the root's next child, so the order of calls fixes the indexes that
// pan uses in BuildRunner.
template <typename T>
T& Lesson(Platform::GameObject& root, const char* name) {
  return Platform::GameObject::Create(name, root.transform()).AddComponent<T>();
}

DialogueAndPanTutorialPart& PanLesson(Platform::GameObject& root, const char* name, std::vector<DialoguesList> lists) {
  auto& part = Lesson<DialogueAndPanTutorialPart>(root, name);
  part._dialoguesList = std::move(lists);
  return part;
}

void BuildRunner(Platform::GameObject& root) {
  auto& first = Lesson<FirstTurnsTutorialPart>(root, "TutorialStep_FirstTurns");
  first.tutorialArrow = kTutorialArrows;
  first.introDialogue = {Line(LT::Skvgame_Tutorial_TURNINGDIALOGUE0, "Hi! I'm Pellow, and this is your ship."),
                         Line(LT::Skvgame_Tutorial_TURNINGDIALOGUE1, "Each thruster turns you: left for left, right for right."),
                         Line(LT::Skvgame_Tutorial_TURNINGDIALOGUE2, "Fly through the rings!")};
  auto& walls = PanLesson(root, "TutorialStep_WallAvoidance",
                          {{Line(LT::Skvgame_Tutorial_AVOIDWALLSDIALOGUE0, "Walls slow you down. Keep away from them!")}});
  // Agrees with TutorialPartsRunner::Initialise, which hands this lesson no camera pan.
  walls.m_isPanningNeeded = false;
  auto& grind = PanLesson(root, "TutorialStep_FirstGrind",
                          {{Line(LT::Skvgame_Tutorial_GRINDDIALOGUE0, "Brush a wall with one thruster to grind along it.")},
                           {Line(LT::Skvgame_Tutorial_GRINDDIALOGUE1, "Grinding keeps your speed up in the bends.")}});
  grind.m_panFadesObjective = true;
  // Each line shows its ghost ship while it is spoken: the slow grind, then the fast one.
  const Platform::Ref<DialogueAndPanTutorialPart> grinding(&grind);
  // The replay number picks both the dialogue list and the ghost ship. The lesson therefore needs
  // two lists with a line in each, in the order of the replays passed by
  // TutorialPartsRunner::Initialise: 0 slow, 1 fast.
  for (int replay = 0; replay < 2; ++replay) {
    Dialogue& line = grind._dialoguesList[static_cast<std::size_t>(replay)].front();
    // The callbacks hold a Ref and test it, since the line can outlive this function's local
    // references.
    line.OnOpenDialogue = [grinding, replay] {
      if (grinding) grinding->EnableReplay(replay);
    };
    line.OnCloseDialogue = [grinding, replay] {
      if (grinding) grinding->DisableReplay(replay);
    };
  }
  PanLesson(root, "TutorialStep_SlowZone",
            {{Line(LT::Skvgame_Tutorial_SLOWZONEDIALOGUE0, "Purple zones slow you down."),
              Line(LT::Skvgame_Tutorial_SLOWZONEDIALOGUE1, "Steer around them.")}});
  PanLesson(root, "TutorialStep_CutoutZone",
            {{Line(LT::Skvgame_Tutorial_CUTOUTZONEDIALOGUE0, "Cut-outs switch your thrusters off for a moment.")}});
  PanLesson(root, "TutorialStep_BoostZone",
            {{Line(LT::Skvgame_Tutorial_CHARGEZONEDIALOGUE0, "Charge zones fill your boost.")}});
  auto& race = Lesson<RaceAITutorialPart>(root, "TutorialStep_RaceAI");
  race.dialogue = {Line(LT::Skvgame_Tutorial_RACEDIALOGUE0, "Time for a real race!"),
                   Line(LT::Skvgame_Tutorial_RECEDIALOGUE1, "Press boost to start!", true)};
  auto& runner = root.AddComponent<TutorialPartsRunner>();
  runner._firstTurnsTutorialPart = &first;
  runner._wallAvoidanceTutorialPart = &walls;
  // Children stand in creation order: 0 first turns, 1 walls, 2 grind, 3 slow zone, 4 cut-out
  // zone, 5 boost zone, 6 race. Inserting a lesson before one of these shifts the numbers below,
  // which must then change with it.
  const auto pan = [&root](int index) {
    return root.transform().GetChild(index).GetComponent<DialogueAndPanTutorialPart>();
  };
  runner._firstGrindTutorialPart = pan(2);
  runner._slowZoneTutorialPart = pan(3);
  runner._cutoutZoneTutorialPart = pan(4);
  runner._boostZoneTutorialPart = pan(5);
  runner._raceAITutorialPart = &race;
  first.m_ringsObjective = "Fly through the rings";
  first.m_avoidWallsObjective = "Avoid the walls";
  race.m_raceObjective = "Win the race";
}

}  // namespace

void RegisterTutorial() {
  TutorialPlayScreen::Register();
  // The name is read from a default TutorialPlayConfig, so the two cannot drift apart when that
  // default changes.
  TutorialTemplates::Register(Platform::Template(TutorialPlayConfig{}.TutorialPartsRunner, BuildRunner));
}

bool RegisterTutorialLevel(const std::string& sceneName, const std::string& trackName) {
  std::string error;
  // Loaded at registration, so a track that fails to load is reported here as false, with no scene
  // registered, and not when the level is opened.
  std::shared_ptr<const TrackAsset> track = TrackAsset::LoadShared(trackName, &error);
  if (!track) {
    Platform::Console::LogError("[Tutorial] " + error);
    return false;
  }
  // The lambda shares ownership of the track, which keeps it alive after this function returns for
  // as long as the scene's builder is kept.
  Platform::SceneManager::RegisterScene(sceneName, [track](Platform::Scene&) {
    TutorialLevelLayout::Stage(TrackBuilder::Build(*track));
  });
  return true;
}

}  // namespace SKV::States
