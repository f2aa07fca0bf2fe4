#pragma once
// The client side of HTTP. Every answer, whatever its status, completes the task; only a
// request that got no answer fails it (HttpRequestException, or Tasks::TimeoutException when
// request.timeout ran out). A cancelled token cancels the task and drops the connection.
//
// Threading: the task never completes inside SendAsync; it completes on the transport's I/O
// thread, so awaiters with a context resume there and the others on that thread.

#include "platform/net/HttpMessages.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Net {

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  virtual Tasks::Task<HttpResponse> SendAsync(HttpRequest request, Tasks::CancellationToken token = {}) = 0;
};

}  // namespace Platform::Net
