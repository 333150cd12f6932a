#pragma once
#include <stdexcept>
#include <string>

namespace tg {

// Content that cannot be used as written: a missing file, bad JSON, an unknown component,
// field, operation, object or template. The message names the file and the place.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tg
