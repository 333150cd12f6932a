#pragma once
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"

namespace tg {

// The riding scene's spawner: builds the world piece, the tutorial panel and the chosen bike
// named "mopo" when it starts, and makes the scene's pop-ups.
class bikespawn : public Component {
 public:
  int moponumero = 0;
  int maa = 0;
  TemplateRef loadingicon;
  MaterialRef chassismaterial, vanne1material, vanne2material;  // shared: painting recolours every user
  float storedchassis1 = 0, storedchassis2 = 0, storedchassis3 = 0;
  float storedrim11 = 0, storedrim12 = 0, storedrim13 = 0;
  float storedrim21 = 0, storedrim22 = 0, storedrim23 = 0;
  float coins = 0;
  TemplateRef coinpopup, recordpopup, explosion;
  std::vector<int> haasterataajat;  // level time limits, by world number - 1
  TemplateRef maatutorial1, maatutorial2, maatutorial3, maatutorial4, maatutorial4b, maatutorial5,
      garagetutorial1;

  void start() override;
  // Pop-ups never cover the end-of-ride panel: while it is open they sit below it.
  void lateUpdate() override;
  void makeloading();
  void spawncoins();
  void spawnennatyswheelie() { spawnRecord(); }
  void spawnennatysendo() { spawnRecord(); }
  void spawnennatysdrifting() { spawnRecord(); }
  void createexplosion();
  void colorize();
  void teegaragetuto();

  // The world piece a world number gets ("" for none); random worlds draw from `draw`.
  static std::string worldPieceFor(int world, int draw);
  const TemplateRef* tutorialFor(int world) const;
  static void reflect(TypeBuilder<bikespawn>& t);

 private:
  struct Popup {
    Ref<Object> object;
    bool record = false;  // records take the right of the strip below the panel, coins the left
  };
  void spawnRecord();
  Object* popupUnder(const TemplateRef& t, const char* anchorName, bool record = false);
  void keepClearOfPanel(Object& popup, bool record, const UiBox& panel, float canvasBottom);

  std::vector<Popup> popups_;
};

// The loading icon of the scene's spawner (the object "bikespawn"); a scene without one shows none.
void showLoadingIcon(Scene& s);

}  // namespace tg
