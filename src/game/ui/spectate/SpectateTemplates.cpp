#include "game/ui/spectate/SpectateTemplates.hpp"

#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UIElementButton.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "game/ui/spectate/SpectateScreen.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

void RegisterSpectateTemplates() {
  UITemplates::Register(Platform::Template("SpectateScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<SpectateScreen>();
    screen._leaderboard = &BuildLeaderboard(root, 8);
    GameObject& finish = Child(root, "Finish");
    auto& banner = finish.AddComponent<FinishAnimation>();
    banner.text = &AddText(finish, "Text");
    screen._finishAnimation = &banner;
    screen._txtName = &AddText(root, "Watched");
    screen._txtLaps = &AddText(root, "Laps");
    screen._txtDescription = &AddText(root, "Description");
    GameObject& count = Child(root, "Watchers", {160.0f, 80.0f});
    screen._spectatorCountGroup = &count.AddComponent<Platform::UI::CanvasGroup>();
    screen._txtSpectatorCount = &AddText(count, "Count");
    GameObject& countdown = Child(root, "Countdown");
    auto& timer = countdown.AddComponent<CountdownTimer>();
    timer.text = &AddText(countdown, "Seconds");
    screen._countdown = &timer;
    screen._switchPlayerButton = &AddButton(root, "SwitchPlayer", "Next");
    GameObject& newGame = Child(root, "NewGame", {300.0f, 100.0f});
    newGame.AddComponent<Platform::UI::Image>();
    newGame.AddComponent<Platform::UI::CanvasGroup>();
    screen._newGameButton = &newGame.AddComponent<::UI::Components::UIElementButton>();
    screen.EmoteFeedAnchor = Platform::UI::RectTransform::Of(Child(root, "EmoteFeed", {400.0f, 600.0f}));
  }));
}

}  // namespace SKV::UI
