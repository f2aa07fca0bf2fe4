/*
 * Keeps a local store of inbox posts in step with a messaging service, counts the unread ones,
 * asks for expired ones to be deleted, and shows web pages as interstitials. Initialise must find
 * its partner systems and the service first; after that Update, called every frame, starts the
 * periodic refresh and polls the running list, delete and mark-read operations. A finished list is
 * merged into the store, which may change the unread count and start a deletion, and then the
 * listeners are told. Direct messages and web pages answer through callbacks instead, which hold a
 * weak reference to the system and do nothing once it is gone. Signing out cancels the running
 * operations and empties the store.
 */
#include "quillarc/challenges/inbox/system/MessagingSystem.hpp"

#include <algorithm>
#include <charconv>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/InboxLinks.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Framework::Systems::Messaging {

using Authentication::AuthenticationState;
using Framework::AsyncOperationStatus;

namespace {

// The instants a post's time may name: the years 1 to 9999, the calendar the service writes
// in. Beyond them the age of a post would overflow the arithmetic, and no post is that old.
constexpr std::int64_t kEarliestSeconds = -62135596800;  // 0001-01-01T00:00:00Z
constexpr std::int64_t kLatestSeconds = 253402300799;    // 9999-12-31T23:59:59Z

// The whole text must be one decimal number: "1700000000" is accepted, while "1700000000.5" stops
// at the dot and is refused, as are empty text and leading blanks. The range check keeps the later
// subtraction from overflowing.
std::optional<std::int64_t> UnixSeconds(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < kEarliestSeconds || value > kLatestSeconds) return std::nullopt;
  return value;
}

// Whole days from then to now, truncated toward zero; none, said once a merge, for a time
// that is no date.
std::optional<std::int64_t> WholeDaysSince(const IInboxMessage& post, const char* field, const std::string& time,
                                           std::chrono::system_clock::time_point now) {
  const auto seconds = UnixSeconds(time);
  if (!seconds) {
    Log::Warn("MessagingSystem", "The post {0} has a {1} time of \"{2}\", which is no date from the year 1 to 9999: "
                                 "its age is not counted",
              post.Id(), field, time.substr(0, 32));
    // Callers must treat none as "don't expire": a post whose time can't be read stays in the
    // store instead of being taken for very old.
    return std::nullopt;
  }
  const std::int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // Integer division drops the started day: 86399 seconds are 0 days and 129600 seconds, a day and
  // a half, are 1. A time in the future gives zero or a negative number, which reaches no positive
  // limit.
  return (nowSeconds - *seconds) / 86400;
}

std::optional<std::int32_t> Int32(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Only the exact value "true" counts; a missing key or another spelling leaves the post an
// ordinary one.
bool IsFeatured(const IInboxMessage& post) {
  auto it = post.Metadata().find(MessagingSystem::kFeatureKey);
  return it != post.Metadata().end() && it->second == "true";
}

}  // namespace

namespace {

// The wall clock at start-up moved on by the engine's own time, so the refreshes follow the
// game's frames (simulated on a headless run) while post ages stay in calendar time.
MessagingSystem::Clock EngineClock() {
  // The calendar clock is read once, here. Later readings add only the engine time passed since
  // then, so a change of the device's clock during play moves neither refreshes nor post ages.
  const auto start = std::chrono::system_clock::now();
  const double startSeconds = Platform::Time::realtimeSinceStartupAsDouble();
  return [start, startSeconds] {
    const double elapsed = Platform::Time::realtimeSinceStartupAsDouble() - startSeconds;
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
  };
}

}  // namespace

// A caller can pass a clock of its own to control time; an empty one is replaced by the engine
// clock.
MessagingSystem::MessagingSystem(Clock clock) : m_clock(clock ? std::move(clock) : EngineClock()) {}

// Pages still open would outlive the system, with handlers that no longer do anything, so they are
// destroyed here. A reference whose object has already gone gives null and is skipped.
MessagingSystem::~MessagingSystem() {
  for (auto& interstitial : m_interstitials)
    if (Platform::GameObject* object = interstitial.Get()) Platform::Object::Destroy(object);
}

// --- start-up and shut-down ------------------------------------------------------------------

