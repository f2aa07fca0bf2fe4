/*
 * Runs a real-time client connection: requests go out as JSON envelopes numbered with a cid, and
 * the envelope that comes back with the same cid completes the waiting task, while frames without
 * one become events. A connection lives from ConnectAsync to ConnectionClosed, and a generation
 * number tells its frames from those of an earlier one. Frames arrive on the transport's thread,
 * and events go through Raise to the context given, if there is one. Each request and each frame
 * has its own time-out, and a ping loop notices a dead connection. CreateSocket hands out a handle
 * whose last owner silences the events and closes the connection.
 */
#include "platform/backend/Socket.hpp"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/JsonRead.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/net/Base64.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/net/Url.hpp"
#include "platform/tasks/TaskDelayOn.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Platform::Backend {

namespace Json = Net::Json;

namespace {

using nlohmann::json;

// The largest frame the socket reads from the server.
constexpr std::size_t kLargestMessage = 262144;

// Declared ahead because the listener holds a weak pointer to it; the listener's methods are
// defined after the class, where its members can be called.
class Socket;

// Hears one connection; frames of an older connection never reach a newer one.
class ConnectionListener final : public Net::IWebSocketListener {
 public:
  ConnectionListener(std::weak_ptr<Socket> socket, std::uint64_t generation)
      : m_socket(std::move(socket)), m_generation(generation) {}
  void OnText(std::string text) override;
  void OnClosed(int code, std::string reason) override;
  void OnError(std::string message) override;

 private:
  // Weak, so that a transport holding on to the listener does not keep the socket alive; what
  // arrives after the socket is gone is dropped.
  std::weak_ptr<Socket> m_socket;
  std::uint64_t m_generation;
};

// One request waiting for its answer. It sits in m_pending under its cid, and whoever takes it out
// of there completes it: the answer, its time-out, a failed send or the closing of the connection.
struct PendingRequest {
  Tasks::TaskCompletionSource<json> answer;
  // Withdrawn from the service it was scheduled on: the answer may come on the network's
  // thread while another device's service is the current one, whose timer of the same
  // number it would take away instead.
  Tasks::TimerService* timers = nullptr;
  std::uint64_t timer = 0;
  // Does nothing while no service is set. Called by those who complete the request before its
  // time-out fires, so the timer does not stay scheduled for nothing.
  void Withdraw() const {
    if (timers) timers->Cancel(timer);
  }
};

// Must be owned by a shared_ptr, as CreateSocket arranges, since its methods call shared_from_this
// and weak_from_this. Coroutines and posted events hold strong references while they need the
// socket; timers, the listener and the ping loop hold weak ones.
class Socket final : public ISocket, public std::enable_shared_from_this<Socket> {
 public:
  Socket(std::string baseUrl, std::shared_ptr<Net::IWebSocketTransport> transport, SynchronizationContext* context,
         std::chrono::milliseconds pingInterval, std::chrono::milliseconds requestTimeout,
         std::chrono::milliseconds sendTimeout)
      : m_baseUrl(std::move(baseUrl)),
        m_transport(std::move(transport)),
        m_context(context),
        m_pingInterval(pingInterval),
        m_requestTimeout(requestTimeout),
        m_sendTimeout(sendTimeout) {}

  // Runs once the last strong reference is gone, which may be later than Release: a coroutine
  // still waiting for an answer keeps the socket until it finishes.
  ~Socket() override {
    StopPinging();
    if (auto connection = Connection()) connection->Close(1000, "socket released");
    // Whoever still awaits an answer hears that none will come.
    for (auto& [cid, request] : m_pending) {
      request->Withdraw();
      request->answer.TrySetException(
          std::make_exception_ptr(Net::HttpRequestException("The socket was released before the answer came.")));
    }
  }

