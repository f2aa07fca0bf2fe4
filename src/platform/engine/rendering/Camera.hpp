#pragma once
// Camera: where the scene is seen from. Headless nothing is rendered; a camera is its
// projection, so that world points map to screen pixels and back (world-space interface
// canvases, screen-to-world taps). It looks along its transform's forward (+z), with the
// screen's size in pixels (its target texture's, when it draws into one) and, unless set,
// that size's aspect.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Ray.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"

namespace Platform {

// A base camera draws the scene; overlay cameras draw on top of it, in its stack's order.
AERORIG_ENUM(CameraRenderType, int, (Base, 0), (Overlay, 1));

class Camera final : public Behaviour {
 public:
  // The first enabled camera on an active object tagged "MainCamera", in creation order; null when none.
  static Camera* main();

  float fieldOfView() const noexcept { return m_fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) noexcept { m_fieldOfView = degrees; }
  bool orthographic() const noexcept { return m_orthographic; }
  void SetOrthographic(bool orthographic) noexcept { m_orthographic = orthographic; }
  float orthographicSize() const noexcept { return m_orthographicSize; }  // half the view's height
  void SetOrthographicSize(float size) noexcept { m_orthographicSize = size; }
  float nearClipPlane() const noexcept { return m_near; }
  void SetNearClipPlane(float distance) noexcept { m_near = distance; }
  float farClipPlane() const noexcept { return m_far; }
  void SetFarClipPlane(float distance) noexcept { m_far = distance; }
  float depth() const noexcept { return m_depth; }
  void SetDepth(float depth) noexcept { m_depth = depth; }

  // One bit per layer of what the camera draws; everything by default.
  int cullingMask() const noexcept { return m_cullingMask; }
  void SetCullingMask(int mask) noexcept { m_cullingMask = mask; }
  // Whether the culling mask holds the layer; no layer outside 0 to 31 is drawn.
  bool DrawsLayer(int layer) const noexcept {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(m_cullingMask) >> layer & 1u) != 0;
  }
  Color backgroundColor() const noexcept { return m_backgroundColor; }
  void SetBackgroundColor(Color colour) noexcept { m_backgroundColor = colour; }
  CameraRenderType renderType() const noexcept { return m_renderType; }
  void SetRenderType(CameraRenderType type) noexcept { m_renderType = type; }
  // The overlay cameras a base camera draws after itself, first to last. Callers keep it
  // free of duplicates; a camera that died reads as null.
  std::vector<Ref<Camera>>& cameraStack() noexcept { return m_cameraStack; }
  const std::vector<Ref<Camera>>& cameraStack() const noexcept { return m_cameraStack; }

  // Where the camera draws instead of the screen; none: the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const noexcept { return m_targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

  float aspect() const;
  void SetAspect(float aspect) noexcept { m_aspect = aspect; }
  void ResetAspect() noexcept { m_aspect = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen points are pixels from the lower-left corner; z is the distance in front of the
  // camera along its forward axis.
  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector3 position) const;

 private:
  Vector3 ToView(Vector3 world) const;
  Vector3 FromView(Vector3 view) const;
  // Half the view's size at distance 1 (perspective) or in world units (orthographic).
  float HalfHeight() const;

  float m_fieldOfView = 60.0f;
  bool m_orthographic = false;
  float m_orthographicSize = 5.0f;
  float m_near = 0.3f;
  float m_far = 1000.0f;
  float m_depth = 0.0f;
  float m_aspect = 0.0f;  // 0: the screen's
  int m_cullingMask = -1;
  Color m_backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraRenderType m_renderType = CameraRenderType::Base;
  std::vector<Ref<Camera>> m_cameraStack;
  std::shared_ptr<RenderTexture> m_targetTexture;
};

}  // namespace Platform
