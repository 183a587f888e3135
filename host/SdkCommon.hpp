// Interfaces declared for an ad and analytics service; nothing implements or uses them yet.
// Operations are in slot order; parameters not marked int are texts.
#pragma once

#include <string>

namespace SDK::Common {

using str = const std::string&;

// Sets out the calls between an ad and analytics service and its users: listener interfaces
// receive results, client interfaces take requests. All operations are pure virtual, so a class
// must define every one of an interface's operations before it can be created. Texts come in by
// reference, so an implementation that needs one after the call returns must keep its own copy.
class IAdListener {
 public:
  // Virtual here and in the other interfaces, so deleting an implementation through an interface
  // pointer runs its own destructor.
  virtual ~IAdListener() = default;
  virtual void onLoaded(str param) = 0;
  virtual void onError(str param, str error) = 0;
  virtual void onDismissed(str param) = 0;
};

// loadAds and showAds have a form with a text and one without. Overriding just one in a class
// hides the other from calls made through that class's type.
class IntertitialAdClient {
 public:
  virtual ~IntertitialAdClient() = default;
  virtual void setAdListener() = 0;
  virtual void loadAds(str param) = 0;
  virtual void loadAds() = 0;
  virtual void loadAndShowAds(str param) = 0;
  virtual void showAds(str param) = 0;
  virtual void showAds() = 0;
  virtual void showTest(str s) = 0;
  virtual void addDeviceTest(str s) = 0;
};

class ISDKListener {
 public:
  virtual ~ISDKListener() = default;
  virtual void onFinish(int intfinish, str s) = 0;
};

class RAdListener {
 public:
  virtual ~RAdListener() = default;
  virtual void onRewarded() = 0;
  virtual void onRewardedVideoAdFailedToLoad(str paramString) = 0;
  virtual void onRewardedVideoAdLoaded() = 0;
  virtual void onVideoCloseWithOutRewarded() = 0;
};

class RewardedAdClient {
 public:
  virtual ~RewardedAdClient() = default;
  virtual void setRewardedVideoListener() = 0;
  virtual std::string getRewardedAdsInfo() = 0;
  virtual void loadAndShowRewarded(str video_ads_id) = 0;
  virtual void showRewarded() = 0;
  virtual void loadRewarded(str video_ads_id) = 0;
};

class SDKClient {
 public:
  virtual ~SDKClient() = default;
  virtual void startSDK() = 0;
  // All three are texts, so the compiler does not notice swapped arguments.
  virtual void initSDK(str flurryId, str firebaseAppId, str firebaseKey) = 0;
  virtual void initializeAppX(str s1, str s2, str s3, str s4, str s5) = 0;
  virtual void logEvent(str s1, str s2) = 0;
  virtual void exitApp() = 0;
  virtual void showTest(str s) = 0;
  virtual void showExitAds() = 0;
  virtual void loadExitAds() = 0;
  virtual bool isExitAdLoaded() = 0;
  virtual std::string getMoreApp() = 0;
  virtual std::string getRatingDialog() = 0;
  virtual void setDefaultAds(str param, str type, str idads, int first, int next, int freAds,
                             int freBottomAds, int back, int color) = 0;
  // Takes the arguments of setDefaultAds() without the leading param, in the same order.
  virtual void setDefaultAdsAllParam(str type, str idads, int first, int next, int freAds, int freBottomAds,
                                     int back, int color) = 0;
};

}  // namespace SDK::Common
