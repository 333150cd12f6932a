#pragma once
// For headers that declare how a value type of theirs is read (a Codec specialisation) without
// the JSON library; the definitions live in their .cpp files.
#include <nlohmann/json_fwd.hpp>

namespace tg {

using Json = nlohmann::json;
struct LoadContext;

template <class T, class Enable = void>
struct Codec;

}  // namespace tg
