#pragma once
// The worker's processing of one event: checked by its fields' rules, then logged to the
// analytics SDK under the event's name with "GameName" first and the set fields after it in
// declaration order. A batch is flushed to the SDK once it has been processed.

#include <memory>
#include <vector>

#include "platform/vendors/analytics/IAnalyticsSdk.hpp"
#include "quillarc/services/analytics/EventProcessor.hpp"

namespace Quillarc::Framework::Services::Analytics {

class FirebaseEventProcessor final : public EventProcessor {
 public:
  explicit FirebaseEventProcessor(std::shared_ptr<Platform::Analytics::IAnalyticsSdk> sdk);
  ~FirebaseEventProcessor() override;

  bool ProcessEvent(const EventData& eventData) override;
  static std::vector<Platform::Analytics::Parameter> ToFirebaseParameters(const EventData& eventData);

 protected:
  void OnBatchProcessed() override;

 private:
  std::shared_ptr<Platform::Analytics::IAnalyticsSdk> m_sdk;
};

}  // namespace Quillarc::Framework::Services::Analytics
