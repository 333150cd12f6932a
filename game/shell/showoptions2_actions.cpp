// What each number of the menu dispatcher does when its button opens or closes.
#include "engine/core/context.h"
#include "engine/content/by_name.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/shell/ride_pause.h"
#include "game/shell/showoptions2.h"
#include "game/shell/stats_screen.h"

namespace tg {

namespace {
const Vec3 kWindowHidden{9990, 0, 0};
const Vec3 kFarSideHidden{99990, 150, 0};
const Vec3 kFarWindowHidden{99990, 0, 0};
}  // namespace

bool showoptions2::open(int n) {
  Scene& s = scene();
  SaveStore& st = *ctx().store;
  switch (n) {
    case 1:  // play: the world selection
      lightBackButtons(true);
      storePreviewBike();
      show("levelwindow");
      cameraChildOff();
      pivotHome();
      firstPlayPress();
      hide("statspohja");
      hide("kustompohja");
      return true;
    case 2:  // parts
      moveToAnchor(s, "partsmenu", "menuparent");
      hide("drivermenu");
      hide("paintmenu");
      cameraChildOff();
      return true;
    case 3:  // paint
      paintTheShownBike();
      moveToAnchor(s, "paintmenu", "menuparent");
      hide("drivermenu");
      hide("partsmenu");
      return true;
    case 4:  // upgrades
      moveToAnchor(s, "upgradeskehys", "menuparent3");
      moveLocal(s, "paintmenu", kFarSideHidden);
      hide("partsmenu");
      hide("partsmenu2");
      upgradesTail();
      return true;
    case 5:  // statistics
      lightBackButtons(true);
      hide("statspohja");
      hide("drivermenu");
      hide("kustompohja");
      pivotHome();
      fillStatistics(s, st);
      cameraChildOff();
      show("mystatswindow");
      moveLocal(s, "paintmenu", kFarSideHidden);
      hide("partsmenu");
      moveLocal(s, "myachwindow", kWindowHidden);
      return true;
    case 6: show("rankingwindow"); return true;
    case 7:  // the shop on its own: no purchase fell short
      setText(s, "shopnotice", "");
      show("shopmenu");
      return true;
    case 8:
      show("namemenu");
      moveLocal(s, "shopmenu", kWindowHidden);
      showStoredName();
      return true;
    case 9:  // free ride
      pivotHome();
      st.setInt("maa", 999);
      hide("statspohja");
      hide("kustompohja");
      storePreviewBike();
      startRide();
      cameraChildOff();
      return true;
    case 10:  // level menu
      lightBackButtons(true);
      cameraChildOff();
      show("levelmenu");
      hide("statspohja");
      hide("kustompohja");
      return true;
    case 11: pauseRide(s); return true;
    case 12:  // free ride, panels left as they are
      st.setInt("maa", 999);
      storePreviewBike();
      startRide();
      return true;
    case 13:  // daily event
      st.setInt("maa", 0);
      st.setInt("dailyevent", 1);
      storePreviewBike();
      startRide();
      return true;
    case 33:  // rider
      moveToAnchor(s, "drivermenu", "menuparent");
      hide("partsmenu");
      hide("paintmenu");
      cameraChildOff();
      return true;
    case 55:  // achievements
      lightBackButtons(true);
      moveLocal(s, "paintmenu", kFarSideHidden);
      hide("partsmenu");
      hide("partsmenu2");
      show("myachwindow");
      setChildActive(s, "Viewportachi", 0, true);
      checkAchievements();
      upgradesTail();
      return true;
    case 77: closeAll(); return true;
    case 88: saveName(); return true;
    case 112:  // start the chosen world
      st.setInt("playerisin", 0);
      storePreviewBike();
      startRide();
      return true;
    case 222:  // sell
      show("sellmenu");
      callOp(s, "sellmenu", "sellmenu", "checkprize");
      for (const char* p : {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"}) hide(p);
      moveToAnchor(s, "mopoinfomenu", "mopoinfopaikka");
      cameraChildOff();
      pivotHome();
      hide("statspohja");
      hide("kustompohja");
      moveLocal(s, "shopmenu", kWindowHidden);
      return true;
    case 600:  // daily ranking
      lightBackButtons(true);
      show("dailyrankingmenu");
      hide("drivermenu");
      moveLocal(s, "mystatswindow", kFarWindowHidden);
      moveLocal(s, "paintmenu", kFarSideHidden);
      for (const char* p : {"partsmenu", "partsmenu2", "sellmenu"}) hide(p);
      cameraChildOff();
      setPreviewWorking(0);
      hide("statspohja");
      hide("kustompohja");
      return true;
    case 1011:  // bike statistics tab
    case 1122:  // customisation tab
      for (const char* p : {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"}) hide(p);
      if (n == 1011) {
        moveToAnchor(s, "statspohja", "menuparent5b");
        hide("kustompohja");
      } else {
        moveToAnchor(s, "kustompohja", "menuparent5");
        hide("statspohja");
      }
      moveLocal(s, "shopmenu", kWindowHidden);
      pivotHome();
      return true;
    case 1123: startRide(); return true;  // "maa" and "mopo" as saved
    case 6666:
      setChildActive(s, "dailyrankingmenu", 0, true);
      moveLocal(s, "mystatswindow", kFarWindowHidden);
      moveLocal(s, "paintmenu", kFarSideHidden);
      for (const char* p : {"partsmenu", "partsmenu2", "sellmenu"}) hide(p);
      cameraChildOff();
      hide("statspohja");
      hide("kustompohja");
      return true;
    case 10111:  // settings
      hideGaragePanels();
      pivotHome();
      show("settingsmenu");
      return true;
    case 11234: renumberStuntTracks(); return true;
    default: return false;
  }
}

bool showoptions2::close(int n) {
  Scene& s = scene();
  auto restore = [&] {
    click();
    setPreviewWorking(1);
  };
  switch (n) {
    case 1: click(); return true;
    case 2:
      click();
      for (const char* p : {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"}) hide(p);
      reloadParts();
      setPreviewWorking(1);
      pivotHome();
      return true;
    case 3:
      click();
      for (const char* p : {"paintmenu", "upgradeskehys", "partsmenu", "partsmenu2"}) hide(p);
      cameraChildOff();
      setPreviewWorking(1);
      pivotHome();
      return true;
    case 4:
      click();
      hide("upgradeskehys");
      hide("mopoinfomenu");  // the tuning panel opened with it
      moveLocal(s, "paintmenu", kFarSideHidden);
      hide("partsmenu");
      hide("partsmenu2");
      setPreviewWorking(1);
      pivotHome();
      return true;
    case 5:
      click();
      moveLocal(s, "mystatswindow", kWindowHidden);
      moveLocal(s, "paintmenu", kFarSideHidden);
      hide("partsmenu");
      hide("partsmenu2");
      setPreviewWorking(1);
      return true;
    case 6:
    case 7:
    case 8:
      restore();
      moveLocal(s, n == 6 ? "rankingwindow" : n == 7 ? "shopmenu" : "namemenu", kWindowHidden);
      return true;
    case 9:
      if (Object* p = object().parent()) p->setLocalPosition({9990, 9990, 0});
      return true;
    case 11: resumeRide(s); return true;
    case 12:
      if (Object* p = object().parent()) s.destroy(p);
      return true;
    case 15: moveLocal(s, "levelwindow", kWindowHidden); return true;
    case 16:
      moveLocal(s, "levelmenu", kWindowHidden);
      setChildActive(s, "dailystats", 0, true);
      if (Object* levels = contentlevels.get()) levels->setLocalPosition({0, 0, 0});
      return true;
    case 33:
      click();
      for (const char* p : {"drivermenu", "partsmenu", "paintmenu"}) hide(p);
      cameraChildOff();
      return true;
    case 77:
      restore();
      moveLocal(s, "levelwindow", kWindowHidden);
      return true;
    case 222:
      moveLocal(s, "sellmenu", kWindowHidden);
      hide("mopoinfomenu");  // opened with the sale; left open it covers PLAY
      return true;
    case 777:
      restore();
      moveLocal(s, "levelwindow2", kWindowHidden);
      return true;
    case 10111:
      click();
      hideGaragePanels();
      pivotHome();
      moveLocal(s, "settingsmenu", kFarWindowHidden);
      return true;
    default: return false;
  }
}

}  // namespace tg
