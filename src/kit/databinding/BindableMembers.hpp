#pragma once
// BindableMembers: the bindable member table of each component class, in place of the
// reflection the original binds through. A class registers its name (without namespace,
// as target paths spell it) and its public fields and properties by name with their type
// and accessors; a binding looks the member up once, when it is created.
//
//   BindableMembers::Register<Label>("Label", {
//       BindableMembers::Field("text", &Label::text),
//       BindableMembers::Property("color", &Label::color, &Label::SetColor),
//   });
//
// A class may name a registered base class, whose members it then has as well. A
// component class that registered nothing is still found by its own class name (its
// members are then missing). The engine's interface components are registered in
// InterfaceMembers.cpp before the first lookup.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kit/databinding/BoxedValue.hpp"
#include "platform/engine/core/Component.hpp"

namespace Tessarine::DataBinding {

struct BindableMember {
  std::string name;
  const DataType* type = nullptr;
  bool isField = false;
  // Writes the value; false (and the member unchanged) when the value is of another type.
  // A value of none writes the member type's empty or zero value.
  std::function<bool(Platform::Component&, const BoxedValue&)> set;
  std::function<BoxedValue(const Platform::Component&)> get;
};

class BindableMembers {
 public:
  template <typename C, typename T>
  static BindableMember Field(std::string name, T C::*field);

  // getter: a const member function returning the value; setter: a member function taking it.
  template <typename Getter, typename Setter>
  static BindableMember Property(std::string name, Getter getter, Setter setter);

  template <typename C>
  static void Register(std::string className, std::vector<BindableMember> members);
  template <typename C, typename Base>
  static void Register(std::string className, std::vector<BindableMember> members);

  // The member of the component's class (or a registered base) named `name`, or null.
  static const BindableMember* Find(const Platform::Component& component, std::string_view name);
  // The component's class name as target paths spell it.
  static std::string_view ClassName(const Platform::Component& component);

 private:
  static void EnsureBuiltIns();
  static void RegisterInterfaceMembers();
  static void Enter(std::type_index type, std::string className, std::vector<BindableMember> members,
                    const std::type_index* base);
};

// --- details ---------------------------------------------------------------------------------

template <typename C, typename T>
BindableMember BindableMembers::Field(std::string name, T C::*field) {
  static_assert(std::is_base_of_v<Platform::Component, C>, "bindable members belong to components");
  BindableMember member;
  member.name = std::move(name);
  member.type = &TypeOf<T>();
  member.isField = true;
  member.set = [field](Platform::Component& component, const BoxedValue& value) {
    C& target = static_cast<C&>(component);
    return value.Unbox<T>([&](const auto& v) { target.*field = v; });
  };
  member.get = [field](const Platform::Component& component) {
    return BoxedValue::Of(static_cast<const C&>(component).*field);
  };
  return member;
}

namespace Detail {
template <typename Setter>
struct SetterArgument;
template <typename C, typename A>
struct SetterArgument<void (C::*)(A)> {
  using owner = C;
  using type = std::remove_cvref_t<A>;
};
template <typename C, typename A>
struct SetterArgument<void (C::*)(A) noexcept> : SetterArgument<void (C::*)(A)> {};
}  // namespace Detail

template <typename Getter, typename Setter>
BindableMember BindableMembers::Property(std::string name, Getter getter, Setter setter) {
  using C = typename Detail::SetterArgument<Setter>::owner;
  static_assert(std::is_base_of_v<Platform::Component, C>, "bindable members belong to components");
  using T = typename Detail::SetterArgument<Setter>::type;
  BindableMember member;
  member.name = std::move(name);
  member.type = &TypeOf<T>();
  member.set = [setter](Platform::Component& component, const BoxedValue& value) {
    C& target = static_cast<C&>(component);
    return value.Unbox<T>([&](const auto& v) { (target.*setter)(v); });
  };
  member.get = [getter](const Platform::Component& component) {
    return BoxedValue::Of(T((static_cast<const C&>(component).*getter)()));
  };
  return member;
}

template <typename C>
void BindableMembers::Register(std::string className, std::vector<BindableMember> members) {
  static_assert(std::is_base_of_v<Platform::Component, C>, "bindable members belong to components");
  Enter(std::type_index(typeid(C)), std::move(className), std::move(members), nullptr);
}

template <typename C, typename Base>
void BindableMembers::Register(std::string className, std::vector<BindableMember> members) {
  static_assert(std::is_base_of_v<Base, C>, "a class inherits the members of its own base only");
  const std::type_index base(typeid(Base));
  Enter(std::type_index(typeid(C)), std::move(className), std::move(members), &base);
}

}  // namespace Tessarine::DataBinding
