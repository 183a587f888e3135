// The one registry of classes a scene file can name: engine components and game behaviours, each
// with its designer fields (by name and type), its static fields and its named operations.
// Every class declares itself once, beside its own code, with a ClassBuilder:
//
//   engine::ClassInfo touchButton::describe() {
//     return engine::ClassBuilder<touchButton>("touchButton")
//         .field("pressedDown", &touchButton::pressedDown)
//         .op("PressDown", &touchButton::PressDown)
//         .build();
//   }
//
// and the lists in registerEngineClasses() and app/GameRegistry.cpp collect them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Value.hpp"

namespace engine {

class Behaviour;

enum class FieldType {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Enum,
  ObjectRef,
  ComponentRef,
  Array,
  Color,
  Asset,
  Struct
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct FieldInfo {
  std::string name;
  FieldType type;
  FieldType elementType = FieldType::Int;  // for arrays
  std::type_index refType = typeid(void);  // component type of a ComponentRef (or array element)
  std::function<Value(const Component&)> get;
  // Sets from a scene value; returns false and fills `error` when the value does not fit.
  std::function<bool(Component&, const Value&, std::string& error)> set;
  std::vector<std::string> enumNames;  // an enumeration's values 0, 1, ... by name
};

struct StaticFieldInfo {
  std::string name;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
};

enum class ArgKind { None, Int, Float, Bool, String };

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> run;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isBehaviour = false;
  std::function<Component&(GameObject&)> create;
  std::vector<FieldInfo> fields;
  std::vector<StaticFieldInfo> statics;
  std::vector<OperationInfo> operations;
  // Runs after all fields are set from a scene file (engine components push settings to back ends).
  std::function<void(Component&)> afterLoad;
  // Runs once every field of the scene is set, before any afterLoad, with the objects placed: false
  // refuses the scene with a problem naming `field` ("Class.field", or "position") and `error`.
  // For what a back end would refuse later (a shape the physics cannot take).
  std::function<bool(const Component&, std::string& field, std::string& error)> check;
  // Components counted against one limit (all colliders share one); a scene holding more than
  // `max` of them is refused.
  struct Limit {
    const char* what;  // "colliders"
    int max;
  };
  const Limit* limit = nullptr;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

class Registry {
 public:
  static Registry& instance();
  void add(ClassInfo info);
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index t) const;
  const ClassInfo* of(const Component& c) const { return find(std::type_index(typeid(c))); }
  const std::vector<ClassInfo>& all() const { return classes_; }
  void clear();

