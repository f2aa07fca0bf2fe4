#pragma once

namespace SKV::Managers {

// Registers the loading and hand notices under the names the interface configuration gives
// them by default.
void RegisterNoticeTemplates();

}  // namespace SKV::Managers
