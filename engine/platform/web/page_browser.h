#pragma once
// Outside addresses from a browser page: a new tab.
#include "engine/platform/services/browser.h"

namespace tg {

class PageBrowser final : public Browser {
 public:
  bool open(std::string_view url) override;
};

}  // namespace tg
