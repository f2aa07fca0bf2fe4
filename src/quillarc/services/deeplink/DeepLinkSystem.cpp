/*
 * Receives deep links, offers them to listeners, and builds, normalises and opens campaign links.
 * An incoming link goes through Receive into m_queue, and WorkThroughQueue hands it to Process,
 * whose false result keeps it for a later try. Outgoing links go through OpenUrl, which expands
 * short links first, handles links to the running game itself and passes the rest outside.
 * Callbacks hold a weak copy of m_alive and do nothing once the system is gone.
 */
#include "quillarc/services/deeplink/DeepLinkSystem.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/deeplink/LinkUri.hpp"

namespace Quillarc::Framework::Systems::DeepLink {

namespace {

using Env = NakamaEnvironmentConfig::Environment;
using Platform::Console;

// Serves both as a query parameter in links and as the preference key under which CallbackReferral
// stores the campaign.
constexpr const char* kUtmCampaign = "utm_campaign";
constexpr const char* kUtmContent = "utm_content";
constexpr const char* kReferralStatus = "referral_status";

// "dev", "staging" or none.
std::string Segment(Env environment) {
  switch (environment) {
    case Env::LocalWin:
    case Env::LocalMac:
    case Env::Dev: return "dev";
    case Env::Staging: return "staging";
    // Production lands here too; AppCampaignHost takes the empty segment to mean a host without an
    // environment part.
    default: return "";
  }
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank. The unsigned char parameter matters because std::isspace is
  // undefined for negative values.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Find(const LinkUri::Parameters& parameters, const std::string& key) {
  // The first match wins. A missing key and an empty value both give empty text, so a caller that
  // must tell them apart has to search the list itself, as CallbackReferral does.
  for (const auto& [name, value] : parameters)
    if (name == key) return value;
  return {};
}

}  // namespace

DeepLinkSystem::DeepLinkSystem(DeepLinkSettings settings) : m_settings(std::move(settings)) {}

DeepLinkSystem::~DeepLinkSystem() { Shutdown(); }

// --- life cycle ------------------------------------------------------------------------------------

bool DeepLinkSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry&) {
  std::weak_ptr<int> alive = m_alive;
  // The earlier subscription is removed first, so a second Initialise does not make the callback
  // run twice.
  Listeners().OnListenerAddedEvent.Remove(m_listenerAdded);
  m_listenerAdded = Listeners().OnListenerAddedEvent.Add([this, alive](IDeepLinkSystemListener* listener) {
    if (!alive.lock()) return;
    // Links that waited for a listener are delivered before the listener is told that its
    // registration is complete.
    WorkThroughQueue();
    if (listener) listener->OnListenerAddedComplete();
  });
  for (const auto& provider : providerRegistry.GetProvidersFor<IShortUrlService>(false)) {
    if (auto service = provider->GetService<IShortUrlService>()) {
      // The first provider that offers the service wins.
      m_shortUrl = std::move(service);
      break;
    }
  }
  if (!m_shortUrl) {
    Log::Error(this, "Deep Link System has no short url service");
    return false;
  }
  if (m_subscribedToActivation) Platform::Application::deepLinkActivated().Remove(m_activation);
  m_activation = Platform::Application::deepLinkActivated().Add([this, alive](const std::string& url) {
    if (alive.lock()) Receive(url);
  });
  m_subscribedToActivation = true;
  // A link that launched the application takes the same path as one that arrives later, and waits
  // in the queue if it cannot be handled yet.
  if (const std::string& launched = Platform::Application::absoluteURL(); !launched.empty())
    Receive(launched);
  else
    m_launchedUrl.clear();
  return true;
}

void DeepLinkSystem::Shutdown() {
  for (const auto& operation : m_shrinks) operation->Cancel();
  for (const auto& operation : m_expands) operation->Cancel();
  m_shrinks.clear();
  m_expands.clear();
  // The destructor also ends up here, possibly after the engine has gone, so the engine's event is
  // touched only while an engine exists. The flag keeps a second call from removing the
  // subscription again.
  if (m_subscribedToActivation && Platform::Engine::Current()) Platform::Application::deepLinkActivated().Remove(m_activation);
  m_subscribedToActivation = false;
}

void DeepLinkSystem::Update() {
  const SystemStatus status = m_shortUrl && m_shortUrl->Status() == Services::ServiceStatus::Available
                                  ? SystemStatus::Available
                                  : SystemStatus::Unavailable;
  // Listeners hear about changes alone, not about each update.
  if (status == m_status) return;
  m_status = status;
  Listeners().Dispatch<&IDeepLinkSystemListener::OnStatusChanged>(status);
}