  Event<>& Connected() override { return m_connected; }
  Event<const std::string&>& Closed() override { return m_closed; }
  Event<const std::string&>& ReceivedError() override { return m_error; }
  Event<const ApiNotification&>& ReceivedNotification() override { return m_notification; }
  Event<const StatusPresenceEvent&>& ReceivedStatusPresence() override { return m_statusPresence; }
  Event<const StreamPresenceEvent&>& ReceivedStreamPresence() override { return m_streamPresence; }
  Event<const StreamData&>& ReceivedStreamState() override { return m_streamState; }
  Event<const Party&>& ReceivedParty() override { return m_party; }
  Event<const PartyClose&>& ReceivedPartyClose() override { return m_partyClose; }
  Event<const PartyData&>& ReceivedPartyData() override { return m_partyData; }
  Event<const PartyJoinRequest&>& ReceivedPartyJoinRequest() override { return m_partyJoinRequest; }
  Event<const PartyLeader&>& ReceivedPartyLeader() override { return m_partyLeader; }
  Event<const PartyPresenceEvent&>& ReceivedPartyPresence() override { return m_partyPresence; }

  // The last owner has let go: its context may die with it, so nothing more is raised there,
  // and the connection closes.
  void Release() {
    {
      std::lock_guard lock(m_raiseMutex);
      // Set under the lock Raise posts under, so a post already under way ends before this
      // returns, and later calls of Raise see the flag.
      m_released = true;
    }
    StopPinging();
    if (auto connection = Connection()) connection->Close(1000, "socket released");
  }

  bool IsConnected() const override {
    std::lock_guard lock(m_mutex);
    return m_connection != nullptr;
  }
  bool IsConnecting() const override { return m_connecting; }

  Tasks::Task<void> ConnectAsync(std::shared_ptr<ISession> session, bool appearOnline, int connectTimeoutSeconds,
                                 std::string langTag) override {
    // Keeps the socket alive across the wait below, after which its members are used again.
    auto self = shared_from_this();
    // The connection's pings keep to the service of the side that connects: the rest of the
    // connecting goes on on the network's thread, where another device's may be current.
    Tasks::TimerService& timers = Tasks::TimerService::Current();
    if (!session) throw Tasks::ArgumentNullException("session");
    // A second call on a live connection succeeds without doing anything; the session it brings is
    // not used.
    if (IsConnected()) co_return;
    // The exchange lets one of two simultaneous callers through; the other finds true and fails.
    if (m_connecting.exchange(true)) throw Tasks::InvalidOperationException("The socket is already connecting.");
    // Clears the flag on every way out, a failed connect included; otherwise no later attempt
    // could start.
    struct Reset {
      std::atomic<bool>& flag;
      ~Reset() { flag = false; }
    } reset{m_connecting};

    Net::HttpRequest upgrade;
    upgrade.url = m_baseUrl + "/ws?" +
                  Net::BuildQuery({{"lang", langTag},
                                   {"status", appearOnline ? "true" : "false"},
                                   {"token", session->AuthToken()}});
    upgrade.timeout = std::chrono::seconds(connectTimeoutSeconds);
    // Raised before connecting, so the listener's number is already the current one when the first
    // frame comes, and frames of earlier connections stop matching.
    std::uint64_t generation = ++m_generation;
    auto listener = std::make_shared<ConnectionListener>(weak_from_this(), generation);
    auto connection = co_await m_transport->ConnectAsync(std::move(upgrade), listener).ConfigureAwait(false);
    Tasks::CancellationToken pingStop;
    {
      std::lock_guard lock(m_mutex);
      m_connection = connection;
      // A completed signal stays completed and a cancelled source stays cancelled, so each
      // connection gets new ones. They are set under the same lock as the connection, so a reader
      // sees a matching set.
      m_closedSignal = Tasks::TaskCompletionSource<void>();
      m_pingStop = Tasks::CancellationTokenSource();
      pingStop = m_pingStop.Token();
    }
    Raise([self] { self->m_connected.InvokeEach(LogHandlerFault); });
    // Not awaited: connecting is done here, and the loop goes on by itself until this connection
    // ends.
    PingLoop(generation, pingStop, timers);
  }

