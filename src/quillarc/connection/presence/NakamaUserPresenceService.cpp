/*
 * Keeps the signed-in player's presence alive and passes other players' updates to listeners.
 * Initialise hooks the session and socket values, and BindSocket then attaches the stream and
 * connection handlers to the current socket. Subscribe and Unsubscribe maintain a set of wanted
 * ids, which is requested again whenever the bound socket connects and cleared when the player
 * changes. PostUpdate drives heartbeats from the schedule that HeartbeatOnceAsync and
 * RecordHeartbeatFailure write. Callbacks and the heartbeat coroutine hold a weak reference to
 * m_alive and do nothing once it has expired.
 */
#include "quillarc/connection/presence/NakamaUserPresenceService.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "quillarc/connection/presence/NakamaUserPresenceOperations.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

using Framework::AsyncOperationRunExtensions;
using Framework::Log;
using Framework::Services::ServiceStatus;

namespace {

// Thrown for events that can't be used. OnReceivedStreamState catches it along with the JSON
// library's own errors and drops the event.
class PresenceJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Accepts a JSON integer or a string holding one. Any other type, such as null, a boolean or a
// fraction, leaves the field at its earlier value.
template <typename Int>
void ReadInteger(const nlohmann::json& value, const char* name, Int& field) {
  if (value.is_number_integer()) {
    // A number too large for its field is an unreadable event, not a wrapped value.
    if (value.is_number_unsigned()) {
      // The JSON library parses non-negative integers as unsigned, so they are compared as such.
      // For a 32-bit int field, 3000000000 exceeds 2147483647 and throws.
      auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
        throw PresenceJsonError(std::string("\"") + name + "\" is out of range");
      field = static_cast<Int>(number);
      return;
    }
    // Reached by integers stored as signed, such as negative ones, so both ends of the range are
    // tested.
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
      throw PresenceJsonError(std::string("\"") + name + "\" is out of range");
    field = static_cast<Int>(number);
    return;
  }
  if (!value.is_string()) return;
  const auto& text = value.get_ref<const std::string&>();
  Int parsed{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text has to be a number that fits: "42" is taken, while "42x" or a number too large
  // leaves the field alone without throwing.
  if (error == std::errc() && end == text.data() + text.size()) field = parsed;
}

void ReadString(const nlohmann::json& value, std::string& field) {
  // A null or a number under a text member leaves the field as it was.
  if (value.is_string()) field = value.get<std::string>();
}

}  // namespace

// An empty clock is replaced by the system clock, so the stored one can be called either way.
NakamaUserPresenceService::NakamaUserPresenceService(HeroicLabsServiceProvider* provider, Clock clock)
    : _provider(provider), _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

NakamaUserPresenceService::~NakamaUserPresenceService() { Shutdown(); }

Framework::Services::IServiceProvider* NakamaUserPresenceService::Provider() const { return _provider; }

ServiceStatus NakamaUserPresenceService::Status() const {
  // The session itself isn't looked at, so an operation can still fail for want of one while the
  // status is Available.
  if (!_provider || !_provider->NakamaClient() || !_provider->NakamaSessionManager()) return ServiceStatus::Unavailable;
  const auto& connection = _provider->ConnectionManager();
  return connection && connection->Status() == ConnectionManager::ConnectionStatus::Connected ? ServiceStatus::Available
                                                                                                : ServiceStatus::Unavailable;
}

std::optional<std::chrono::system_clock::time_point> NakamaUserPresenceService::NextHeartbeatTime() const {
  // The minimum time point marks that no heartbeat is scheduled. PostUpdate sets and tests the
  // same mark.
  if (_nextHeartbeatTimeUtc == std::chrono::system_clock::time_point::min()) return std::nullopt;
  return _nextHeartbeatTimeUtc;
}

// Fails only without a provider. A missing session or connection manager just means that its
// handler isn't attached, and the result is still true.
bool NakamaUserPresenceService::Initialise() {
  if (!_provider) {
    Log::Error(Name(), "Heroic labs provider is required and can't be null.");
    return false;
  }
  std::weak_ptr<int> alive = m_alive;
  if (const auto& sessions = _provider->NakamaSessionManager()) {
    // Kept so that Shutdown can detach from this very manager, whatever the provider holds by
    // then.
    m_sessions = sessions;
    m_sessionValueHandle = sessions->Session().ValueChanged().Add([this, alive](const SessionPtr& previous,
                                                                                const SessionPtr& current) {
      if (alive.lock()) OnSessionChanged(previous, current);
    });
  }
  const auto& connection = _provider->ConnectionManager();
  if (!connection) return true;
  m_connection = connection;
  m_socketValueHandle = connection->Socket().ValueChanged().Add([this, alive](const SocketPtr& previous,
                                                                              const SocketPtr& current) {
    if (alive.lock()) OnSocketChanged(previous, current);
  });
  // Picks up a socket that is there already; a null one is ignored by BindSocket.
  BindSocket(connection->Socket().Value());
  return true;
}

// The value handlers come off before the socket is released, so a late socket change can't bind a
// new one. A manager that is already gone is skipped, and an exception while detaching is logged
// without stopping the rest.
void NakamaUserPresenceService::Shutdown() {
  try {
    if (auto connection = m_connection.lock()) connection->Socket().ValueChanged().Remove(m_socketValueHandle);
    if (auto sessions = m_sessions.lock()) sessions->Session().ValueChanged().Remove(m_sessionValueHandle);
  } catch (const std::exception& e) {
    Log::Warn(Name(), "Error detaching socket ValueChanged: {0}", std::string(e.what()));
  }
  m_socketValueHandle = {};
  m_sessionValueHandle = {};
  UnbindSocket();
}

// --- the socket ----------------------------------------------------------------------------------

void NakamaUserPresenceService::BindSocket(const SocketPtr& socket) {
  // Binding the same socket twice would add a second pair of handlers and deliver each update
  // twice.
  if (!socket || socket == _boundSocket) return;
  // There is one handle for each event, so the old socket must be released before the handles are
  // overwritten.
  UnbindSocket();
  _boundSocket = socket;
  std::weak_ptr<int> alive = m_alive;
  m_streamHandle = socket->ReceivedStreamState().Add([this, alive](const Platform::Backend::StreamData& data) {
    if (alive.lock()) OnReceivedStreamState(data);
  });
  m_connectedHandle = socket->Connected().Add([this, alive] {
    if (alive.lock()) OnSocketConnected();
  });
  Log::Info(Name(), "Bound presence listener to Nakama socket.");
}

void NakamaUserPresenceService::UnbindSocket() {
  // Lets Shutdown, BindSocket and OnSocketChanged call this without knowing whether a socket is
  // bound.
  if (!_boundSocket) return;
  // Handlers are removed while _boundSocket still holds the socket, since the handles mean nothing
  // without it.
  _boundSocket->ReceivedStreamState().Remove(m_streamHandle);
  _boundSocket->Connected().Remove(m_connectedHandle);
  m_streamHandle = {};
  m_connectedHandle = {};
  _boundSocket.reset();
  Log::Info(Name(), "Unbound presence listener from Nakama socket.");
}

void NakamaUserPresenceService::OnSocketChanged(const SocketPtr& previous, const SocketPtr& current) {
  try {
    // Runs even when no new socket follows, which leaves nothing bound until the next change.
    if (previous) UnbindSocket();
    if (current) BindSocket(current);
  } catch (const std::exception& e) {
    Log::Warn(Name(), "Socket change handling error: {0}", std::string(e.what()));
  }
}

void NakamaUserPresenceService::OnSocketConnected() { TryResubscribeDesired(); }

void NakamaUserPresenceService::TryResubscribeDesired() {
  if (_desiredSubscriptions.empty() || !_boundSocket) return;
  try {
    // Copied so that the ids can be cut by position and so that later changes to the wanted set
    // don't touch the requests.
    std::vector<std::string> ids(_desiredSubscriptions.begin(), _desiredSubscriptions.end());
    for (std::size_t start = 0; start < ids.size(); start += MaxResubscribeChunk) {
      auto end = std::min(ids.size(), start + MaxResubscribeChunk);
      // Each chunk starts its own operation, and none is awaited. The log line below therefore
      // counts ids requested, not ids acknowledged.
      AsyncOperationRunExtensions::Run(std::make_shared<NakamaUserPresenceSubscribeOperation>(
          _provider, std::vector<std::string>(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                              ids.begin() + static_cast<std::ptrdiff_t>(end))));
    }
    Log::Info(Name(), "Requested Re-subscription to {0} user ids after socket rebind.", ids.size());
  } catch (const std::exception& e) {
    Log::Warn(Name(), "TryResubscribeDesired failed: {0}", std::string(e.what()));
  }
}

void NakamaUserPresenceService::OnSessionChanged(const SessionPtr&, const SessionPtr& current) {
  // A refreshed session of the same player keeps whom it follows; another player (or none)
  // starts with nobody.
  if (current && current->UserId() == m_desiredFor) return;
  // Without this, the next connection would subscribe the new player to the previous one's
  // choices.
  _desiredSubscriptions.clear();
  // After a sign-out this is empty, so the same player signing in again doesn't match it and
  // starts with an empty set too.
  m_desiredFor = current ? current->UserId() : std::string();
}

// --- requests ------------------------------------------------------------------------------------

std::shared_ptr<UserPresenceSubscribeOperation> NakamaUserPresenceService::Subscribe(std::vector<std::string> userIds) {
  // The ids are recorded before the request and stay recorded if it fails, so the next connection
  // asks for them again. Empty ids aren't kept, though they still go into the request below.
  for (const auto& id : userIds)
    if (!id.empty()) _desiredSubscriptions.insert(id);
  // Ties the set to the current player, so that a refreshed session with the same user id doesn't
  // clear it in OnSessionChanged.
  if (const auto& sessions = _provider ? _provider->NakamaSessionManager() : nullptr)
    if (auto session = sessions->Session().Value()) m_desiredFor = session->UserId();
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUserPresenceSubscribeOperation>(_provider, std::move(userIds)));
}

