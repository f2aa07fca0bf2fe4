#pragma once
// The profiles data source as the services root drives it: the signed-in profile's bound
// interface values refresh once per frame.

namespace Quillarc::Framework::Systems::Authentication {

class IProfilesDataSource {
 public:
  virtual ~IProfilesDataSource() = default;
  virtual void Update() = 0;
};

}  // namespace Quillarc::Framework::Systems::Authentication
