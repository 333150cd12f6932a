#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

// Opens outside addresses (store page, social page, web site) in the system browser.
class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address is not an absolute http(s) address or could not be handed over.
  virtual bool open(std::string_view url) = 0;
};

// Starts a program from an argument list; true once it is running.
using Launcher = std::function<bool(const std::vector<std::string>& args)>;

// Runs args[0] (looked up on PATH) with no shell and without waiting for it. The
// program is double-forked so it never becomes a zombie of ours; the call returns once
// it has been exec'd, and false when it could not be started.
bool launchDetached(const std::vector<std::string>& args);

// Hands checked addresses to xdg-open.
class DesktopBrowser final : public Browser {
 public:
  explicit DesktopBrowser(Launcher launcher = launchDetached);
  bool open(std::string_view url) override;

 private:
  Launcher launcher_;
};

// Records every accepted address instead of opening it.
class FakeBrowser final : public Browser {
 public:
  bool open(std::string_view url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace tg
