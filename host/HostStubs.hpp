// Declared for the host side with no behaviour of their own.
#pragma once

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"

// Gives the host side an SDK manager whose init does nothing and two components that add nothing
// to Behaviour beyond a class name. The manager is made on the first getInstance() call, owned by
// _instance and shared by later callers.
class SDKPlatformManager {
 public:
  static inline std::unique_ptr<SDKPlatformManager> _instance;
  static SDKPlatformManager& getInstance() {
    if (!_instance) _instance = std::make_unique<SDKPlatformManager>();
    return *_instance;
  }
  void SDKInit() {}
};

class AdmobGoster : public engine::Behaviour {
 public:
  static engine::ClassInfo describe() { return engine::ClassBuilder<AdmobGoster>("AdmobGoster").build(); }
};

class ImageDownloadHelper : public engine::Behaviour {
 public:
  static engine::ClassInfo describe() {
    return engine::ClassBuilder<ImageDownloadHelper>("ImageDownloadHelper").build();
  }
};
