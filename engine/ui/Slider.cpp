/*
 * Clamps and optionally rounds slider values, runs onValueChanged when setValue changes the value,
 * and maps it to 0..1.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/Ui.hpp"

namespace engine {

float Slider::clampValue(float v) const {
  // Reversed limits are accepted; std::clamp needs lo <= hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!(v == v)) v = lo;  // NaN
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  if (v == value()) {
    value_ = v;
    return;
  }
  value_ = v;
  runBindings(onValueChanged, ("Slider '" + gameObject().path() + "' onValueChanged").c_str(), Value(v));
}

void Slider::setValueWithoutNotify(float v) {
  value_ = v == v ? v : 0;
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  if (std::abs(span) < 1e-12f) return 0;
  // Reversed limits also work here: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value() - minValue) / span, 0.f, 1.f);
}

}  // namespace engine