  Tasks::Task<void> CloseAsync() override {
    auto self = shared_from_this();
    std::shared_ptr<Net::IWebSocket> connection;
    Tasks::Task<void> closed;
    {
      std::lock_guard lock(m_mutex);
      connection = m_connection;
      // Taken together with the connection, so the task awaited below belongs to the connection
      // being closed even if another is opened meanwhile.
      closed = m_closedSignal.Task();
    }
    if (!connection) co_return;
    connection->Close(1000, "closed by client");
    // Completed by ConnectionClosed, so the caller goes on only after the pending requests have
    // been failed.
    co_await closed.ConfigureAwait(false);
  }

  Tasks::Task<Party> CreatePartyAsync(bool open, int maxSize) override {
    auto self = shared_from_this();
    json create{{"open", open}, {"max_size", maxSize}, {"hidden", false}};
    json envelope{{"party_create", std::move(create)}};
    json answer = co_await Request(std::move(envelope));
    // An answer without a party object gives an empty Party and no error.
    co_return Json::Member(answer, "party").is_object() ? Json::Member(answer, "party").get<Party>() : Party{};
  }

  Tasks::Task<void> JoinPartyAsync(std::string partyId) override {
    return Discard(Request({{"party_join", {{"party_id", partyId}}}}));
  }
  Tasks::Task<void> LeavePartyAsync(std::string partyId) override {
    return Discard(Request({{"party_leave", {{"party_id", partyId}}}}));
  }
  Tasks::Task<void> PromotePartyMemberAsync(std::string partyId, UserPresence member) override {
    return Discard(Request({{"party_promote", {{"party_id", partyId}, {"presence", member}}}}));
  }
  Tasks::Task<void> AcceptPartyMemberAsync(std::string partyId, UserPresence member) override {
    return Discard(Request({{"party_accept", {{"party_id", partyId}, {"presence", member}}}}));
  }
  Tasks::Task<void> RemovePartyMemberAsync(std::string partyId, UserPresence member) override {
    return Discard(Request({{"party_remove", {{"party_id", partyId}, {"presence", member}}}}));
  }
  Tasks::Task<void> ClosePartyAsync(std::string partyId) override {
    return Discard(Request({{"party_close", {{"party_id", partyId}}}}));
  }

  // When the answer has no request list, the result still names the party asked about, with no
  // presences.
  Tasks::Task<PartyJoinRequest> ListPartyJoinRequestsAsync(std::string partyId) override {
    auto self = shared_from_this();
    json list{{"party_id", partyId}};
    json envelope{{"party_join_request_list", std::move(list)}};
    json answer = co_await Request(std::move(envelope));
    const auto& requests = Json::Member(answer, "party_join_request");
    co_return requests.is_object() ? requests.get<PartyJoinRequest>() : PartyJoinRequest{partyId, {}};
  }

  // Done once the frame is written: the server answers party data with nothing.
  Tasks::Task<void> SendPartyDataAsync(std::string partyId, std::int64_t opCode, std::string data) override {
    // This is no coroutine, so a missing connection throws from the call itself, whereas Request
    // reports it through the task it returns.
    auto connection = Connection();
    if (!connection) throw Net::HttpRequestException("The socket is not connected.");
    // The op code travels as text and the data as base64: code 7 with data "hi" is sent as "7" and
    // "aGk=". No cid is added, since there is no answer to match.
    json envelope{{"party_data_send",
                   {{"party_id", partyId}, {"op_code", std::to_string(opCode)}, {"data", Net::Base64Encode(data)}}}};
    Tasks::TaskCompletionSource<void> sent;
    SendFrame(connection, envelope.dump(), Tasks::TimerService::Current(), [sent](std::exception_ptr failure) mutable {
      if (failure)
        sent.TrySetException(failure);
      else
        sent.TrySetResult();
    });
    return sent.Task();
  }

