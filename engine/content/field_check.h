#pragma once
// A component type's load-time check of the values one content entry writes, as written (before
// any setter clamps them). Absent fields keep the component's sound defaults; a broken rule
// fails the load naming the file, the component and the field.
#include <nlohmann/json_fwd.hpp>

namespace tg {

struct LoadContext;

class FieldCheck {
 public:
  FieldCheck(const nlohmann::json& fields, const LoadContext& c) : fields_(fields), c_(c) {}

  // A field may name a record's field as "record.field". A list (a vector) checks every entry.
  const FieldCheck& above(const char* field, float min) const;    // value > min
  const FieldCheck& atLeast(const char* field, float min) const;  // value >= min
  const FieldCheck& within(const char* field, float lo, float hi) const;

 private:
  template <class Ok>
  const FieldCheck& check(const char* field, Ok ok, const char* rule, float a, float b) const;

  const nlohmann::json& fields_;
  const LoadContext& c_;
};

}  // namespace tg
