#pragma once
// What the message manager asks of the camera's QR scanner (an interface element above it):
// open and close the camera, and hear the one text each opening reads; and of the QR code
// generator beside it, which draws the share links.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Event.hpp"

namespace Platform {
class Sprite;
}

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

class IQRCodeGenerator {
 public:
  virtual ~IQRCodeGenerator() = default;
  // A size x size picture of the link; none when it cannot be drawn at that size.
  virtual std::shared_ptr<Platform::Sprite> GenerateQRCodeSprite(const std::string& link, int size) const = 0;

  // The QR code folder registers how its generator is made, once at start-up; until then the
  // message manager has none and hands out no codes.
  using Maker = std::function<std::unique_ptr<IQRCodeGenerator>()>;
  static void RegisterMaker(Maker maker) { MakerSlot() = std::move(maker); }
  static std::unique_ptr<IQRCodeGenerator> Make() { return MakerSlot() ? MakerSlot()() : nullptr; }

 private:
  static Maker& MakerSlot() {
    static Maker maker;
    return maker;
  }
};

}  // namespace SKV::Managers