  Tasks::Task<ApiRpc> RpcAsync(std::string id, std::optional<std::string> payload) override {
    auto self = shared_from_this();
    json rpc{{"id", id}};
    // No payload leaves the field out altogether; an empty string is sent as an empty payload.
    if (payload) rpc["payload"] = *payload;
    json envelope{{"rpc", std::move(rpc)}};
    json answer = co_await Request(std::move(envelope));
    const auto& result = Json::Member(answer, "rpc");
    ApiRpc out;
    out.id = Json::String(result, "id");
    // Falls back to the id asked for when the answer names none.
    if (out.id.empty()) out.id = id;
    out.payload = Json::Text(result, "payload");
    co_return out;
  }

  Tasks::Task<void> UpdateStatusAsync(std::optional<std::string> status) override {
    // Without a status the update goes out as an empty object, which differs from sending an empty
    // string as the status.
    json update = json::object();
    if (status) update["status"] = *status;
    return Discard(Request({{"status_update", update}}));
  }

  Tasks::Task<Status> FollowUsersAsync(std::vector<std::string> userIds, std::vector<std::string> usernames) override {
    auto self = shared_from_this();
    json follow = json::object();
    // An empty list is left out of the envelope; with both empty the request is still sent, with
    // an empty object.
    if (!userIds.empty()) follow["user_ids"] = userIds;
    if (!usernames.empty()) follow["usernames"] = usernames;
    json envelope{{"status_follow", std::move(follow)}};
    json answer = co_await Request(std::move(envelope));
    co_return Json::Member(answer, "status").is_object() ? Json::Member(answer, "status").get<Status>() : Status{};
  }

  Tasks::Task<void> UnfollowUsersAsync(std::vector<std::string> userIds) override {
    return Discard(Request({{"status_unfollow", {{"user_ids", userIds}}}}));
  }

  // --- from the connection ------------------------------------------------------------

  void Received(std::uint64_t generation, std::string text) {
    // Frames of a connection that has been closed or replaced are dropped here, before they are
    // parsed.
    if (generation != m_generation) return;
    // A frame of 262,144 bytes is still read; one of 262,145 is refused and costs the connection.
    if (text.size() > kLargestMessage) {
      // As the standard adapter's receive limit does: the frame is not read, the connection goes.
      Refuse("the server sent a frame of " + std::to_string(text.size()) + " bytes, more than " +
             std::to_string(kLargestMessage));
      if (auto connection = Connection()) connection->Close(1009, "message too big");
      return;
    }
    // With the last argument false, the parser gives back a discarded value for bad input instead
    // of throwing.
    auto envelope = json::parse(text, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
      Refuse("the server sent a frame that is no JSON object");
      return;
    }
    // A cid marks the answer to a request of ours, errors included; everything else is a push.
    if (envelope.contains("cid")) {
      // Read before the envelope is moved away on the next line.
      std::string cid = Json::String(envelope, "cid");
      Answered(cid, std::move(envelope));
      return;
    }
    // The conversions to event types may throw, as PartyData's does for data that is not base64.
    // Such a push is reported as an error, and the connection stays open.
    try {
      Push(envelope);
    } catch (const std::exception& e) {
      Refuse(std::string("the server sent a malformed push: ") + e.what());
    }
  }

  void ConnectionClosed(std::uint64_t generation, int code, std::string reason) {
    if (generation != m_generation) return;
    std::map<std::string, std::shared_ptr<PendingRequest>> pending;
    Tasks::TaskCompletionSource<void> closedSignal;
    {
      std::lock_guard lock(m_mutex);
      // A connection that was already taken down is not closed twice, so Closed is raised once for
      // it.
      if (!m_connection) return;
      m_connection.reset();
      // Requests are moved out under the lock and failed after it, so code that runs on their
      // completion can call the socket again without meeting a held mutex. New requests already
      // find no connection.
      pending.swap(m_pending);
      closedSignal = m_closedSignal;
    }
    ++m_generation;  // the ping loop and late frames of this connection stop here
    // Wakes a ping loop that is in its pause, which would otherwise notice the new generation only
    // when the pause ends.
    StopPinging();
    for (auto& [cid, request] : pending) {
      request->Withdraw();
      request->answer.TrySetException(
          std::make_exception_ptr(Net::HttpRequestException("The socket closed before the answer came.")));
    }
    // Comes after the requests have failed, and lets CloseAsync return.
    closedSignal.TrySetResult();
    // A close without a reason is reported by its number, such as "code 1006".
    std::string text = reason.empty() ? "code " + std::to_string(code) : reason;
    Raise([self = shared_from_this(), text] { self->m_closed.InvokeEach(LogHandlerFault, text); });
  }

