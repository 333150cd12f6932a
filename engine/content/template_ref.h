#pragma once
#include <string>

namespace tg {

// A path of a template under content/resources, loaded by the path the game asks for.
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace tg
