// The recording manager's file store: temporary clips, recent games, saved highlights with
// their thumbnails, and the player's list of saved highlights.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/recording/RecordingManager.hpp"
#include "platform/engine/device/DataFolder.hpp"

namespace SKV::Managers {

namespace fs = std::filesystem;

namespace {

// Both extensions keep their dot, so they compare equal to what path::extension() returns and can
// be appended straight to a bare name.
constexpr const char* kVideoExtension = ".mp4";
constexpr const char* kThumbnailExtension = ".png";

// The error-code form makes a missing path or a failed lookup simply false instead of an
// exception. A folder of that name is false too.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The files directly in a folder whose extension is `extension`, newest first by creation
// time (the file system's change time stands for it; ties by name, newest name first).
std::vector<fs::path> NewestFirst(const fs::path& folder, const std::string& extension) {
  // The time stands first in the pair, so comparing whole pairs orders by time and falls back to
  // the path when two times are equal.
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  std::error_code error;
  // A folder that cannot be opened gives the end iterator at once, so the result is then an empty
  // list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != extension) continue;
    files.emplace_back(fs::last_write_time(it->path(), error), it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<fs::path> paths;
  for (auto& file : files) paths.push_back(std::move(file.second));
  return paths;
}

}  // namespace

// --- folders and names -----------------------------------------------------------------------

fs::path RecordingManager::PersistentDataPath() { return Platform::DataFolder::Path(); }

fs::path RecordingManager::TemporaryCachePath() { return Platform::DataFolder::Path() / "Cache"; }

fs::path RecordingManager::RecentGamesPath() const { return PersistentDataPath() / _config.RecentGamesFolder; }

fs::path RecordingManager::SavedHighlightsPath() const { return PersistentDataPath() / _config.SavedHighlightsFolder; }

// The name depends on the prefix and index alone: prefix "clip" and index 3 give
// "Cache/clip_3.mp4" under the data folder. The same index in a later race therefore means the
// same file.
std::string RecordingManager::GetHighlightOutputPath(std::int32_t highlightIndex) const {
  return (TemporaryCachePath() / (_config.HighlightFilePrefix + "_" + std::to_string(highlightIndex) + kVideoExtension))
      .string();
}

void RecordingManager::CreateFolders() {
  // Making a folder that exists is no error, so this may run again at any time. One folder that
  // fails does not keep the next from being tried.
  std::error_code error;
  for (const fs::path& folder : {SavedHighlightsPath(), SavedHighlightsPath() / _config.ThumbnailFolder, RecentGamesPath(),
                                 RecentGamesPath() / _config.ThumbnailFolder, TemporaryCachePath()})
    fs::create_directories(folder, error);
}

std::string RecordingManager::FormatTrackNameToRecentGameFileName(const std::string& trackName) {
  // The name goes into a path: letters, digits and "-" only, so no track name can climb out
  // of the folder or make a name the file system refuses.
  std::string formatted;
  for (const char c : trackName) {
    // The character tests are undefined for negative values, hence the unsigned copy. The limit of
    // 0x80 drops every byte of a multi-byte UTF-8 letter, so "Neon City-2!" becomes "neon-city-2"
    // whatever the locale.
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '-') formatted += '-';
    else if (u < 0x80 && std::isalnum(u)) formatted += static_cast<char>(std::tolower(u));
  }
  return formatted;
}

std::string RecordingManager::RecentGameBaseName(const std::string& trackName, const std::tm& localTime) {
  // Six two-digit fields and five dashes take 17 characters, 18 with the terminator, so the buffer
  // has room. The cleaned track name holds no "_", which makes the first "_" the border between
  // track and time.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d-%m-%y-%H-%M-%S", &localTime);
  return FormatTrackNameToRecentGameFileName(trackName) + "_" + stamp;
}

// --- recent games ----------------------------------------------------------------------------

void RecordingManager::DeleteExpiredRecentGames() {
  // A negative limit is raised to 0 before the conversion, since as an unsigned number it would be
  // huge and nothing would ever expire. A limit of 0 removes every recent game.
  const auto keep = static_cast<std::size_t>(std::max(0, _config.MaximumRecentGames));
  std::error_code error;
  const std::vector<fs::path> videos = NewestFirst(RecentGamesPath(), kVideoExtension);
  // The list is newest first, so the tail is the oldest: with 7 videos and a limit of 5, entries 5
  // and 6 go.
  for (std::size_t i = keep; i < videos.size(); ++i) fs::remove(videos[i], error);
  // A thumbnail goes with its video: one whose video is gone is removed too.
  const fs::path thumbnails = RecentGamesPath() / _config.ThumbnailFolder;
  // This must follow the video removal, because it looks at which videos are left. Only the
  // listing by extension matters here, not the order.
  for (const fs::path& thumbnail : NewestFirst(thumbnails, kThumbnailExtension)) {
    const fs::path video = RecentGamesPath() / (thumbnail.stem().string() + kVideoExtension);
    if (!Exists(video)) fs::remove(thumbnail, error);
  }
}

// --- saved highlights ------------------------------------------------------------------------

bool RecordingManager::CanSaveHighlight() const {
  // Videos are counted on disk, not in the player's list, and a missing folder counts as none.
  // SaveHighlight does not ask this itself, so a caller that wants the limit kept must ask first.
  // With a limit of 10, nine files allow one more and ten do not.
  std::int32_t count = 0;
  std::error_code error;
  for (fs::directory_iterator it(SavedHighlightsPath(), error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && it->path().extension().string().find(kVideoExtension) != std::string::npos) ++count;
  return count < _config.MaximumSavedHighlights;
}

// The name must be followed directly by a dot: "race" matches "race.mp4" but not "race2.mp4". The
// size test comes first so that the character after the name exists. Thumbnails lie in a
// subfolder, which this walk does not enter.
bool RecordingManager::IsHighlightSavedInDirectory(const std::string& name) const {
  std::error_code error;
  for (fs::directory_iterator it(SavedHighlightsPath(), error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (it->is_regular_file(error) && file.size() > name.size() && file.compare(0, name.size(), name) == 0 &&
        file[name.size()] == '.')
      return true;
  }
  return false;
}

// This compares the recent game's name, which a rename leaves alone, so a highlight is still
// recognised from its recent game after the player has renamed it. The directory check above only
// knows the current file name.
bool RecordingManager::IsHighlightSavedInPersistentObject(const std::string& name) const {
  return std::any_of(_savedHighlights.begin(), _savedHighlights.end(),
                     [&](const SavedHighlight& saved) { return saved._recentGameFileNameWithoutExtension == name; });
}

void RecordingManager::SaveHighlight(const std::string& name) {
  // A name from outside is one file name, never a path.
  if (name.empty() || name != fs::path(name).filename().string() || IsHighlightSavedInDirectory(name)) return;
  std::error_code error;
  const fs::path video = RecentGamesPath() / (name + kVideoExtension);
  const fs::path savedVideo = SavedHighlightsPath() / (name + kVideoExtension);
  // The files are copied, not moved: the recent game stays listed and can expire later without
  // taking the saved highlight with it.
  if (Exists(video) && !Exists(savedVideo)) fs::copy_file(video, savedVideo, error);
  const fs::path thumbnail = RecentGamesPath() / _config.ThumbnailFolder / (name + kThumbnailExtension);
  const fs::path savedThumbnail = SavedHighlightsPath() / _config.ThumbnailFolder / (name + kThumbnailExtension);
  if (Exists(thumbnail) && !Exists(savedThumbnail)) fs::copy_file(thumbnail, savedThumbnail, error);
  // Both names start out equal. From then on the first ties the entry to its recent game, and only
  // the second follows a rename.
  _savedHighlights.push_back(SavedHighlight{name, name});
  StoreSavedHighlights();
  // Listeners are told last, so one that reads the list in its handler already finds the new
  // entry.
  Listeners().Dispatch<&IRecordingManagerListener::OnHighlightSaved>();
}

// The name is the saved one, which may differ from the recent game's after a rename. Removing a
// file that is not there is no error, so an entry whose files are already gone can still be taken
// off the list. The recent game itself is not touched.
void RecordingManager::DeleteSavedHighlight(const std::string& name) {
  if (name.empty() || name != fs::path(name).filename().string()) return;
  std::error_code error;
  fs::remove(SavedHighlightsPath() / (name + kVideoExtension), error);
  fs::remove(SavedHighlightsPath() / _config.ThumbnailFolder / (name + kThumbnailExtension), error);
  std::erase_if(_savedHighlights, [&](const SavedHighlight& saved) { return saved._savedHighlightFileNameWithoutExtension == name; });
  StoreSavedHighlights();
}

bool RecordingManager::TryRenameSavedHighlight(const std::string& oldName, const std::string& newName, std::string& cleaned) {
  // ASCII letters, digits and spaces only.
  cleaned.clear();
  // Unlike track names, case and spaces are kept: "My Race! 2" becomes "My Race 2". The caller's
  // string is filled even when the rename is then refused.
  for (const char c : newName) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || (u < 0x80 && std::isalnum(u))) cleaned += c;
  }
  // A name of nothing but spaces would make a file called ".mp4".
  if (cleaned.find_first_not_of(' ') == std::string::npos) return false;
  if (oldName.empty() || oldName != fs::path(oldName).filename().string()) return false;
  // A name that is taken is refused.
  const fs::path folder = SavedHighlightsPath();
  // Both targets are checked before anything moves, because a rename on a POSIX system silently
  // replaces an existing file. Renaming a highlight to its present name is refused by the same
  // test.
  const fs::path thumbnails = folder / _config.ThumbnailFolder;
  if (Exists(folder / (cleaned + kVideoExtension)) || Exists(thumbnails / (cleaned + kThumbnailExtension))) return false;
  // The files move.
  std::error_code error;
  // The video moves first, and if that fails the thumbnail and the list still carry the old name,
  // so nothing is half renamed.
  fs::rename(folder / (oldName + kVideoExtension), folder / (cleaned + kVideoExtension), error);
  if (error) return false;
  // A highlight without a thumbnail can still be renamed.
  if (Exists(thumbnails / (oldName + kThumbnailExtension)))
    fs::rename(thumbnails / (oldName + kThumbnailExtension), thumbnails / (cleaned + kThumbnailExtension), error);
  // The list follows.
  for (SavedHighlight& saved : _savedHighlights)
    if (saved._savedHighlightFileNameWithoutExtension == oldName) {
      saved.SetSavedHighlightFileNameWithoutExtension(cleaned);
      break;
    }
  StoreSavedHighlights();
  return true;
}

// --- the player's list -------------------------------------------------------------------------

std::string RecordingManager::SavedHighlightWrapper::ToJson() const {
  // Starting from an explicit array makes an empty list come out as [], where a default JSON value
  // would come out as null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SavedHighlight& saved : _savedHighlights)
    list.push_back({{"_recentGameFileNameWithoutExtension", saved._recentGameFileNameWithoutExtension},
                    {"_savedHighlightFileNameWithoutExtension", saved._savedHighlightFileNameWithoutExtension}});
  nlohmann::ordered_json wrapper;
  wrapper["_savedHighlights"] = std::move(list);
  return wrapper.dump();
}

std::vector<RecordingManager::SavedHighlight> RecordingManager::SavedHighlightWrapper::FromJson(const std::string& text) {
  std::vector<SavedHighlight> list;
  // With exceptions turned off, bad or empty text gives a discarded value, which is not an object
  // and so ends at the next test.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // The key is tested before it is read, since reading a missing key of a constant JSON object is
  // undefined.
  if (!parsed.is_object() || !parsed.contains("_savedHighlights") || !parsed["_savedHighlights"].is_array()) return list;
  for (const nlohmann::json& entry : parsed["_savedHighlights"]) {
    // Damage costs as little as possible: an entry that is no object is skipped, while a missing
    // or non-text field just stays empty. A list of 5 and an object with only the recent name "a"
    // yields one highlight, named "a" and "".
    if (!entry.is_object()) continue;
    SavedHighlight saved;
    if (auto it = entry.find("_recentGameFileNameWithoutExtension"); it != entry.end() && it->is_string())
      saved._recentGameFileNameWithoutExtension = it->get<std::string>();
    if (auto it = entry.find("_savedHighlightFileNameWithoutExtension"); it != entry.end() && it->is_string())
      saved._savedHighlightFileNameWithoutExtension = it->get<std::string>();
    list.push_back(std::move(saved));
  }
  return list;
}

bool RecordingManager::SavedHighlightWrapper::Save(SaveManager& saveManager) {
  saveManager.SetValue(SAVED_HIGHLIGHTS_KEY, ToJson());
  return true;
}

bool RecordingManager::SavedHighlightWrapper::Load(SaveManager& saveManager) {
  // The loaded list replaces whatever the wrapper held. Unreadable text counts as an empty list,
  // not as a failed load.
  _savedHighlights = FromJson(saveManager.GetValue(SAVED_HIGHLIGHTS_KEY));
  return true;
}

// Every user's own list: a user change loads that user's, which every change has written.
void RecordingManager::UserChanged() {
  // The list is loaded before the state turns Ready, so whoever waits for Ready does not see the
  // previous user's highlights when a save manager is there.
  LoadSavedHighlights();
  SetState(EManagerState::Ready);
}

void RecordingManager::LoadSavedHighlights() {
  auto* saves = GameManager::Get<SaveManager>();
  // Without a save manager the list in memory stays as it is.
  if (!saves) return;
  SavedHighlightWrapper wrapper;
  saves->Load(wrapper);
  _savedHighlights = wrapper.SavedHighlights();
}

// The whole list is written after each save, delete or rename, not just the changed entry. The
// wrapper gets a copy, so the manager's own list stays usable.
void RecordingManager::StoreSavedHighlights() {
  auto* saves = GameManager::Get<SaveManager>();
  if (!saves) return;
  SavedHighlightWrapper wrapper(_savedHighlights);
  saves->Save(wrapper);
}

}  // namespace SKV::Managers
