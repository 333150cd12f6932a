#include "engine/content/codec.h"

#include <cstdlib>

#include "engine/content/resources.h"

namespace tg {

std::string jsonTypeName(const Json& j) { return j.type_name(); }

std::string refPath(const Object* o) { return o ? o->path() : std::string(); }

static float hexByte(const std::string& s, size_t at) {
  return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

bool colorFromJson(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return false;
    out = {hexByte(s, 1), hexByte(s, 3), hexByte(s, 5), s.size() == 9 ? hexByte(s, 7) : 1.0f};
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (const Json& e : j)
    if (!e.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

void Codec<Color>::read(const Json& j, Color& v, LoadContext& c) {
  if (!colorFromJson(j, v))
    c.fail("expected a colour [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
}

void Codec<TemplateRef>::read(const Json& j, TemplateRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) c.fail("expected a template path, found " + jsonTypeName(j));
  v.path = j.get<std::string>();
  if (c.checkTemplates && c.resources && !v.path.empty() && !c.resources->templateExists(v.path))
    c.fail("no template \"" + v.path + "\"");
}

}  // namespace tg