bool MessagingSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  // Posts are cut into blocks on pool threads as the list arrives.
  HtmlDocument::InitialiseParser();
  m_authentication = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!m_authentication) {
    Log::Error(this, "AuthenticationSystem is not available");
    return false;
  }
  // Each listener is added as soon as its system is found, so a later failure returns false with
  // the earlier ones still attached. Shutdown takes them off and checks every pointer, so it also
  // suits a start-up that stopped halfway.
  m_authentication->AddListener(this);
  m_deepLink = systemRegistry.GetSystemWithInterface<DeepLink::IDeepLinkSystem>();
  if (!m_deepLink) {
    Log::Error(this, "Deep Link System is not available");
    return false;
  }
  m_deepLink->AddListener(this);
  // Dates the last request back so that the first automatic refresh falls due one second from now.
  // With a window of 300 seconds and a clock at 1000, this stores 701, and 701 + 300 is 1001.
  m_lastRefreshRequest = m_clock() - kAutoRefreshWindow + std::chrono::seconds(1);
  // The first provider that offers a messaging service wins; the ones after it are not asked.
  for (const auto& provider : providerRegistry.GetProvidersFor<IMessagingService>(false)) {
    if ((m_service = provider->GetService<IMessagingService>())) break;
  }
  if (!m_service) {
    Log::Error(this, "MessagingSystem found no messaging service");
    return false;
  }
  m_service->AddListener(this);
  std::weak_ptr<int> alive = m_alive;
  // Posts are made on pool threads as the list arrives, while the system may be shut down
  // on the main thread: the maker holds what it needs itself and never reaches the system.
  // A click comes on the main thread, where the system also goes, so `alive` holds there.
  m_service->SetPostFactory(
      [placeholders = m_placeholders](InboxPostFields fields, bool) -> std::shared_ptr<IInboxMessage> {
        return MakePost(std::move(fields), placeholders);
      },
      [this, alive](IInboxMessage& post, const std::string& url) {
        if (alive.lock()) ButtonClickURLOpen(post, url);
      });
  m_remoteConfig = systemRegistry.GetSystemWithInterface<RemoteConfig::IRemoteConfigSystem>();
  if (!m_remoteConfig) {
    Log::Error(this, "MessagingSystem can't find RemoteConfigSystem during Initialisation");
    return false;
  }
  m_remoteConfig->AddListener(this);
  // Called by hand because remote config may be available already, in which case no change of
  // status would come to trigger the fetch of the auto-delete setting.
  OnStatusChanged(m_remoteConfig->Status());
  return true;
}

std::shared_ptr<IInboxMessage> MessagingSystem::MakePost(InboxPostFields fields,
                                                         std::shared_ptr<const InboxPlaceholders> placeholders) {
  // The post's clicks come here (ButtonClickURLOpen opens the link after its checks), so the
  // buttons need not open it themselves as well.
  return InboxMessage::Create(std::move(fields), false, std::move(placeholders));
}

// The service is told to forget the listener and both post callbacks before the running operations
// are cancelled. Interstitials are not closed here; the destructor does that.
void MessagingSystem::Shutdown() {
  if (m_service) {
    m_service->RemoveListener(this);
    m_service->SetPostFactory({}, {});
  }
  if (m_authentication) m_authentication->RemoveListener(this);
  if (m_deepLink) m_deepLink->RemoveListener(this);
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
  CancelAll();
}

// The cancelled operations are dropped at once, so the Finish methods never see them and no
// listener gets an answer for their contexts.
void MessagingSystem::CancelAll() {
  for (auto& operation : m_listOperations) operation->Cancel();
  m_listOperations.clear();
  if (m_deleteOperation) m_deleteOperation->Cancel();
  if (m_markReadOperation) m_markReadOperation->Cancel();
  m_deleteOperation.reset();
  m_markReadOperation.reset();
}

// --- every frame ------------------------------------------------------------------------------

void MessagingSystem::Update() {
  // The status comes first, so a service that has just gone away gets no refresh in the same
  // frame. The refresh also waits while any list request is running, whoever made it.
  UpdateStatus();
  if (m_listOperations.empty() && m_status == SystemStatus::Available &&
      m_clock() - m_lastRefreshRequest >= kAutoRefreshWindow)
    GetMessageListAsync(this, kPageSize, true, std::nullopt);
  FinishListOperations();
  FinishDeleteOperation();
  FinishMarkReadOperation();
}