std::shared_ptr<UserPresenceUnsubscribeOperation> NakamaUserPresenceService::Unsubscribe(
    std::vector<std::string> userIds) {
  // The ids are forgotten whether or not the request succeeds, so a reconnection won't follow them
  // again.
  for (const auto& id : userIds)
    if (!id.empty()) _desiredSubscriptions.erase(id);
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUserPresenceUnsubscribeOperation>(_provider, std::move(userIds)));
}

std::shared_ptr<UserPresenceGetSnapshotsOperation> NakamaUserPresenceService::GetSnapshots(
    std::vector<std::string> userIds) {
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUserPresenceGetSnapshotsOperation>(_provider, std::move(userIds)));
}

std::shared_ptr<UserPresenceSendHeartbeatOperation> NakamaUserPresenceService::SendHeartbeat(
    UserPresenceHeartbeatArgs args) {
  return AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUserPresenceSendHeartbeatOperation>(_provider, std::move(args)));
}

// --- keep-alive ----------------------------------------------------------------------------------

void NakamaUserPresenceService::PostUpdate() {
  // Losing the connection forgets the schedule and the failure count, so a back-off built up
  // earlier doesn't carry over to the next connection.
  if (Status() != ServiceStatus::Available) {
    _heartbeatInFlightTask.reset();
    _consecutiveHeartbeatFailures = 0;
    _nextHeartbeatTimeUtc = std::chrono::system_clock::time_point::min();
    return;
  }
  // Allows one heartbeat at a time: a slow reply holds back the next instead of letting them pile
  // up.
  if (_heartbeatInFlightTask && !_heartbeatInFlightTask->IsCompleted()) return;
  // The first call once available only sets the time. A heartbeat follows on a later call, when
  // the clock has moved past it; the comparison is strict, so an equal time still waits.
  if (_nextHeartbeatTimeUtc == std::chrono::system_clock::time_point::min()) {
    _nextHeartbeatTimeUtc = Now();
    return;
  }
  // The next time isn't moved here. The coroutine sets it when the reply is in, and the in-flight
  // check covers the wait.
  if (Now() > _nextHeartbeatTimeUtc) _heartbeatInFlightTask = HeartbeatOnceAsync(this, m_alive);
}

