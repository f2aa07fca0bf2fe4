#include "quillarc/root/QuillarcScreenOpener.hpp"

#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void QuillarcScreenOpener::OpenScreen() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PushScreen(_screenType, nullptr, nullptr, "push");
}

}  // namespace Quillarc