// --- what the root knows ---------------------------------------------------------------------------

std::string DeepLinkSystem::GameName() const {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}

Env DeepLinkSystem::CurrentEnvironment() const {
  QuillarcSdk* root = QuillarcSdk::Instance();
  // Without a root the links are built for production.
  return root ? root->NakamaEnvironment() : Env::Prod;
}

// --- building links ----------------------------------------------------------------------------------

void DeepLinkSystem::SetQueryParameter(std::string& link, const std::string& key, const std::string& value) {
  // An empty value leaves the link untouched, so callers can pass optional values without checking
  // them first.
  if (link.empty() || value.empty()) return;
  std::optional<LinkUri> uri = LinkUri::Parse(link);
  // Gives a bare host a second chance with the web scheme in front; if that fails too, the link
  // stays as it was.
  if (!uri) uri = LinkUri::Parse(std::string(kWebScheme) + "://" + link);
  if (!uri) return;
  LinkUri::Parameters parameters = ParseQuery(uri->query);
  // An existing key keeps its place and gets the new value. Setting a to "x&y" in "a=1&b=2" gives
  // "a=x%26y&b=2"; a new key goes to the end.
  auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& pair) { return pair.first == key; });
  if (found != parameters.end())
    found->second = value;
  else
    parameters.emplace_back(key, value);
  // Every value is escaped again: one set earlier must not come out decoded, where an "&" or
  // "=" in it would break the link apart.
  std::string query;
  for (const auto& [name, text] : parameters) query += (query.empty() ? "" : "&") + FormEncode(name) + "=" + FormEncode(text);
  uri->query = std::move(query);
  link = uri->ToString(false);
}

std::string DeepLinkSystem::AppCampaignHost(const std::string& gameName, Env environment) const {
  // With the domain "links" and the game "racer", dev gives "racer.dev.links" and production gives
  // "racer.links".
  const std::string segment = Segment(environment);
  const std::string suffix = "." + m_settings.deepLinkDomain;
  return segment.empty() ? gameName + suffix : gameName + "." + segment + suffix;
}

std::string DeepLinkSystem::CompileHubDeeplink(const std::string& campaignId, const std::string& content,
                                               const std::optional<LinkParameters>& parameters) {
  return CompileAppCampaignDeeplink(kHubGameName, campaignId, content, parameters);
}

std::string DeepLinkSystem::CompileAppCampaignDeeplink(const std::string& gameName, const std::string& campaignId,
                                                       const std::string& content,
                                                       const std::optional<LinkParameters>& parameters) {
  if (gameName.empty()) {
    Console::LogError("[CompileAppCampaignDeepLinkFromRaw] Deeplink builder was passed an null or empty gameName!");
    return {};
  }
  std::string link = std::string(kWebScheme) + "://" + AppCampaignHost(gameName, CurrentEnvironment());
  SetQueryParameter(link, kUtmCampaign, campaignId);
  SetQueryParameter(link, kUtmContent, content);
  SetQueryParameter(link, kGamePromoted, gameName);
  // Applied last, so a caller's parameter with the same key replaces the campaign, content or game
  // set above.
  if (parameters)
    for (const auto& [key, value] : *parameters) SetQueryParameter(link, key, value);
  return link;
}

// --- reading links -----------------------------------------------------------------------------------

std::string DeepLinkSystem::GetUrlParam(const std::string& url, const std::string& paramKey) {
  if (url.empty()) return {};
  auto uri = LinkUri::Parse(url);
  return uri ? Find(ParseQuery(uri->query), paramKey) : std::string();
}

bool DeepLinkSystem::IsShortLink(const std::string& link) const {
  // The three environment bases match without regard to case, the two below exactly. Empty bases
  // are skipped because any link starts with empty text.
  for (const std::string* base : {&m_settings.devShortLinkBase, &m_settings.stagingShortLinkBase, &m_settings.releaseShortLinkBase})
    if (!base->empty() && StartsWithIgnoreCase(link, *base)) return true;
  for (const std::string* base : {&m_settings.alternativeShortLinkBase, &m_settings.webPlayBase})
    if (!base->empty() && link.starts_with(*base)) return true;
  return false;
}

