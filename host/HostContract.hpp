// Everything the game and the Android host activity agree on, in one place: the activity class,
// the static methods the game calls, the activity's int getters, the messages the host sends to
// the scene object "ADManager", and the reward marker the host writes to the preference store.
#pragma once

#include "engine/host/SimulatedHost.hpp"
#include "host/HostSettingsFile.hpp"

namespace hostcontract {

// Default Java class of the host activity (ADManager::calssl may name another).
inline constexpr const char* kActivityClass = "com.game.common.HostMainActivity";
// Scene object that receives the host's messages.
inline constexpr const char* kReceiverObject = "ADManager";
// Preference key set to 1 by the host once a revival video was watched to the end.
inline constexpr const char* kRewardKey = "鰀黮";

// Static methods of the activity class (arguments in brackets).
namespace call {
inline constexpr const char* showBanner = "showBanner";
inline constexpr const char* showInsert = "showInsert";
inline constexpr const char* showInsertSzie = "showInsertSzie";  // (int size)
inline constexpr const char* FullScreenVideo = "FullScreenVideo";
inline constexpr const char* showVideo = "showVideo";
inline constexpr const char* showNative = "showNative";  // (int x, int y, int size)
inline constexpr const char* hideNative = "hideNative";
inline constexpr const char* showNativeImage_self = "showNativeImage_self";
inline constexpr const char* nativeImageBtnClicked_self = "nativeImageBtnClicked_self";
inline constexpr const char* onEvent = "onEvent";  // (String name)
inline constexpr const char* enterVivoGameCenter = "enterVivoGameCenter";
inline constexpr const char* yszc = "yszc";
inline constexpr const char* more = "more";
inline constexpr const char* slts = "slts";  // (int age, String content)
inline constexpr const char* exitGame = "exitGame";
inline constexpr const char* androidToast = "androidToast";  // (String text)
}  // namespace call

// Int-returning instance methods of the current activity.
namespace get {
inline constexpr const char* getGGtype = "getGGtype";
inline constexpr const char* getLanguageType = "getLanguageType";
}  // namespace get

// Messages from the host to kReceiverObject (onRetrurnBtnStr carries a text).
namespace message {
inline constexpr const char* onVideoShow = "onVideoShow";
inline constexpr const char* onVideoComplete = "onVideoComplete";
inline constexpr const char* onVideoClose = "onVideoClose";
inline constexpr const char* onVideoFailed = "onVideoFailed";
inline constexpr const char* onRetrurnBtnStr = "onRetrurnBtnStr";
inline constexpr const char* enterVivoGameCenterSucccess = "enterVivoGameCenterSucccess";
inline constexpr const char* hostExitGame = "hostExitGame";
}  // namespace message

// What the desktop's simulated host answers to and sends, from the names above.
inline engine::HostNames simulatedHostNames() {
  return {.receiver = kReceiverObject,
          .rewardKey = kRewardKey,
          .showVideo = call::showVideo,
          .androidToast = call::androidToast,
          .exitGame = call::exitGame,
          .getGGtype = get::getGGtype,
          .getLanguageType = get::getLanguageType,
          .onVideoShow = message::onVideoShow,
          .onVideoComplete = message::onVideoComplete,
          .onVideoClose = message::onVideoClose,
          .onVideoFailed = message::onVideoFailed,
          .showNativeImage = call::showNativeImage_self,
          .onNativeContent = message::onRetrurnBtnStr,
          .enterGameCenter = call::enterVivoGameCenter,
          .onGameCenterEntered = message::enterVivoGameCenterSucccess,
          .gameKeys = hostsettings::keys()};
}

}  // namespace hostcontract
