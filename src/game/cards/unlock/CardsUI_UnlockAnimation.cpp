/*
 * Drives a pack opening from the download of the pack's pictures to the cut or long hold that
 * reveals the cards, and ties the panel's buttons to the run. OpenPack starts the download
 * coroutine, whose loading flag holds back Update; once the flag is down, Update shows the pack,
 * enters WaitToOpen and from then on works by state. The run's results and the leave event sit
 * outside the object and are reached through static accessors. Awake has to run before LinkUI,
 * which reads the orientation found there.
 */
#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/view/CardSounds.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardCollection {

namespace {

// Kept apart from any one sequence, so a caller can fill it before a sequence exists; OnDestroy
// does not empty it.
struct RunInput {
  std::vector<ItemPtr> results;
  std::vector<bool> resultsAreNewCard;
  std::int32_t cardsUnlockedBeforePack = 0;
  Platform::Event<bool> onLeaveButtonPressed;
};

const Platform::EngineLocal<RunInput> s_run;

}  // namespace

// The accessors hand out references to the stored values, so a write through them changes the run
// itself.
std::vector<ItemPtr>& CardsUI_UnlockAnimation::Results() { return s_run.Get().results; }
std::vector<bool>& CardsUI_UnlockAnimation::ResultsAreNewCard() { return s_run.Get().resultsAreNewCard; }
std::int32_t& CardsUI_UnlockAnimation::CardsUnlockedBeforePack() { return s_run.Get().cardsUnlockedBeforePack; }
Platform::Event<bool>& CardsUI_UnlockAnimation::OnLeaveButtonPressed() { return s_run.Get().onLeaveButtonPressed; }

void CardsUI_UnlockAnimation::Awake() {
  const auto orientation = Platform::Screen::orientation();
  // The shape test catches an orientation that names neither way up: 1080 by 1920 counts as
  // portrait whatever is reported.
  _isScreenPortrait = orientation == Platform::ScreenOrientation::Portrait ||
                      orientation == Platform::ScreenOrientation::PortraitUpsideDown ||
                      Platform::Screen::width() < Platform::Screen::height();
}

void CardsUI_UnlockAnimation::Start() {
  _shown = false;
  _timerHeld = 0.0f;
  _timerInBetween = TimerInBetweenEachCardFastOpening;
  // Made only if absent, because the download coroutine may have created it already and put
  // pictures on it.
  if (!_cardPackModelMaterial) _cardPackModelMaterial = std::make_shared<Platform::Material>(nullptr, "CardPack");
  FixCardPackScaleIfNeeded();
  CalculateFourCardSpreadLocalPositions();
  CalculateFourCardLayouts();
  InitCornerObjects();
  InitIndicators();
}

