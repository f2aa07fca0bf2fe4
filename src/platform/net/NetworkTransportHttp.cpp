// The HTTP half of the network transport: one request over a kept-alive or a new connection.

#include "platform/net/NetworkTransportParts.hpp"

namespace Platform::Net {

using namespace TransportDetail;

namespace {

// Sends one request and reads its whole response on a plain or TLS stream. Errors leave as
// exceptions, so keepAlive is written only after a complete response and otherwise keeps the
// caller's false.
template <typename Stream>
asio::awaitable<HttpResponse> Exchange(Stream& stream, NetworkTransport::Connection& connection,
                                       const HttpRequest& request, const Url& url, std::size_t maxBytes,
                                       bool& keepAlive) {
  http::request<http::string_body> out{http::string_to_verb(request.method), url.target, 11};
  if (out.method() == http::verb::unknown) out.method_string(request.method);
  out.set(http::field::host, url.HostHeader());
  for (const auto& [name, value] : request.headers.Entries()) out.insert(name, value);
  out.body() = request.body;
  out.keep_alive(true);
  // Content-Length is derived from the body, so this must follow the body's assignment.
  out.prepare_payload();
  // Set once for both the write and the read: with a time-out of 30 s, a write that takes 10 s
  // leaves 20 s for the response.
  connection.Lowest().expires_after(request.timeout);
  co_await http::async_write(stream, out, use_awaitable);
  http::response_parser<http::string_body> parser;
  parser.body_limit(maxBytes);
  // A HEAD response may announce a Content-Length yet carries no body; without the skip the read
  // would wait for bytes that do not come.
  if (out.method() == http::verb::head) parser.skip(true);
  // The buffer belongs to the connection because a read can take in bytes past this message, which
  // the next read on it needs.
  co_await http::async_read(stream, connection.buffer, parser, use_awaitable);
  auto in = parser.release();
  HttpResponse response;
  response.status = static_cast<int>(in.result_int());
  for (const auto& field : in) response.headers.Add(std::string(field.name_string()), std::string(field.value()));
  response.body = std::move(in.body());
  keepAlive = in.keep_alive();
  co_return response;
}

}  // namespace

Tasks::Task<HttpResponse> NetworkTransport::SendAsync(HttpRequest request, Tasks::CancellationToken token) {
  if (token.IsCancellationRequested()) return Tasks::Task<HttpResponse>::FromCanceled(token);
  auto url = CheckedUrl(request.url);
  auto pending = std::make_shared<Pending<HttpResponse>>();
  pending->token = token;
  auto task = pending->completion.Task();
  if (token.CanBeCanceled()) {
    // A strong pointer here would let the callback keep pending, and with it its own registration,
    // alive after the request has ended.
    std::weak_ptr<Pending<HttpResponse>> weak = pending;
    pending->registration = token.Register([weak, transport = weak_from_this()] {
      if (auto self = transport.lock())
        self->m_impl->io.Post([weak] {
          if (auto p = weak.lock()) p->Cancel();
        });
    });
  }
  // The exchange does not own the transport: one let go stops its thread, and the exchange
  // goes with the thread's context.
  Impl* owner = m_impl.get();
  asio::co_spawn(
      m_impl->io.Context(),
      [owner, pending, request = std::move(request), url = *url]() -> asio::awaitable<void> {
        Impl& impl = *owner;
        // The scheme is part of the key, so plain and TLS connections to one host and port are
        // kept apart.
        std::string key = url.scheme + "://" + url.host + ":" + std::to_string(url.port);
        // A kept-alive connection the server has meanwhile closed fails at once: one more
        // try on a fresh connection, never more.
        for (int attempt = 0; attempt < 2; ++attempt) {
          std::unique_ptr<Connection> connection = attempt == 0 ? impl.TakeIdle(key) : nullptr;
          bool reused = connection != nullptr;
          try {
            if (!connection) connection = co_await impl.Connect(url, request.timeout);
            // Registered before the flag is read: Cancel sets the flag and then closes the
            // registered connection, so a cancel during Connect shows here and a later one finds
            // the connection to close.
            pending->Use(connection.get());
            if (pending->cancelled) break;
            bool keepAlive = false;
            HttpResponse response;
            if (connection->tls)
              response = co_await Exchange(*connection->tls, *connection, request, url, impl.options.maxResponseBytes,
                                           keepAlive);
            else
              response = co_await Exchange(*connection->plain, *connection, request, url,
                                           impl.options.maxResponseBytes, keepAlive);
            // Cleared before GiveBack, or a late Cancel would close a connection that another
            // request may have taken by then.
            pending->Use(nullptr);
            if (keepAlive) {
              connection->Lowest().expires_never();
              impl.GiveBack(std::move(connection));
            }
            pending->registration = {};
            pending->completion.TrySetResult(std::move(response));
            co_return;
          } catch (const boost::system::system_error& e) {
            pending->Use(nullptr);
            // An end_of_stream on a reused connection at attempt 0 goes round to attempt 1;
            // TakeIdle is not asked there, reused is false, and the same error is reported.
            bool stale = reused && !pending->cancelled &&
                         (e.code() == http::error::end_of_stream || e.code() == asio::error::connection_reset ||
                          e.code() == asio::error::broken_pipe || e.code() == asio::error::eof);
            if (stale) continue;
            if (auto failure = Failure(e, pending->cancelled)) {
              pending->completion.TrySetException(failure);
              co_return;
            }
            break;
          } catch (...) {
            pending->Use(nullptr);
            pending->completion.TrySetException(std::current_exception());
            co_return;
          }
        }
        // Reached by a break: the flag was set by the time Connect returned, or Failure gave null.
        pending->completion.TrySetCanceled(pending->token);
      },
      asio::detached);
  return task;
}

}  // namespace Platform::Net
