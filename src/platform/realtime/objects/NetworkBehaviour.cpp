/*
 * Reads and writes a behaviour's networked state directly in its block of 32-bit words and hands
 * its remote calls to the runner. Attach comes first, since it sets the block pointer the
 * accessors use. Reads get it from StateFor, which throws when there is none; writes get it from
 * WritableState, which also needs the state authority and otherwise ends in RefuseWrite. Strings
 * lie in the block as a count and one code point per word, and kept copies of those words spare
 * repeated coding.
 */
#include "platform/realtime/objects/NetworkBehaviour.hpp"

#include <bit>
#include <cstring>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/TextEncoding.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Platform::Realtime {

namespace {

// UTF-8 to code points, at most `limit`; broken sequences become U+FFFD.
std::size_t Decode(std::string_view text, std::uint32_t* out, std::size_t limit) {
  std::size_t count = 0;
  // TextEncoding::Decode moves i past the sequence it read, so the loop has no step of its own.
  // The limit counts code points, not bytes: a two-byte "é" takes one slot.
  for (std::size_t i = 0; i < text.size() && count < limit;) out[count++] = Platform::UI::TextEncoding::Decode(text, i);
  return count;
}

void DecodeWords(const std::uint32_t* codePoints, std::size_t count, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < count; ++i) Platform::UI::TextEncoding::AppendScalar(out, codePoints[i]);
}

// FNV-1a over the code points: only used to see that a text did not change.
std::uint32_t Hash(const std::uint32_t* codePoints, std::size_t count) {
  // 0 is kept for the empty text: a hash that comes out as 0 is turned into 1 below.
  if (count == 0) return 0;
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < count; ++i) {
    hash ^= codePoints[i];
    hash *= 16777619u;
  }
  return hash == 0 ? 1 : hash;
}

}  // namespace

NetworkRunner* NetworkBehaviour::Runner() const noexcept { return m_object ? m_object->Runner() : nullptr; }

bool NetworkBehaviour::HasInputAuthority() const noexcept { return m_object && m_object->HasInputAuthority(); }

PlayerRef NetworkBehaviour::StateAuthority() const noexcept {
  return m_object ? m_object->StateAuthority() : PlayerRef::None();
}

std::string NetworkBehaviour::PropertyName(std::uint16_t property) const {
  const NetworkStateLayout* layout = StateLayout();
  if (!layout) return "NetworkBehaviour";
  // An index past the class's properties gives the class name alone; GetChangeDetector relies on
  // this with 0xFFFF.
  if (property < layout->Properties().size()) return layout->ClassName() + "." + layout->Property(property).name;
  return layout->ClassName();
}

void NetworkBehaviour::NotSpawned(std::uint16_t property) const {
  throw Quillarc::Framework::InvalidOperationException(
      PropertyName(property) + ": networked state can only be used once the object has been spawned in the session");
}

std::uint32_t* NetworkBehaviour::RefuseWrite(std::uint16_t property) {
  // WritableState ends here for a missing block as well as for missing authority. StateFor throws
  // in the first case, so the error below is logged only in the second.
  StateFor(property);
  Console::LogError("[NetworkBehaviour] " + PropertyName(property) +
                        ": only the device holding the state authority writes networked state; the write is ignored",
                    this);
  return nullptr;
}

// The bits are kept as they are: 1.0f is the word 0x3F800000. A ChangeDetector compares bits too,
// so going from 0.0f to -0.0f counts as a change.
float NetworkBehaviour::Read(FloatProperty p) const { return std::bit_cast<float>(Word(p.index, p.offset)); }

void NetworkBehaviour::Write(FloatProperty p, float v) { WriteWord(p.index, p.offset, std::bit_cast<std::uint32_t>(v)); }

Vector3 NetworkBehaviour::Read(Vector3Property p) const {
  const std::uint32_t* w = StateFor(p.index) + p.offset;
  return Vector3(std::bit_cast<float>(w[0]), std::bit_cast<float>(w[1]), std::bit_cast<float>(w[2]));
}

void NetworkBehaviour::Write(Vector3Property p, const Vector3& v) {
  // One check covers all three words, so a refused write logs once and leaves no half-written
  // vector.
  if (std::uint32_t* state = WritableState(p.index)) {
    state[p.offset] = std::bit_cast<std::uint32_t>(v.x);
    state[p.offset + 1] = std::bit_cast<std::uint32_t>(v.y);
    state[p.offset + 2] = std::bit_cast<std::uint32_t>(v.z);
  }
}

std::string NetworkBehaviour::Read(StringProperty p) const {
  const std::uint32_t* w = StateFor(p.index) + p.offset;
  std::string text;
  // The count is a word of the block and may have come from another device; limiting it to the
  // capacity keeps the decoding within this property's words.
  DecodeWords(w + 1, std::min<std::size_t>(w[0], p.capacity), text);
  return text;
}