// Having no service counts as unavailable. Listeners hear of changes only, and m_status is set
// before they are told.
void MessagingSystem::UpdateStatus() {
  const SystemStatus status = m_service && m_service->Status() == Services::ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  if (status == m_status) return;
  m_status = status;
  Listeners().Dispatch<&IMessagingSystemListener::OnStatusChanged>(status);
}

// Goes by index and checks the size anew each round, because a listener may ask for another list
// or sign out during the dispatch, which grows or empties the vector. Iterators would not survive
// that.
void MessagingSystem::FinishListOperations() {
  for (std::size_t i = 0; i < m_listOperations.size();) {
    auto operation = m_listOperations[i];
    if (operation->Status() == AsyncOperationStatus::InProgress) {
      ++i;
      continue;
    }
    // Taken out before anyone is told, while the local copy keeps the operation and its context
    // alive. The next operation slides into this index, so i is not advanced.
    m_listOperations.erase(m_listOperations.begin() + static_cast<std::ptrdiff_t>(i));
    auto result = operation->Result();
    const bool success = result && result->IsSuccess();
    std::shared_ptr<const MessageListResponse> response = success ? result->Value() : nullptr;
    // Merged before the dispatch, so a listener that reacts to the list finds the store and the
    // unread count already up to date.
    if (success && response) Merge(*response);
    Listeners().Dispatch<&IMessagingSystemListener::OnGetMessageList>(operation->Context, success, response);
  }
}

void MessagingSystem::FinishDeleteOperation() {
  if (!m_deleteOperation || m_deleteOperation->Status() == AsyncOperationStatus::InProgress) return;
  auto operation = std::move(m_deleteOperation);
  // The slot is emptied before the listeners are told, so one that starts the next deletion from
  // its callback is not refused as a second request.
  m_deleteOperation.reset();
  const bool success = operation->Status() == AsyncOperationStatus::Success;
  // Posts leave the store only once the service has confirmed. After a failure they stay, and an
  // expired one is asked for again when a later list brings it.
  if (success)
    for (const auto& id : operation->Ids) {
      m_posts.erase(id);
      // Recounting after each post means listeners may hear every step: with three unread posts
      // deleted out of three, they are told 2, 1 and 0.
      Recount();
    }
  Listeners().Dispatch<&IMessagingSystemListener::OnDeleteMessage>(operation->Context, success, operation->Ids);
}

void MessagingSystem::FinishMarkReadOperation() {
  if (!m_markReadOperation || m_markReadOperation->Status() == AsyncOperationStatus::InProgress) return;
  auto operation = std::move(m_markReadOperation);
  m_markReadOperation.reset();
  const bool success = operation->Status() == AsyncOperationStatus::Success;
  for (const auto& id : operation->Ids)
    Listeners().Dispatch<&IMessagingSystemListener::OnMarkMessageRead>(operation->Context, success, id);
  // Nothing here marks the stored post as read. The refreshed list brings it back with its new
  // state, and the merge then lowers the unread count.
  if (success) GetMessageListAsync(this, kPageSize, true, std::nullopt);
}

// --- the posts --------------------------------------------------------------------------------

void MessagingSystem::Merge(const MessageListResponse& response) {
  // Read once, so that all posts of a response are judged against the same moment.
  const auto now = m_clock();
  std::vector<std::string> expired;
  for (const auto& post : response.Messages) {
    if (!post) continue;
    // A post with a known id is replaced by the newer copy. Posts the response doesn't contain are
    // kept, so several pages add up in the store.
    m_posts[post->Id()] = post;
    auto autoDelete = post->Metadata().find(kAutoDeletePostKey);
    if (autoDelete != post->Metadata().end()) {
      // A limit that is no whole number is ignored, and the post falls through to the rule for
      // read posts.
      if (auto days = Int32(autoDelete->second)) {
        auto age = WholeDaysSince(*post, "send", post->SendTime(), now);
        // The limit itself already counts as expired: with a limit of 7, a post sent exactly 7
        // days ago goes, while one sent 6 days and 23 hours ago counts as 6 and stays. The
        // continue keeps a post that is also read from being listed twice.
        if (age && *age >= *days) {
          expired.push_back(post->Id());
          continue;
        }
      }
    }
    if (post->IsRead()) {
      auto sinceRead = WholeDaysSince(*post, "read", post->ReadTime(), now);
      // The setting may be a fraction while the age is in whole days, so a limit of 2.5 takes
      // effect at 3 days. This rule needs a post that was read; an unread one can only expire
      // through its own metadata.
      if (sinceRead && static_cast<double>(*sinceRead) >= m_autoDeleteDays) expired.push_back(post->Id());
    }
  }
  Recount();
  // Expired posts remain in the store, and in the count if unread, until the deletion succeeds. If
  // another deletion is running this one is refused, and a later merge that brings the posts finds
  // them expired again.
  if (!expired.empty()) DeleteMessagesAsync(this, std::move(expired));
}

