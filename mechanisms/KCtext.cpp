/*
 * Keeps the diamond tally that links pick-ups to exit doors. Once awake has published the counter
 * in textKC, diamonds add themselves one by one through InitKc and leave through DestroyKimcuong,
 * which raises the flags the doors test.
 */
#include "mechanisms/KCtext.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

void KCtext::awake() {
  textKC = this;
}

// Only the flags are reset: clearing the counts here would lose any diamond whose own start had
// already called InitKc.
void KCtext::start() {
  blueOK = redOK = whiteOK = false;
}

// A missing text is reported and skipped; the count and the flags stay right.
void KCtext::show(const engine::Ref<engine::Text>& text, const char* field, int count) {
  engine::Text* t = need(text, field);
  if (!t) return;
  t->text = " " + std::to_string(count);
}

void KCtext::InitKc(int index) {
  switch (index) {
    case kBlue:
      // The count changes while the argument is evaluated, before show can return early on a
      // missing text.
      show(textBl, "textBl", ++kcBl);
      break;
    case kRed:
      show(textRe, "textRe", ++kcRe);
      break;
    case kWhite:
      show(textWh, "textWh", ++kcWh);
      break;
    default:
      break;
  }
}

// With two red, one blue and no white, taking a red leaves kcRe at 1 and redOK false, while
// whiteOK turns true because kcWh is 0.
void KCtext::DestroyKimcuong(int index) {
  switch (index) {
    case kBlue:
      show(textBl, "textBl", --kcBl);
      break;
    case kRed:
      show(textRe, "textRe", --kcRe);
      break;
    case kWhite:
      show(textWh, "textWh", --kcWh);
      break;
    default:
      break;
  }
  // Every colour is checked, so a level without white diamonds completes white at the first pick-up.
  if (kcBl == 0) blueOK = true;
  if (kcRe == 0) redOK = true;
  if (kcWh == 0) whiteOK = true;
}

engine::ClassInfo KCtext::describe() {
  return engine::ClassBuilder<KCtext>("KCtext")
      .staticRef("textKC", &KCtext::textKC)
      .field("blueOK", &KCtext::blueOK)
      .field("redOK", &KCtext::redOK)
      .field("whiteOK", &KCtext::whiteOK)
      .field("kcBl", &KCtext::kcBl)
      .field("kcWh", &KCtext::kcWh)
      .field("kcRe", &KCtext::kcRe)
      .field("textBl", &KCtext::textBl)
      .field("textWh", &KCtext::textWh)
      .field("textRe", &KCtext::textRe)
      .op("InitKc", &KCtext::InitKc)
      .op("DestroyKimcuong", &KCtext::DestroyKimcuong)
      .build();
}
