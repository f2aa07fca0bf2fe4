/*
 * Records share requests in one process-wide state, guarded by its mutex. shareMedia first throws
 * if a test has left a message, then refuses a path that is not a regular file, and otherwise
 * appends the request.
 */
#include "platform/vendors/screenrecorder/native/MediaShareSheet.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Tessarine::ScreenRecorder::Native {

namespace {

struct State {
  std::mutex lock;
  std::vector<MediaShareSheet::Shared> shared;
  std::string throwNext;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

bool MediaShareSheet::shareMedia(const std::string& activity, const std::string& filePath, const std::string& message) {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  if (!state.throwNext.empty()) {
    const std::string what = std::move(state.throwNext);
    // A moved-from string has no guaranteed content; clearing it makes sure that the throw happens
    // once.
    state.throwNext.clear();
    throw std::runtime_error(what);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(filePath, error)) return false;
  state.shared.push_back(Shared{activity, filePath, message});
  return true;
}

std::vector<MediaShareSheet::Shared> MediaShareSheet::SharedSoFar() {
  std::lock_guard lock(TheState().lock);
  // The copy is made before the lock is released.
  return TheState().shared;
}

void MediaShareSheet::ClearForTests() {
  std::lock_guard lock(TheState().lock);
  TheState().shared.clear();
  TheState().throwNext.clear();
}

void MediaShareSheet::ThrowNextForTests(std::string message) {
  std::lock_guard lock(TheState().lock);
  // An empty message arms nothing, since shareMedia tests for a non-empty one.
  TheState().throwNext = std::move(message);
}

}  // namespace Tessarine::ScreenRecorder::Native