void CardsUI_UnlockAnimation::Update() {
  const float dt = Platform::Time::unscaledDeltaTime();
  // The pack shows once its pictures are in.
  if (!_shown && !m_loadingTexture) {
    _shown = true;
    if (m_scene.packParent) {
      const Platform::Vector3 at = m_scene.packParent->localPosition();
      // Only y is set to 0, which brings the pack to the view's height; x and z keep their values.
      m_scene.packParent->SetLocalPosition({at.x, 0.0f, at.z});
    }
    PlaySound(m_scene.sfxPackEnter, "sfxPackEnter");
    AnimWaitToOpen();
    if (Platform::Animator* animator = m_scene.animator) {
      animator->SetSpeed(1.0f);
      animator->SetBool("show", true);
      animator->SetBool("hide", false);
    }
  }
  // The state's own work. A cut and a hold that both land in this frame open the pack
  // once, the cut's way.
  switch (_openingState) {
    case State::TurningCards: TurningCardsUpdate(); break;
    case State::WaitToOpen:
      CutPackWithRaycastUpdate();
      if (!_waitingForInput) {
        // The state is set before RevealCards, so a state that call might set would not be
        // overwritten here.
        _openingState = State::SpawnCards;
        RevealCards(1.0f);
      } else if (_timerHeld >= TimerHeldNeededToStartFastOpening) {
        _openingState = State::SpawnCards;
        // A cut has cleared this flag by the time its branch runs; a hold has not, so it is
        // cleared here.
        _waitingForInput = false;
        if (m_scene.openPackIndicatorFeedback) m_scene.openPackIndicatorFeedback->StopFeedbacks();
        RevealCards(FastOpenAnimationSpeedMultiplier);
      }
      break;
    default: break;
  }
  CutUpdate();
  if (m_scene.packOpenRayMat) m_scene.packOpenRayMat->SetFloat("_UnscaledTime", Platform::Time::realtimeSinceStartup());
  RecalculateUnlockRenderTextureSize();
  // The tap hint comes back once a turned card has been looked at for a while, fading in
  // over its last 0.3 s.
  if (cardStayOnScreenTimer > 0.0f) {
    cardStayOnScreenTimer -= dt;
    if (cardStayOnScreenTimer <= 0.0f) {
      cardStayOnScreenTimer = 0.0f;
      SetTapToFlipTextAlpha(1.0f);
    } else if (cardStayOnScreenTimer < 0.3f) {
      SetTapToFlipTextAlpha(1.0f - cardStayOnScreenTimer / 0.3f);
    }
  }
  // The hold timer runs while a finger is down with nothing under inspection.
  Platform::Touchscreen* screen = Platform::Touchscreen::current();
  const bool touching = screen && screen->touchCount() > 0;
  // Measured after the state switch, so a hold that passes the threshold in this frame opens the
  // pack in the next one. Lifting the finger or inspecting an item drops the hold to zero and puts
  // the pause between cards back to its first length.
  if (touching && m_scene.itemInspector && !m_scene.itemInspector->ItemToInspect()) {
    _timerHeld += dt;
  } else {
    _timerHeld = 0.0f;
    _timerInBetween = TimerInBetweenEachCardFastOpening;
  }
}

void CardsUI_UnlockAnimation::OnDisable() { _cardPackModelMaterial.reset(); }

void CardsUI_UnlockAnimation::OnDestroy() {
  // The button handlers capture this object, so they have to be gone before it is.
  Unbind();
  for (auto& card : _cards)
    if (card) Platform::GameObject::Destroy(card->gameObject());
  _cards.clear();
  if (m_scene.itemInspector) m_scene.itemInspector->DisableDragInput();
  UnloadCache();
}

void CardsUI_UnlockAnimation::ShowPack() {
  Platform::Console::Log("[CardOpening] Show Pack");
  m_packVisible = true;
  if (m_scene.cardPackModel) m_scene.cardPackModel->SetActive(true);
}

// Besides direct calls, the end of the model's opening clip leads here through the template's
// callback.
void CardsUI_UnlockAnimation::HidePackModel() {
  m_packVisible = false;
  if (m_scene.cardPackModel) m_scene.cardPackModel->SetActive(false);
}

void CardsUI_UnlockAnimation::LinkUI(Platform::UI::Button* closeButton, Platform::GameObject* cardsContainer,
                                     Platform::UI::Button* backButton, Platform::UI::Button* collectCardsBtn,
                                     Platform::UI::Button* goToCollectionBtn, Platform::UI::Button* goToGridBtn,
                                     Platform::UI::Button* goToNextPackBtn, Platform::UI::Text* tapToFlipText,
                                     Platform::FeedbackPlayer* tapToFlipFeedback, Platform::UI::Text* cardPacksRemainingText,
                                     std::function<void()> showPackAction) {
  const float w = static_cast<float>(_isScreenPortrait ? Platform::Screen::width() : Platform::Screen::height());
  const float h = static_cast<float>(_isScreenPortrait ? Platform::Screen::height() : Platform::Screen::width());
  // Shorter side over longer side: 1536 by 2048 gives 0.75 and counts as square, 1080 by 1920
  // gives 0.56 and does not. The test of h avoids a division by zero.
  _isOnSquareDevice = h > 0.0f && w / h >= 0.6f;
  // Cleared first, so linking again replaces the earlier panel's action instead of running both.
  _downloadedPackTexturesEvent.Clear();
  if (showPackAction) _downloadedPackTexturesEvent.Add(std::move(showPackAction));
  _closeBtn = closeButton;
  _cardsLeftContainer = cardsContainer;
  _backBtn = backButton;
  _collectCardsButton = collectCardsBtn;
  _goToCollectionButton = goToCollectionBtn;
  _goToGridButton = goToGridBtn;
  _goToNextPackButton = goToNextPackBtn;
  _tapToFlipText = tapToFlipText;
  _tapToFlipIndicatorFeedback = tapToFlipFeedback;
  _cardPacksRemainingText = cardPacksRemainingText;
  SetButton(_closeBtn, false);
  Bind(_collectCardsButton, [this] { MoveAllCardsToDeck(); });
  Bind(_goToCollectionButton, [this] { GoToCollection(); });
  Bind(_goToGridButton, [this] { ReturnToGridView(); });
  Bind(_goToNextPackButton, [this] { GoToNextPack(); });
  Bind(_backBtn, [this] { GoToPreviousScreen(); });
}