// Counts over the whole store, leaving out read and featured posts: of five posts with two read
// and one unread but featured, the count is 2.
void MessagingSystem::Recount() {
  const int count = static_cast<int>(std::count_if(m_posts.begin(), m_posts.end(), [](const auto& entry) {
    return !entry.second->IsRead() && !IsFeatured(*entry.second);
  }));
  if (count == m_unreadCount) return;
  // Stored before the dispatch, so a listener whose reaction leads back to a recount finds the
  // number unchanged and sets off no second round.
  m_unreadCount = count;
  Listeners().Dispatch<&IMessagingSystemListener::OnUnreadCountChanged>(count);
}

// --- requests ---------------------------------------------------------------------------------

void MessagingSystem::GetMessageListAsync(std::any context, int limit, bool oldestToNewest,
                                          std::optional<std::string> cursor) {
  // The context is copied and not moved, because the failure branch below still has to hand it to
  // the listeners. A missing cursor is sent as empty text.
  auto operation = m_service ? m_service->GetMessageListAsync(context, limit, oldestToNewest, cursor.value_or(""))
                             : nullptr;
  if (!operation) {
    Listeners().Dispatch<&IMessagingSystemListener::OnGetMessageList>(
        context, false, std::shared_ptr<const MessageListResponse>());
    return;
  }
  // Any list request that starts puts off the next automatic refresh by a full window, not just
  // the automatic ones.
  m_lastRefreshRequest = m_clock();
  operation->Start();
  m_listOperations.push_back(std::move(operation));
}

void MessagingSystem::MarkMessageReadAsync(std::any context, std::string id) {
  // One mark-read request runs at a time, held in a single slot that FinishMarkReadOperation or
  // CancelAll empties. A second one is not queued: its caller gets a failure at once and must ask
  // again.
  if (m_markReadOperation) {
    Log::Warn(this, "A mark-read request is already running; refused " + id);
    Listeners().Dispatch<&IMessagingSystemListener::OnMarkMessageRead>(context, false, id);
    return;
  }
  if (!m_service) return;
  if (auto operation = m_service->MarkMessageReadAsync(std::move(context), std::move(id))) {
    m_markReadOperation = operation;
    operation->Start();
  }
}

void MessagingSystem::DeleteMessagesAsync(std::any context, std::vector<std::string> ids) {
  // Deletions share one slot between the screens and the expiry in Merge, so a player's deletion
  // can be refused because an automatic one is under way. The refused caller is told immediately,
  // with its own context and ids.
  if (m_deleteOperation) {
    Log::Warn(this, "A delete request is already running; refused");
    Listeners().Dispatch<&IMessagingSystemListener::OnDeleteMessage>(context, false, ids);
    return;
  }
  if (!m_service) return;
  if (auto operation = m_service->DeleteMessagesAsync(std::move(context), std::move(ids))) {
    m_deleteOperation = operation;
    operation->Start();
  }
}

void MessagingSystem::ButtonClickURLOpen(IInboxMessage&, const std::string& url) { OpenLink(url); }

void MessagingSystem::OpenLink(const std::string& url) {
  // Links from post buttons and from interstitial pages both pass through this check, ahead of
  // either way of opening them. A new source of links should call OpenLink and not the platform
  // directly.
  if (!InboxLinks::MayOpen(url)) {
    Log::Warn(this, "Refused to open a post's link: " + url);
    return;
  }
  // Before Initialise there is no deep-link system yet: the platform opens it.
  if (m_deepLink)
    m_deepLink->OpenUrl(url, true);
  else
    Platform::Application::OpenURL(url);
}

