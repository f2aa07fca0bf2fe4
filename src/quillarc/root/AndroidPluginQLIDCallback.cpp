/*
 * Stores a query's outcome, then raises the flag. Success clears an earlier error, while an error
 * leaves an earlier result in place, so a reader should look at the error first.
 */
#include "quillarc/root/AndroidPluginQLIDCallback.hpp"

#include "platform/engine/core/Console.hpp"

namespace Quillarc {

void AndroidPluginQLIDCallback::onSuccess(const std::string& result) {
  m_lastError.clear();
  m_successResult = result;
  m_callbackConditionMet.store(true, std::memory_order_release);
}

void AndroidPluginQLIDCallback::onError(const std::string& errorMessage) {
  m_lastError = errorMessage;
  m_callbackConditionMet.store(true, std::memory_order_release);
  Platform::Console::Log("ENTER callback onError: " + errorMessage);
}

}  // namespace Quillarc