namespace {

bool SameWords(const std::vector<std::uint32_t>& kept, const std::uint32_t* w, std::size_t words) {
  // The size is compared first because a new entry has no words for memcmp to read.
  return kept.size() == words && std::memcmp(kept.data(), w, words * sizeof(std::uint32_t)) == 0;
}

}  // namespace

NetworkBehaviour::WrittenText& NetworkBehaviour::WrittenAt(std::uint16_t offset) {
  for (WrittenText& written : m_written)
    if (written.offset == offset) return written;
  // The reference holds only until another offset is added, which may move the entries.
  return m_written.emplace_back(WrittenText{offset, {}, {}});
}

void NetworkBehaviour::Write(StringProperty p, std::string_view text) {
  std::uint32_t* state = WritableState(p.index);
  if (!state) return;
  std::uint32_t* w = state + p.offset;
  const std::size_t words = 1u + p.capacity;
  WrittenText& last = WrittenAt(p.offset);
  // Both must match: received state may have replaced the words since this text was written. A new
  // entry has an empty text but no words, so a first write of "" still goes through.
  if (last.text == text && SameWords(last.words, w, words)) return;
  // The tail is cleared so that equal texts are equal words.
  std::memset(w + 1, 0, std::size_t{p.capacity} * sizeof(std::uint32_t));
  w[0] = static_cast<std::uint32_t>(Decode(text, w + 1, p.capacity));
  // Kept uncut, so a text longer than the capacity is also recognised when it is written again.
  last.text.assign(text);
  last.words.assign(w, w + words);
}

const std::string& NetworkBehaviour::Read(HashedStringProperty p) const {
  const std::uint32_t* w = StateFor(p.index) + p.offset;
  StringCache& cache = m_strings.at(p.cache);
  const std::size_t words = 2u + p.capacity;
  // Compares the words themselves, not just the hash. A fresh cache holds none, so the first read
  // decodes. A reference returned earlier sees its text change when a later read finds other
  // words.
  if (cache.words.size() != words || std::memcmp(cache.words.data(), w, words * sizeof(std::uint32_t)) != 0) {
    cache.words.assign(w, w + words);
    DecodeWords(w + 2, std::min<std::size_t>(w[0], p.capacity), cache.text);
  }
  return cache.text;
}

void NetworkBehaviour::Write(HashedStringProperty p, std::string_view text) {
  std::uint32_t* state = WritableState(p.index);
  if (!state) return;
  std::uint32_t* w = state + p.offset;
  // Count, hash, then the code points: a capacity of 16 takes 18 words.
  const std::size_t words = 2u + p.capacity;
  WrittenText& last = WrittenAt(p.offset);
  if (last.text == text && SameWords(last.words, w, words)) return;
  std::memset(w + 2, 0, std::size_t{p.capacity} * sizeof(std::uint32_t));
  const std::size_t count = Decode(text, w + 2, p.capacity);
  w[0] = static_cast<std::uint32_t>(count);
  w[1] = Hash(w + 2, count);
  last.text.assign(text);
  last.words.assign(w, w + words);
}

ChangeDetector NetworkBehaviour::GetChangeDetector() {
  StateFor(0xFFFF);
  return ChangeDetector(*this);
}

std::span<const std::uint32_t> NetworkBehaviour::StateWords() const {
  const NetworkStateLayout* layout = StateLayout();
  if (!m_state || !layout) return {};
  return {m_state, layout->WordCount()};
}

bool NetworkBehaviour::ConsumeDispatch(std::uint16_t number) noexcept {
  // The number is cleared once matched, so that if the body makes the same call again, it is sent
  // instead of being taken for the received one. -1 matches no number, as those are unsigned.
  if (m_dispatching != number) return false;
  m_dispatching = -1;
  return true;
}

bool NetworkBehaviour::SendRpc(const RpcDescriptor& rpc, PlayerRef target, std::span<const std::byte> arguments) {
  NetworkRunner* runner = Runner();
  if (!runner) {
    Console::LogError(std::string("[NetworkBehaviour] ") + rpc.signature +
                          ": remote calls can only be made once the object has been spawned in the session",
                      this);
    // False keeps InvokeRpc from running the body here.
    return false;
  }
  return runner->SendRpc(*this, rpc, target, arguments);
}

PlayerRef NetworkBehaviour::LocalPlayerRef() const noexcept {
  const NetworkRunner* runner = Runner();
  return runner ? runner->LocalPlayer() : PlayerRef::None();
}

Bytes& NetworkBehaviour::RpcScratch() {
  // Shared by all behaviours on a thread: the next InvokeRpc clears it, so argument spans into it
  // must not be kept.
  static thread_local Bytes scratch;
  return scratch;
}

void NetworkBehaviour::Attach(NetworkObject& object, std::uint16_t index, std::uint32_t* state) {
  m_object = &object;
  m_index = index;
  m_state = state;
  const NetworkStateLayout* layout = StateLayout();
  // Hashed strings look up their cache by index with at(), so there must be one for each before
  // the first read.
  m_strings.assign(layout ? layout->HashedStringCount() : 0, StringCache{});
  m_written.clear();
}

}  // namespace Platform::Realtime
