#pragma once
// The developer start interface of a bootstrap whose StartMode is UserInterface: a column of
// buttons, one per start the bootstrap offers in its stage (the starts of several peers only
// when the project runs several), and while a start runs, buttons to add a client and to
// shut down. It shows while the bootstrap's ShouldShowGUI holds. Not part of the game's flow.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Platform

namespace SKV {

class CustomFusionBootstrap;

class BootstrapStartInterface : public Platform::Behaviour {
 public:
  // The button with that label, when it is offered now; null otherwise.
  Platform::UI::Button* OfferedButton(std::string_view label) const;
  // The labels of the buttons offered now, top to bottom.
  std::vector<std::string> OfferedLabels() const;
  bool IsShown() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    std::string label;
    std::function<bool(const CustomFusionBootstrap&)> offered;
    std::function<void(CustomFusionBootstrap&)> press;
    Platform::Ref<Platform::GameObject> object{};
    Platform::UI::Button* button = nullptr;
  };

  void Refresh();

  Platform::Ref<CustomFusionBootstrap> m_bootstrap;
  Platform::Ref<Platform::GameObject> m_canvas;
  std::vector<Entry> m_entries;
};

}  // namespace SKV