// The service may be destroyed while this is suspended, so self may be used after an await only
// once alive has been found to hold.
Framework::Task<void> NakamaUserPresenceService::HeartbeatOnceAsync(NakamaUserPresenceService* self,
                                                                    std::weak_ptr<int> alive) {
  // Empty arguments leave every optional field unset, so the request carries just the user id.
  auto operation = AsyncOperationRunExtensions::Run(
      std::make_shared<NakamaUserPresenceSendHeartbeatOperation>(self->_provider, UserPresenceHeartbeatArgs{}));
  std::string failure;
  bool thrown = false;
  try {
    auto result = co_await operation->GetTask();
    if (!alive.lock()) co_return;
    if (result && result->IsSuccess()) {
      // Logged before the count is reset, since the message reports it.
      if (self->_consecutiveHeartbeatFailures >= 1)
        Log::Info(self->Name(), "Presence heartbeat recovered after {0} failure(s).", self->_consecutiveHeartbeatFailures);
      self->_consecutiveHeartbeatFailures = 0;
      // Counted from the arrival of the reply and not from the sending, so a slow answer pushes
      // the next heartbeat back.
      self->_nextHeartbeatTimeUtc = self->Now() + HeartbeatInterval;
      co_return;
    }
    failure = result ? result->ErrorMessage().value_or("") : std::string("no result");
  } catch (const std::exception& e) {
    failure = e.what();
    thrown = true;
  }
  // Tested again because the exception path skips the check inside the try.
  if (!alive.lock()) co_return;
  self->RecordHeartbeatFailure(failure, thrown);
}

