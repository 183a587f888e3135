// Scene-file names, fields and settings of the ui components.
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {
namespace {

// Inherited members need their pointer type spelled for the derived class.
template <class T, class F>
F T::*own(F Selectable::*m) {
  // A member pointer to a base converts to one of a derived class without changing the member it
  // names, and with T = Selectable the cast does nothing. It is needed because even
  // &Button::interactable has the type bool Selectable::*.
  return static_cast<F T::*>(m);
}

// Adds the shared press-state fields to a builder and returns that same builder, so a subclass can
// chain its own fields after them. The parameter is a non-const reference, so the callers below
// need a named builder; a temporary would not bind.
template <class T>
ClassBuilder<T>& selectableFields(ClassBuilder<T>& b) {
  // The transition names stand in the order of the enumerators' values, None = 0 to SpriteSwap =
  // 2; change the two together.
  return b.field("interactable", own<T>(&Selectable::interactable))
      .field("transition", own<T>(&Selectable::transition), {"None", "ColorTint", "SpriteSwap"})
      .field("normalColor", own<T>(&Selectable::normalColor))
      .field("highlightedColor", own<T>(&Selectable::highlightedColor))
      .field("pressedColor", own<T>(&Selectable::pressedColor))
      .field("disabledColor", own<T>(&Selectable::disabledColor))
      .field("highlightedSprite", own<T>(&Selectable::highlightedSprite))
      .field("pressedSprite", own<T>(&Selectable::pressedSprite))
      .field("disabledSprite", own<T>(&Selectable::disabledSprite));
}

}  // namespace

// Each class lists its complete set of fields, so Button and Slider repeat those of Selectable
// through the helper. Run-time state such as pressed_ and hovered_ is left out and starts from its
// defaults.
void registerUiClasses(Registry& r) {
  r.add(ClassBuilder<Canvas>("Canvas")
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("screenMatchMode", &Canvas::screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"})
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("sortingOrder", &Canvas::sortingOrder)
            .build());
  r.add(ClassBuilder<RectTransform>("RectTransform")
            .field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta)
            .build());
  // The nine alignment names go row by row like the enum, whose numeric value the painter splits
  // into column and row.
  r.add(ClassBuilder<Text>("Text")
            .field("text", &Text::text)
            .field("font", &Text::font)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight"})
            .field("raycastTarget", &Text::raycastTarget)
            .build());
  r.add(ClassBuilder<Image>("Image")
            .field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("raycastTarget", &Image::raycastTarget)
            .field("preserveAspect", &Image::preserveAspect)
            .build());
  r.add(ClassBuilder<RawImage>("RawImage")
            .field("texture", &RawImage::texture)
            .field("color", &RawImage::color)
            .field("raycastTarget", &RawImage::raycastTarget)
            .build());
  {
    ClassBuilder<Selectable> b("Selectable");
    r.add(selectableFields(b).build());
  }
  {
    ClassBuilder<Button> b("Button");
    // The click op binds Button::click, which leaves the interactable test to its caller.
    r.add(selectableFields(b).field("onClick", &Button::onClick).op("click", &Button::click).build());
  }
  {
    ClassBuilder<Slider> b("Slider");
    // The chain's result is dropped, as each call changes b itself. The value needs accessors
    // because value_ is private; reads clamp to the limits of that moment, so a stored 5 reads as
    // 1 while maxValue is 1.
    selectableFields(b)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        // Loading a value does not fire onValueChanged.
        .property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.setValueWithoutNotify(v); })
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
    r.add(b.build());
  }
  // This is not a Selectable, so it has no interactable flag and the painter applies no transition
  // for it.
  r.add(ClassBuilder<EventTrigger>("EventTrigger")
            .field("onPointerDown", &EventTrigger::onPointerDown)
            .field("onPointerUp", &EventTrigger::onPointerUp)
            .field("onPointerClick", &EventTrigger::onPointerClick)
            .build());
}

}  // namespace engine
