/*
 * Answers package queries for the running app from a version code and an availability flag held
 * per engine. Both queries check the flag first, so while it is set even an unknown package name
 * gets the bridge error.
 */
#include "platform/engine/device/PackageManager.hpp"

#include <stdexcept>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {
struct State {
  int versionCode = 1;
  bool unavailable = false;
};
const EngineLocal<State> s_state;

void ThrowWhenUnavailable() {
  if (const State* state = s_state.Find(); state && state->unavailable)
    throw std::runtime_error("the package manager bridge is not available");
}
}  // namespace

std::string PackageManager::GetPackageName() {
  ThrowWhenUnavailable();
  return Application::identifier();
}

PackageManager::PackageInfo PackageManager::GetPackageInfo(const std::string& packageName, int /*flags*/) {
  ThrowWhenUnavailable();
  if (packageName != Application::identifier()) throw std::runtime_error("NameNotFoundException: " + packageName);
  const State* state = s_state.Find();
  // Without any state the default comes from State itself, so the starting version code of 1 is
  // written in one place.
  return {packageName, state ? state->versionCode : State{}.versionCode};
}

void PackageManager::SetVersionCode(int versionCode) { s_state.Get().versionCode = versionCode; }

void PackageManager::SetUnavailable(bool unavailable) { s_state.Get().unavailable = unavailable; }

}  // namespace Platform