void NakamaUserPresenceService::RecordHeartbeatFailure(const std::string& message, bool exception) {
  // The cap on the count also bounds the shift below, however long the failures go on.
  _consecutiveHeartbeatFailures = std::min(_consecutiveHeartbeatFailures + 1, MaxCountedFailures);
  // Doubles the wait with each failure in a row: the first waits one interval (shift 0), the
  // second two and the third four, until HeartbeatMaxBackoff limits it.
  auto delay = std::chrono::duration_cast<std::chrono::seconds>(HeartbeatInterval) *
               (1 << (_consecutiveHeartbeatFailures - 1));
  delay = std::min<std::chrono::seconds>(delay, HeartbeatMaxBackoff);
  _nextHeartbeatTimeUtc = Now() + delay;
  if (exception)
    Log::Error(Name(), "Presence heartbeat exception: {0}", message);
  else
    Log::Warn(Name(), "Presence heartbeat failed (attempt {0}): {1}", _consecutiveHeartbeatFailures, message);
}

// --- the presence stream -------------------------------------------------------------------------

void NakamaUserPresenceService::OnReceivedStreamState(const Platform::Backend::StreamData& streamState) {
  const auto& stream = streamState.stream;
  // rfind from position 0 can match only at the start, so this tests for the prefix. Other streams
  // on the socket are skipped without a log line.
  if (stream.mode != PresenceStreamMode || stream.label.empty() ||
      stream.label.rfind(PresenceChannelPrefix, 0) != 0 || streamState.data.empty())
    return;
  try {
    auto presence = std::make_shared<UserPresence>();
    // Members missing from the event keep these defaults: status 0 reads as Unknown and a time of
    // 0 as the epoch.
    int status = 0;
    std::int64_t lastSeen = 0, lastProfileUpdate = 0;
    // The inner try separates unreadable events, which are warned about with their label and
    // dropped, from failures while dispatching, which the outer catch logs as errors.
    try {
      // Only the event's own members count: a nested object cannot speak for the player.
      auto state = nlohmann::json::parse(streamState.data);
      if (!state.is_object()) throw PresenceJsonError("the state is no JSON object");
      for (const auto& [name, value] : state.items()) {
        // Names not listed here are ignored, so extra members in an event do no harm.
        if (name == "user_id") ReadString(value, presence->UserId);
        else if (name == "nakama_user_id") ReadString(value, presence->BackendUserId);
        else if (name == "status") ReadInteger(value, "status", status);
        else if (name == "active_game") ReadString(value, presence->ActiveGame);
        else if (name == "active_platform") ReadString(value, presence->ActivePlatform);
        else if (name == "sessions") ReadInteger(value, "sessions", presence->Sessions);
        else if (name == "last_seen") ReadInteger(value, "last_seen", lastSeen);
        else if (name == "last_profile_update") ReadInteger(value, "last_profile_update", lastProfileUpdate);
        else if (name == "sub_state") ReadString(value, presence->SubState);
      }
    } catch (const std::exception& e) {
      Log::Warn(Name(), "Presence JSON parse failed (label={0}): {1}", stream.label, std::string(e.what()));
      return;
    }
    presence->Provider = _provider;
    presence->Status = FromWireStatus(status);
    presence->LastSeen = FromUnixSeconds(lastSeen);
    presence->LastProfileUpdate = FromUnixSeconds(lastProfileUpdate);
    // Listeners share this one object through a pointer to const, so none can alter what the
    // others see.
    std::shared_ptr<const UserPresence> snapshot = presence;
    Listeners().Dispatch<&IUserPresenceServiceListener::OnPresenceUpdate>(snapshot);
    Log::Info(Name(), "Presence update dispatched for user {0} (status={1}, sessions={2}).", snapshot->UserId,
              Platform::EnumName(snapshot->Status), snapshot->Sessions);
  } catch (const std::exception& e) {
    Log::Error(Name(), "Presence stream handler exception: {0}", std::string(e.what()));
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
