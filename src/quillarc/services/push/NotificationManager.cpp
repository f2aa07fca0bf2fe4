/*
 * Receives push tokens and messages from the messaging client, passes them to registered handlers,
 * asks for the notification permission and registers the token with two back ends. A token event
 * goes through OnMain to the main context, is stored by SetFirebaseToken and then uploaded by
 * SaveFirebaseTokenAsync, while handlers get it directly or, if there are none yet, from a queue
 * when one registers. Tokens, upload marks, prefix and permission state live in Preferences and so
 * outlast the process; handler lists and queues live in the shared Events, guarded by its lock.
 */
#include "quillarc/services/push/NotificationManager.hpp"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/vendors/messaging/NotificationPermission.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/push/IdentityFunctions.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

namespace {

using Platform::Preferences;
using Platform::Messaging::NotificationPermission;
using PlatformStatus = Platform::Messaging::PermissionStatus;

constexpr const char* kContext = "NotificationManager";
constexpr int kMinimumVendorIdScope = 2;

const Platform::EngineLocal<std::unique_ptr<NotificationManager>> s_instance;

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Tells a missing key from a stored empty string, so a comparison with an empty value does not
// match a key that was never written.
std::optional<std::string> TextPref(const char* key) {
  if (!Preferences::HasKey(key)) return std::nullopt;
  return Preferences::GetString(key);
}

// No value deletes the key, so that TextPref reports it as missing again.
void SetTextPref(const char* key, const std::optional<std::string>& value) {
  if (value)
    Preferences::SetString(key, *value);
  else
    Preferences::DeleteKey(key);
  Preferences::Save();
}

void SetIntPref(const char* key, int value) {
  Preferences::SetInt(key, value);
  Preferences::Save();
}

// Statuses without a final answer, a pending request among them, count as not determined.
PushPermissionStatus FromPlatform(PlatformStatus status) {
  switch (status) {
    case PlatformStatus::Allowed: return PushPermissionStatus::Granted;
    case PlatformStatus::Denied:
    case PlatformStatus::NotificationsBlockedForApp: return PushPermissionStatus::Denied;
    default: return PushPermissionStatus::NotDetermined;
  }
}

// Wraps an array in an object under "Array", except where it is directly a member of an object,
// which already gives it a name. So [1,[2]] becomes {"Array":[1,{"Array":[2]}]}, while {"a":[1,2]}
// stays as it is and {"a":[[1]]} becomes {"a":[{"Array":[1]}]}.
nlohmann::json Convert(const nlohmann::json& value) {
  if (value.is_array()) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& element : value) list.push_back(Convert(element));
    return nlohmann::json{{"Array", list}};
  }
  if (value.is_object()) {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, element] : value.items()) map[key] = element.is_array() ? Convert(element)["Array"] : Convert(element);
    return map;
  }
  return value;
}

}  // namespace

// The handler lists and the queues, shared with the client's callbacks.
struct NotificationManager::Events {
  std::mutex lock;
  // Cleared under the lock by the destructor; posted calls and client callbacks read it before
  // going on.
  bool alive = true;
  // One counter serves both handler maps, so an id belongs to a single handler and
  // UnregisterFirebaseHandler can erase it from both. The first id given out is 1.
  HandlerId next = 0;
  std::map<HandlerId, TokenHandler> tokenHandlers;
  std::map<HandlerId, MessageHandler> messageHandlers;
  // Both queues fill only while their kind has no handler; the next registration of that kind
  // empties them.
  std::deque<std::string> tokens;
  std::deque<Platform::Messaging::RemoteMessage> messages;
};

// The constructor keeps the synchronization context current at this moment, so the thread of the
// first call decides where events are handled. Make that call on the main thread.
NotificationManager& NotificationManager::Instance() {
  std::unique_ptr<NotificationManager>& instance = s_instance.Get();
  if (!instance) instance.reset(new NotificationManager());
  return *instance;
}

void NotificationManager::Reset() {
  // Without an instance there is nothing to do; after a reset the next Instance call builds a new
  // manager, which needs its client handlers set up again.
  if (std::unique_ptr<NotificationManager>* instance = s_instance.Find()) instance->reset();
}

NotificationManager::NotificationManager()
    : m_events(std::make_shared<Events>()), m_main(Platform::SynchronizationContext::Current()) {}