void MessagingSystem::SendDirectMessage(std::string targetUserId, std::string subject, std::int32_t code,
                                        std::vector<std::pair<std::string, std::string>> content, bool persistent,
                                        std::any context) {
  // Sends have no slot of their own, so several may run side by side, and CancelAll doesn't reach
  // them. Their end is reported by the callback below and not by Update.
  auto operation = m_service ? m_service->SendDirectMessageAsync(std::move(targetUserId), std::move(subject), code,
                                                                  std::move(content), persistent)
                             : nullptr;
  if (!operation) {
    Listeners().Dispatch<&IMessagingSystemListener::OnDirectMessageSendCompleted>(
        MessagingServiceError::Error, std::optional<std::string>("Messaging service unavailable"), context);
    return;
  }
  std::weak_ptr<int> alive = m_alive;
  // A failed send is reported too, so the sender knows the message did not go.
  operation->OnCompleted().Add([this, alive, context](const auto& result) {
    if (!alive.lock()) return;
    // A missing result counts as a failure with the general error and no message; otherwise the
    // error and message of the result are passed on.
    const bool success = result && result->IsSuccess();
    Listeners().Dispatch<&IMessagingSystemListener::OnDirectMessageSendCompleted>(
        success ? MessagingServiceError::None : (result ? result->Error() : MessagingServiceError::Error),
        success ? std::optional<std::string>() : (result ? result->ErrorMessage() : std::optional<std::string>()),
        context);
  });
  // Started only after the handler is attached, so that a send which ends at once is still
  // reported.
  operation->Start();
}

// --- interstitials ----------------------------------------------------------------------------

void MessagingSystem::ShowInterstitial(std::any context, const std::string& adPath) {
  OpenInterstitial(std::move(context), adPath);
}

void MessagingSystem::ShowLocalInterstitial(std::any context, const std::string& adPath,
                                            const MessagingSystemCrossPromo&) {
  OpenInterstitial(std::move(context), adPath);
}

void MessagingSystem::OpenInterstitial(std::any context, const std::string& address) {
  // A page on the web only over https; any other address is a page in the app's assets.
  std::optional<std::string> url;
  // The word "http" anywhere in the address puts it under the web rule, where it must begin with
  // the https scheme and pass the link check. An asset path such as "pages/http.html" is therefore
  // refused, not looked up locally.
  if (address.find("http") != std::string::npos)
    url = address.starts_with("https://") && InboxLinks::MayOpen(address) ? std::optional(address) : std::nullopt;
  else
    url = InboxLinks::LocalAssetAddress(address);
  if (!url) {
    Log::Warn(this, "Refused to show the interstitial " + address);
    Listeners().Dispatch<&IMessagingSystemListener::OnInterstitialError>(context,
                                                                         std::string("Interstitial address refused"));
    return;
  }
  Platform::WebView::SetAllowInlinePlay(true);
  Platform::WebView::SetAllowAutoPlay(true);
  Platform::GameObject& object = Platform::GameObject::Create("MessagingInterstitial");
  auto& view = object.AddComponent<Platform::WebView>();
  view.backgroundColor = Platform::Color::black;
  view.options.backButtonEnabled = false;
  view.options.automaticContentInsetAdjustment = false;
  view.frame = Platform::Rect(0, 0, static_cast<float>(Platform::Screen::width()),
                              static_cast<float>(Platform::Screen::height()));
  // Recorded so that OpenInterstitials can list the page and the destructor can remove it if
  // nobody closes it.
  m_interstitials.emplace_back(&object);
  std::weak_ptr<int> alive = m_alive;
  // The handlers keep a reference and not a raw pointer because the page may already be gone when
  // they run; Get then gives null, which CloseInterstitial accepts.
  Platform::Ref<Platform::GameObject> target(&object);
  view.OnMessageReceived.Add([this, alive, target, context](const Platform::WebViewMessage& message) {
    if (!alive.lock()) return;
    // Only the page's own messages, matched whole: a link that merely contains a word does nothing.
    if (message.scheme != Platform::WebView::kMessageScheme) return;
    if (message.path == "close") {
      CloseInterstitial(target.Get());
    } else if (message.path == "open") {
      // The page is closed before the link opens and before the listeners are told, so whatever
      // they show next doesn't start with this page still listed as open.
      CloseInterstitial(target.Get());
      // The pointer form of any_cast gives null for another type instead of throwing. A context
      // that is plain text, as ProcessWebviewDeepLink passes, opens no link here, but the
      // listeners still hear of the click.
      if (const auto* link = std::any_cast<DeepLink::DeepLinkInterstitialContext>(&context))
        OpenLink(link->ClickedUrl);
      Listeners().Dispatch<&IMessagingSystemListener::OnInterstitialClicked>(context);
    }
  });
  // A page that fails to load is reported with its error and then closed, so the player isn't left
  // in front of an empty full-screen view.
  view.OnPageErrorReceived.Add([this, alive, target, context](const std::string& error) {
    if (!alive.lock()) return;
    Listeners().Dispatch<&IMessagingSystemListener::OnInterstitialError>(context, error);
    CloseInterstitial(target.Get());
  });
  // Loading begins after both handlers are attached; an error raised early in the load would
  // otherwise find nobody listening.
  view.Load(*url);
  view.Show(false, Platform::WebViewTransitionEdge::None, 0.0f);
}

