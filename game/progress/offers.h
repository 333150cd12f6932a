#pragma once
// The garage's dismissable offer banners and the advertising start-up. None of them pays coins.
#include "engine/content/reflect_fwd.h"

namespace tg {

class rewardd : public Component {
 public:
  void click();
  void killme();
  static void reflect(TypeBuilder<rewardd>& t);
};

class offer : public Component {
 public:
  void buyy() {}
  void deletee();
  static void reflect(TypeBuilder<offer>& t);
};

// Its "buy" opens the maker's web site.
class offer2 : public Component {
 public:
  void buyy();
  void deletee();
  static void reflect(TypeBuilder<offer2>& t);
};

class adsstart : public Component {
 public:
  void start() override;
  static void reflect(TypeBuilder<adsstart>& t);
};

}  // namespace tg
