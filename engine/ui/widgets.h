#pragma once
// Canvas widgets as game code sees them. Drawing and pointer hit tests live beside them; the
// event entry points here (pointerDown, pointerUp, setValue, ...) are what fingers, mouse,
// keys and the scripted runner all call.
#include <string>
#include <vector>

#include "engine/content/binding.h"
#include "engine/content/reflect_fwd.h"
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
  int verticalAlignment = 1;  // 0 top, 1 middle, 2 bottom
  float lineSpacing = 1;
  bool raycastTarget = false;  // labels let touches through to the button under them
  // A copy drawn first, offset down-right in canvas units, so text reads over a bright sky.
  Color shadowColor{0, 0, 0, 0};
  float shadowOffset = 2;
  static void reflect(TypeBuilder<Text>& t);
};

class Image : public Component {
 public:
  Color color = Color::white();
  std::string sprite = "solid";
  float fillAmount = 1;
  int fillMethod = 0;  // 0 from the left, 1 from the bottom, 2 clockwise from the top
  bool raycastTarget = true;  // blocks touches to whatever lies below
  static void reflect(TypeBuilder<Image>& t);
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick, onPointerDown, onPointerUp;
  // Multiplied into the colour of the Image on the same object.
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Color tint() const { return !interactable ? disabledColor : (pressed() ? pressedColor : normalColor); }
  int pointerCount() const { return pointers_; }

  // A pointer (finger, mouse, key, script) goes down on the button; each pointer counts, so
  // the button stays held while any is down.
  void pointerDown();
  // Lifting a pointer that went down inside fires the click as well.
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
  bool vertical = false;  // bottom to top; otherwise left to right
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  Color backgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
  Color fillColor{0.35f, 0.65f, 1, 1};
  Color handleColor = Color::white();

  float value() const { return value_; }
  // Where the value sits between min and max, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);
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
  Color boxColor = Color::white();
  Color checkColor{0.1f, 0.1f, 0.1f, 1};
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
  std::string placeholder;
  float fontSize = 24;
  Color textColor = Color::black();
  Color backgroundColor = Color::white();
  // Typing replaces the text (clipped to the limit) and ends the edit.
  void type(const std::string& value);
  // Keyboard editing while focused: each change fires onValueChanged.
  void appendText(const std::string& chars);
  void backspace();
  void endEdit();
  bool focused() const { return focused_; }
  void setFocused(bool on);
  void onDisable() override { focused_ = false; }
  static void reflect(TypeBuilder<InputField>& t);

 private:
  bool focused_ = false;
};

class RawImage : public Component {
 public:
  Color color = Color::white();
  std::string texture;  // name of a render target or procedural texture
  bool raycastTarget = true;
  static void reflect(TypeBuilder<RawImage>& t);
};

// Canvas, UiRect, the widgets above and the immediate GUI's types.
void registerUiTypes(TypeRegistry& reg);

}  // namespace tg
