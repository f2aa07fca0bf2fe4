#pragma once
// The in-process share sheet: it records what was shared and leaves each request open
// until Close answers it, oldest first, as the user closing the dialog would.

#include <deque>
#include <string>
#include <vector>

#include "platform/vendors/ShareSheet.hpp"

namespace Platform {

class RecordingShareSheet final : public IShareSheet {
 public:
  struct Request {
    std::string text;
    std::string subject;
  };

  void Share(const std::string& text, const std::string& subject, Callback onClosed) override;

  // Every request ever made, in order.
  const std::vector<Request>& requests() const noexcept { return m_requests; }
  std::size_t openCount() const noexcept { return m_open.size(); }
  // Closes the oldest open sheet with this outcome; false when none is open.
  bool Close(ShareResult result, const std::string& target = {});

 private:
  std::vector<Request> m_requests;
  std::deque<Callback> m_open;
};

}  // namespace Platform
