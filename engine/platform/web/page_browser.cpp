/*
 * Hands a checked web address to the page's window.open; a build without Emscripten refuses every
 * address.
 */
#include "engine/platform/web/page_browser.h"

#include <string>

#include "engine/platform/services/web_address.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tg {

bool PageBrowser::open(std::string_view url) {
  if (!isWebAddress(url)) return false;
#ifdef __EMSCRIPTEN__
  // A string_view need not end in NUL, which UTF8ToString looks for.
  const std::string address(url);
  return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; },
                    address.c_str()) != 0;
#else
  return false;
#endif
}

}  // namespace tg
