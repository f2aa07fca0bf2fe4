/*
 * Assembles the reward screen's object tree in code and hands it to the screen manager as a popup.
 * AddCurrencyRewardScreen wraps Build in a template; when that template is instantiated, Build
 * adds the modal to the root, creates its children and stores pointers to them in the modal's
 * fields. The order inside Build matters where a list is indexed by currency or one skeleton's
 * table is copied from another.
 */
#include "quillarc/economy/wallet/CurrencyRewardTemplates.hpp"

#include "platform/engine/ui/Text.hpp"
#include "quillarc/economy/wallet/CurrencyRewardModal.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

namespace {

using Platform::GameObject;

GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// It carries no sprite, so one token can serve every currency; the modal gets the pictures
// separately, in currencySprites. The 40 by 40 size matches the sprites made in Build.
const Platform::Template kToken("CurrencyToken", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root).SetSizeDelta({40.0f, 40.0f});
  root.AddComponent<Platform::UI::Image>();
});

// The prize machine's animations for each rarity, and their lengths in its skeleton.
std::vector<GemGatchaSkeletonAnimationGroup> MachineAnimations(Platform::SkeletonGraphic& machine) {
  std::vector<GemGatchaSkeletonAnimationGroup> groups;
  machine.animations[CurrencyRewardModal::IdleGatchaAnimationDEBUG] = 1.0f;
  for (const char* rarity : {"Uncommon", "Rare", "Epic", "Legendary"}) {
    const std::string prefix = std::string(rarity) + "_";
    // The values follow the group's field order: key, idle, insert, appearance, rolling. "Rare"
    // gives Rare_idle, and the same name must be a key in the table below for the machine to have
    // a length for it.
    groups.push_back({rarity, prefix + "idle", prefix + "insert_coins", prefix + "ball_appear", prefix + "rolling"});
    machine.animations[prefix + "idle"] = 1.0f;
    machine.animations[prefix + "insert_coins"] = 1.2f;
    machine.animations[prefix + "ball_appear"] = 1.0f;
    machine.animations[prefix + "rolling"] = 2.0f;
  }
  return groups;
}

void Build(GameObject& root, const Economy::CurrenciesConfig* currencies) {
  auto& modal = root.AddComponent<CurrencyRewardModal>();
  modal._currenciesConfig = currencies;
  modal.darkOverlay = &Child(root, "DarkOverlay");
  modal.fxLayer = &Platform::UI::RectTransform::Of(Child(root, "Effects"));
  modal.currencyTokenTemplate = kToken;
  // Without a configuration the screen is still built, but with no token pictures.
  if (currencies) {
    std::vector<std::string> ids{currencies->_freeCurrencyData.Identifier, currencies->_premiumCurrencyData.Identifier};
    for (const auto& gem : currencies->GemCurrencyData()) ids.push_back(gem.Identifier);
    for (const std::string& id : ids) modal.currencySprites.push_back(Platform::Sprite::Create(id, {40.0f, 40.0f}));
  }
  GameObject& panel = Child(root, "WalletPanel");
  modal.walletPanel = &Platform::UI::RectTransform::Of(panel);
  // Crowns, tokens, gems: the order of WalletCurrencyType.
  float x = -160.0f;
  for (const char* name : {"Crowns", "Tokens", "Gems"}) {
    GameObject& number = Child(panel, name);
    // x takes the values -160, 0 and 160 in turn.
    Platform::UI::RectTransform::Of(number).SetAnchoredPosition({x, 0.0f});
    x += 160.0f;
    auto& view = number.AddComponent<AnimateNumberChange>();
    view._targetTextField = &number.AddComponent<Platform::UI::Text>();
    modal.walletNumberAnimators.emplace_back(&view);
  }
  GameObject& machine = Child(root, "PrizeMachine");
  auto& skeleton = machine.AddComponent<Platform::SkeletonGraphic>();
  modal.gemGatchaAnimationKeys = MachineAnimations(skeleton);
  modal.gatchaSkeletonGraphic = &skeleton;
  GameObject& ball = Child(root, "GemBall");
  modal.gemBallSkeletonGraphic = &ball.AddComponent<Platform::SkeletonGraphic>();
  // Needs the machine's table already filled, which MachineAnimations did above.
  modal.gemBallSkeletonGraphic->animations = skeleton.animations;
  modal.whiteFlashGroup = &Child(root, "WhiteFlash").AddComponent<Platform::UI::CanvasGroup>();
}

}  // namespace

void AddCurrencyRewardScreen(ScreenManager& screens, const Economy::CurrenciesConfig* currencies) {
  SDKScreenConfiguration reward;
  reward._screenType = ScreenType::CurrencyReward;
  reward._isPopup = true;
  reward._cacheScreen = true;
  // Both orientations share one template. The lambda keeps the bare pointer and passes it on
  // whenever a screen is built, so the configuration has to live as long as the template is in
  // use.
  reward._portrait = reward._landscape =
      Platform::Template("CurrencyRewardModal", [currencies](GameObject& root) { Build(root, currencies); });
  screens.AddScreenConfigurations({reward});
}

}  // namespace Quillarc
