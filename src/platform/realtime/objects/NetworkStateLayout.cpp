/*
 * Lays out a class's networked properties back to back in one block of words. Each typed call
 * passes its size in words to Add, which places the property at the current end and records it;
 * the call then returns a small handle copied from that record. Declaration order therefore
 * decides every offset and index, so reordering the calls moves properties within the block.
 */
#include "platform/realtime/objects/NetworkStateLayout.hpp"

#include <stdexcept>

namespace Platform::Realtime {

NetworkStateLayout::NetworkStateLayout(std::string className) : m_className(std::move(className)) {}

const NetworkProperty& NetworkStateLayout::Add(std::string name, NetworkPropertyKind kind, std::size_t words,
                                               std::uint16_t capacity) {
  // Both checks come before any member changes, so a throw leaves the layout as it was.
  if (Find(name)) throw std::logic_error(m_className + ": the networked property \"" + name + "\" is declared twice");
  if (m_words + words > 0xFFFF) throw std::logic_error(m_className + ": the networked state outgrows 65535 words");
  NetworkProperty property;
  property.name = std::move(name);
  property.kind = kind;
  property.offset = m_words;
  property.words = static_cast<std::uint16_t>(words);
  property.capacity = capacity;
  property.index = static_cast<std::uint16_t>(m_properties.size());
  m_words = static_cast<std::uint16_t>(m_words + words);
  // One entry per word keeps m_owners as long as the block: an int followed by a vector gives 0,
  // 1, 1, 1, with the vector at offset 1. A zero-length array adds none.
  m_owners.insert(m_owners.end(), words, property.index);
  m_properties.push_back(std::move(property));
  // The reference holds only until the next Add, as push_back may move the elements; the typed
  // calls copy its fields out at once.
  return m_properties.back();
}

const NetworkProperty* NetworkStateLayout::Find(std::string_view name) const {
  for (const NetworkProperty& property : m_properties)
    if (property.name == name) return &property;
  return nullptr;
}

IntProperty NetworkStateLayout::AddInt(std::string name) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::Int, 1, 0);
  return {p.offset, p.index};
}

FloatProperty NetworkStateLayout::AddFloat(std::string name) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::Float, 1, 0);
  return {p.offset, p.index};
}

BoolProperty NetworkStateLayout::AddBool(std::string name) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::Bool, 1, 0);
  return {p.offset, p.index};
}

FlagProperty NetworkStateLayout::AddFlag(std::string name) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::Flag, 1, 0);
  return {p.offset, p.index};
}

Vector3Property NetworkStateLayout::AddVector3(std::string name) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::Vector3, 3, 0);
  return {p.offset, p.index};
}

StringProperty NetworkStateLayout::AddString(std::string name, std::uint16_t capacity) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::String, 1u + capacity, capacity);
  return {p.offset, p.capacity, p.index};
}

HashedStringProperty NetworkStateLayout::AddHashedString(std::string name, std::uint16_t capacity) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::HashedString, 2u + capacity, capacity);
  // The cache slot is taken after Add succeeds, so a refused declaration uses none. Slots count
  // hashed strings alone, whatever properties lie between them.
  return {p.offset, p.capacity, p.index, m_hashedStrings++};
}

ArrayProperty<std::uint8_t> NetworkStateLayout::AddByteArray(std::string name, std::uint16_t length) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::ByteArray, length, length);
  return {p.offset, p.capacity, p.index};
}

ArrayProperty<int> NetworkStateLayout::AddIntArray(std::string name, std::uint16_t length) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::IntArray, length, length);
  return {p.offset, p.capacity, p.index};
}

ArrayProperty<float> NetworkStateLayout::AddFloatArray(std::string name, std::uint16_t length) {
  const auto& p = Add(std::move(name), NetworkPropertyKind::FloatArray, length, length);
  return {p.offset, p.capacity, p.index};
}

ArrayProperty<Vector3> NetworkStateLayout::AddVector3Array(std::string name, std::uint16_t length) {
  // 21845 vectors fill an empty block exactly, at 65535 words; 21846 would need 65538 and Add
  // throws.
  const auto& p = Add(std::move(name), NetworkPropertyKind::Vector3Array, 3u * length, length);
  return {p.offset, p.capacity, p.index};
}

}  // namespace Platform::Realtime