 private:
  std::vector<ClassInfo> classes_;
  std::map<std::string, size_t, std::less<>> byName_;
  std::map<std::type_index, size_t> byType_;
};

// Registers the engine's own components (bodies, colliders, renderers, UI, audio...).
void registerEngineClasses(Registry& r);

// ---- field conversion -------------------------------------------------------------------------
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr FieldType type = FieldType::Bool;
  static Value get(bool v) { return Value(v); }
  static bool set(bool& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Bool) return e = "expected a bool", false;
    out = v.asBool();
    return true;
  }
};
template <>
struct FieldTraits<int> {
  static constexpr FieldType type = FieldType::Int;
  static Value get(int v) { return Value(v); }
  static bool set(int& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Int) return e = "expected an integer", false;
    out = int(v.asInt());
    return true;
  }
};
template <>
struct FieldTraits<float> {
  static constexpr FieldType type = FieldType::Float;
  static Value get(float v) { return Value(v); }
  static bool set(float& out, const Value& v, std::string& e) {
    if (!v.isNumber()) return e = "expected a number", false;
    out = float(v.asFloat());
    return true;
  }
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldType type = FieldType::String;
  static Value get(const std::string& v) { return Value(v); }
  static bool set(std::string& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::String) return e = "expected a string", false;
    out = v.asString();
    return true;
  }
};
bool numberList(const Value& v, size_t n, float* out, std::string& e);
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldType type = FieldType::Vec2;
  static Value get(Vec2 v) { return Value::array({Value(v.x), Value(v.y)}); }
  static bool set(Vec2& out, const Value& v, std::string& e) {
    float f[2];
    if (!numberList(v, 2, f, e)) return false;
    out = {f[0], f[1]};
    return true;
  }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldType type = FieldType::Vec3;
  static Value get(Vec3 v) { return Value::array({Value(v.x), Value(v.y), Value(v.z)}); }
  static bool set(Vec3& out, const Value& v, std::string& e) {
    if (v.kind() == Value::Kind::Array && v.items().size() == 2) {
      float f[2];
      if (!numberList(v, 2, f, e)) return false;
      out = {f[0], f[1], 0};
      return true;
    }
    float f[3];
    if (!numberList(v, 3, f, e)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldType type = FieldType::Color;
  static Value get(Color c) { return Value::array({Value(c.r), Value(c.g), Value(c.b), Value(c.a)}); }
  static bool set(Color& out, const Value& v, std::string& e) {
    if (v.kind() == Value::Kind::Array && v.items().size() == 3) {
      float f[3];
      if (!numberList(v, 3, f, e)) return false;
      out = {f[0], f[1], f[2], 1};
      return true;
    }
    float f[4];
    if (!numberList(v, 4, f, e)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldType type = FieldType::Enum;
  static Value get(E v) { return Value(int(v)); }
  static bool set(E& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Int) return e = "expected an integer enumeration value", false;
    out = E(int(v.asInt()));
    return true;
  }
};
// False with a message listing the values when `v` is not one of an enumeration's (0 to names - 1).
bool enumInRange(const Value& v, const std::vector<std::string>& names, std::string& e);
// Resolves a scene reference (id of a scene object or component) to a component of type C.
Component* resolveComponentRef(uint64_t id, const std::type_index& t,
                               const std::function<Component*(GameObject&)>& pick);
template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr FieldType type = FieldType::ObjectRef;
  static Value get(const Ref<GameObject>& r) { return Value::ref(r.get() ? r.id() : 0); }
  static bool set(Ref<GameObject>& out, const Value& v, std::string& e);
};
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr FieldType type = FieldType::ComponentRef;
  static Value get(const Ref<C>& r) { return Value::ref(r.get() ? r.id() : 0); }
  static bool set(Ref<C>& out, const Value& v, std::string& e) {
    if (v.isNull()) return out = Ref<C>(), true;
    if (v.kind() != Value::Kind::Ref) return e = "expected a reference", false;
    if (v.asRef() == 0) return out = Ref<C>(), true;
    Component* c = resolveComponentRef(v.asRef(), typeid(C),
                                       [](GameObject& g) -> Component* { return g.getComponent<C>(); });
    auto* typed = dynamic_cast<C*>(c);
    if (!typed) return e = "the referenced object has no component of the expected type", false;
    out = Ref<C>(typed);
    return true;
  }
};
template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr FieldType type = FieldType::Array;
  static Value get(const std::vector<T>& v) {
    Value a = Value::array();
    for (auto& x : v) a.push(FieldTraits<T>::get(x));
    return a;
  }
  static bool set(std::vector<T>& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Array) return e = "expected an array", false;
    std::vector<T> tmp(v.items().size());
    for (size_t i = 0; i < tmp.size(); ++i) {
      if (!FieldTraits<T>::set(tmp[i], v.items()[i], e)) {
        e = "element " + std::to_string(i) + ": " + e;
        return false;
      }
    }
    out = std::move(tmp);
    return true;
  }
};

template <class T>
struct RefTarget {
  using type = void;
};
template <class C>
struct RefTarget<Ref<C>> {
  using type = C;
};
template <class C>
struct RefTarget<std::vector<Ref<C>>> {
  using type = C;
};