NotificationManager::~NotificationManager() {
  Log::Debug(kContext, "Destroying NotificationManager instance...");
  {
    std::lock_guard lock(m_events->lock);
    m_events->alive = false;
  }
  // The client is set only by SetupFirebaseHandlers, so a manager that never subscribed has
  // nothing to remove.
  if (m_sdk)
    for (auto handle : m_sdkHandles) m_sdk->RemoveHandler(handle);
}

// --- stored state ----------------------------------------------------------------------------------

std::optional<std::string> NotificationManager::GetFirebaseToken() const { return TextPref(kTokenCurrentKey); }

// Keeps the replaced token as the previous one and marks the upload as due. With A stored and
// uploaded, the arrival of B leaves previous A, current B and upload date 0. On the very first
// token there is no current one, so the previous key is deleted.
void NotificationManager::SetFirebaseToken(const std::string& token) {
  const std::optional<std::string> current = GetFirebaseToken();
  if (current != token) {
    SetTextPref(kTokenPreviousKey, current);
    SetTextPref(kTokenCurrentKey, token);
  }
  // Checked apart from the change above: a token that is already current but was never uploaded
  // must also count as due.
  if (UploadedToken() != token) SetIntPref(kTokenUploadedDateKey, 0);
}

PushPermissionStatus NotificationManager::PermissionStatus() const {
  const int stored = Preferences::GetInt(kPermissionStatusKey, 0);
  // The stored number is checked before the cast, so a value outside the enum reads as not
  // determined.
  if (stored < 0 || stored > static_cast<int>(PushPermissionStatus::Denied)) return PushPermissionStatus::NotDetermined;
  return static_cast<PushPermissionStatus>(stored);
}

void NotificationManager::SetPermissionStatus(PushPermissionStatus status) {
  SetIntPref(kPermissionStatusKey, static_cast<int>(status));
}

int NotificationManager::PermissionAttempts() const { return Preferences::GetInt(kPermissionAttemptKey, 0); }

// The stored prefix goes first, then the game's name; with neither, the result is empty and
// SaveFirebaseTokenAsync refuses to upload.
std::string NotificationManager::Prefix() const {
  std::string prefix = Preferences::GetString(kPrefixKey);
  if (!prefix.empty()) return prefix;
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}

std::optional<std::string> NotificationManager::UploadedToken() const { return TextPref(kTokenUploadedValueKey); }

std::int32_t NotificationManager::UploadedDate() const { return Preferences::GetInt(kTokenUploadedDateKey, 0); }

// Log text for a token: its length and last four characters, so "abcdefgh" gives "<8 chars,
// ...efgh>". The size check keeps the start of the substring from wrapping below zero for a token
// shorter than four.
std::string NotificationManager::Masked(const std::string& token) {
  if (token.empty()) return "<none>";
  return "<" + std::to_string(token.size()) + " chars, ..." + token.substr(token.size() < 4 ? 0 : token.size() - 4) + ">";
}

// --- the client's events ---------------------------------------------------------------------------

bool NotificationManager::OnMainThread() const {
  // Without a captured context there is nowhere to post to, so every thread counts as the main one
  // and calls run where they arrive.
  return !m_main || m_main == Platform::SynchronizationContext::Current();
}

// Runs the call at once on the main context and posts it from elsewhere, so on the main thread the
// work is done before this returns.
void NotificationManager::OnMain(std::function<void()> call) {
  if (OnMainThread()) {
    call();
    return;
  }
  // Held over the post as well, so the destructor cannot clear the flag between the check and the
  // posting.
  std::lock_guard lock(m_events->lock);
  if (!m_events->alive) return;
  std::weak_ptr<Events> events = m_events;
  // The posted call holds the events weakly and checks them again, since the manager may be
  // destroyed before the context gets to it.
  m_main->Post([events, call = std::move(call)] {
    auto alive = events.lock();
    if (!alive) return;
    {
      std::lock_guard lock(alive->lock);
      if (!alive->alive) return;
    }
    // Runs after the lock is released: the calls take the same lock themselves, and a std::mutex
    // cannot be locked twice by one thread.
    call();
  });
}

