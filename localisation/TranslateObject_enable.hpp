// Translates its object's subtree every time it is shown; the object carries the text it logs.
// A text already translated finds no row in the written column and stays as it is.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

class TranslateObject_enable : public engine::Behaviour {
 public:
  void onEnable() override;
  void changetext();
  static engine::ClassInfo describe();

 private:
  bool reported_ = false;
};
