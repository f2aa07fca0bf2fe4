/*
 * Builds the game's canvas in the constructor, then fills it in Initialise from configured
 * templates: the popup stack, the notices and the toast. From then on Update drives the back key
 * and the loading waits, while the other methods add elements to a group, destroy them, or forward
 * to the stack and notices. The stack and notices are held through Refs tested before use, so
 * calls to one that was not built do nothing or return null or false. Asynchronous loads end in
 * callbacks that check the shared m_alive flag before handing anything on.
 */
#include "game/ui/manager/UIManager.hpp"

#include <utility>

#include "game/core/managers/CanvasSortingTable.hpp"
#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/managers/IMainMenuScreen.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/ui/framework/LoadUIElementAsyncOperation.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/notices/HandNotice.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "kit/uikit/layout/SafeArea.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace SKV::Managers {

using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;

namespace {

// Anchors on opposite corners with zero offsets make the rectangle match its parent and follow it
// when it is resized. The rectangle must already have its parent.
void FillParent(RectTransform& rect) {
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
}

void LogFailedLoad(const std::string& what, const std::optional<std::string>& message) {
  Platform::Console::LogError("[UIManager] " + what + " failed to load: " + message.value_or("no reason given"));
}

}  // namespace

UIManager::UIManager() {
  GameObject& canvasObject = GameObject::Create("GameCanvas");
  canvasObject.SetLayer(Platform::LayerMask::NameToLayer("UI"));
  RectTransform& root = RectTransform::Of(canvasObject);
  root.SetAnchorMin({0.0f, 0.0f});
  root.SetAnchorMax({1.0f, 1.0f});
  root.SetAnchoredPosition({0.0f, 0.0f});
  m_root = root;

  auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
  canvas.SetRenderMode(Platform::UI::RenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(CanvasSortingOrderOf(CanvasSortingType::Game));
  m_canvas = canvas;
  auto& scaler = canvasObject.AddComponent<Platform::UI::CanvasScaler>();
  scaler.SetUiScaleMode(Platform::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Layouts are measured against 1920 by 1080. The match of 0.5 weighs the screen's width and
  // height equally, so neither alone sets the scale.
  scaler.SetReferenceResolution({1920.0f, 1080.0f});
  scaler.SetScreenMatchMode(Platform::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler.SetMatchWidthOrHeight(0.5f);
  canvasObject.AddComponent<Platform::UI::GraphicRaycaster>();

  // The groups are created in the order the enum lists them, which also becomes their sibling
  // order under the root.
  for (const auto& entry : Platform::EnumEntries<UIGroups>()) {
    GameObject& groupObject = GameObject::Create(std::string(entry.name));
    RectTransform& group = RectTransform::Of(groupObject);
    group.transform().SetParent(&root.transform(), false);
    FillParent(group);
    // The enumerator's value is the array index, so UIGroups values must stay within 0 to 5; a
    // seventh group needs a larger m_groups.
    m_groups[static_cast<std::size_t>(entry.value)] = group;
  }

  // Only the Screens group gets a SafeArea; the other groups keep the full canvas that FillParent
  // gave them.
  Group(UIGroups::Screens)->gameObject().AddComponent<Tessarine::UIKit::SafeArea>();
  // The groups and whatever is loaded into them are children of this object, so they outlive scene
  // changes with it.
  Platform::Object::DontDestroyOnLoad(canvasObject);
}

// The flag is cleared before the canvas is destroyed, so a load that completes during the teardown
// already sees the manager as gone. Destroying the root takes the groups and their elements with
// it.
UIManager::~UIManager() {
  *m_alive = false;
  if (RectTransform* root = m_root.Get()) Platform::Object::Destroy(root->gameObject());
}

// The cast turns a negative value into a very large index, so the single comparison rejects values
// on both sides of the range. The result is also null once the group's object is gone, so callers
// test it.
RectTransform* UIManager::Group(UIGroups group) const {
  const auto index = static_cast<std::size_t>(group);
  return index < m_groups.size() ? m_groups[index].Get() : nullptr;
}

const Platform::Template* UIManager::Template(const std::string& name) { return UI::UITemplates::Find(name); }

// Accepts a null template, so the result of Template() can be passed in unchecked.
GameObject* UIManager::InstantiateUnder(const Platform::Template* prefab, Platform::Transform* parent) {
  return prefab ? Platform::Object::Instantiate(*prefab, parent, false) : nullptr;
}

// The configuration is copied first, since the builds below and the popup stack read it. Both
// groups are dereferenced without a test, so the canvas built by the constructor must still exist.
// The base class is initialised last, when the stack and notices are in place.
void UIManager::Initialise(const GameManagerConfig& config) {
  _config = config.UIManagerConfig;
  const auto build = [](const std::string& name, Platform::Transform* parent) -> GameObject* {
    GameObject* object = InstantiateUnder(Template(name), parent);
    // An empty name counts as an element left out of the configuration and passes silently; only a
    // name that builds nothing is warned about.
    if (!object && !name.empty()) Platform::Console::LogWarning("[UIManager] no template \"" + name + "\"");
    return object;
  };
  Platform::Transform* notices = &Group(UIGroups::Notices)->transform();

  if (GameObject* stack = build(_config.PopupStack, &Group(UIGroups::Popups)->transform())) {
    // If the built object has no PopupStack component the Ref stays null, and the popup methods
    // then act as if there were no stack.
    _popupStack = stack->GetComponent<UI::PopupStack>();
    if (UI::PopupStack* popups = _popupStack.Get()) popups->Initialise(_config);
  }
  if (GameObject* loading = build(_config.LoadingNotice, notices)) {
    _loadingNotice = loading->GetComponent<LoadingNotice>();
    if (LoadingNotice* notice = _loadingNotice.Get()) {
      // The notice is loaded before its first Sync; the hand notice below follows the same order.
      notice->Load();
      notice->Sync();
    }
  }
  if (GameObject* hand = build(_config.HandNotice, notices)) {
    _handNotice = hand->GetComponent<HandNotice>();
    if (HandNotice* notice = _handNotice.Get()) {
      notice->Load();
      notice->Sync();
    }
  }
  // These three are built without a parent, outside the canvas, so each needs its own
  // DontDestroyOnLoad. The toast further down sits in the Notices group and persists with the
  // canvas.
  if ((m_firstTimeFlowPopup = build(_config.FirstTimeFlowPopup, nullptr)))
    Platform::Object::DontDestroyOnLoad(*m_firstTimeFlowPopup);
  if ((m_ftfEndScreen = build(_config.FTFEndScreen, nullptr))) Platform::Object::DontDestroyOnLoad(*m_ftfEndScreen);
  if ((m_cardsRendering = build(_config.CardsRendering, nullptr))) Platform::Object::DontDestroyOnLoad(*m_cardsRendering);
  m_seasonPassToast = build(_config.SeasonPassToast, notices);

  GameSystem::Initialise(config);
}

Managers::IFirstTimeFlowPopup* UIManager::FirstTimeFlowPopup() const {
  GameObject* popup = m_firstTimeFlowPopup.Get();
  return popup ? popup->GetComponent<IFirstTimeFlowPopup>() : nullptr;
}

// The screen is stored as a plain UIElement, so the interface is found by a run-time cast. The
// result is null when no screen is registered, when it has been destroyed, or when its class does
// not implement IMainMenuScreen.
Managers::IMainMenuScreen* UIManager::MainMenuScreen() const {
  return dynamic_cast<IMainMenuScreen*>(m_mainMenuScreen.Get());
}

void UIManager::Update() {
  _landscapeOrientationTracker.Tick();
  if (UI::PopupStack* stack = _popupStack.Get()) {
    // Starts as null and reaches the listeners that way if the stack takes the key without naming
    // an element, so they must accept null.
    UI::UIElement* popped = nullptr;
    if (stack->HandleBackButtonInput(popped))
      Listeners().Dispatch<&IUIManagerListener::OnBackButtonPressed>(popped);
  }
  if (LoadingNotice* notice = _loadingNotice.Get()) notice->TickLoadEvents();
}

// --- loading and destroying elements -------------------------------------------------------

// A failure is logged and reported with a null element, so the caller can take down what
// waited for it (a state clears its transition wipe).
void UIManager::AddUIElementToGroup(const Platform::Template* prefab, UIGroups group, OnLoaded onLoaded,
                                    Condition condition, bool callLoadOnElement) {
  RectTransform* container = Group(group);
  auto load = std::make_shared<UI::LoadUIElementAsyncOperation>(prefab, container ? &container->transform() : nullptr);
  // The name is copied now, so the completion can log it without touching the template, which may
  // be gone by then.
  const std::string what = prefab ? "\"" + prefab->name() + "\"" : std::string("an element without a template");
  // The completion holds a weak pointer to the flag instead of the manager, so it may run after
  // the manager is gone. It is attached before Run, so even a load that finishes at once is heard.
  load->OnCompleted().Add([alive = std::weak_ptr<bool>(m_alive), what, onLoaded = std::move(onLoaded),
                           condition = std::move(condition),
                           callLoadOnElement](const UI::LoadUIElementAsyncOperation::ResultPtr& result) {
    const auto live = alive.lock();
    UI::UIElement* element = result->IsSuccess() ? result->Value().Get() : nullptr;
    // With the manager gone nobody takes over the element, so it is destroyed here and onLoaded is
    // not called.
    if (!live || !*live) {
      if (element) Platform::Object::Destroy(element->gameObject());
      return;
    }
    // A load can succeed and still give null here, when the element was destroyed before this
    // completion ran; the message tells the two cases apart.
    if (!element) {
      LogFailedLoad(what, result->IsSuccess() ? std::optional<std::string>("the element was destroyed")
                                              : result->ErrorMessage());
      if (onLoaded) onLoaded(nullptr);
      return;
    }
    // A refusal does not call onLoaded, unlike in BatchCreateUIElements, so a caller that must
    // know about it has to note it inside the condition.
    if (condition && !condition()) {
      Platform::Object::Destroy(element->gameObject());
      return;
    }
    // Load comes first, so onLoaded receives a loaded element. When callLoadOnElement is false,
    // calling Load is left to the caller.
    if (callLoadOnElement) element->Load();
    if (onLoaded) onLoaded(element);
  });
  Quillarc::Framework::AsyncOperationRunExtensions::Run(std::move(load));
}

UI::UIElement* UIManager::AddUIElementToGroupInstant(const Platform::Template* prefab, UIGroups group,
                                                     bool callLoadOnElement) {
  RectTransform* container = Group(group);
  GameObject* object = InstantiateUnder(prefab, container ? &container->transform() : nullptr);
  UI::UIElement* element = object ? object->GetComponent<UI::UIElement>() : nullptr;
  if (!element) {
    // A template without a UIElement still leaves an object in the group. The caller only gets
    // null and could not remove it, so it is destroyed here.
    if (object) Platform::Object::Destroy(object);
    return nullptr;
  }
  if (callLoadOnElement) element->Load();
  return element;
}

// Uses the default of the overload above, so Load has already run on the returned object. A known
// template that builds no element gives null without a warning.
GameObject* UIManager::AddUIElementToGroupInstant(const std::string& templateName, UIGroups group) {
  const Platform::Template* prefab = Template(templateName);
  if (!prefab) Platform::Console::LogWarning("[UIManager] no template \"" + templateName + "\"");
  UI::UIElement* element = prefab ? AddUIElementToGroupInstant(prefab, group) : nullptr;
  return element ? &element->gameObject() : nullptr;
}

void UIManager::BatchCreateUIElements(const Platform::Template* prefab, int count, Platform::Transform* parent,
                                      OnBatchLoaded onLoaded, Condition condition) {
  auto load = std::make_shared<UI::LoadUIElementMultipleAsyncOperation>(prefab, count, parent);
  const std::string what = prefab ? "\"" + prefab->name() + "\"" : std::string("elements without a template");
  load->OnCompleted().Add([alive = std::weak_ptr<bool>(m_alive), what, onLoaded = std::move(onLoaded),
                           condition = std::move(condition)](
                              const UI::LoadUIElementMultipleAsyncOperation::ResultPtr& result) {
    const auto live = alive.lock();
    std::vector<UI::UIElement*> elements;
    bool complete = result->IsSuccess();
    // One lost element fails the whole batch, but the remaining ones are still collected so that
    // they can be destroyed. If 1 of 5 is gone, the other 4 are destroyed and onLoaded gets null.
    if (complete)
      for (const auto& ref : result->Value()) {
        if (UI::UIElement* element = ref.Get())
          elements.push_back(element);
        else
          complete = false;
      }
    // The order of the tests matters: the condition is asked only when the manager is alive and
    // the batch is complete, so it never judges a failed load.
    if (!live || !*live || !complete || (condition && !condition())) {
      for (UI::UIElement* element : elements) Platform::Object::Destroy(element->gameObject());
      if (!complete && live && *live) LogFailedLoad(what, result->ErrorMessage());
      if (live && *live && onLoaded) onLoaded(nullptr);
      return;
    }
    // Every element is loaded before the single onLoaded call. The vector is local to this
    // completion, so the callback must copy the pointers it wants to keep.
    for (UI::UIElement* element : elements) element->Load();
    if (onLoaded) onLoaded(&elements);
  });
  Quillarc::Framework::AsyncOperationRunExtensions::Run(std::move(load));
}

bool UIManager::LiesUnder(const UI::UIElement& element, UIGroups group) const {
  const RectTransform* container = Group(group);
  return container && element.transform().IsChildOf(container->transform());
}

void UIManager::DestroyUIElementInGroup(UI::UIElement* element, UIGroups group) {
  // The pending test makes a repeated call harmless: Free does not run again on an element already
  // waiting to be destroyed.
  if (!element || element->IsDestroyPending() || !LiesUnder(*element, group)) return;
  element->Free();
  Platform::Object::Destroy(element->gameObject());
}

// --- popups ------------------------------------------------------------------------------------

UI::UIElement* UIManager::PopupElement(UIPopups popup) const {
  // Finds the popup without opening it, which lets the Configure methods below fill it in before
  // it is shown.
  const UI::PopupStack* stack = _popupStack.Get();
  return stack ? stack->Popup(popup) : nullptr;
}

UI::UIElement* UIManager::ShowPopup(UIPopups popup) {
  UI::PopupStack* stack = _popupStack.Get();
  return stack ? stack->OpenPopup(popup) : nullptr;
}

void UIManager::ClosePopup(UIPopups popup) {
  if (UI::PopupStack* stack = _popupStack.Get()) stack->ClosePopup(popup);
}

void UIManager::CloseAllPopups() {
  if (UI::PopupStack* stack = _popupStack.Get()) stack->CloseAllPopups();
}

void UIManager::CloseCurrentPopup(std::function<void()> completed) {
  if (UI::PopupStack* stack = _popupStack.Get()) stack->CloseTopPopup();
  // Runs even when there is no stack or no open popup, so a caller can continue its flow from this
  // callback in either case.
  if (completed) completed();
}

bool UIManager::AnyPopupOpen() const {
  const UI::PopupStack* stack = _popupStack.Get();
  return stack && stack->ActivePopupCount() > 0;
}

bool UIManager::QueryPopupIsOpen(UIPopups popup) const {
  const UI::PopupStack* stack = _popupStack.Get();
  return stack && stack->IsPopupOpen(popup);
}

void UIManager::SetBackButtonEnabled(bool enabled) {
  if (UI::PopupStack* stack = _popupStack.Get()) stack->SetBackButtonEnabled(enabled);
}

void UIManager::SetBackButtonTemporarilyDisabled(bool enabled) {
  if (UI::PopupStack* stack = _popupStack.Get()) stack->SetBackButtonTemporarilyDisabled(this, enabled);
}

// The dialogue is configured before it is shown, so it opens with its new texts and callbacks. If
// the popup cannot be found nothing is shown and neither onAccept nor onDecline is called.
void UIManager::ConfigureAndShowConfirmationDialogue(const std::string& question, std::function<void()> onAccept,
                                                     std::function<void()> onDecline, bool confirmOnly,
                                                     const std::string& acceptButtonText,
                                                     const std::string& declineButtonText) {
  auto* dialogue = GetPopup<UI::ConfirmationDialoguePopup>(UIPopups::ConfirmationDialogue);
  if (!dialogue) return;
  dialogue->Configure(question, std::move(onAccept), std::move(onDecline), confirmOnly, acceptButtonText,
                      declineButtonText);
  ShowPopup(UIPopups::ConfirmationDialogue);
}

void UIManager::ConfigureAndShowPlayerInfo(const UI::PlayerInfoPopupData& data) {
  UI::UIElement* popup = PopupElement(UIPopups::PlayerInfo);
  // The popup is reached through an interface component on its object; if either is absent,
  // nothing is opened. Sync has to follow SetData to work with the new data.
  auto* info = popup ? popup->GetComponent<UI::IPlayerInfoPopup>() : nullptr;
  if (!info) return;
  info->SetData(data);
  popup->Sync();
  ShowPopup(UIPopups::PlayerInfo);
}

// --- notices -----------------------------------------------------------------------------------

void UIManager::SetLoadingActive(std::string message, float timeout, LoadingNotice::Condition condition,
                                 LoadingNotice::Complete complete, Quillarc::Framework::CancellationToken token) {
  // Without a loading notice the request is dropped and `complete` is not called, so a caller must
  // not rely on it before Initialise has built the notice.
  if (LoadingNotice* notice = _loadingNotice.Get())
    notice->AddLoadEvent(std::move(message), timeout, std::move(condition), std::move(complete), std::move(token));
}

void UIManager::DisableLoadingNotice() {
  if (LoadingNotice* notice = _loadingNotice.Get()) notice->Hide();
}

bool UIManager::IsHandNoticeVisible() const {
  const HandNotice* notice = _handNotice.Get();
  return notice && notice->IsVisible();
}

void UIManager::ShowHandNotice(RectTransform& target) {
  if (HandNotice* notice = _handNotice.Get()) notice->ShowOnTarget(target);
}

void UIManager::HideHandNotice() {
  if (HandNotice* notice = _handNotice.Get()) notice->Hide();
}

// --- other ---------------------------------------------------------------------------------------

void UIManager::SetUIEnabled(bool enabled) {
  // Only the canvas component is switched. Update does not look at it, so the back key and the
  // loading waits are still handled while the interface is off.
  if (Platform::UI::Canvas* canvas = m_canvas.Get()) canvas->SetEnabled(enabled);
}

// The canvas order is read once, at this call: with a base of 10 and a priority of 5 the object
// sorts at 15, and a later change of the game canvas's order does not move it. If the game canvas
// is gone the base is 0.
void UIManager::AddSortingPriority(GameObject& object, SortingPriority priority) {
  auto& canvas = object.AddComponent<Platform::UI::Canvas>();
  object.AddComponent<Platform::UI::GraphicRaycaster>();
  // Without the override the object's own sorting order would not count against the canvas above
  // it.
  canvas.SetOverrideSorting(true);
  const int base = m_canvas ? m_canvas->sortingOrder() : 0;
  canvas.SetSortingOrder(base + static_cast<int>(priority));
}

// Removes whatever raycaster and canvas the object has, including ones it did not get from
// AddSortingPriority, so call it only for objects that were given a priority there. The raycaster
// goes first, in reverse order of their adding.
void UIManager::RemoveSortingPriority(GameObject& object) {
  if (auto* raycaster = object.GetComponent<Platform::UI::GraphicRaycaster>()) Platform::Object::Destroy(raycaster);
  if (auto* canvas = object.GetComponent<Platform::UI::Canvas>()) Platform::Object::Destroy(canvas);
}

}  // namespace SKV::Managers
