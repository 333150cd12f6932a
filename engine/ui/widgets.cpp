#include "engine/ui/widgets.h"

#include <cmath>

namespace tg {

void fireAll(const std::vector<Binding>& list, Object& self) {
  // A binding may load a scene or remove this object; copy first.
  std::vector<Binding> copy = list;
  for (const Binding& b : copy) b.fire(self);
}

void Text::reflect(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap);
}

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("color", &Image::color).field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount);
}

void Button::pointerDown() {
  if (!interactable || !isActiveAndEnabled()) return;
  ++pointers_;
  fireAll(onPointerDown, object());
}

void Button::pointerUp(bool inside) {
  if (pointers_ == 0) return;
  --pointers_;
  if (!isActiveAndEnabled()) return;
  fireAll(onPointerUp, object());
  if (inside && interactable) fireAll(onClick, object());
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  fireAll(onPointerDown, object());
  fireAll(onPointerUp, object());
  fireAll(onClick, object());
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .op("click", &Button::click);
}

float Slider::clampValue(float v) const {
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = clampf(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float nv = clampValue(v);
  if (nv == value_) return;
  value_ = nv;
  for (const Binding& b : std::vector<Binding>(onValueChanged)) {
    Binding withValue = b;
    if (std::holds_alternative<std::monostate>(withValue.arg)) withValue.arg = value_;
    withValue.fire(object());
  }
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("vertical", &Slider::vertical)
      .field("interactable", &Slider::interactable)
      .property<float>("value", &Slider::value, &Slider::setValueWithoutNotify)
      .field("onValueChanged", &Slider::onValueChanged)
      .op("setValue", &Slider::setValue);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  for (const Binding& b : std::vector<Binding>(onValueChanged)) {
    Binding withValue = b;
    if (std::holds_alternative<std::monostate>(withValue.arg)) withValue.arg = isOn_;
    withValue.fire(object());
  }
}

void Toggle::reflect(TypeBuilder<Toggle>& t) {
  t.field("interactable", &Toggle::interactable)
      .property<bool>("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify)
      .field("onValueChanged", &Toggle::onValueChanged)
      .op("click", &Toggle::click);
}

void InputField::type(const std::string& value) {
  if (!interactable) return;
  std::string v = value;
  if (characterLimit > 0 && v.size() > static_cast<size_t>(characterLimit))
    v.resize(static_cast<size_t>(characterLimit));
  text = v;
  fireAll(onValueChanged, object());
  fireAll(onEndEdit, object());
}

void InputField::reflect(TypeBuilder<InputField>& t) {
  t.field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .field("interactable", &InputField::interactable)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .op("type", &InputField::type);
}

void RawImage::reflect(TypeBuilder<RawImage>& t) {
  t.field("color", &RawImage::color).field("texture", &RawImage::texture);
}

void registerUiTypes(TypeRegistry& reg) {
  reg.add<Text>("Text");
  reg.add<Image>("Image");
  reg.add<Button>("Button");
  reg.add<Slider>("Slider");
  reg.add<Toggle>("Toggle");
  reg.add<InputField>("InputField");
  reg.add<RawImage>("RawImage");
}

}  // namespace tg
