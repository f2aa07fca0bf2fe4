#pragma once
// The game's interface manager: it owns the one persistent canvas ("GameCanvas") with its six
// layered groups, loads interface elements into them (at once or through the engine's
// asynchronous instantiation) and destroys them again, fronts the popup stack and the loading
// and hand notices, turns the back key into a listener event, and gives single objects a
// sorting layer of their own above the canvas.
//
// The canvas exists from construction; Initialise builds the popup stack, the notices, the
// card collection's first-time-flow objects and the season-pass toast from the interface
// configuration. The manager keeps no list of what it loaded: owners hold their elements and
// hand them back through DestroyUIElementInGroup.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/managers/IUIManagerListener.hpp"
#include "game/core/managers/UIGroups.hpp"
#include "game/ui/framework/LandscapeOrientationTracker.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/notices/LoadingNotice.hpp"
#include "game/ui/popups/PlayerInfoPopupData.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/tasks/CancellationToken.hpp"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Platform::UI {
class Canvas;
class RectTransform;
}  // namespace Platform::UI

namespace SKV::UI {
class PopupStack;
}  // namespace SKV::UI

namespace SKV::Managers {
class HandNotice;
}

namespace SKV::Managers {

class UIManager final : public GameSystem<IUIManagerListener>, public IUIManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.UIManager";

  using OnLoaded = std::function<void(UI::UIElement*)>;
  using OnBatchLoaded = std::function<void(std::vector<UI::UIElement*>*)>;
  using Condition = std::function<bool()>;

  // Builds the canvas and its groups; an engine must be current.
  UIManager();
  ~UIManager() override;

  void Initialise(const GameManagerConfig& config) override;
  // Notes the orientation, hands the back key to the popup stack (telling the listeners when
  // it was taken), and lets the loading notice poll its waits.
  void Update() override;

  Platform::UI::RectTransform* GameCanvasRoot() const noexcept { return m_root.Get(); }
  Platform::UI::Canvas* GameCanvas() const noexcept { return m_canvas.Get(); }
  Platform::UI::RectTransform* Group(UIGroups group) const;
  const UIManagerConfig& UIElements() const noexcept { return _config; }
  // The configuration's template of that name, or null.
  static const Platform::Template* Template(const std::string& name);
  const UI::LandscapeOrientationTracker& LandscapeOrientationTracker() const noexcept {
    return _landscapeOrientationTracker;
  }
  Platform::GameObject* QL_FirstTimeFlowPopup() const noexcept { return m_firstTimeFlowPopup.Get(); }
  Platform::GameObject* QL_FTFEndScreen() const noexcept { return m_ftfEndScreen.Get(); }
  Managers::IFirstTimeFlowPopup* FirstTimeFlowPopup() const override;
  // The collection's card row and its camera.
  Platform::GameObject* CardsRenderingScene() const noexcept { return m_cardsRendering.Get(); }
  Platform::GameObject* SeasonPassToast() const noexcept { return m_seasonPassToast.Get(); }
  // The hub's main menu screen registers itself while it is loaded.
  Managers::IMainMenuScreen* MainMenuScreen() const override;
  void SetMainMenuScreen(UI::UIElement* screen) noexcept { m_mainMenuScreen = screen; }
  UI::UIElement* VoiceChatElement() const noexcept { return m_voiceChatElement.Get(); }
  void SetVoiceChatElement(UI::UIElement* element) noexcept { m_voiceChatElement = element; }
  UI::PopupStack* GetPopupStack() const override { return _popupStack.Get(); }
  LoadingNotice* GetLoadingNotice() const noexcept { return _loadingNotice.Get(); }
  HandNotice* GetHandNotice() const noexcept { return _handNotice.Get(); }

