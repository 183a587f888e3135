// The home screen ("lv0"): level select in two sets, Normal (two pages of ten) and Easy (three
// pages of ten), each entry locked or open by the stored progress; page turning, the mode pop-ups,
// the sound switch, the rating link, quitting with the back key and the interstitial shortly after
// the screen shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class AudioSource;
}

class buttonStartGame : public engine::Behaviour {
 public:
  static constexpr int kNormalEntries = 20;
  static constexpr int kEasyEntries = 30;
  static constexpr int kFirstEasyLevel = 22;

  bool Bg = false;
  engine::Ref<engine::GameObject> btnOnS;
  engine::Ref<engine::GameObject> btnOffS;
  std::vector<engine::Ref<engine::GameObject>> clock;
  std::vector<engine::Ref<engine::GameObject>> buttonLV;
  std::vector<engine::Ref<engine::GameObject>> clockE;
  std::vector<engine::Ref<engine::GameObject>> buttonLVE;
  engine::Ref<engine::AudioSource> audioClick;
  engine::Ref<engine::AudioSource> audioClickLv;
  engine::Ref<engine::GameObject> selectlv1to10;
  engine::Ref<engine::GameObject> selectlv11to20;
  engine::Ref<engine::GameObject> selectEasylv1to10;
  engine::Ref<engine::GameObject> selectEasylv11to20;
  engine::Ref<engine::GameObject> selectEasylv21to30;
  int index = 1;
  int indexEasy = 1;
  engine::Ref<engine::GameObject> buttonN;
  engine::Ref<engine::GameObject> buttonP;
  engine::Ref<engine::GameObject> buttonNEasy;
  engine::Ref<engine::GameObject> buttonPEasy;
  engine::Ref<engine::GameObject> popSLM;
  engine::Ref<engine::GameObject> popNormal;
  engine::Ref<engine::GameObject> popEasy;
  engine::Ref<engine::GameObject> popOpenNor;
  engine::Ref<engine::GameObject> popComingSoon;
  bool pressed = false;
  // Where Rate sends the player: the store's host and the game's package id (build settings).
  std::string storeHost = "play.google.com";
  std::string packageId = "com.kindlefrost.game";

  void start() override;
  void update() override;

  void btnPlay();
  void btnback();
  void EasyMode();
  void NormalMode();
  void comingSoon();
  void buttonOK();
  void btnNext();
  void btnPreview();
  void btnNextEasy();
  void btnPreviewEasy();
  void Onsound();
  void OffSound();
  void Rate();
  void lv1();
  void EasyLv1();
  void anasayfa();
  void showad();

  // The store page Rate opens, or "" when the settings do not make a safe link.
  static std::string storeLink(const std::string& host, const std::string& packageId);

  static engine::ClassInfo describe();

 private:
  bool click();
  void closeAllPopups();
  // A pop-up covers the home screen (the back key closes it rather than quitting).
  bool covered() const;
  void back();
  void pages();
  void enterFirst(int buildIndex, const std::string& name);
};