std::vector<std::string> DeepLinkSystem::OwnLinkPrefixes() const {
  std::vector<std::string> prefixes;
  const std::string game = GameName();
  if (!game.empty()) {
    prefixes.push_back(Lower(game) + "://");
    for (Env environment : {Env::Dev, Env::Staging, Env::Prod})
      prefixes.push_back(std::string(kWebScheme) + "://" + AppCampaignHost(game, environment));
  }
  // Two settings may hold the same base, so one that is already listed is not added again.
  for (const std::string* base : {&m_settings.devShortLinkBase, &m_settings.stagingShortLinkBase,
                                  &m_settings.releaseShortLinkBase, &m_settings.alternativeShortLinkBase})
    if (!base->empty() && std::find(prefixes.begin(), prefixes.end(), *base) == prefixes.end()) prefixes.push_back(*base);
  return prefixes;
}

// The maker's campaign hosts: "<game>[.<env>]" under the deep-link domain, over https. The
// device's vendor id goes to no other host.
bool DeepLinkSystem::IsOwnCampaignHost(const std::string& host) const {
  // The leading dot makes the match end at a label boundary. With the domain "links",
  // "racer.links" passes, while "xlinks" and "links" alone do not.
  const std::string suffix = "." + m_settings.deepLinkDomain;
  return !m_settings.deepLinkDomain.empty() && host.size() > suffix.size() && EndsWithIgnoreCase(host, suffix);
}

std::string DeepLinkSystem::NormaliseAppCampaignLink(const std::string& link) const {
  if (link.empty()) return link;
  auto uri = LinkUri::Parse(link);
  if (!uri) return link;
  // The promoted game decides which hosts are recognised, so a link that names none is returned
  // unchanged.
  const std::string game = Find(ParseQuery(uri->query), kGamePromoted);
  if (game.empty()) return link;
  const std::string expected = AppCampaignHost(game, CurrentEnvironment());
  const std::string suffix = "." + m_settings.deepLinkDomain;
  std::vector<std::string> legacy{"dev" + suffix, "staging" + suffix, m_settings.deepLinkDomain,
                                  game + "." + m_settings.legacyWebDomain};
  std::vector<std::string> known{game + suffix, AppCampaignHost(game, Env::Dev),
                                 AppCampaignHost(game, Env::Staging), AppCampaignHost(game, Env::Prod)};
  const auto matches = [&](const std::vector<std::string>& hosts) {
    return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& host) { return EqualsIgnoreCase(uri->host, host); });
  };
  // A legacy host is rewritten at once, a known host only when it belongs to another environment.
  // In staging, "racer.dev.links" becomes "racer.staging.links", while a link already on that host
  // comes back exactly as given.
  const bool rewrite = matches(legacy) || (matches(known) && !EqualsIgnoreCase(uri->host, expected));
  if (!rewrite) return link;
  uri->scheme = kWebScheme;
  uri->host = expected;
  // The port belonged to the old host. Path and query are carried over.
  uri->port.reset();
  return uri->ToString(false);
}

// --- opening links -----------------------------------------------------------------------------------

void DeepLinkSystem::OpenUrl(const std::string& url, bool storeOverlayCheck) {
  if (IsShortLink(url)) {
    // Passing this system as the context makes CompleteExpansion bring the full link back here
    // instead of announcing it to listeners.
    ExpandUrl(url, std::any(static_cast<const DeepLinkSystem*>(this)));
    return;
  }
  // The check for an empty game name matters: a link without the parameter yields empty text,
  // which would otherwise equal a missing name.
  if (!url.empty() && GetUrlParam(url, kGamePromoted) == GameName() && !GameName().empty()) {
    Process(url);
    return;
  }
  std::string link = NormaliseAppCampaignLink(url);
  // The store overlay reads "appleStoreAppId" and "skOverlay"; this platform has none.
  (void)storeOverlayCheck;
  // Parsed after normalising, so a legacy link that was just moved to the current campaign host
  // can receive the vendor id as well.
  auto uri = LinkUri::Parse(link);
  if (uri && uri->scheme == kWebScheme && IsOwnCampaignHost(uri->host) && !GetUrlParam(link, kGamePromoted).empty()) {
    QuillarcSdk* root = QuillarcSdk::Instance();
    if (root && root->GetVendorId()) SetQueryParameter(link, kVendorId, *root->GetVendorId());
  }
  OpenOutside(link);
}

void DeepLinkSystem::OpenOutside(const std::string& url) {
  if (QuillarcSdk* root = QuillarcSdk::Instance())
    root->OpenURL(url);
  else
    Platform::Application::OpenURL(url);
}

// --- short links -------------------------------------------------------------------------------------