void MessagingSystem::CloseInterstitial(Platform::GameObject* object) {
  // Also clears out references whose objects have vanished in some other way, so the list doesn't
  // grow with dead entries. A null object does only this tidying.
  std::erase_if(m_interstitials, [object](const auto& ref) { return !ref.Get() || ref.Get() == object; });
  if (object) Platform::Object::Destroy(object);
}

// An object stays reachable between the call to Destroy and its actual removal, so those already
// marked for it are left out. The pointers are not owning and are meant for use at once.
std::vector<Platform::GameObject*> MessagingSystem::OpenInterstitials() const {
  std::vector<Platform::GameObject*> open;
  for (const auto& ref : m_interstitials)
    if (Platform::GameObject* object = ref.Get(); object && !object->IsDestroyPending()) open.push_back(object);
  return open;
}

// --- listeners --------------------------------------------------------------------------------

void MessagingSystem::OnStatusChanged(SystemStatus) {
  // The argument is ignored and the status read from remote config itself, which is why Initialise
  // can call this directly.
  if (!m_remoteConfig || m_remoteConfig->Status() != SystemStatus::Available) return;
  // The setting is fetched until an entry with a value has arrived; later changes of status then
  // ask no more.
  if (!m_autoDeleteEntry || m_autoDeleteEntry->IsNull()) m_remoteConfig->GetEntryAsync(this, kAutoDeleteKey);
}

void MessagingSystem::OnGetEntry(const void* context, bool successful,
                                 const std::optional<RemoteConfig::RemoteConfigEntries>& values) {
  // Answers reach every listener of remote config, so those to somebody else's request are told
  // apart by the context, which is this object for its own.
  if (context != this || !successful || !values) return;
  for (const auto& entry : *values) {
    if (entry.Key() != kAutoDeleteKey) continue;
    m_autoDeleteEntry = entry;
    double days = m_autoDeleteDays;
    // A value that is no number leaves the limit in force: with 14 days set, an entry of "soon"
    // logs a warning and 14 stays.
    if (entry.TryGetNumber(days, kDefaultAutoDeleteDays))
      m_autoDeleteDays = days;
    else
      Log::Warn(this, "Messaging-Auto-Delete is not of type number");
  }
}

void MessagingSystem::OnStateChanged(AuthenticationState state, std::shared_ptr<const Authentication::AccountView>) {
  if (state != AuthenticationState::SigningOut) return;
  // Cancelled before the store is emptied, so that a list requested for the leaving player can't
  // be merged into it afterwards.
  CancelAll();
  m_posts.clear();
  // The next player must not see the last one's count on the badge.
  Recount();
}

void MessagingSystem::OnDirectMessageReceived(const DirectMessage& message) {
  Listeners().Dispatch<&IMessagingSystemListener::OnDirectMessageReceived>(message);
}

void MessagingSystem::ProcessWebviewDeepLink(const std::string& actionParam, const std::string& webUrl,
                                             DeepLink::DeepLinkProcessedResult& result) {
  // The action parameter becomes the context, so listeners get it back as text with a click or an
  // error. The link is marked as processed even when the address was refused; the refusal itself
  // goes to OnInterstitialError.
  OpenInterstitial(actionParam, webUrl);
  result.IsProcessed = true;
}

}  // namespace Quillarc::Framework::Systems::Messaging
