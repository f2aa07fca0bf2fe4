#pragma once
// A callable cloud function of the identity platform, by name: calling it sends the map as
// the function's payload.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vendors/IdentityApp.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc {

class CallableFunction {
 public:
  CallableFunction(std::shared_ptr<Platform::IdentityFunctions> functions, std::string name)
      : m_functions(std::move(functions)), m_name(std::move(name)) {}
  const std::string& Name() const noexcept { return m_name; }
  // Completes with the reply's data; faults with the SDK's error (std::runtime_error).
  Framework::Task<nlohmann::json> CallAsync(nlohmann::json payload) const;

 private:
  std::shared_ptr<Platform::IdentityFunctions> m_functions;
  std::string m_name;
};

}  // namespace Quillarc
