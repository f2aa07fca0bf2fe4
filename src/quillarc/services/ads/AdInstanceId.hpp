#pragma once
// A view's instance id: a new random GUID in its 36-character hyphenated form.

#include <string>

namespace Quillarc::Framework::Services::Ads {

std::string NewAdInstanceId();

}  // namespace Quillarc::Framework::Services::Ads