  void ConnectionError(std::uint64_t generation, std::string message) {
    if (generation != m_generation) return;
    Raise([self = shared_from_this(), message] { self->m_error.InvokeEach(LogHandlerFault, message); });
  }

 private:
  // Given to InvokeEach for a handler's exception. An exception_ptr shows its message only when
  // rethrown and caught, hence the throw.
  static void LogHandlerFault(std::exception_ptr fault) {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& e) {
      Console::LogError(std::string("[Backend] A socket event handler failed: ") + e.what());
    }
  }

  // Waits for the answer and drops its content; a failure of the request still reaches the
  // caller's task.
  static Tasks::Task<void> Discard(Tasks::Task<json> request) { co_await request.ConfigureAwait(false); }

  // The source is copied under the lock and cancelled outside it, since cancelling may resume code
  // that takes the same mutex. The copy cancels the token the loop waits on.
  void StopPinging() {
    Tasks::CancellationTokenSource stop;
    {
      std::lock_guard lock(m_mutex);
      stop = m_pingStop;
    }
    stop.Cancel();
  }

  std::shared_ptr<Net::IWebSocket> Connection() const {
    std::lock_guard lock(m_mutex);
    return m_connection;
  }

  // Without a context the call runs at once on the calling thread, usually the transport's; with
  // one it is queued there.
  void Raise(std::function<void()> call) {
    if (!m_context) {
      if (!m_released) call();
      return;
    }
    // Checked and posted under one lock, so a release that has returned is never followed by
    // a post to the context its owner may have destroyed.
    std::lock_guard lock(m_raiseMutex);
    if (m_released) return;
    m_context->Post([self = shared_from_this(), call = std::move(call)] {
      // Checked again when the call runs, because the owners may have let go between the post and
      // now.
      if (!self->m_released) call();
    });
  }

  // Reports a frame that could not be used, in the log and to ReceivedError. It does not close
  // anything; Received does that itself for an oversized frame.
  void Refuse(const std::string& why) {
    Console::LogWarning("[Backend] Socket: " + why);
    Raise([self = shared_from_this(), why] { self->m_error.InvokeEach(LogHandlerFault, why); });
  }

  // Hands one frame to the connection; `finished` hears once, with no failure when the frame
  // was written. A frame not written within the send time-out gives the connection up: a
  // server that reads nothing would hold every later frame back too, the close frame as well.
  void SendFrame(const std::shared_ptr<Net::IWebSocket>& connection, std::string text, Tasks::TimerService& timers,
                 std::function<void(std::exception_ptr)> finished) {
    struct Sending {
      // Set by whichever comes first, the timer or the transport's report. The other one then
      // returns without a word, which is how `finished` is called once.
      std::atomic<bool> over{false};
      Tasks::TimerService* timers = nullptr;  // withdrawn there, as a request's, above
      std::uint64_t timer = 0;
      std::function<void(std::exception_ptr)> finished;
    };
    auto sending = std::make_shared<Sending>();
    sending->timers = &timers;
    sending->finished = std::move(finished);
    // The timer should not prolong the life of a connection that has gone in the meantime.
    std::weak_ptr<Net::IWebSocket> weakConnection = connection;
    const auto limit = m_sendTimeout;
    sending->timer = sending->timers->Schedule(limit, [sending, weakConnection, limit] {
      if (sending->over.exchange(true)) return;
      Console::LogWarning("[Backend] Socket: a frame was not sent within " + std::to_string(limit.count()) +
                          " ms; the connection is given up");
      // Told before the Kill, so the sender gets the time-out as its failure and not the closing
      // that the Kill brings about.
      sending->finished(std::make_exception_ptr(Tasks::TimeoutException("The socket send timed out.")));
      // Kill and not Close, because a close frame would have to wait behind the frame that is
      // stuck.
      if (auto stuck = weakConnection.lock()) stuck->Kill();
    });
    // Sent after the timer is scheduled, so a report that comes at once finds a timer to cancel.
    connection->SendText(std::move(text), [sending](bool written) {
      if (sending->over.exchange(true)) return;
      sending->timers->Cancel(sending->timer);
      sending->finished(written ? nullptr
                                : std::make_exception_ptr(
                                      Net::HttpRequestException("The socket closed before the frame was sent.")));
    });
  }

