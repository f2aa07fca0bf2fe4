#pragma once
// The profiles data source as the services root and its widgets use it: the signed-in
// profile's bound interface values refresh once per frame, and the active profile's
// trophies can be read one by one. The trophy record itself belongs to the data source.

#include <memory>

namespace Quillarc::Framework::Systems::Authentication {

struct TrophyData;

class IProfilesDataSource {
 public:
  virtual ~IProfilesDataSource() = default;
  virtual void Update() = 0;
  virtual int TrophyCount() const { return 0; }
  // The trophy at that place, or null outside 0..count - 1.
  virtual std::shared_ptr<const TrophyData> Trophy(int index) const { return nullptr; }
};

}  // namespace Quillarc::Framework::Systems::Authentication
