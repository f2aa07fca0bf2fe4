/*
 * Plays the pictures handed to an engine's cameras through texture objects that hold no picture
 * themselves. A texture looks up the first camera on each call, and Frame moves that camera's feed
 * on, so textures playing in the same engine share one position. Play has to find a camera before
 * Frame has an effect, and a picture can be read only after Frame has delivered one.
 */
#include "platform/engine/device/WebCamTexture.hpp"

#include <deque>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace Platform {

namespace {
// A deque keeps the cameras where they are as more are added.
const EngineLocal<std::deque<CameraFeed>> s_cameras;
}  // namespace

// The current picture stays until the next Advance, which then takes the first of the new frames.
void CameraFeed::Show(std::vector<std::shared_ptr<const Texture2D>> frames) {
  m_frames = std::move(frames);
  m_next = 0;
}

const Texture2D* CameraFeed::CurrentFrame() const { return m_current.get(); }

void CameraFeed::Advance() {
  // With two frames, the first call shows index 0, the second index 1, and later calls change
  // nothing because m_next stays at 2.
  if (m_next < m_frames.size()) m_current = m_frames[m_next++];
}

std::vector<WebCamDevice> WebCamTexture::devices() {
  std::vector<WebCamDevice> found;
  if (const auto* cameras = s_cameras.Find())
    for (const CameraFeed& feed : *cameras) found.push_back(feed.device);
  return found;
}

CameraFeed& WebCamTexture::AddCamera(WebCamDevice device) {
  CameraFeed& feed = s_cameras.Get().emplace_back();
  feed.device = std::move(device);
  return feed;
}

void WebCamTexture::RemoveCameras() {
  if (auto* cameras = s_cameras.Find()) cameras->clear();
}

// Looked up afresh instead of being stored in the texture, because RemoveCameras destroys the
// feeds and a kept pointer would dangle.
CameraFeed* WebCamTexture::Feed() const {
  auto* cameras = s_cameras.Find();
  return cameras && !cameras->empty() ? &cameras->front() : nullptr;
}

// Without a camera this leaves the texture stopped; adding one later needs another Play.
void WebCamTexture::Play() { m_playing = Feed() != nullptr; }

void WebCamTexture::Stop() {
  m_playing = false;
  // The feed keeps its picture and position, so this flag is what sends the readers back to their
  // starting values. A later Play continues from where the feed stood.
  m_hasFrame = false;
}

void WebCamTexture::Frame() {
  CameraFeed* feed = m_playing ? Feed() : nullptr;
  if (!feed) return;
  feed->Advance();
  m_hasFrame = feed->CurrentFrame() != nullptr;
}

int WebCamTexture::width() const {
  const CameraFeed* feed = Feed();
  // The flag alone is not enough: the cameras may have been removed or replaced since the last
  // Frame.
  return m_hasFrame && feed && feed->CurrentFrame() ? feed->CurrentFrame()->width() : kStartingWidth;
}

int WebCamTexture::height() const {
  const CameraFeed* feed = Feed();
  return m_hasFrame && feed && feed->CurrentFrame() ? feed->CurrentFrame()->height() : kStartingWidth;
}

std::shared_ptr<const Texture2D> WebCamTexture::texture() const {
  const CameraFeed* feed = Feed();
  return m_hasFrame && feed ? feed->CurrentFrameTexture() : nullptr;
}

int WebCamTexture::videoRotationAngle() const {
  const CameraFeed* feed = Feed();
  return feed ? feed->videoRotationAngle : 0;
}

bool WebCamTexture::videoVerticallyMirrored() const {
  const CameraFeed* feed = Feed();
  return feed && feed->videoVerticallyMirrored;
}

// The texture keeps its rows from the bottom, as the engine counts them; a camera's reader
// wants them from the top.
std::vector<Color32> WebCamTexture::GetPixels32() const {
  const CameraFeed* feed = Feed();
  const Texture2D* frame = m_hasFrame && feed ? feed->CurrentFrame() : nullptr;
  if (!frame || !frame->isReadable()) return {};
  const std::vector<Color32>& rows = frame->GetPixels32();
  const int w = frame->width(), h = frame->height();
  std::vector<Color32> top(rows.size());
  // Row y goes to row h - 1 - y: with h = 3, row 0 lands in row 2 and row 1 stays. Widening y
  // before the multiplication keeps the offset from overflowing int.
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                top.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  return top;
}

}  // namespace Platform
