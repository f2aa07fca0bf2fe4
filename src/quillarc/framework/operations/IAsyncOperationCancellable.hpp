#pragma once

namespace Quillarc::Framework {

class IAsyncOperationCancellable {
 public:
  virtual ~IAsyncOperationCancellable() = default;
  // Asks the work to stop; it still ends with a result record.
  virtual void Cancel() = 0;
};

}  // namespace Quillarc::Framework