void NotificationManager::SetupFirebaseHandlers() {
  m_sdk = Platform::Messaging::CloudMessaging::Current();
  // The client's events reach this manager only while it lives: the check comes before `this`
  // is touched, whichever thread the event arrives on.
  std::weak_ptr<Events> events = m_events;
  auto alive = [events] {
    auto state = events.lock();
    if (!state) return false;
    std::lock_guard lock(state->lock);
    return state->alive;
  };
  // The handles are kept for the destructor to remove. Each run of this method adds another pair
  // of handlers, so a second run would have every event handled twice.
  m_sdkHandles.push_back(m_sdk->AddTokenHandler([this, alive](const std::string& token) {
    if (alive()) OnTokenReceived(token);
  }));
  m_sdkHandles.push_back(m_sdk->AddMessageHandler([this, alive](const Platform::Messaging::RemoteMessage& message) {
    if (alive()) OnMessageReceived(message);
  }));
}

void NotificationManager::OnTokenReceived(const std::string& token) {
  OnMain([this, token] {
    // Stands before the early return below, so that storing and uploading the token do not depend
    // on a handler being registered.
    auto processing = SendFirebaseTokenReceivedAnalyticsAsync(token);
    std::vector<TokenHandler> handlers;
    std::deque<std::string> queued;
    {
      std::lock_guard lock(m_events->lock);
      if (m_events->tokenHandlers.empty()) {
        m_events->tokens.push_back(token);
        return;
      }
      queued.swap(m_events->tokens);
      // Handlers are copied and called after the lock is released, so they may register or
      // unregister others. One removed during the loop still gets this token.
      for (const auto& [id, handler] : m_events->tokenHandlers) handlers.push_back(handler);
    }
    // Added last, so handlers see tokens in the order they arrived.
    queued.push_back(token);
    for (const std::string& each : queued)
      for (const TokenHandler& handler : handlers) handler(each);
  });
}

// Takes the same path as a token, except that nothing is stored or uploaded: a message without a
// handler waits in memory only.
void NotificationManager::OnMessageReceived(const Platform::Messaging::RemoteMessage& message) {
  OnMain([this, message] {
    std::vector<MessageHandler> handlers;
    std::deque<Platform::Messaging::RemoteMessage> queued;
    {
      std::lock_guard lock(m_events->lock);
      if (m_events->messageHandlers.empty()) {
        m_events->messages.push_back(message);
        return;
      }
      queued.swap(m_events->messages);
      for (const auto& [id, handler] : m_events->messageHandlers) handlers.push_back(handler);
    }
    queued.push_back(message);
    for (const auto& each : queued)
      for (const MessageHandler& handler : handlers) handler(each.messageId, each.data, each.notificationOpened);
  });
}

// Adds the handler and takes the queue under one lock, so a token arriving meanwhile is either in
// the taken queue or delivered to the new handler, not lost or given twice. Only the first handler
// gets the backlog: with two tokens waiting, it receives both and a second handler none.
NotificationManager::HandlerId NotificationManager::RegisterFirebaseHandler(TokenHandler handler) {
  std::deque<std::string> queued;
  HandlerId id;
  {
    std::lock_guard lock(m_events->lock);
    id = ++m_events->next;
    m_events->tokenHandlers[id] = handler;
    queued.swap(m_events->tokens);
  }
  // The replay runs on the caller's thread and before the id is returned, so a handler cannot yet
  // unregister itself by id here.
  for (const std::string& token : queued) handler(token);
  return id;
}

NotificationManager::HandlerId NotificationManager::RegisterFirebaseHandler(MessageHandler handler) {
  std::deque<Platform::Messaging::RemoteMessage> queued;
  HandlerId id;
  {
    std::lock_guard lock(m_events->lock);
    id = ++m_events->next;
    m_events->messageHandlers[id] = handler;
    queued.swap(m_events->messages);
  }
  for (const auto& message : queued) handler(message.messageId, message.data, message.notificationOpened);
  return id;
}

void NotificationManager::UnregisterFirebaseHandler(HandlerId id) {
  std::lock_guard lock(m_events->lock);
  m_events->tokenHandlers.erase(id);
  m_events->messageHandlers.erase(id);
}

// --- permission ------------------------------------------------------------------------------------