  // Takes the service current on the caller's thread; the ping loop, which resumes on the
  // network's thread, uses the overload below.
  Tasks::Task<json> Request(json envelope) { return Request(std::move(envelope), Tasks::TimerService::Current()); }

  // Its time-out and its frame's are scheduled on `timers`, and withdrawn there.
  Tasks::Task<json> Request(json envelope, Tasks::TimerService& timers) {
    auto connection = Connection();
    if (!connection)
      return Tasks::Task<json>::FromException(
          std::make_exception_ptr(Net::HttpRequestException("The socket is not connected.")));
    // Counts on across connections: after requests "1" to "5" a reconnected socket goes on with
    // "6", so a number is not used twice.
    std::string cid = std::to_string(++m_nextCid);
    envelope["cid"] = cid;
    auto request = std::make_shared<PendingRequest>();
    {
      std::lock_guard lock(m_mutex);
      // Entered before the frame is sent, since the answer may arrive before SendFrame has
      // returned.
      m_pending[cid] = request;
    }
    std::weak_ptr<Socket> weak = weak_from_this();
    request->timers = &timers;
    // Holds the socket weakly, so a long time-out does not keep a released socket alive.
    request->timer = request->timers->Schedule(m_requestTimeout, [weak, cid] {
      if (auto self = weak.lock()) self->TimedOut(cid);
    });
    auto task = request->answer.Task();
    SendFrame(connection, envelope.dump(), timers, [weak, cid](std::exception_ptr failure) {
      if (!failure) return;
      auto self = weak.lock();
      // Null when the socket is gone or when the request was already answered, timed out or
      // closed; then there is nobody left to tell.
      if (auto unsent = self ? self->Take(cid) : nullptr) {
        unsent->Withdraw();
        unsent->answer.TrySetException(failure);
      }
    });
    return task;
  }

  // No Withdraw here, since the request's own timer is what has just fired.
  void TimedOut(const std::string& cid) {
    std::shared_ptr<PendingRequest> request = Take(cid);
    if (request)
      request->answer.TrySetException(
          std::make_exception_ptr(Tasks::TimeoutException("The socket request timed out.")));
  }

  // Finds and removes in one step under the lock, so when an answer and a time-out race for the
  // same cid, one gets the request and the other gets null.
  std::shared_ptr<PendingRequest> Take(const std::string& cid) {
    std::lock_guard lock(m_mutex);
    auto it = m_pending.find(cid);
    if (it == m_pending.end()) return nullptr;
    auto request = std::move(it->second);
    m_pending.erase(it);
    return request;
  }

  void Answered(const std::string& cid, json envelope) {
    auto request = Take(cid);
    if (!request) return;  // answered after its time-out
    request->Withdraw();
    // An error object fails the request with the server's code and message; any other answer goes
    // whole to the caller, which picks out its own member.
    if (const auto& error = Json::Member(envelope, "error"); error.is_object()) {
      request->answer.TrySetException(std::make_exception_ptr(
          SocketException(static_cast<int>(Json::Int(error, "code")), Json::String(error, "message"))));
      return;
    }
    request->answer.TrySetResult(std::move(envelope));
  }

