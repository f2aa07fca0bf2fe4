#pragma once
// The ad networks behind the mediation stand-in, simulated for one device: for each ad unit
// whether it fills, how long a load and a show take, and what the viewer does with the ad on
// screen. Tests steer every unit through Unit(id); the program runs on the defaults (every
// unit fills, loads in 0.3 s and plays for 5 s). Times run on the process's timer service,
// so a test's fake clock drives them; the answers arrive on the main thread.
//
// A rewarded ad grants its reward only through its completion callback, raised when the
// viewer has watched it to its end; a viewer who closes it early gets nothing.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdReward {
  std::string name = "Gems";
  std::int32_t amount = 5;
};

// How the network answers for one ad unit.
struct AdUnitBehaviour {
  bool fills = true;              // no fill: the load fails with "No fill" after the load time
  std::int32_t loadMilliseconds = 300;
  std::int32_t showMilliseconds = 5000;  // an interstitial's or rewarded ad's play until it ends
  bool failsToDisplay = false;
  // After its play the viewer closes an interstitial or rewarded ad by himself.
  bool closesAtEnd = true;
  AdReward reward;
};

class SimulatedAdNetwork {
 public:
  // The application key the mediation account is registered under; another key fails to
  // initialise.
  explicit SimulatedAdNetwork(std::string applicationKey) : m_applicationKey(std::move(applicationKey)) {}

  const std::string& ApplicationKey() const noexcept { return m_applicationKey; }
  AdUnitBehaviour& Unit(const std::string& adUnitId) { return m_units[adUnitId]; }
  std::int32_t initMilliseconds = 200;
  bool initFails = false;

  // What the network was asked, in order: "load <unit>", "show <unit>", "destroy <unit>".
  std::vector<std::string> requests;
  // The privacy meta-data values last set, in the order they were set.
  std::vector<std::pair<std::string, std::string>> metaData;
  std::string MetaData(const std::string& key) const;

 private:
  std::string m_applicationKey;
  std::map<std::string, AdUnitBehaviour> m_units;
};

}  // namespace Platform::Ads