void NotificationManager::RequestNotificationPermissions(Platform::Behaviour& owner, float delaySeconds,
                                                         const std::optional<std::string>& prefix, Completion completion) {
  // A non-empty prefix replaces the stored one, and a given but empty one changes nothing. With
  // none given, a stored key is removed only if it is empty and the game has no name to stand in
  // for it.
  if (prefix && !prefix->empty()) {
    SetTextPref(kPrefixKey, *prefix);
  } else if (!prefix && Preferences::HasKey(kPrefixKey) && Prefix().empty()) {
    Preferences::DeleteKey(kPrefixKey);
    Preferences::Save();
  }
  owner.StartCoroutine(RequestAndroidNotificationPermissions(delaySeconds, std::move(completion)));
}

Platform::Routine NotificationManager::RequestAndroidNotificationPermissions(float delaySeconds, Completion completion) {
  // Capturing by reference holds across the waits because the parameters live in the coroutine's
  // own frame.
  auto complete = [&](PushPermissionStatus status) {
    if (completion) completion(status);
  };
  const PlatformStatus current = NotificationPermission::GetPermissionStatus();
  // Worked out here but stored only once a request has been made, so the early exits below do not
  // count as attempts.
  const int attempt = PermissionAttempts() + 1;
  switch (current) {
    case PlatformStatus::Allowed:
      SetPermissionStatus(PushPermissionStatus::Granted);
      complete(PushPermissionStatus::Granted);
      co_return;
    case PlatformStatus::Denied:
    case PlatformStatus::NotificationsBlockedForApp:
      SetPermissionStatus(PushPermissionStatus::Denied);
      complete(PushPermissionStatus::Denied);
      co_return;
    // A request already under way is not awaited: the caller hears "not determined" at once and no
    // second dialogue is opened.
    case PlatformStatus::RequestPending:
      SetPermissionStatus(PushPermissionStatus::NotDetermined);
      complete(PushPermissionStatus::NotDetermined);
      co_return;
    default: break;
  }
  co_await Platform::WaitForSecondsRealtime{delaySeconds};
  if (NotificationPermission::ShouldShowRationale()) Log::Info(kContext, "The platform suggests a rationale for notifications.");
  std::shared_ptr<Platform::Messaging::PermissionRequest> request = NotificationPermission::RequestPermission();
  SetIntPref(kPermissionAttemptKey, attempt);
  // The game stands still while the dialogue is up; afterwards it runs at the pace it had.
  const float timeScale = Platform::Time::timeScale();
  PlatformStatus status = request->Status();
  bool logged = false;
  while (status == PlatformStatus::RequestPending) {
    // Set again on each turn, so a scale changed by other code during the dialogue does not last.
    // If the request was answered at once, the loop and the pause are skipped.
    Platform::Time::SetTimeScale(0.0f);
    co_await Platform::WaitForNextFrame{};
    const PlatformStatus next = request->Status();
    if (next != status && !logged) {
      Log::Debug(kContext, "Notification permission request answered.");
      logged = true;
    }
    status = next;
  }
  Platform::Time::SetTimeScale(timeScale);
  const PushPermissionStatus result = FromPlatform(status);
  // Writes only on a change, which spares a save of the preferences.
  if (result != PermissionStatus()) SetPermissionStatus(result);
  complete(result);
}

// --- upload ----------------------------------------------------------------------------------------

Task<void> NotificationManager::SendFirebaseTokenReceivedAnalyticsAsync(std::string token) {
  // An empty token ends here, which also ends the call that SaveFirebaseTokenAsync makes with one
  // after an upload.
  if (token.empty()) co_return;
  // Must come before the save, which refuses a token that differs from the stored current one.
  SetFirebaseToken(token);
  co_await SaveFirebaseTokenAsync(std::nullopt, token, false);
}