  template <typename T>
  void RaiseWith(Event<const T&>& event, T value) {
    // The event is captured by reference, which holds because `self` keeps the socket it belongs
    // to alive. The value is moved into the call, since the frame may be gone by the time it runs.
    Raise([self = shared_from_this(), &event, value = std::move(value)] { event.InvokeEach(LogHandlerFault, value); });
  }

  // The first member found to be an object decides the kind of push, so one envelope raises one
  // kind of event.
  void Push(const json& envelope) {
    if (const auto& list = Json::Member(envelope, "notifications"); list.is_object()) {
      // The list is nested, as in {"notifications":{"notifications":[...]}}; each entry is raised
      // as an event of its own.
      for (auto& notification : Json::List<ApiNotification>(list, "notifications"))
        RaiseWith(m_notification, std::move(notification));
    } else if (const auto& v = Json::Member(envelope, "status_presence_event"); v.is_object()) {
      RaiseWith(m_statusPresence, v.get<StatusPresenceEvent>());
    } else if (const auto& v = Json::Member(envelope, "stream_presence_event"); v.is_object()) {
      RaiseWith(m_streamPresence, v.get<StreamPresenceEvent>());
    } else if (const auto& v = Json::Member(envelope, "stream_data"); v.is_object()) {
      RaiseWith(m_streamState, v.get<StreamData>());
    } else if (const auto& v = Json::Member(envelope, "party"); v.is_object()) {
      RaiseWith(m_party, v.get<Party>());
    } else if (const auto& v = Json::Member(envelope, "party_close"); v.is_object()) {
      RaiseWith(m_partyClose, PartyClose{Json::String(v, "party_id")});
    } else if (const auto& v = Json::Member(envelope, "party_data"); v.is_object()) {
      RaiseWith(m_partyData, v.get<PartyData>());
    } else if (const auto& v = Json::Member(envelope, "party_join_request"); v.is_object()) {
      RaiseWith(m_partyJoinRequest, v.get<PartyJoinRequest>());
    } else if (const auto& v = Json::Member(envelope, "party_leader"); v.is_object()) {
      RaiseWith(m_partyLeader, v.get<PartyLeader>());
    } else if (const auto& v = Json::Member(envelope, "party_presence_event"); v.is_object()) {
      RaiseWith(m_partyPresence, v.get<PartyPresenceEvent>());
    } else if (const auto& v = Json::Member(envelope, "error"); v.is_object()) {
      // An error with a cid went to its request in Answered; one without belongs to no request and
      // goes to ReceivedError.
      std::string message = Json::String(v, "message");
      Raise([self = shared_from_this(), message] { self->m_error.InvokeEach(LogHandlerFault, message); });
    }
    // Other pushes (matches, chat) are not used by the game and are skipped.
  }

  // Pings while this connection lives; a ping left unanswered drops the connection, which
  // then closes as any other drop does. A ping's answer comes on the network's thread, so the
  // pause after it and the next ping's time-outs are put on `timers` by name.
  Tasks::Task<void> PingLoop(std::uint64_t generation, Tasks::CancellationToken stop, Tasks::TimerService& timers) {
    // Only a weak pointer is kept over the waits, so pinging does not hold the socket alive.
    std::weak_ptr<Socket> weak = weak_from_this();
    const auto interval = m_pingInterval;
    for (;;) {
      std::shared_ptr<Net::IWebSocket> connection;
      Tasks::Task<json> ping;
      {
        // Strong only inside this block, and released before the ping is awaited.
        auto self = weak.lock();
        if (!self || self->m_generation != generation) co_return;
        connection = self->Connection();
        if (!connection) co_return;
        json envelope{{"ping", json::object()}};
        ping = self->Request(std::move(envelope), timers);
      }
      try {
        co_await ping.ConfigureAwait(false);
      } catch (const Tasks::TimeoutException&) {
        // The answer failed to come in time. ConnectionClosed then fails the other requests and
        // raises Closed, once the transport reports the close.
        connection->Close(4000, "no answer to ping");
        co_return;
      } catch (...) {
        // Any other failure, such as the connection closing under the ping, ends the loop quietly.
        co_return;
      }
      try {
        // The pause starts at the answer: with an interval of 10 s and an answer after 1 s, pings
        // go out 11 s apart. The first goes out right after connecting.
        co_await Tasks::DelayOn(timers, interval, stop).ConfigureAwait(false);
      } catch (const Tasks::OperationCanceledException&) {
        co_return;
      }
    }
  }

