#pragma once

#include <string_view>

namespace tg {

// True for an absolute http:// or https:// address with a host, made only of the
// characters an address may hold (no spaces, controls, quotes or non-ASCII bytes;
// '%' followed by two hex digits) and at most 4096 bytes long. Everything else the
// browser must refuse: file:, javascript:, option-like text, relative paths.
bool isWebAddress(std::string_view url);

}  // namespace tg