Task<bool> NotificationManager::SaveFirebaseTokenAsync(std::optional<std::string> prefixGiven, std::string token,
                                                       bool analytic) {
  // Checks what an upload needs, skips one that is still fresh, and otherwise registers the token
  // on both sides. Missing needs and failed uploads give false rather than an exception; true
  // means registered now or recently enough.
  const std::string prefix = prefixGiven && !prefixGiven->empty() ? *prefixGiven : Prefix();
  if (prefix.empty()) {
    Log::Debug(kContext, "No prefix for the push token upload.");
    co_return false;
  }
  const std::optional<std::string> current = GetFirebaseToken();
  // A given token must be the current one, so a late call cannot register a replaced token; an
  // empty one means the stored token.
  if (!token.empty()) {
    if (current != token) {
      Log::Warn(kContext, "Cannot push token; the current token ({0}) and the given token ({1}) do not match!",
                Masked(current.value_or("")), Masked(token));
      co_return false;
    }
  } else {
    token = current.value_or("");
    if (token.empty()) {
      Log::Warn(kContext, "Cannot push token ({0}); current token is invalid!", Masked(token));
      co_return false;
    }
  }
  QuillarcSdk* root = QuillarcSdk::Instance();
  const std::string vendorId = root && root->GetVendorId() ? *root->GetVendorId() : std::string();
  if (vendorId.empty()) {
    Log::Warn(kContext, "Cannot push token ({0}); vendor_id is invalid ({1})!", Masked(token), vendorId);
    co_return false;
  }
  // The root is not null here, since without it the vendor id would have been empty.
  const int scope = root->GetVendorIdScope();
  // A scope of 1 is refused and 2 is accepted.
  if (scope < kMinimumVendorIdScope) {
    Log::Warn(kContext, "Cannot push token ({0}); scope_vendor_id is invalid (< {1})!", Masked(token), scope);
    co_return false;
  }
  const std::string uuid = IdentityUserId();
  const std::int64_t now = NowSeconds();
  // Skips the upload only for the same token, the same user and a date within the interval. An age
  // of exactly kReuploadSeconds still counts as fresh, one second more does not. A date of 0
  // forces an upload, and so does a change of the signed-in user.
  if (UploadedToken() == token && TextPref(kTokenUploadedUuidKey) == uuid && UploadedDate() > 0 &&
      now - UploadedDate() <= kReuploadSeconds)
    co_return true;

  nlohmann::json facts{{"appVersion", Platform::Application::version()},
                       {"sdkVersion", QuillarcSdk::GetVersionNumber()},
                       {"installer", Platform::Application::identifier()},
                       {"language", QuillarcSdk::GetSystemLanguage()},
                       {"vendorId", vendorId},
                       {"vendorIdScope", scope}};
  auto auth = QuillarcSdk::FindSystem<Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  // Set to null instead of left out: both uploads read the key from a const object, where
  // nlohmann's operator[] requires it to exist.
  facts["email"] = account && account->Email() ? nlohmann::json(*account->Email()) : nlohmann::json(nullptr);

  bool stored = false, registered = false;
  try {
    // Both uploads are called before either is awaited. An exception from one discards the success
    // of the other, so the next attempt asks both again.
    Task<bool> nakama = SaveFirebaseTokenNakamaAsync(prefix, token, uuid, facts);
    Task<bool> firestore = SaveFirebaseTokenFirestoreAsync(prefix, token, uuid, facts);
    stored = co_await nakama;
    registered = co_await firestore;
  } catch (...) {
    Log::Error(kContext, "Could not upload Firebase Cloud Messaging token somewhere ({0}); exception: {1}", Masked(token),
               ExceptionText(std::current_exception()));
    // Date 0 fails the freshness check above, so the next token event tries again.
    SetIntPref(kTokenUploadedDateKey, 0);
    co_return false;
  }
  // Only a registration both sides took counts: a half that failed is tried again with the
  // next token event instead of waiting out the week.
  if (!stored || !registered) {
    Log::Warn(kContext, "Could not upload Firebase Cloud Messaging token somewhere: {0}", Masked(token));
    SetIntPref(kTokenUploadedDateKey, 0);
    co_return false;
  }
  Log::Debug(kContext, "Push token uploaded {0}", Masked(token));
  // Date, token and user form the record the freshness check compares, so they are written only
  // after both sides accepted. The date is the time taken before the uploads began.
  SetIntPref(kTokenUploadedDateKey, static_cast<int>(now));
  SetTextPref(kTokenUploadedValueKey, token);
  SetTextPref(kTokenUploadedUuidKey, uuid);
  // Remembers a prefix given by the caller, because token events pass none and fall back to the
  // stored one.
  SetTextPref(kPrefixKey, prefix);
  if (analytic) co_await SendFirebaseTokenReceivedAnalyticsAsync(std::string());
  co_return true;
}

