/*
 * Stores a copy of each line the logger passes on, with its level, so a test can compare them
 * afterwards. The capture object shares ownership of the handler with the logger and resets the
 * logger both when built and when destroyed. Keep one alive at a time, since a second would reset
 * the logger under the first.
 */
#pragma once
// Records the services logger's lines for a test; installed fresh by each test that needs it.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillarc/framework/logging/Log.hpp"

namespace QuillarcTests {

struct LoggedLine {
  Quillarc::Framework::LogLevel level;
  std::string text;
};

class RecordingLogHandler final : public Quillarc::Framework::ILogHandler {
 public:
  void Handle(Quillarc::Framework::LogLevel level, std::string_view message) override {
    std::lock_guard lock(m_mutex);
    // The view need not outlive this call, so the text is copied.
    m_lines.push_back({level, std::string(message)});
  }

  std::vector<LoggedLine> Lines() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so callers can walk it while other threads log.
    return m_lines;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (auto& line : Lines()) texts.push_back(line.text);
    return texts;
  }

  // Lines that contain the fragment.
  std::size_t Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (auto& line : Lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<LoggedLine> m_lines;
};

// Resets the logger, lowers the threshold to Debug and records every line until destroyed.
class LogCapture {
 public:
  explicit LogCapture(Quillarc::Framework::LogLevel threshold = Quillarc::Framework::LogLevel::Debug)
      : m_handler(std::make_shared<RecordingLogHandler>()) {
    Quillarc::Framework::Log::ResetForTests();
    // Comes after the reset, which puts the threshold back to its default.
    Quillarc::Framework::Log::SetThreshold(threshold);
    Quillarc::Framework::Log::AddHandler(m_handler);
  }
  ~LogCapture() { Quillarc::Framework::Log::ResetForTests(); }
  // A destroyed copy would reset the logger while the other was still recording.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  RecordingLogHandler& Sink() { return *m_handler; }
  std::vector<LoggedLine> Lines() const { return m_handler->Lines(); }
  std::vector<std::string> Texts() const { return m_handler->Texts(); }
  std::size_t Count(std::string_view fragment) const { return m_handler->Count(fragment); }

 private:
  std::shared_ptr<RecordingLogHandler> m_handler;
};

}  // namespace QuillarcTests
