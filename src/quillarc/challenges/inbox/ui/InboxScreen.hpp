#pragma once
// The rich inbox's overlay screen: the list of post cards (unread first), the featured panel
// and the post view into which a post's blocks are rendered. Showing a post marks it read and
// reports the open-inbox engagement task, retried until the tier service records it once per
// account.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/challenges/inbox/ui/InboxMessageCard.hpp"
#include "quillarc/challenges/inbox/ui/OpenInboxEnrichment.hpp"
#include "quillarc/root/InboxPopupScreen.hpp"

namespace Quillarc::UI::Inbox {

class InboxPopupScreen final : public Quillarc::InboxPopupScreen,
                               public Framework::Systems::Messaging::IMessagingSystemListener,
                               public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  static constexpr const char* kFeatureKey = "Feature";
  static constexpr const char* kAdvertisementKey = "Advertisement";
  static constexpr const char* kShowFeaturedSubjectKey = "ShowFeaturedSubject";
  static constexpr int kPageSize = 20;
  // The post view's animator: the trigger puts it back, the flag slides the post in.
  static constexpr const char* kResetViewTrigger = "resetView";
  static constexpr const char* kSlideInContentFlag = "slideInContent";
  static constexpr float kShowMessageContentDelay = 0.5f;

  // Editor-set.
  Platform::Ref<Platform::Animator> _contentAnimator;
  Platform::Ref<Platform::UI::ScrollRect> _messageScrollView;
  Platform::Ref<Platform::UI::Button> _backButton;
  Platform::Ref<Platform::UI::Button> _closeButton;
  Platform::Ref<Platform::GameObject> _loadingCircle;
  Platform::Ref<Platform::Transform> _scrollContainer;
  Platform::Ref<Platform::Transform> _displayContainer;
  Platform::Ref<Platform::Transform> _bodyContainer;
  Platform::Ref<Platform::Transform> _buttonAnchor;
  Platform::Ref<Platform::GameObject> _emptyScreen;
  Platform::Ref<Platform::GameObject> _landscapePlaceholder;
  Platform::Ref<Platform::GameObject> _landscapeFeatured;
  Platform::Ref<Platform::GameObject> _featuredMask;
  Platform::Ref<Platform::UI::Text> _featuredSubject;
  Platform::Ref<Platform::UI::Button> _featuredButton;
  Platform::Ref<Platform::GameObject> _featuredLightCaption;
  Platform::Ref<Platform::GameObject> _featuredDarkCaption;
  Platform::Template _messageCard;

  void Begin(ScreenType previousScreenType, const Param& parameter) override;
  void UpdateScreen() override;
  void End(ScreenType nextScreenType) override;

  void Display(std::shared_ptr<InboxMessageCard> card) override;
  void Display(InboxMessageCard& card);
  void ShowMessageContent(bool show) override;
  // Half a second of real time, then ShowMessageContent(show) unless the empty screen shows.
  Platform::Routine ShowMessageContentDelay(bool show);
  void ResetView();
  void DisplayLoading();
  void DisplayEmptyMessages();
  void BackButtonAction();
  void CloseButtonAction();

  // What the player sees, for the program and the tests.
  bool ContentShown() const;
  std::vector<InboxMessageCard*> Cards() const;
  const std::vector<std::shared_ptr<Framework::Systems::Messaging::IInboxMessage>>& FeaturedPosts() const {
    return m_featured;
  }
  OpenInboxEnrichment& Enrichment() { return m_enrichment; }

  void OnGetMessageList(const std::any& context, bool success,
                        const std::shared_ptr<const Framework::Systems::Messaging::MessageListResponse>& response) override;
  void OnMarkMessageRead(const std::any& context, bool success, const std::string& id) override;
  void OnStateChanged(Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) override;

 protected:
  void Start() override;

 private:
  bool IsMine(const std::any& context) const;
  void ShowFeatured(bool landscape);
  void MarkRead(const std::string& id);
  static void DestroyChildren(Platform::Transform* parent, std::vector<Platform::Transform*> keep = {});

  std::shared_ptr<Framework::Systems::Messaging::IMessagingSystem> m_messaging;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> m_authentication;
  std::vector<std::shared_ptr<Framework::Systems::Messaging::IInboxMessage>> m_featured;
  std::vector<Platform::Ref<InboxMessageCard>> m_cards;
  // Posts whose mark-read was refused while another ran; asked again once that one ends.
  std::vector<std::string> m_pendingReads;
  std::optional<std::string> m_lastAuthenticatedId;
  OpenInboxEnrichment m_enrichment;
  Platform::Ref<InboxMessageCard> m_shownCard;
  bool m_escapeWasDown = false;
};

}  // namespace Quillarc::UI::Inbox
