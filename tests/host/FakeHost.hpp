// A host activity stand-in for tests: records every call and answers the int getters.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/JavaBridge.hpp"

struct FakeHost : engine::HostBackend {
  std::vector<engine::HostCall> calls;
  std::optional<int> ggtype;  // empty: the getter fails
  bool failStatic = false;

  bool callStatic(const engine::HostCall& c) override {
    calls.push_back(c);
    return !failStatic;
  }
  bool callActivityInt(const std::string& method, int& result) override {
    calls.push_back({"", method, {}});
    if (method != "getGGtype" || !ggtype) return false;
    result = *ggtype;
    return true;
  }
  int count(const std::string& method) const {
    return int(std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.method == method; }));
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.method == "androidToast") out.push_back(std::get<std::string>(c.args.at(0)));
    return out;
  }

  // Installs a fresh fake as the bridge's back end; the bridge owns it.
  static FakeHost& install(std::optional<int> ggtype) {
    auto h = std::make_unique<FakeHost>();
    h->ggtype = ggtype;
    FakeHost& ref = *h;
    engine::JavaBridge::setBackend(std::move(h));
    return ref;
  }
};