// The buttons are the panel's and outlive this run: what it binds to them goes with it.
void CardsUI_UnlockAnimation::Bind(Platform::UI::Button* button, std::function<void()> action) {
  // The handle is kept beside the button because Remove needs it to take off this one handler and
  // leave those of others.
  if (button) m_buttonBindings.emplace_back(button, button->onClick().Add(std::move(action)));
}

void CardsUI_UnlockAnimation::Unbind() {
  for (auto& [button, handle] : m_buttonBindings)
    if (button) button->onClick().Remove(handle);
  m_buttonBindings.clear();
}

void CardsUI_UnlockAnimation::SetButton(Platform::UI::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void CardsUI_UnlockAnimation::SetTapToFlipTextAlpha(float alpha) {
  Platform::UI::Text* text = _tapToFlipText.Get();
  if (!text) return;
  // Read, changed and written back, so the text keeps the colour it was given and only its alpha
  // moves.
  Platform::Color colour = text->color();
  colour.a = alpha;
  text->SetColor(colour);
}

float CardsUI_UnlockAnimation::TapToFlipTextAlpha() const {
  const Platform::UI::Text* text = _tapToFlipText.Get();
  return text ? text->color().a : 0.0f;
}

// Sized once, and again whenever the screen turns: the sequence fills the screen in either
// orientation.
void CardsUI_UnlockAnimation::RecalculateUnlockRenderTextureSize() {
  const auto orientation = Platform::Screen::orientation();
  const int width = Platform::Screen::width(), height = Platform::Screen::height();
  // A reported landscape wins over the measured shape: LandscapeLeft with a 1080 by 1920 screen
  // still asks for 1920 by 1080. Otherwise the shape decides, and a square screen counts as
  // portrait.
  const bool portraitShaped = orientation != Platform::ScreenOrientation::LandscapeLeft &&
                              orientation != Platform::ScreenOrientation::LandscapeRight && height >= width;
  const int shorter = std::min(width, height), longer = std::max(width, height);
  const int wantedWidth = portraitShaped ? shorter : longer, wantedHeight = portraitShaped ? longer : shorter;
  Platform::RenderTexture* texture = m_scene.cardsUnlockRenderTexture.get();
  // The first call goes on even when the size already fits, because the camera has yet to be given
  // the texture. Later calls, one each frame, stop here until the wanted size changes.
  if (_initializedTexture && (!texture || (texture->width() == wantedWidth && texture->height() == wantedHeight))) return;
  _initializedTexture = true;
  if (!texture) return;
  // The size is changed between Release and Create, so the texture is made anew with the new
  // measurements.
  texture->Release();
  texture->SetWidth(wantedWidth);
  texture->SetHeight(wantedHeight);
  texture->Create();
  if (Platform::Camera* camera = m_scene.renderCamera) {
    camera->SetTargetTexture(nullptr);
    camera->SetTargetTexture(m_scene.cardsUnlockRenderTexture);
    // The framing helpers at the end of the file multiply and divide by the camera's aspect, so it
    // has to follow the new texture.
    camera->ResetAspect();
  }
}

void CardsUI_UnlockAnimation::OpenPack(CardsUI_UnlockUI* unlockUI, const ItemPtr& cardPack) {
  if (cardPack) {
    auto texture = cardPack->StringProperties.find(Cards::StringProperty_Pack_Texture);
    if (texture != cardPack->StringProperties.end() && cardPack->Id != _cachedPackID) {
      _cachedPackID = cardPack->Id;
      auto mask = cardPack->StringProperties.find(Cards::StringProperty_Pack_Mask);
      StartCoroutine(LoadPackTextures(texture->second,
                                      mask == cardPack->StringProperties.end() ? std::string() : mask->second));
    }
  }
  Platform::Console::Log("[CardOpening] Open Pack");
  _unlockUI = unlockUI;
  _openingState = State::Init;
  if (Platform::GameObject* container = _cardsLeftContainer.Get()) container->SetActive(false);
  // Cards left from an earlier run are moved far below the view before new ones are spawned.
  for (auto& card : _cards)
    if (card) card->transform().SetLocalPosition({0.0f, -1000.0f, 0.0f});
  SpawnCards();
}

// The strings are taken by value: the coroutine goes on after its caller has returned, and
// references could then point at nothing.
Platform::Routine CardsUI_UnlockAnimation::LoadPackTextures(std::string texture, std::string mask) {
  UnloadCache();
  auto* textures = Quillarc::TextureManager::Instance();
  if (!textures) co_return;
  // Each requested address is noted, so that UnloadCache gives back one reference for it.
  _cachedURLS.push_back(texture);
  auto picture = textures->BackgroundDownloadTexture(texture, Quillarc::DownloadPriority::VeryHigh, false, false);
  std::shared_ptr<Quillarc::TextureManager::CacheTexture> maskEntry;
  if (!mask.empty()) {
    _cachedURLS.push_back(mask);
    maskEntry = textures->BackgroundDownloadTexture(mask, Quillarc::DownloadPriority::VeryHigh, false, false);
  }
  if (!_cardPackModelMaterial) _cardPackModelMaterial = std::make_shared<Platform::Material>(nullptr, "CardPack");
  // One allowance of 15 s covers both pictures, as the count is not reset between the loops: a
  // picture that took 10 s leaves the mask 5. It uses unscaled time, so a paused game does not
  // stretch it.
  float waited = 0.0f;
  bool timedOut = false;
  m_loadingTexture = true;
  while (picture && !picture->m_texture) {
    waited += Platform::Time::unscaledDeltaTime();
    if (waited >= 15.0f) {
      timedOut = true;
      break;
    }
    co_await Platform::WaitForEndOfFrame{};
  }
  if (maskEntry && !timedOut) {
    Platform::Console::Log("[Pack] Get mask texture: " + mask);
    while (!maskEntry->m_texture) {
      waited += Platform::Time::unscaledDeltaTime();
      if (waited >= 15.0f) {
        timedOut = true;
        break;
      }
      co_await Platform::WaitForEndOfFrame{};
    }
  }
  m_loadingTexture = false;
  // Raised after a timeout as well, so a listener must not take it as proof that the pictures
  // arrived.
  _downloadedPackTexturesEvent.Invoke();
  // Pictures that never came end the run whichever way it was opened: the listeners hear
  // the player left, and the panel closes rather than stay up loading over a run that will
  // never show its pack.
  if (timedOut) {
    GoToPreviousScreen();
    if (_unlockUI) _unlockUI->CloseUnlockScreen("timeout");
    co_return;
  }
  // Tested again after the waits, because OnDisable may have dropped the material meanwhile.
  if (_cardPackModelMaterial) {
    if (picture) _cardPackModelMaterial->SetTexture("_T_BaseColor", picture->m_texture);
    if (maskEntry && maskEntry->m_texture) _cardPackModelMaterial->SetTexture("_T_Masks", maskEntry->m_texture);
  }
}

// The list is emptied after the references are returned, so a second call, as from OnDestroy after
// a reload, does not return them twice.
void CardsUI_UnlockAnimation::UnloadCache() {
  if (auto* textures = Quillarc::TextureManager::Instance())
    for (const std::string& url : _cachedURLS) textures->DecrementReferenceCount(url);
  _cachedPackID.clear();
  _cachedURLS.clear();
}

void CardsUI_UnlockAnimation::PlaySound(const Scene::Sound& sound, const char* name) { CardSounds::Play(sound, name); }

void CardsUI_UnlockAnimation::LoadSounds(Scene& scene) {
  // Pairs each sound's name with a pointer to its Scene member, so the loop can fill them all; a
  // new sound field needs a row here to be loaded.
  const std::pair<const char*, Scene::Sound Scene::*> fields[] = {
      {"_sfxPackEnter", &Scene::sfxPackEnter},
      {"_sfxPackOpen", &Scene::sfxPackOpen},
      {"_sfxCardsAppear", &Scene::sfxCardsAppear},
      {"_sfxCardsSpread", &Scene::sfxCardsSpread},
      {"_sfxCardLayout", &Scene::sfxCardLayout},
      {"_sfxSelectCard", &Scene::sfxSelectCard},
      {"_sfxRevealCard", &Scene::sfxRevealCard},
      {"_sfxRevealCard_Valuable", &Scene::sfxRevealCard_Valuable},
      {"_sfxDismissCard", &Scene::sfxDismissCard},
      {"_sfxCardsLeave", &Scene::sfxCardsLeave},
      {"_sfxCardsLeaveShuffle_In", &Scene::sfxCardsLeaveShuffle_In},
      {"_sfxCardsLeaveShuffle", &Scene::sfxCardsLeaveShuffle}};
  for (const auto& [field, sound] : fields) scene.*sound = CardSounds::Load(field);
}

void CardsUI_UnlockAnimation::AnimWaitToOpen() {
  Platform::Console::Log("[CardOpening] Wait To Open");
  // The flag has to be true on entering WaitToOpen, since Update takes a false one as a finished
  // cut and would reveal the cards at once.
  _waitingForInput = true;
  _openingState = State::WaitToOpen;
}

// The event's argument tells listeners where the player goes: false for back, true for the
// collection.
void CardsUI_UnlockAnimation::GoToPreviousScreen() { OnLeaveButtonPressed().Invoke(false); }

void CardsUI_UnlockAnimation::GoToCollection() { OnLeaveButtonPressed().Invoke(true); }

void CardsUI_UnlockAnimation::GoToNextPack() {
  SetButton(_backBtn, false);
  if (_unlockUI) _unlockUI->ResetUnlockScreen("");
  Cards::Instance().NextPackButtonPressed();
}

void CardsUI_UnlockAnimation::HideCardsOnReset() {
  if (Platform::Transform* deckParent = _deckParent.Get())
    Platform::Tweening::DOLocalMoveY(*deckParent, 20.0f, 0.75f).SetUpdate(true);
}

// The turn back after a drag counts too, so a finger is not taken for a slice until the pack is at
// rest.
bool CardsUI_UnlockAnimation::IsInspectingCardPack() const {
  return m_scene.itemInspector && (m_scene.itemInspector->IsDragging() || m_scene.itemInspector->IsRestoringRotation());
}

Platform::Vector3 CardsUI_UnlockAnimation::ViewportToWorld(float x, float y, float distance) const {
  // There is no null check here or in the three helpers below: a render camera has to be linked
  // first.
  const Platform::Camera& camera = *m_scene.renderCamera;
  // x and y are fractions of the view: 0.5 and 0.5 on a 1080 by 1920 target become pixel 540, 960.
  return camera.ScreenToWorldPoint({x * static_cast<float>(camera.pixelWidth()), y * static_cast<float>(camera.pixelHeight()),
                                    distance});
}

Platform::Vector2 CardsUI_UnlockAnimation::FrustumLengths(float distance) const {
  // At 60 degrees and distance 8 the height is 2 * 8 * 0.577 = 9.24; an aspect of 0.5625 makes the
  // width 5.20.
  const float height = 2.0f * distance * std::tan(m_scene.renderCamera->fieldOfView() * 0.5f * Platform::Mathf::Deg2Rad);
  return {height * m_scene.renderCamera->aspect(), height};
}

float CardsUI_UnlockAnimation::DistanceToMatchWidth(float width) const {
  // The reverse of FrustumLengths for the width: 5.20 / 0.5625 gives the height 9.24, and half of
  // that over 0.577 gives 8 again.
  return width / m_scene.renderCamera->aspect() * 0.5f /
         std::tan(m_scene.renderCamera->fieldOfView() * 0.5f * Platform::Mathf::Deg2Rad);
}

float CardsUI_UnlockAnimation::DistanceToMatchHeight(float height) const {
  // A height of 9.24 at 60 degrees gives 4.62 / 0.577 = 8. Here the aspect plays no part, because
  // the field of view is the vertical one.
  return height * 0.5f / std::tan(m_scene.renderCamera->fieldOfView() * 0.5f * Platform::Mathf::Deg2Rad);
}

}  // namespace CardCollection
