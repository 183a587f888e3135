/*
 * Builds the registry entry that gives generic code access to a class with only static values. Its
 * getters and setters work on the static variables themselves, so a read returns the value at that
 * moment and no copy has to be kept in step.
 */
#include "host/ConstantSdkInfo.hpp"

#include <typeindex>

#include "host/ConstantSdk.hpp"

namespace {

engine::Value catalogue() {
  // An unset catalogue yields a default Value, a loaded but empty one an empty array, so the two
  // can be told apart.
  if (!ConstantSdk::listMoreApp) return engine::Value();
  engine::Value list = engine::Value::array();
  for (const MoreAppObject& m : *ConstantSdk::listMoreApp)
    list.push(engine::Value::object({{"icon", engine::Value(m.icon)},
                                     {"info", engine::Value(m.info)},
                                     {"id", engine::Value(m.id)},
                                     {"name", engine::Value(m.name)},
                                     {"package_name", engine::Value(m.package_name)},
                                     {"status", engine::Value(m.status)},
                                     {"url", engine::Value(m.url)}}));
  return list;
}

engine::StaticFieldInfo text(const char* name, std::string* var) {
  return {.name = name,
          .get = [var] { return engine::Value(*var); },
          .set =
              [var](const engine::Value& v) {
                // A value of another kind is ignored and the old text stays.
                if (v.kind() == engine::Value::Kind::String) *var = v.asString();
              }};
}

}  // namespace

engine::ClassInfo describeConstantSdk() {
  engine::ClassInfo info;
  info.name = "ConstantSdk";
  info.type = typeid(ConstantSdk);
  // The empty setter makes the list read-only through the registry.
  info.statics.push_back({.name = "listMoreApp", .get = catalogue, .set = [](const engine::Value&) {}});
  info.statics.push_back(text("dataHostJson", &ConstantSdk::dataHostJson));
  info.statics.push_back(text("IDRewarded", &ConstantSdk::IDRewarded));
  return info;
}
