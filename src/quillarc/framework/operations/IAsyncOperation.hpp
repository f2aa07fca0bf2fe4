#pragma once

namespace Quillarc::Framework {

class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  // Starts the work once; later calls do nothing.
  virtual void Start() = 0;
};

}  // namespace Quillarc::Framework
