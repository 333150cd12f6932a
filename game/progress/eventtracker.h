#pragma once
// Named analytics events, one per operation; the garage's controls call them.
#include <string_view>

#include "engine/content/reflect_fwd.h"

namespace tg {

class eventtracker : public Component {
 public:
  void rankinglistaan() { marker("rankinglistaan"); }
  void rankinglistaan2() { marker("rankinglistaan2"); }
  void avaapartsmenun() { marker("avaapartsmenun"); }
  void shadows() { marker("shadows"); }
  void avaapaintmenun() { marker("avaapaintmenun"); }
  void avaatriplan() { marker("avaatriplan"); }
  void ostaapartsin() { marker("ostaapartsin"); }
  void ostaapaintin() { marker("ostaapaintin"); }
  void rahaosto1() { marker("rahaosto1"); }
  void rahaosto2() { marker("rahaosto2"); }
  void rahaosto3ads() { marker("rahaosto3ads"); }
  void bikesiin();
  void tracks();
  void invitee() { marker("invitee"); }
  void faceleaderiin() { marker("faceleaderiin"); }
  void experttiin() { marker("experttiin"); }
  void sharee() { marker("sharee"); }
  void doublecoins();
  void restart() { marker("restart"); }
  void playday();

  // The store key whose value 1 turns the events off.
  static constexpr std::string_view kOffKey = "analyticsoff";
  static void reflect(TypeBuilder<eventtracker>& t);

 private:
  // An event whose one parameter, named like it, is an empty string.
  void marker(std::string_view name);
};

}  // namespace tg
