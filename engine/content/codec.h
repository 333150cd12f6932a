/*
 * Converts C++ values to and from JSON, with the Codec for each type chosen at compile time. Lists
 * and records recurse into the codecs of their parts, so nested content needs no extra code. A
 * record's reflect fills a RecordBuilder with type-erased read and write pairs, and
 * readRecordFields matches JSON keys against them. Errors go through LoadContext::fail, which
 * throws with the place kept in c.where. Object references are only queued while reading and are
 * filled in when runFixups is called after the tree is built.
 */
#pragma once
// How each field type is read from content JSON and written back (for dumps and clones).
// A struct joins by having `static void reflect(RecordBuilder<S>&)`.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/codec_fwd.h"
#include "engine/content/load_context.h"
#include "engine/content/reflect_fwd.h"
#include "engine/content/template_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace tg {

// Detects a record by whether S::reflect(RecordBuilder<S>&) is a valid call. Any other type falls
// back to false_type, and unless it has a Codec of its own, using it as a field does not compile.
template <class S, class = void>
struct IsRecord : std::false_type {};
template <class S>
struct IsRecord<S, std::void_t<decltype(S::reflect(std::declval<RecordBuilder<S>&>()))>>
    : std::true_type {};

std::string jsonTypeName(const Json& j);

// Whole numbers, also written as 3.0; anything outside int (3e9, 1e400, 2^63) is an error
// rather than a wrapped or undefined value.
int intFromJson(const Json& j, LoadContext& c);
// Any JSON number that fits a float; 1e39 or 1e400 is an error, not infinity.
float floatFromJson(const Json& j, LoadContext& c);

template <>
struct Codec<int> {
  static void read(const Json& j, int& v, LoadContext& c) {
    // Booleans count as 1 and 0, so true in an int field stores 1. The enum codec reads through
    // here and accepts them too.
    if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
    else v = intFromJson(j, c);
  }
  static Json write(const int& v) { return v; }
};

template <>
struct Codec<float> {
  static void read(const Json& j, float& v, LoadContext& c) { v = floatFromJson(j, c); }
  static Json write(const float& v) { return v; }
};

template <>
struct Codec<double> {
  static void read(const Json& j, double& v, LoadContext& c) {
    if (!j.is_number()) c.fail("expected a number, found " + jsonTypeName(j));
    v = j.get<double>();
    if (!std::isfinite(v)) c.fail("number out of range: " + j.dump());
  }
  static Json write(const double& v) { return v; }
};

template <>
struct Codec<bool> {
  static void read(const Json& j, bool& v, LoadContext& c) {
    // Only integers stand in for booleans: 0 is false and 7 is true, but 1.0 is a floating-point
    // value and fails.
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_unsigned()) v = j.get<std::uint64_t>() != 0;
    else if (j.is_number_integer()) v = j.get<std::int64_t>() != 0;
    else c.fail("expected true or false, found " + jsonTypeName(j));
  }
  static Json write(const bool& v) { return v; }
};

