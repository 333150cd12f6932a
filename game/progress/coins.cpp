#include "game/progress/coins.h"

#include <algorithm>
#include <limits>

#include "engine/store/save_store.h"

namespace tg {

std::int32_t saturatedCoins(std::int64_t balance, std::int64_t amount) {
  using L = std::numeric_limits<std::int32_t>;
  // Both inputs come from int-sized values, so their sum cannot overflow 64 bits.
  const std::int64_t sum = balance + amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, L::min(), L::max()));
}

std::int32_t addCoins(SaveStore& store, std::int64_t amount) {
  const std::int32_t coins = saturatedCoins(store.getInt("coins"), amount);
  store.setInt("coins", coins);
  return coins;
}

}  // namespace tg