  // --- loading and destroying elements ---------------------------------------------------
  // Builds a copy of the template in the group without holding up the caller. When it is
  // ready, `condition` (when given) may refuse it: the copy is destroyed, unloaded. Otherwise
  // its Load runs when asked for, then `onLoaded` gets it. A failed load is dropped: no call.
  void AddUIElementToGroup(const Platform::Template* prefab, UIGroups group, OnLoaded onLoaded,
                           Condition condition = {}, bool callLoadOnElement = true);
  // Builds it now under the group; null when the template builds no element.
  UI::UIElement* AddUIElementToGroupInstant(const Platform::Template* prefab, UIGroups group,
                                            bool callLoadOnElement = true);
  Platform::GameObject* AddUIElementToGroupInstant(const std::string& templateName, UIGroups group) override;
  // `count` copies under any parent; `onLoaded` always runs, with the loaded elements or with
  // null (a failure, or a condition that refused them, which destroys them).
  void BatchCreateUIElements(const Platform::Template* prefab, int count, Platform::Transform* parent,
                             OnBatchLoaded onLoaded, Condition condition = {});
  // Frees and destroys an element that lies under the group; anything else is left alone.
  void DestroyUIElementInGroup(UI::UIElement* element, UIGroups group);

  // --- popups (the popup stack's) --------------------------------------------------------
  UI::UIElement* ShowPopup(UIPopups popup) override;
  void ClosePopup(UIPopups popup) override;
  void CloseAllPopups() override;
  // Closes the topmost popup and calls `completed` at once, without waiting for its hide.
  void CloseCurrentPopup(std::function<void()> completed = {}) override;
  bool AnyPopupOpen() const;
  bool QueryPopupIsOpen(UIPopups popup) const override;
  // The component of type T on that popup's object, or null.
  template <typename T>
  T* GetPopup(UIPopups popup) const {
    UI::UIElement* element = PopupElement(popup);
    return element ? element->GetComponent<T>() : nullptr;
  }
  void SetBackButtonEnabled(bool enabled) override;
  void SetBackButtonTemporarilyDisabled(bool enabled) override;
  void ConfigureAndShowConfirmationDialogue(const std::string& question, std::function<void()> onAccept,
                                            std::function<void()> onDecline, bool confirmOnly = false,
                                            const std::string& acceptButtonText = {},
                                            const std::string& declineButtonText = {}) override;
  // Hands the player-information popup its data, syncs it and opens it.
  void ConfigureAndShowPlayerInfo(const UI::PlayerInfoPopupData& data);

  // --- notices ------------------------------------------------------------------------------
  // Shows the loading notice with `message` until the poll says the wait is over, `timeout`
  // seconds pass or the token is cancelled; `complete` hears how it ended.
  void SetLoadingActive(std::string message, float timeout, LoadingNotice::Condition condition,
                        LoadingNotice::Complete complete, Quillarc::Framework::CancellationToken token = {}) override;
  // Hides the loading notice; its waits stay and keep being polled.
  void DisableLoadingNotice();
  bool IsHandNoticeVisible() const;
  void ShowHandNotice(Platform::UI::RectTransform& target);
  void HideHandNotice();

  // --- other --------------------------------------------------------------------------------
  // Nothing of the game's interface is drawn or hit while off.
  void SetUIEnabled(bool enabled);
  // Gives the object a canvas of its own that draws `priority` above the game canvas.
  void AddSortingPriority(Platform::GameObject& object, SortingPriority priority) override;
  void RemoveSortingPriority(Platform::GameObject& object) override;

 private:
  // A copy of the template under `parent`, in the parent's space; null when it builds nothing.
  static Platform::GameObject* InstantiateUnder(const Platform::Template* prefab, Platform::Transform* parent);
  bool LiesUnder(const UI::UIElement& element, UIGroups group) const;
  UI::UIElement* PopupElement(UIPopups popup) const;

  Platform::Ref<Platform::UI::RectTransform> m_root;
  Platform::Ref<Platform::UI::Canvas> m_canvas;
  std::array<Platform::Ref<Platform::UI::RectTransform>, 6> m_groups;
  UIManagerConfig _config;
  Platform::Ref<UI::PopupStack> _popupStack;
  Platform::Ref<LoadingNotice> _loadingNotice;
  Platform::Ref<HandNotice> _handNotice;
  UI::LandscapeOrientationTracker _landscapeOrientationTracker;
  Platform::Ref<Platform::GameObject> m_firstTimeFlowPopup;
  Platform::Ref<Platform::GameObject> m_cardsRendering;
  Platform::Ref<Platform::GameObject> m_ftfEndScreen;
  Platform::Ref<Platform::GameObject> m_seasonPassToast;
  Platform::Ref<UI::UIElement> m_voiceChatElement;
  Platform::Ref<UI::UIElement> m_mainMenuScreen;
  // Load completions check it: a manager gone before its loads finished takes no calls.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace SKV::Managers
