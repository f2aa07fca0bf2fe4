#pragma once
// What the message manager asks of the camera's QR scanner (an interface element above it):
// open and close the camera, and hear the one text each opening reads.

#include <string>

#include "platform/engine/core/Event.hpp"

namespace SKV::Managers {

class IQRCodeScanner {
 public:
  virtual ~IQRCodeScanner() = default;
  // True when the camera opened at once; a first request asks for the permission instead.
  virtual bool TryOpenCamera() = 0;
  virtual void CloseCamera() = 0;
  virtual bool IsOpen() const = 0;

  // Receives the decoded text, on the main thread.
  Platform::Event<const std::string&> OnScanSuccess;
};

}  // namespace SKV::Managers
