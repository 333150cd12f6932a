#pragma once
// The garage's menu dispatcher, also on the riding scene's pause buttons: the button's number
// selects what opening (showopti) and closing (hideoptions) do.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

class showoptions2 : public Component {
 public:
  int shownumber = 1;
  Ref<Object> contentlevels, contentachi;
  std::string yellow, arrowback, empty;  // back button sprites: lit, arrow, blank
  TemplateRef playerhelper1a;
  // Kept for the editor data; nothing reads them.
  Ref<Object> enemy;
  float ratio = 0, completed = 0, trackscompleted = 0;

  void showopti();
  void hideoptions();
  static void reflect(TypeBuilder<showoptions2>& t);

 private:
  void click();
  void lightBackButtons(bool lit);
  void cameraChildOff();
  void pivot(Vec3 p);
  void pivotHome();
  void setPreviewWorking(int on);
  void storePreviewBike();
  void startRide();  // time scale 1, loading icon, scene 1
  void hide(const char* panel);  // to the hidden place of its kind
  void show(const char* panel);
  void firstPlayPress();
  void upgradesTail();
  void closeAll();
  void checkAchievements();
  void renumberStuntTracks();
  void saveName();
  void showStoredName();
  void paintTheShownBike();
  void reloadParts();
  void hideGaragePanels();
  // One-line steps the menu table names.
  void backButtonsLit();
  void previewOn();
  void previewOff();
  void fillStats();
  void pauseTheRide();
  void resumeTheRide();
  void parentAway();
  void destroyParent();
  void levelsHome();

  struct Step;
  struct Menu;  // a menu number and its steps
  static const std::vector<Menu>& openings();
  static const std::vector<Menu>& closings();
  void run(const Step& step);
  bool runMenu(const std::vector<Menu>& table, int n);
};

}  // namespace tg
