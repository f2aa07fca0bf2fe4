#include "platform/vendors/FirebaseUtils.hpp"

#include <utility>

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

const EngineLocal<FirebaseUtils::Device> s_device;

FirebaseUtils::Device& Called(const char* method) {
  FirebaseUtils::Device& device = FirebaseUtils::CurrentDevice();
  device.calls.emplace_back(method);
  if (device.failCalls) throw FirebaseUtils::CallFailed(std::string("com.tessarine.FirebaseUtils.") + method);
  return device;
}

}  // namespace

FirebaseUtils::Device& FirebaseUtils::CurrentDevice() { return s_device.Get(); }

void FirebaseUtils::getQLID(std::shared_ptr<IPluginCallback> callback) {
  Device& device = Called("getQLID");
  device.pending = std::move(callback);
  if (device.answerAtOnce) Answer(device);
}

int FirebaseUtils::getVendorIdScope() { return Called("getVendorIdScope").vendorIdScope; }

void FirebaseUtils::CheckReferral() { Called("CheckReferral"); }

void FirebaseUtils::Answer(Device& device) {
  std::shared_ptr<IPluginCallback> callback = std::exchange(device.pending, nullptr);
  if (!callback) return;
  if (device.vendorId)
    callback->onSuccess(*device.vendorId);
  else
    callback->onError(device.vendorIdError);
}

}  // namespace Platform
