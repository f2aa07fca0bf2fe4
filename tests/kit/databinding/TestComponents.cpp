/*
 * Fills the bindable member tables of the test components from a static object's constructor, so
 * the names are known before a test binds to them. Paths then find members by the quoted names.
 */
#include "TestComponents.hpp"

#include "kit/databinding/BindableMembers.hpp"

namespace DataBindingTests {

namespace {

struct RegisterTestComponents {
  RegisterTestComponents() {
    using M = BindableMembers;
    // Fields are written directly, but title goes through SetTitle, so only writes to title raise
    // the label's writes counter.
    M::Register<Label>("Label", {
                                    M::Field("text", &Label::text),
                                    M::Field("count", &Label::count),
                                    M::Field("fill", &Label::fill),
                                    M::Field("highlighted", &Label::highlighted),
                                    M::Field("tier", &Label::tier),
                                    M::Field("picture", &Label::picture),
                                    M::Field("badge", &Label::badge),
                                    M::Property("title", &Label::title, &Label::SetTitle),
                                });
    M::Register<Gauge>("Gauge", {M::Field("value", &Gauge::value)});
    M::Register<FancyLabel, Label>("FancyLabel", {M::Field("sparkle", &FancyLabel::sparkle)});
  }
} s_register;

}  // namespace

}  // namespace DataBindingTests
