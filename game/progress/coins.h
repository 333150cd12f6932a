#pragma once
// The saved coin balance "coins". Every payment into it goes through here, so a big payout or
// sale stops at the int limit instead of wrapping round to a negative balance.
#include <cstdint>

namespace tg {

class SaveStore;

// The balance `balance` + `amount`, held within the int range.
std::int32_t saturatedCoins(std::int64_t balance, std::int64_t amount);

// Adds `amount` to the stored balance, writes it and returns the new balance.
std::int32_t addCoins(SaveStore& store, std::int64_t amount);

}  // namespace tg
