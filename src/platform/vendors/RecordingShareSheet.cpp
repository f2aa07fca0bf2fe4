#include "platform/vendors/RecordingShareSheet.hpp"

#include <utility>

namespace Platform {

void RecordingShareSheet::Share(const std::string& text, const std::string& subject, Callback onClosed) {
  m_requests.push_back({text, subject});
  m_open.push_back(std::move(onClosed));
}

bool RecordingShareSheet::Close(ShareResult result, const std::string& target) {
  if (m_open.empty()) return false;
  Callback onClosed = std::move(m_open.front());
  m_open.pop_front();
  if (onClosed) onClosed(result, target);
  return true;
}

}  // namespace Platform
