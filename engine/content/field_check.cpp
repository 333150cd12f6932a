/*
 * Tests numbers in a component's JSON against limits and fails the load on the first one that
 * breaks a rule. The public rules each pass a predicate and its wording to check, which finds the
 * value by path and returns *this so that rules can be chained.
 */
#include "engine/content/field_check.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/load_context.h"

namespace tg {

namespace {

// The value at a dotted path; null when any step is absent.
const nlohmann::json* at(const nlohmann::json& fields, const std::string& path) {
  // Takes one key per round: "spark.size" looks up "spark", then "size" inside it, and returns at
  // the key with no dot after it.
  const nlohmann::json* j = &fields;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!j->is_object()) return nullptr;
    auto it = j->find(key);
    if (it == j->end()) return nullptr;
    j = &*it;
    if (dot == std::string::npos) return j;
    start = dot + 1;
  }
}

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

template <class Ok>
const FieldCheck& FieldCheck::check(const char* field, Ok ok, const char* rule, float a, float b) const {
  const nlohmann::json* v = at(fields_, field);
  if (!v) return *this;
  // The codec has read the value already, so it is a number or a list of numbers.
  auto test = [&](const nlohmann::json& x) {
    if (!x.is_number() || ok(x.get<float>())) return;
    // One-sided rules pass the same bound twice, which prints it once: "above 0" against "between
    // 0 and 1".
    std::string want = std::string(rule) + " " + number(a) + (b == a ? "" : " and " + number(b));
    // The context is const, so a copy carries the longer place; it is made only on failure.
    LoadContext where = c_;
    where.where = c_.where + "." + field;
    where.fail("must be " + want + ", found " + x.dump());
  };
  if (v->is_array())
    for (const nlohmann::json& x : *v) test(x);
  else
    test(*v);
  return *this;
}

const FieldCheck& FieldCheck::above(const char* field, float min) const {
  return check(field, [min](float v) { return v > min; }, "above", min, min);
}

const FieldCheck& FieldCheck::atLeast(const char* field, float min) const {
  return check(field, [min](float v) { return v >= min; }, "at least", min, min);
}

const FieldCheck& FieldCheck::within(const char* field, float lo, float hi) const {
  return check(field, [lo, hi](float v) { return v >= lo && v <= hi; }, "between", lo, hi);
}

}  // namespace tg
