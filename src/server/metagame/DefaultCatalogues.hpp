#pragma once
// The catalogues a fresh deployment starts with, so a new data folder has a store and a codex:
// a free, a premium and two gem currencies with the wallet a new player starts with, a few
// store items for currency and one for real money, and the items they grant. A deployment's
// own files in the config folder always win; only a missing file is written.

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Server::MetaGame {

// By catalogue name ("economy", "inventory").
std::map<std::string, nlohmann::json> DefaultCatalogues();

// Writes every default catalogue the folder lacks; false, and nothing more, when the folder
// cannot be written.
bool SeedDefaultCatalogues(const std::filesystem::path& configDir);

}  // namespace Server::MetaGame
