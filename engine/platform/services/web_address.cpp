/*
 * Decides whether a text may be opened as a web address. isWebAddress applies the cheap tests
 * first (length, characters, escapes), then the scheme, and finally has hostOf cut out the host,
 * which must not be empty.
 */
#include "engine/platform/services/web_address.h"

#include <cctype>
#include <cstddef>

namespace tg {
namespace {

constexpr std::size_t kMaxAddressLength = 4096;

// The cast matters: isxdigit is undefined for a negative char.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved and reserved characters of an address.
bool isAddressChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x80) return false;
  if (std::isalnum(u)) return true;
  constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
  return allowed.find(c) != std::string_view::npos;
}

// Only text is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool hasValidEscapes(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') continue;
    if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])) return false;
    // Skips the two digits just checked; "%2" at the end fails the length test above.
    i += 2;
  }
  return true;
}

// The host, between the optional user part and the optional port.
std::string_view hostOf(std::string_view rest) {
  // The path is cut off first, so an '@' or ':' in it is not mistaken for part of the host:
  // "me@host:80/a:b" gives "host".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // A bracketed IPv6 host holds colons of its own. Without a closing ']' find gives npos, npos + 1
  // wraps to 0, and the empty result is refused.
  if (!authority.empty() && authority.front() == '[')
    return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool isWebAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxAddressLength) return false;
  for (char c : url) {
    if (!isAddressChar(c)) return false;
  }
  if (!hasValidEscapes(url)) return false;

  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const std::string_view host = hostOf(rest);
  return !host.empty() && host != "[]" && host.front() != '.' && host.front() != '-';
}

}  // namespace tg