template <>
struct Codec<std::string> {
  static void read(const Json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.fail("expected a string, found " + jsonTypeName(j));
    v = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

template <>
struct Codec<Vec3> {
  static void read(const Json& j, Vec3& v, LoadContext& c) {
    // The shape is checked before any element is used, so too few or too many entries give one
    // clear message. floatFromJson then checks the range of each number.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      c.fail("expected [x, y, z]");
    v = {floatFromJson(j[0], c), floatFromJson(j[1], c), floatFromJson(j[2], c)};
  }
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler degrees.
template <>
struct Codec<Quat> {
  static void read(const Json& j, Quat& v, LoadContext& c) {
    // Goes through the Vec3 codec, so a rotation has the same three-number form and the same
    // errors as a position.
    Vec3 e;
    Codec<Vec3>::read(j, e, c);
    v = Quat::euler(e);
  }
  static Json write(const Quat& v) { return Codec<Vec3>::write(v.eulerAngles()); }
};

// [r, g, b] or [r, g, b, a], channels 0..1, or "#rrggbb" / "#rrggbbaa"; false for anything
// else. Also for files read outside a scene load.
bool colorFromJson(const Json& j, Color& out);

template <>
struct Codec<Color> {
  static void read(const Json& j, Color& v, LoadContext& c);
  // A colour read from "#rrggbb" is written as four channels, a form that colorFromJson also
  // accepts.
  static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct Codec<TemplateRef> {
  static void read(const Json& j, TemplateRef& v, LoadContext& c);
  static Json write(const TemplateRef& v) { return v.path; }
};

std::string refPath(const Object* o);

template <class T>
struct Codec<Ref<T>> {
  // Null clears the reference at once. A path is resolved later, because its target may not have
  // been built yet.
  static void read(const Json& j, Ref<T>& v, LoadContext& c) {
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) c.fail("expected an object path, found " + jsonTypeName(j));
    std::string path = j.get<std::string>();
    // Copied because c.where will have moved on when the fix-up runs; the fix-up puts it back so
    // that an error names this field.
    std::string where = c.where;
    // The fix-up holds the addresses of v and c. Both must stay alive and in place until runFixups
    // has run.
    c.fixups.push_back([&v, path, where, &c] {
      c.where = where;
      Object* o = c.resolve(path);
      if (!o) c.fail("no object at \"" + path + "\"");
      // A Ref<Object> takes the object itself. For any other T the path still names the object,
      // and the component is looked up on it.
      if constexpr (std::is_same_v<T, Object>) {
        v = refTo(o);
      } else {
        T* t = o->get<T>();
        if (!t) c.fail("object \"" + path + "\" has no component of the expected type");
        v = refTo(t);
      }
    });
  }
  static Json write(const Ref<T>& v) {
    if (!v) return nullptr;
    // A component reference is written as the path of its owner, which read turns back into the
    // component through get<T>.
    if constexpr (std::is_same_v<T, Object>) return refPath(v.get());
    else return refPath(&v->object());
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) c.fail("expected a list, found " + jsonTypeName(j));
    // Clearing first makes every element start from its default, so fields missing in the JSON do
    // not keep values from the old list.
    v.clear();
    // Sized once before any element is read. Growing the list inside the loop could move elements
    // whose addresses reference fix-ups already hold.
    v.resize(j.size());
    std::string base = c.where;
    for (size_t i = 0; i < j.size(); ++i) {
      // Built from base each time, so entry 2 of "path" reads as "path[2]" and indices do not pile
      // up.
      c.where = base + "[" + std::to_string(i) + "]";
      Codec<T>::read(j[i], v[i], c);
    }
    c.where = base;
  }
  static Json write(const std::vector<T>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(Codec<T>::write(e));
    return out;
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  // A shorter list leaves the remaining elements as they were: with N = 4, [1, 2] sets v[0] and
  // v[1] only.
  static void read(const Json& j, std::array<T, N>& v, LoadContext& c) {
    if (!j.is_array() || j.size() > N) c.fail("expected a list of at most " + std::to_string(N));
    for (size_t i = 0; i < j.size(); ++i) Codec<T>::read(j[i], v[i], c);
  }
  static Json write(const std::array<T, N>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(Codec<T>::write(e));
    return out;
  }
};

// Enums are stored by number, so renumbering the enumerators changes the meaning of existing
// content.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const Json& j, E& v, LoadContext& c) {
    int i = 0;
    Codec<int>::read(j, i, c);
    v = static_cast<E>(i);
  }
  static Json write(const E& v) { return static_cast<int>(v); }
};

// A field of a record or component, type-erased.
template <class S>
struct FieldEntry {
  std::string name;
  std::function<void(S&, const Json&, LoadContext&)> read;
  std::function<Json(const S&)> write;
};

template <class S>
class RecordBuilder {
 public:
  // F is deduced from the member and selects the codec. The lambdas keep only the member pointer,
  // so one entry serves any S.
  template <class F>
  RecordBuilder& field(std::string name, F S::*member) {
    fields_.push_back({std::move(name),
                       [member](S& s, const Json& j, LoadContext& c) { Codec<F>::read(j, s.*member, c); },
                       [member](const S& s) { return Codec<F>::write(s.*member); }});
    return *this;
  }
  // A field kept behind accessors, for values that need checking or side effects.
  template <class F, class G, class P>
  RecordBuilder& property(std::string name, G getter, P setter) {
    fields_.push_back({std::move(name),
                       [setter](S& s, const Json& j, LoadContext& c) {
                         // The value is decoded in full before the setter runs, so a failed read
                         // never reaches the setter. Callers must name F, as it cannot be deduced
                         // from the accessors.
                         F v{};
                         Codec<F>::read(j, v, c);
                         (s.*setter)(v);
                       },
                       [getter](const S& s) { return Codec<F>::write((s.*getter)()); }});
    return *this;
  }
  std::vector<FieldEntry<S>>& fields() { return fields_; }

 private:
  std::vector<FieldEntry<S>> fields_;
};

// Walks the JSON keys rather than the field list: absent fields keep their current value, which
// lets overrides change just what they mention, and a misspelt key fails. Keys come in the sorted
// order of the JSON library's map, not file order, so setters must not rely on the order in the
// file.
template <class S>
void readRecordFields(const std::vector<FieldEntry<S>>& fields, const Json& j, S& s, LoadContext& c,
                      const std::vector<std::string>& reserved = {}) {
  if (!j.is_object()) c.fail("expected an object of fields");
  std::string base = c.where;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Reserved keys belong to the caller. They are skipped before the lookup, so a field with such
    // a name would not be read.
    if (std::find(reserved.begin(), reserved.end(), it.key()) != reserved.end()) continue;
    auto f = std::find_if(fields.begin(), fields.end(), [&](auto& e) { return e.name == it.key(); });
    // Set before the lookup is tested so that the unknown-field error names the key too; base
    // "Lamp:Light" and key "range" give "Lamp:Light.range".
    c.where = base + "." + it.key();
    if (f == fields.end()) c.fail("unknown field \"" + it.key() + "\"");
    f->read(s, it.value(), c);
  }
  c.where = base;
}

template <class S>
struct Codec<S, std::enable_if_t<IsRecord<S>::value && !std::is_enum_v<S>>> {
  static void read(const Json& j, S& v, LoadContext& c) {
    // The table is rebuilt on each call and dropped on return. Queued fix-ups are unaffected,
    // since they point at members of v and not at the builder.
    RecordBuilder<S> b;
    S::reflect(b);
    readRecordFields(b.fields(), j, v, c);
  }
  static Json write(const S& v) {
    RecordBuilder<S> b;
    S::reflect(b);
    Json out = Json::object();
    for (auto& f : b.fields()) out[f.name] = f.write(v);
    return out;
  }
};

}  // namespace tg
