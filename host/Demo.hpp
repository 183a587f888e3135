// The ad test screen: each button calls one ad-manager operation; the menu blinks off once
// (hidden after 2 s, shown again after 4 s).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

class Demo : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> goodnum, btnName;
  engine::Ref<engine::GameObject> menu, nativeImg;
  // Set on creation: the screen follows the device's rotation (a desktop window has none).
  static inline bool autoRotation = false;

  void awake() override;
  void start() override;

  void hide();
  void show();
  void showInsert();
  void showInsertVideo();
  void showVideo();
  void showNativeImg();
  void nativeImageBtnClicked();
  void onEvent();
  void showBanner();
  void hidNative();
  void showNative();
  void slts();
  void more();
  void yszc();
  void exitgame();
  void enterGameCenter();
  void showInsertSize();

  static engine::ClassInfo describe();
};
