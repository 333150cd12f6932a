/*
 * Turns presses, drags and typing into widget state and binding calls, and publishes the widgets'
 * fields and operations by name. Button, Toggle and InputField entry points check interactable
 * first; Slider::setValue does not, so its callers decide. Changed state is stored before the
 * bindings run, so a handler reads the new value. The reflect functions describe each type to the
 * registry, and registerUiTypes adds them together with the canvas and immediate GUI types.
 */
#include "engine/ui/widgets.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_stack.h"

namespace tg {

void fireAll(const std::vector<Binding>& list, Object& self) {
  // A binding may load a scene or remove this object; copy first.
  std::vector<Binding> copy = list;
  // The loop walks its own list, so a handler that edits the widget's bindings neither breaks the
  // iteration nor changes which ones run this time.
  for (const Binding& b : copy) b.fire(self);
}

void Text::reflect(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("verticalAlignment", &Text::verticalAlignment)
      .field("lineSpacing", &Text::lineSpacing)
      .field("raycastTarget", &Text::raycastTarget)
      .field("shadowColor", &Text::shadowColor)
      .field("shadowOffset", &Text::shadowOffset);
}

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("raycastTarget", &Image::raycastTarget);
}

void Button::pointerDown() {
  // A press refused here is not counted, so with no other pointer held the matching pointerUp()
  // finds zero and does nothing.
  if (!interactable || !isActiveAndEnabled()) return;
  ++pointers_;
  fireAll(onPointerDown, object());
}

void Button::pointerUp(bool inside) {
  // No counted press to match: it was refused, or onDisable() reset the count. Returning keeps the
  // count from going negative.
  if (pointers_ == 0) return;
  // Lowered before the handlers run, so pressed() is already false for them once the last pointer
  // lifts.
  --pointers_;
  if (!isActiveAndEnabled()) return;
  fireAll(onPointerUp, object());
  // Reads interactable after the onPointerUp handlers, so a handler that clears it also suppresses
  // the click.
  if (inside && interactable) fireAll(onClick, object());
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Runs a whole press in order without touching pointers_, so the tint does not change and a
  // finger already holding the button is undisturbed.
  fireAll(onPointerDown, object());
  fireAll(onPointerUp, object());
  fireAll(onClick, object());
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("click", &Button::click);
}

float Slider::clampValue(float v) const {
  // Limits may be given in either order: min 10 and max 0 still clamp to 0..10.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = clampf(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float nv = clampValue(v);
  // Compared after clamping and rounding, so dragging on past the end, or from 3.2 to 3.4 with
  // whole numbers, fires nothing.
  if (nv == value_) return;
  value_ = nv;
  for (const Binding& b : std::vector<Binding>(onValueChanged)) {
    Binding withValue = b;
    // A binding without an argument of its own receives the slider's value; one with a fixed
    // argument keeps it. value_ is read on each pass, so if a handler calls setValue() the later
    // bindings get the newer value.
    if (std::holds_alternative<std::monostate>(withValue.arg)) withValue.arg = value_;
    withValue.fire(object());
  }
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed ones work: min 10, max 0 and value 4 give -6 / -10
  // = 0.6.
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::reflect(TypeBuilder<Slider>& t) {
  // Writing the "value" property clamps against the limits held at that moment and fires nothing;
  // the "setValue" operation does fire.
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("vertical", &Slider::vertical)
      .field("interactable", &Slider::interactable)
      .property<float>("value", &Slider::value, &Slider::setValueWithoutNotify)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("handleColor", &Slider::handleColor)
      .op("setValue", &Slider::setValue);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before firing, so a handler that sets the same state again stops at the check above
  // instead of recursing.
  isOn_ = on;
  for (const Binding& b : std::vector<Binding>(onValueChanged)) {
    Binding withValue = b;
    if (std::holds_alternative<std::monostate>(withValue.arg)) withValue.arg = isOn_;
    withValue.fire(object());
  }
}

void Toggle::reflect(TypeBuilder<Toggle>& t) {
  // Writing "isOn" by name is silent, while the "click" operation goes through setIsOn() and
  // fires.
  t.field("interactable", &Toggle::interactable)
      .property<bool>("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify)
      .field("onValueChanged", &Toggle::onValueChanged)
      .field("boxColor", &Toggle::boxColor)
      .field("checkColor", &Toggle::checkColor)
      .op("click", &Toggle::click);
}

namespace {
// Keeps at most limit characters (UTF-8 sequences, not bytes); 0 keeps everything.
std::string clipCharacters(std::string v, int limit) {
  if (limit <= 0) return v;
  int count = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only the first byte of a sequence is
    // counted.
    if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;
    // Cuts where the first surplus character starts. With limit 2, "äbc" counts ä at byte 0 and b
    // at byte 2, then cuts at byte 3, leaving "äb".
    if (count++ == limit) {
      v.resize(i);
      break;
    }
  }
  return v;
}
}  // namespace

void InputField::type(const std::string& value) {
  if (!interactable) return;
  // Needs no focus, and fires both lists even when the text comes out the same.
  text = clipCharacters(value, characterLimit);
  fireAll(onValueChanged, object());
  fireAll(onEndEdit, object());
}

void InputField::appendText(const std::string& chars) {
  if (!interactable || chars.empty()) return;
  std::string v = clipCharacters(text + chars, characterLimit);
  // At the limit the clip gives back the old text, so further keys fire nothing.
  if (v == text) return;
  text = v;
  fireAll(onValueChanged, object());
}

void InputField::backspace() {
  if (!interactable || text.empty()) return;
  // Drop a whole UTF-8 sequence, not one byte of it.
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // For "aä" the cut starts at byte 2, steps back to byte 1 where ä begins, and leaves "a".
  text.resize(cut);
  fireAll(onValueChanged, object());
}

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared before firing, so a handler that ends the edit again returns at once and onEndEdit
  // fires once per edit.
  focused_ = false;
  fireAll(onEndEdit, object());
}

void InputField::setFocused(bool on) {
  // A field that is not interactable refuses focus but can still give it up.
  if (on && !interactable) return;
  if (!on) endEdit();
  else focused_ = true;
}

void InputField::reflect(TypeBuilder<InputField>& t) {
  t.field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .field("interactable", &InputField::interactable)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .field("placeholder", &InputField::placeholder)
      .field("fontSize", &InputField::fontSize)
      .field("textColor", &InputField::textColor)
      .field("backgroundColor", &InputField::backgroundColor)
      .op("type", &InputField::type)
      .op("appendText", &InputField::appendText)
      .op("backspace", &InputField::backspace)
      .op("endEdit", &InputField::endEdit);
}

void RawImage::reflect(TypeBuilder<RawImage>& t) {
  t.field("color", &RawImage::color)
      .field("texture", &RawImage::texture)
      .field("raycastTarget", &RawImage::raycastTarget);
}

void registerUiTypes(TypeRegistry& reg) {
  reg.add<Canvas>("Canvas");
  reg.add<UiRect>("UiRect");
  reg.add<Text>("Text");
  reg.add<Image>("Image");
  reg.add<Button>("Button");
  reg.add<Slider>("Slider");
  reg.add<Toggle>("Toggle");
  reg.add<InputField>("InputField");
  reg.add<RawImage>("RawImage");
  reg.add<PanelStack>("PanelStack");
  reg.add<TabLight>("TabLight");
}

}  // namespace tg