// ---- builder ----------------------------------------------------------------------------------
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) {
    info_.name = std::move(name);
    info_.type = typeid(T);
    info_.isBehaviour = std::is_base_of_v<Behaviour, T>;
    info_.create = [](GameObject& g) -> Component& { return g.addComponent<T>(); };
  }

  template <class F>
  ClassBuilder& field(const char* name, F T::*member) {
    static_assert(!std::is_enum_v<F>,
                  "an enumeration field names its values: field(name, &C::f, {\"A\", \"B\"})");
    return plainField(name, member);
  }
  // An enumeration field whose values are 0, 1, ... named `names` in that order; a scene value
  // outside them is refused with the list.
  template <class F>
  requires std::is_enum_v<F> ClassBuilder& field(const char* name, F T::*member,
                                                 std::vector<std::string> names) {
    plainField(name, member);
    limitEnum(std::move(names));
    return *this;
  }

  // A field reached through accessors (engine components keep their state private). `rule`, when
  // given, turns a value away before the setter sees it: it returns why ("" when the value is fine).
  template <class F, class G, class S>
  ClassBuilder& property(const char* name, G getter, S setter, std::string (*rule)(const F&) = nullptr) {
    static_assert(!std::is_enum_v<F>, "an enumeration property names its values");
    return plainProperty<F>(name, getter, setter, rule);
  }
  template <class F, class G, class S>
  requires std::is_enum_v<F> ClassBuilder& property(const char* name, G getter, S setter,
                                                    std::vector<std::string> names) {
    plainProperty<F>(name, getter, setter);
    limitEnum(std::move(names));
    return *this;
  }

 private:
  template <class F>
  ClassBuilder& plainField(const char* name, F T::*member) {
    FieldInfo f{.name = name, .type = FieldTraits<F>::type, .get = {}, .set = {}, .enumNames = {}};
    if constexpr (FieldTraits<F>::type == FieldType::Array) {
      using E = typename F::value_type;
      f.elementType = FieldTraits<E>::type;
    }
    using RT = typename RefTarget<F>::type;
    if constexpr (!std::is_void_v<RT>) f.refType = typeid(RT);
    f.get = [member](const Component& c) { return FieldTraits<F>::get(static_cast<const T&>(c).*member); };
    f.set = [member](Component& c, const Value& v, std::string& e) {
      return FieldTraits<F>::set(static_cast<T&>(c).*member, v, e);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class F, class G, class S>
  ClassBuilder& plainProperty(const char* name, G getter, S setter, std::string (*rule)(const F&) = nullptr) {
    FieldInfo f{.name = name, .type = FieldTraits<F>::type, .get = {}, .set = {}, .enumNames = {}};
    f.get = [getter](const Component& c) { return FieldTraits<F>::get(getter(static_cast<const T&>(c))); };
    f.set = [setter, rule](Component& c, const Value& v, std::string& e) {
      F tmp{};
      if (!FieldTraits<F>::set(tmp, v, e)) return false;
      if (rule && !(e = rule(tmp)).empty()) return false;
      setter(static_cast<T&>(c), tmp);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  void limitEnum(std::vector<std::string> names) {
    FieldInfo& f = info_.fields.back();
    f.enumNames = std::move(names);
    f.set = [set = std::move(f.set), names = f.enumNames](Component& c, const Value& v, std::string& e) {
      if (v.kind() == Value::Kind::Int && !enumInRange(v, names, e)) return false;
      return set(c, v, e);
    };
  }

 public:
  template <class F>
  ClassBuilder& staticField(const char* name, F* var) {
    StaticFieldInfo s{.name = name, .get = {}, .set = {}};
    s.get = [var] { return FieldTraits<F>::get(*var); };
    s.set = [var](const Value& v) {
      std::string e;
      FieldTraits<F>::set(*var, v, e);
    };
    info_.statics.push_back(std::move(s));
    return *this;
  }
  // A static reference to a live instance, shown in dumps as the reference's id.
  template <class C>
  ClassBuilder& staticRef(const char* name, Ref<C>* var) {
    StaticFieldInfo s{.name = name, .get = {}, .set = {}};
    s.get = [var] { return Value::ref(var->get() ? var->id() : 0); };
    s.set = [](const Value&) {};
    info_.statics.push_back(std::move(s));
    return *this;
  }

  ClassBuilder& op(const char* name, void (T::*fn)()) {
    info_.operations.push_back(
        {name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  ClassBuilder& op(const char* name, void (T::*fn)(int)) {
    info_.operations.push_back({name, ArgKind::Int, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(int(v.asInt()));
                                }});
    return *this;
  }
  ClassBuilder& op(const char* name, void (T::*fn)(float)) {
    info_.operations.push_back({name, ArgKind::Float, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(float(v.asFloat()));
                                }});
    return *this;
  }
  ClassBuilder& op(const char* name, void (T::*fn)(bool)) {
    info_.operations.push_back(
        {name, ArgKind::Bool, [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asBool()); }});
    return *this;
  }
  ClassBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
    info_.operations.push_back({name, ArgKind::String, [fn](Component& c, const Value& v) {
                                  (static_cast<T&>(c).*fn)(v.kind() == Value::Kind::String ? v.asString()
                                                                                           : std::string());
                                }});
    return *this;
  }
  ClassBuilder& afterLoad(std::function<void(T&)> f) {
    info_.afterLoad = [f](Component& c) { f(static_cast<T&>(c)); };
    return *this;
  }
  ClassBuilder& check(std::function<bool(const T&, std::string& field, std::string& error)> f) {
    info_.check = [f](const Component& c, std::string& field, std::string& error) {
      return f(static_cast<const T&>(c), field, error);
    };
    return *this;
  }
  ClassBuilder& limit(const ClassInfo::Limit& l) {
    info_.limit = &l;
    return *this;
  }

  ClassInfo build() { return std::move(info_); }

 private:
  ClassInfo info_;
};

}  // namespace engine
