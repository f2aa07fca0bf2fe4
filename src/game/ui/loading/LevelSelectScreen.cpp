/*
 * Builds the level buttons from the level manager's list and the template named in the config,
 * then turns clicks into state changes. A level button first sets the target level and then starts
 * the gameplay state, while the back button returns to the hub. The manager pointers are cached,
 * and the click handlers test them again before use.
 */
#include "game/ui/loading/LevelSelectScreen.hpp"

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

void LevelSelectScreen::Start() { LookUpManagers(); }

void LevelSelectScreen::LookUpManagers() {
  // Only missing pointers are filled, so Start and CreateLevelSelectButtons can run in either
  // order.
  if (!_stateManager) _stateManager = GameManager::StateManager();
  if (!_levelManager) _levelManager = GameManager::Get<Managers::ILevelManager>();
}

void LevelSelectScreen::CreateLevelSelectButtons(const LevelSelectConfig& config) {
  // Stored before the loop because CreateSingleplayerLevel reads the template's name from it.
  _config = config;
  LookUpManagers();
  if (_levelManager)
    for (const LevelConfig& level : _levelManager->Levels()) {
      // Approved is also the fallback: a level with none of the three flags lands there, and
      // review wins over work in progress when both are set. A missing container skips the level.
      Platform::UI::RectTransform* parent = _approvedContainer.Get();
      if (!level.IsApproved) {
        if (level.IsInReview) parent = _inReviewContainer.Get();
        else if (level.IsWip) parent = _wipContainer.Get();
      }
      if (level.IsSingleplayer && parent) CreateSingleplayerLevel(level, *parent);
    }
  if (Platform::UI::Button* back = _backButton.Get())
    back->onClick().Add([this] {
      if (_stateManager) _stateManager->ChangeState(EMenusState::Hub);
    });
}

Platform::UI::Button* LevelSelectScreen::CreateSingleplayerLevel(const LevelConfig& level,
                                                                 Platform::UI::RectTransform& parent) {
  const Platform::Template* prefab = UITemplates::Find(_config.OfflineLevelPrefab);
  Platform::GameObject* object = prefab ? Platform::Object::Instantiate(*prefab, &parent.transform(), false) : nullptr;
  if (!object) {
    Platform::Console::LogWarning("[LevelSelect] no level button built from \"" + _config.OfflineLevelPrefab + "\"");
    return nullptr;
  }
  object->SetName(level.DisplayName);
  if (auto* image = object->GetComponent<Platform::UI::Image>()) image->SetColor(level.Color);
  if (auto* label = object->GetComponentInChildren<Platform::UI::Text>()) label->SetText(level.DisplayName);
  auto* button = object->GetComponent<Platform::UI::Button>();
  // Held by its position in the level list, which the level manager may rebuild.
  const int levelId = _levelManager ? _levelManager->GetLevelId(&level) : -1;
  if (button)
    button->onClick().Add([this, levelId] {
      // Checked at the click, not when the button is made: an id of 4 does nothing once the list
      // holds three levels, and neither does the -1 used without a level manager.
      if (!_levelManager || !_stateManager || levelId < 0 ||
          static_cast<std::size_t>(levelId) >= _levelManager->Levels().size())
        return;
      // The target goes in before the state change, so the new state finds it already set.
      _levelManager->SetTargetLevel(&_levelManager->Levels()[static_cast<std::size_t>(levelId)]);
      _stateManager->ChangeState(EGameplayState::NotStarted);
    });
  return button;
}

}  // namespace SKV::UI
