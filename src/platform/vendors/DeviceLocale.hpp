#pragma once
// The device's locale as the platform reports it: the default locale's language and script
// ("java.util.Locale"), and the name of the current culture that region information is
// built from. Per engine; tests and the program set them. A culture name that names no
// region (the invariant culture is the empty name) makes region lookups fail.

#include <string>

namespace Platform {

struct DeviceLocale {
  std::string language = "en";   // lower-case ISO 639 code
  std::string script;            // ISO 15924 code such as "Hant", or empty
  std::string cultureName = "en-US";

  static DeviceLocale& Current();
};

}  // namespace Platform
