/*
 * Tells of a device's highlights in two parts that meet in the caller's list. The compile event
 * adds an entry with the video's base name, and Frame later fills in its length when the results
 * screen plays a video of that name. The list is held by reference, so it must outlive the
 * narrator.
 */
#include "race/HighlightNarration.hpp"

#include <cstdio>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/HighlightDisplay.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/video/VideoPlayer.hpp"

namespace Aerorig {

namespace {

std::string Score(float score) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(score));
  return text;
}

}  // namespace

HighlightNarrator::HighlightNarrator(Say say, std::vector<HighlightSeen>& seen) : m_say(std::move(say)), m_seen(seen) {
  m_recording = SKV::GameManager::Get<SKV::Managers::RecordingManager>();
  if (!m_recording) return;
  // The handler captures `this`, which is why the class cannot be copied and the destructor
  // removes it.
  m_compiled = m_recording->RecentGameCompiled().Add([this](const SKV::Managers::RecordingManager::CompiledGame& game) {
    std::string clips;
    for (const auto& clip : game.clips)
      clips += (clips.empty() ? "" : ", ") + std::string("#") + std::to_string(clip.index) + " " + Score(clip.score);
    m_say("highlights: kept clips " + clips);
    // The file's name carries the wall-clock time: the road says only its track part.
    const std::string track = game.baseName.substr(0, game.baseName.find('_'));
    // A base name without an underscore is said whole, as find then returns npos.
    m_say("highlights: recent game of " + track + " made of " + std::to_string(game.clips.size()) + " clips");
    m_seen.push_back(HighlightSeen{game.baseName, static_cast<int>(game.clips.size()), 0.0});
  });
}

HighlightNarrator::~HighlightNarrator() {
  // The remembered pointer is not owned. It is compared with the current manager before use, so a
  // manager that has been replaced is not touched.
  if (m_recording && SKV::GameManager::Get<SKV::Managers::RecordingManager>() == m_recording)
    m_recording->RecentGameCompiled().Remove(m_compiled);
}

void HighlightNarrator::Frame() {
  const SKV::Managers::StateManager* states = SKV::GameManager::StateManager();
  if (!states || !states->IsInState(SKV::EGameplayState::LevelComplete)) return;
  const auto* display = Platform::Object::FindFirstObjectOfType<SKV::UI::HighlightDisplay>();
  // Comparing with m_played keeps a video from being told again in each frame it stays on screen.
  if (!display || !display->VideoIsReady() || display->VideoLength() <= 0.0 || display->VideoName() == m_played) return;
  m_played = display->VideoName();
  char length[32];
  std::snprintf(length, sizeof length, "%.1f", display->VideoLength());
  const Platform::VideoPlayer* player = display->m_videoPlayer.Get();
  m_say("results: the highlight plays, " + std::string(length) + " s at " +
        std::to_string(player ? player->width() : 0) + "x" + std::to_string(player ? player->height() : 0));
  // A video with no entry of its name changes nothing here, though its line was said.
  for (HighlightSeen& seen : m_seen)
    if (seen.video == m_played) seen.playedSeconds = display->VideoLength();
}

}  // namespace Aerorig
