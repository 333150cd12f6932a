#pragma once
// Canvas widgets as game code sees them. Drawing and pointer hit tests live beside them; the
// event entry points here (pointerDown, pointerUp, setValue, ...) are what fingers, mouse,
// keys and the scripted runner all call.
#include <string>
#include <vector>

#include "engine/content/binding.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tg {

void fireAll(const std::vector<Binding>& list, Object& self);

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24;
  Color color = Color::black();
  int alignment = 0;  // 0 left, 1 centre, 2 right
  bool wrap = true;
  static void reflect(TypeBuilder<Text>& t);
};

class Image : public Component {
 public:
  Color color = Color::white();
  std::string sprite = "solid";
  float fillAmount = 1;
  static void reflect(TypeBuilder<Image>& t);
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick, onPointerDown, onPointerUp;

  // A pointer (finger, mouse, key, script) goes down on the button; each pointer counts, so
  // the button stays held while any is down.
  void pointerDown();
  // Lifting the last pointer that went down inside fires the click as well.
  void pointerUp(bool inside = true);
  void click();
  bool pressed() const { return pointers_ > 0; }
  void onDisable() override { pointers_ = 0; }
  static void reflect(TypeBuilder<Button>& t);

 private:
  int pointers_ = 0;
};

class Slider : public Component {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); fires the binding when the value changes.
  void setValue(float v);
  // Without firing bindings, as code that only refreshes the display does.
  void setValueWithoutNotify(float v);
  static void reflect(TypeBuilder<Slider>& t);

 private:
  float clampValue(float v) const;
  float value_ = 0;
};

class Toggle : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  void click() {
    if (interactable) setIsOn(!isOn_);
  }
  static void reflect(TypeBuilder<Toggle>& t);

 private:
  bool isOn_ = false;
};

class InputField : public Component {
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  std::vector<Binding> onValueChanged, onEndEdit;
  // Typing replaces the text (clipped to the limit) and ends the edit.
  void type(const std::string& value);
  static void reflect(TypeBuilder<InputField>& t);
};

class RawImage : public Component {
 public:
  Color color = Color::white();
  std::string texture;  // name of a render target or procedural texture
  static void reflect(TypeBuilder<RawImage>& t);
};

void registerUiTypes(TypeRegistry& reg);

}  // namespace tg