  std::string m_baseUrl;
  std::shared_ptr<Net::IWebSocketTransport> m_transport;
  // Not owned. It has to outlive the handles given out by CreateSocket, but not the socket, which
  // leaves it alone after Release.
  SynchronizationContext* m_context;
  std::chrono::milliseconds m_pingInterval;
  std::chrono::milliseconds m_requestTimeout;
  std::chrono::milliseconds m_sendTimeout;

  // Separate from m_mutex: it orders posts to the context against Release and is held during the
  // post.
  std::mutex m_raiseMutex;
  std::atomic<bool> m_released{false};
  // Guards the connection, the pending requests, the closed signal and the ping stop.
  mutable std::mutex m_mutex;
  std::shared_ptr<Net::IWebSocket> m_connection;
  std::map<std::string, std::shared_ptr<PendingRequest>> m_pending;
  Tasks::TaskCompletionSource<void> m_closedSignal;
  Tasks::CancellationTokenSource m_pingStop;
  std::atomic<bool> m_connecting{false};
  // Goes up on connecting and again on closing: the first connection is 1, its closing makes it 2,
  // and the next connection is 3.
  std::atomic<std::uint64_t> m_generation{0};
  std::atomic<std::uint64_t> m_nextCid{0};

  Event<> m_connected;
  Event<const std::string&> m_closed;
  Event<const std::string&> m_error;
  Event<const ApiNotification&> m_notification;
  Event<const StatusPresenceEvent&> m_statusPresence;
  Event<const StreamPresenceEvent&> m_streamPresence;
  Event<const StreamData&> m_streamState;
  Event<const Party&> m_party;
  Event<const PartyClose&> m_partyClose;
  Event<const PartyData&> m_partyData;
  Event<const PartyJoinRequest&> m_partyJoinRequest;
  Event<const PartyLeader&> m_partyLeader;
  Event<const PartyPresenceEvent&> m_partyPresence;
};

void ConnectionListener::OnText(std::string text) {
  if (auto socket = m_socket.lock()) socket->Received(m_generation, std::move(text));
}
void ConnectionListener::OnClosed(int code, std::string reason) {
  if (auto socket = m_socket.lock()) socket->ConnectionClosed(m_generation, code, std::move(reason));
}
void ConnectionListener::OnError(std::string message) {
  if (auto socket = m_socket.lock()) socket->ConnectionError(m_generation, std::move(message));
}

}  // namespace

// Returns a handle with a reference count of its own, apart from the socket's, so that the owners'
// last release can be told from the end of the socket's own work.
std::shared_ptr<ISocket> CreateSocket(std::string baseUrl, std::shared_ptr<Net::IWebSocketTransport> transport,
                                      SynchronizationContext* context, std::chrono::milliseconds pingInterval,
                                      std::chrono::milliseconds requestTimeout,
                                      std::chrono::milliseconds sendTimeout) {
  auto socket = std::make_shared<Socket>(std::move(baseUrl), std::move(transport), context, pingInterval,
                                         requestTimeout, sendTimeout);
  // Owners share this handle; the socket's own work in flight keeps the socket itself alive a
  // little longer, but once the owners are gone it raises nothing more.
  return std::shared_ptr<ISocket>(socket.get(), [socket](ISocket*) mutable {
    socket->Release();
    // Drops the deleter's reference at once; a weak pointer to the handle would otherwise keep the
    // deleter, and the socket with it.
    socket.reset();
  });
}

}  // namespace Platform::Backend
