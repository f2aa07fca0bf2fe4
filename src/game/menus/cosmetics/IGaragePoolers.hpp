#pragma once
// What the cosmetic manager asks of the garage's tile poolers, which live above it: every
// tile back into its pooler.

namespace SKV {

class IGaragePoolers {
 public:
  virtual ~IGaragePoolers() = default;
  virtual void ReturnToPooler() = 0;
};

}  // namespace SKV