Task<bool> NotificationManager::SaveFirebaseTokenNakamaAsync(const std::string& prefix, const std::string& token,
                                                             const std::string& uuid, const nlohmann::json& facts) {
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto provider = root ? root->ProviderRegistry().GetProviderWithType<Providers::HeroicLabs::HeroicLabsServiceProvider>() : nullptr;
  auto client = provider ? provider->NakamaClient() : nullptr;
  auto sessions = provider ? provider->NakamaSessionManager() : nullptr;
  // Each step of this chain passes a null on, so one check of client and session covers a missing
  // root, provider or session manager.
  auto session = sessions ? sessions->Session().Value() : nullptr;
  if (!client || !session) {
    // Without a session nothing was stored: that is a failed upload, not a finished one.
    Log::Warn(kContext, "SavePushDataAsync failed {0}", std::string("no back-end session"));
    co_return false;
  }
  NKPushData data;
  data.SetAppVersion(facts["appVersion"].get<std::string>());
  data.SetDebug(false);
  // Without an email the field is left unset here, while the Firestore half sends an explicit
  // null.
  if (facts["email"].is_string()) data.SetEmail(facts["email"].get<std::string>());
  data.SetGameName(prefix);
  data.SetInstaller(facts["installer"].get<std::string>());
  data.SetLanguage(facts["language"].get<std::string>());
  data.SetPushToken(token);
  data.SetSdkVersion(facts["sdkVersion"].get<std::string>());
  data.SetUuid(uuid);
  data.SetVendorId(facts["vendorId"].get<std::string>());
  data.SetVendorIdScope(facts["vendorIdScope"].get<int>());
  PushNotificationPayload payload;
  payload.SetPushDataDecoded(std::move(data));
  // Logged here to name the side that failed, then rethrown so that the caller marks the whole
  // upload as due. The reply is not examined: a call that returns without an exception counts as
  // stored.
  try {
    co_await Api::RpcStorePushDataAsync(*client, session, payload);
  } catch (...) {
    Log::Warn(kContext, "Could not upload Firebase Cloud Messaging token to Nakama Storage ({0}); exception: {1}",
              Masked(token), ExceptionText(std::current_exception()));
    throw;
  }
  co_return true;
}

Task<bool> NotificationManager::SaveFirebaseTokenFirestoreAsync(const std::string& prefix, const std::string& token,
                                                                const std::string& uuid, const nlohmann::json& facts) {
  nlohmann::json map{{"app_version", facts["appVersion"]}, {"debug", false},
                     {"email", facts["email"]},            {"fcm_token", token},
                     {"installer", facts["installer"]},    {"language", facts["language"]},
                     {"prefix", prefix},                   {"scope_vendor_id", facts["vendorIdScope"]},
                     {"sdk_version", facts["sdkVersion"]}, {"uuid", uuid},
                     {"vendor_id", facts["vendorId"]}};
  nlohmann::json reply;
  try {
    reply = co_await CallIdentityFunctionAsync("updateFcmToken", std::move(map));
    // Thrown inside the try, so a reply of the wrong shape is logged and passed on like a failed
    // call.
    if (!reply.is_object()) throw std::runtime_error("the reply is not a map");
  } catch (...) {
    Log::Warn(kContext, "Could not upload Firebase Cloud Messaging token to Firebase Firestore ({0}); exception: {1}",
              Masked(token), ExceptionText(std::current_exception()));
    throw;
  }
  // The types are checked before reading, since get would throw on a mismatch. Success needs both
  // values: {"response":"ok","code":200} passes, while {"response":"ok"} reads as code 0 and gives
  // false, as does a code sent as the text "200".
  const std::string response = reply.contains("response") && reply["response"].is_string() ? reply["response"].get<std::string>() : "";
  const std::int64_t code = reply.contains("code") && reply["code"].is_number_integer() ? reply["code"].get<std::int64_t>() : 0;
  if (response == "ok" && code == 200) co_return true;
  Log::Warn(kContext, "Could not upload Firebase Cloud Messaging token to Firebase Firestore ({0}): {{code={1}; response={2}}}",
            Masked(token), code, response);
  co_return false;
}

// Invalid JSON makes parse throw to the caller. A top-level array comes back wrapped, so [1,2]
// gives {"Array":[1,2]}, but a bare number or string is returned as it is.
nlohmann::json NotificationManager::DeserializeToDictionary(const std::string& json) {
  return Convert(nlohmann::json::parse(json));
}

}  // namespace Quillarc::Framework::Systems::PushNotifications