void DeepLinkSystem::ShrinkUrl(const std::string& url, std::any context,
                               std::optional<std::map<std::string, std::string>> meta) {
  auto operation = m_status == SystemStatus::Available && m_shortUrl ? m_shortUrl->ShrinkUrl(url, std::move(meta)) : nullptr;
  // When the service is unavailable, listeners get their failure before this call returns.
  if (!operation) {
    Listeners().Dispatch<&IDeepLinkSystemListener::OnUrlShrunk>(std::optional<ShrinkUrlResult>(), false, context);
    return;
  }
  // The list keeps the operation alive while it runs. It is filled before Start, so a completion
  // that fires during Start still finds its entry to remove.
  m_shrinks.push_back(operation);
  std::weak_ptr<int> alive = m_alive;
  // A strong pointer inside the operation's own callback would form a cycle and keep it from being
  // freed.
  std::weak_ptr<ShortUrlShrinkOperationCancellable> weak = operation;
  operation->OnCompleted().Add([this, alive, weak, context](const auto& result) {
    if (!alive.lock()) return;
    std::optional<ShrinkUrlResult> value;
    const bool ok = result && result->IsSuccess();
    if (ok) value = result->Value();
    Listeners().Dispatch<&IDeepLinkSystemListener::OnUrlShrunk>(value, ok, context);
    // Holds the operation until the callback returns, since erasing the list entry may release the
    // last other reference.
    auto operation = weak.lock();
    std::erase(m_shrinks, operation);
  });
  operation->Start();
}

void DeepLinkSystem::ExpandUrl(const std::string& url, std::any context) {
  auto operation = m_status == SystemStatus::Available && m_shortUrl ? m_shortUrl->ExpandUrl(url) : nullptr;
  if (!operation) {
    CompleteExpansion(url, false, context);
    return;
  }
  m_expands.push_back(operation);
  std::weak_ptr<int> alive = m_alive;
  std::weak_ptr<ShortUrlExpandOperationCancellable> weak = operation;
  operation->OnCompleted().Add([this, alive, weak, url, context](const auto& result) {
    if (!alive.lock()) return;
    const bool ok = result && result->IsSuccess();
    // On failure the short link itself is passed on, so there is still something to open.
    const std::string full = ok ? result->Value().Url : url;
    MainThreadRunner::Run([this, alive, full, ok, context] {
      // Checked again because the system may have been destroyed between queuing this call and
      // running it.
      if (alive.lock()) CompleteExpansion(full, ok, context);
    });
    auto operation = weak.lock();
    std::erase(m_expands, operation);
  });
  operation->Start();
}

void DeepLinkSystem::CompleteExpansion(const std::string& link, bool successful, const std::any& context) {
  // The pointer form of any_cast gives null for another type, so a caller's own context falls
  // through to the listeners. The match needs exactly const DeepLinkSystem*, which is why OpenUrl
  // casts before storing it.
  const auto* mine = std::any_cast<const DeepLinkSystem*>(&context);
  if (mine && *mine == this) {
    // A short link that could not be expanded goes to the platform as it is.
    if (successful && !IsShortLink(link))
      OpenUrl(link, true);
    else
      OpenOutside(link);
    return;
  }
  Listeners().Dispatch<&IDeepLinkSystemListener::OnUrlExpanded>(link, successful, context);
}

// --- received links ----------------------------------------------------------------------------------

void DeepLinkSystem::Receive(const std::string& url) {
  Log::Debug(this, "[Deeplink] Enqueuing DeepLink: {url=" + url + "}");
  m_launchedUrl = url;
  m_queue.push_back(url);
  // Links that nobody takes must not pile up without end.
  while (m_settings.maxQueuedLinks > 0 && m_queue.size() > m_settings.maxQueuedLinks) {
    // The newest links survive: with a limit of 3, a queue of a, b, c becomes b, c, d when d
    // arrives. A limit of 0 turns the bound off.
    Log::Warn(this, "[Deeplink] Queue full, dropping the oldest DeepLink: {url=" + m_queue.front() + "}");
    m_queue.pop_front();
  }
  WorkThroughQueue();
}

void DeepLinkSystem::WorkThroughQueue() {
  // With nobody to take them, the links stay queued.
  if (Listeners().ListenerCount() == 0) return;
  Console::Log("[Deeplink] Processing queued DeepLinks...");
  std::deque<std::string> pending;
  // A handler may cause another link to be received, which changes m_queue and enters this method
  // again. Working on a local list keeps that from disturbing the loop.
  pending.swap(m_queue);
  std::deque<std::string> kept;
  for (const std::string& link : pending) {
    try {
      if (!Process(link)) {
        Log::Debug(this, "[Deeplink] Re-enqueuing DeepLink: {url=" + link + "}");
        kept.push_back(link);
      }
    } catch (...) {
      // A link that throws is not kept, so a malformed one is not tried again and again.
      Console::Log("[Deeplink] Error processing DeepLink: " + link);
      Console::LogError(ExceptionText(std::current_exception()));
    }
  }
  // Links received while the queue was worked through come after the kept ones.
  for (std::string& link : m_queue) kept.push_back(std::move(link));
  // If a is refused and d was queued meanwhile, the queue ends up as a, d.
  m_queue = std::move(kept);
}

