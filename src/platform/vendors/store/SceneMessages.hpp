#pragma once
// How the platform's native side talks back to the game: a text message to a named method of
// the scene object with a given name, delivered on the main thread to that object's
// components that take messages. A message for an object that is gone is dropped.

#include <string>
#include <string_view>

namespace Platform::Store {

class ISceneMessageReceiver {
 public:
  virtual ~ISceneMessageReceiver() = default;
  // True when the component has a method of that name.
  virtual bool ReceiveMessage(std::string_view method, const std::string& text) = 0;
};

// Posted to the main thread when there is one; delivered at once otherwise.
void SendSceneMessage(std::string objectName, std::string method, std::string text);

}  // namespace Platform::Store
