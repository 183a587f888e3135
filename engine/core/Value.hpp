// A small JSON-like value: how designer fields travel between scene files, dumps and behaviours
// without game code seeing the JSON library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Holds a kind tag beside a separate member for each storage type; the tag says which member
// counts. Int and Ref share the integer member. Reading as the wrong kind does not fail: the
// reader converts, or returns what the unused member holds, normally 0 or empty, so callers that
// must know the difference check kind() first. Writing through operator[] or push() turns the
// value into an object or array when needed.
class Value {
 public:
  enum class Kind { Null, Bool, Int, Float, String, Array, Object, Ref };

  Value() = default;
  Value(bool b) : kind_(Kind::Bool), b_(b) {}
  Value(int i) : kind_(Kind::Int), i_(i) {}
  Value(int64_t i) : kind_(Kind::Int), i_(i) {}
  Value(float f) : kind_(Kind::Float), f_(f) {}
  Value(double f) : kind_(Kind::Float), f_(f) {}
  Value(const char* s) : kind_(Kind::String), s_(s) {}
  Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
  static Value array(std::vector<Value> a = {}) {
    Value v;
    v.kind_ = Kind::Array;
    v.a_ = std::move(a);
    return v;
  }
  static Value object(std::map<std::string, Value> o = {}) {
    Value v;
    v.kind_ = Kind::Object;
    v.o_ = std::move(o);
    return v;
  }
  // A reference to a scene object or component by its id (0 = none).
  static Value ref(uint64_t id) {
    Value v;
    v.kind_ = Kind::Ref;
    v.i_ = int64_t(id);
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
  // An Int is true when it is not 0; a Float reads as false whatever its number.
  bool asBool() const { return kind_ == Kind::Bool ? b_ : (kind_ == Kind::Int ? i_ != 0 : false); }
  // Floats are cut toward zero: 2.9 gives 2 and -2.9 gives -2. A Bool gives 0 even when true,
  // because its value sits in b_.
  int64_t asInt() const { return kind_ == Kind::Float ? int64_t(f_) : i_; }
  double asFloat() const { return kind_ == Kind::Int ? double(i_) : f_; }
  const std::string& asString() const { return s_; }
  uint64_t asRef() const { return kind_ == Kind::Ref ? uint64_t(i_) : 0; }
  const std::vector<Value>& items() const { return a_; }
  std::vector<Value>& items() { return a_; }
  const std::map<std::string, Value>& members() const { return o_; }
  std::map<std::string, Value>& members() { return o_; }
  // Unlike operator[], this adds nothing for a missing key.
  const Value* find(const std::string& key) const {
    auto it = o_.find(key);
    return it == o_.end() ? nullptr : &it->second;
  }
  // Any other kind is replaced by an empty object first, losing its old content. A missing key is
  // added as Null.
  Value& operator[](const std::string& key) {
    if (kind_ != Kind::Object) *this = object();
    return o_[key];
  }
  void push(Value v) {
    if (kind_ != Kind::Array) *this = array();
    a_.push_back(std::move(v));
  }
  static const char* kindName(Kind k);

 private:
  Kind kind_ = Kind::Null;
  bool b_ = false;
  int64_t i_ = 0;
  double f_ = 0;
  std::string s_;
  std::vector<Value> a_;
  std::map<std::string, Value> o_;
};

inline const char* Value::kindName(Kind k) {
  switch (k) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
    case Kind::Ref:
      return "reference";
  }
  // Reached only by a Kind outside the enumerators, since each of those returns above.
  return "?";
}

}  // namespace engine
