#pragma once
// The engine's web request as a task of the services framework: the task completes with the
// request itself once the engine reports it done, on the main thread. It never fails and is
// never cancelled: the caller reads the answer (or the transport's error) from the request,
// and gives a request up by aborting it.

#include <memory>

#include "platform/engine/web/WebRequest.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Framework {

class WebRequestExtensions {
 public:
  // A request the engine has started (WebRequest::Send): the caller keeps it to abort it.
  static Task<std::shared_ptr<Platform::WebRequestOperation>> SendWebRequestAsync(
      std::shared_ptr<Platform::WebRequestOperation> request);
  // Starts the request on the calling (main) thread.
  static Task<std::shared_ptr<Platform::WebRequestOperation>> SendWebRequestAsync(Platform::WebRequestData request) {
    return SendWebRequestAsync(Platform::WebRequest::Send(std::move(request)));
  }
};

}  // namespace Quillarc::Framework
