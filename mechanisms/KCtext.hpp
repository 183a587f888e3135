// The level's diamond counter: how many diamonds of each colour are left, shown in three texts,
// and a flag per colour once none is left (the exit doors read them).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
struct ClassInfo;
}  // namespace engine

class KCtext : public engine::Behaviour {
 public:
  // Colour index of a diamond.
  static constexpr int kBlue = 0, kRed = 1, kWhite = 2;

  // The counter of the latest level that had one; diamonds and doors reach it through this.
  static inline engine::Ref<KCtext> textKC;

  bool blueOK = false;
  bool redOK = false;
  bool whiteOK = false;
  int kcBl = 0;
  int kcWh = 0;
  int kcRe = 0;
  engine::Ref<engine::Text> textBl;
  engine::Ref<engine::Text> textWh;
  engine::Ref<engine::Text> textRe;

  void awake() override;
  void start() override;

  // One more diamond of that colour in the level.
  void InitKc(int index);
  // One diamond of that colour picked up; raises the flags of every colour with none left.
  void DestroyKimcuong(int index);

  static engine::ClassInfo describe();

 private:
  void show(const engine::Ref<engine::Text>& text, const char* field, int count);
};