bool DeepLinkSystem::Process(const std::string& url) {
  QuillarcSdk* root = QuillarcSdk::Instance();
  // Listeners see no link until the vendor id is known; until then the link is reported as
  // unhandled and stays queued.
  const bool vendorKnown = root && root->GetVendorId() && !root->GetVendorId()->empty();
  if (m_status == SystemStatus::Unavailable || !vendorKnown) {
    Console::Log("[Deeplink] Cannot process DeepLink right now!");
    return false;
  }
  // True means finished, not necessarily handled: empty, refused and unrecognised links return it
  // too, so they leave the queue.
  if (url.empty()) return true;
  DeepLinkProcessedResult result;
  if (url.starts_with(kWebViewPrefix)) {
    const std::string page = url.substr(std::string_view(kWebViewPrefix).size());
    auto uri = LinkUri::Parse(page);
    // A web view shows web pages only: no file, intent or script address rides in on a link.
    if (!uri || (uri->scheme != "https" && uri->scheme != "http")) {
      Console::LogError("[Deeplink] Web view link refused, not a web page: " + page);
      return true;
    }
    // The action comes from the query of the page, not from its host as for other links.
    const std::string action = Find(ParseQuery(uri->query), "action");
    Listeners().Dispatch("IDeepLinkSystemListener.ProcessWebviewDeepLink", [&](IDeepLinkSystemListener& listener) {
      // Listeners share one result, so once one of them marks the link as processed the others are
      // not offered it.
      if (!result.IsProcessed) listener.ProcessWebviewDeepLink(action, page, result);
    });
    return result.IsProcessed;
  }
  Console::Log("[Deeplink] Processing DeepLink: {url=" + url + "}");
  auto uri = LinkUri::Parse(url);
  // WorkThroughQueue catches this and drops the link. OpenUrl calls Process only with links that
  // have already parsed, since it has read the promoted game from them.
  if (!uri) throw std::invalid_argument("not an absolute link");
  const std::string scheme = uri->scheme;
  // Lowered so that listeners can compare plainly: the host "Shop" reaches them as "shop".
  const std::string action = Lower(uri->host);
  if (scheme != kWebScheme && scheme != kServicesScheme && scheme != Lower(GameName())) {
    Console::Log("[Deeplink] DeepLinkManager: Unrecognized DeepLink scheme!");
    // Counts as finished, because trying again would not make the scheme known.
    return true;
  }
  const IDeepLinkSystemListener::LinkParameters parameters(ParseQuery(uri->query));
  Listeners().Dispatch("IDeepLinkSystemListener.ProcessDeepLink", [&](IDeepLinkSystemListener& listener) {
    if (!result.IsProcessed) listener.ProcessDeepLink(scheme, action, parameters, result);
  });
  return result.IsProcessed;
}

// --- install referral --------------------------------------------------------------------------------

void DeepLinkSystem::CallbackReferral(const std::string& url) {
  Console::Log("callbackReferral raw url " + (url.empty() ? std::string("<null>") : url));
  // Written before any check, so a blank referral still clears the earlier campaign and records
  // the status.
  Platform::Preferences::SetString(kUtmCampaign, "");
  Platform::Preferences::SetInt(kReferralStatus, 1);
  if (IsBlank(url)) return;
  auto uri = LinkUri::Parse(url);
  // The referral may be a bare query instead of a full link: "utm_campaign=spring" becomes
  // "?utm_campaign=spring" before it is read.
  const std::string query = uri ? uri->query : (url.starts_with("?") ? url : "?" + url);
  const LinkUri::Parameters parameters = ParseQuery(query);
  std::string names;
  for (const auto& [name, value] : parameters) names += (names.empty() ? "" : ",") + name;
  Console::Log("callbackReferral called " + names);
  auto campaign = std::find_if(parameters.begin(), parameters.end(), [](const auto& p) { return p.first == kUtmCampaign; });
  if (campaign == parameters.end()) return;
  Console::Log("callbackReferral utm_campaign " + campaign->second);
  Platform::Preferences::SetString(kUtmCampaign, campaign->second);
  // Only a full link is queued; a bare query has no scheme for Process to route by.
  if (uri) Receive(url);
}

}  // namespace Quillarc::Framework::Systems::DeepLink
