#pragma once
// Fingers and the mouse on the canvas: finds the topmost widget under a point and drives it
// through the widgets' own entry points. Works the same headless and in a window.
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace tg {

class CanvasPointer {
 public:
  // Screen pixels the pointer positions refer to; sets the screen size of every canvas it
  // touches. Default 1280 x 720.
  void setScreenSize(float w, float h);
  float screenWidth() const { return screenW_; }
  float screenHeight() const { return screenH_; }

  // Window pixels: origin top-left, y down (what SDL reports).
  void pointerDownPixels(Scene& s, int id, float x, float y) { down(s, id, fromPixels(x, y)); }
  void pointerMovePixels(Scene& s, int id, float x, float y) { move(s, id, fromPixels(x, y)); }
  void pointerUpPixels(Scene& s, int id, float x, float y) { up(s, id, fromPixels(x, y)); }
  // Canvas units of a canvas at the reference resolution: origin bottom-left, y up.
  void pointerDown(Scene& s, int id, float x, float y);
  void pointerMove(Scene& s, int id, float x, float y);
  void pointerUp(Scene& s, int id, float x, float y);
  // Every pointer lifts without clicking (the window lost focus, the scene changed).
  void cancelAll();

  // Keyboard text for the focused input field.
  void textInput(const std::string& chars);
  void backspace();
  void submit();
  InputField* focusedField() const { return focus_.get(); }

  // The object that receives a touch at a canvas-unit point: the nearest widget at or above
  // the topmost raycast target there. Null when nothing or a blocking image is hit.
  Object* handlerAtCanvas(Scene& s, float x, float y);
  // The topmost raycast target at a canvas-unit point (an image, a button, ...).
  Object* targetAtCanvas(Scene& s, float x, float y);
  bool held(int id) const { return pointers_.count(id) > 0; }

 private:
  struct Point {
    float sx, sy;  // screen pixels, y up
  };
  struct Held {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<Toggle> toggle;
  };
  Point fromPixels(float x, float y) const { return {x, screenH_ - y}; }
  Point fromCanvas(Scene& s, float x, float y);
  void down(Scene& s, int id, Point p);
  void move(Scene& s, int id, Point p);
  void up(Scene& s, int id, Point p);
  Object* targetAt(Scene& s, Point p);
  Object* handlerAt(Scene& s, Point p);
  void syncCanvases(Scene& s);
  static void drag(Slider& slider, Point p);

  float screenW_ = 1280, screenH_ = 720;
  std::map<int, Held> pointers_;
  Ref<InputField> focus_;
};

// The widget that takes a touch landing on o: o itself or its nearest ancestor with a
// button, slider, toggle or input field.
Object* touchHandler(Object& o);

}  // namespace tg
