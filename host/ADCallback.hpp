// A rewarded-video listener: told of every outcome with the index it was registered with, so one
// listener can tell several offers apart.
#pragma once

class ADCallback {
 public:
  virtual ~ADCallback() = default;
  virtual void onVideoComplete(int index) = 0;
  virtual void onVideoFailed(int index) = 0;
  virtual void onVideoClose(int index) = 0;
  virtual void onVideoShow(int index) = 0;
};
