// Engine-private: the worker thread behind net::downloadImage. The worker fetches and decodes; the
// callbacks stay on the game thread and run from deliver().
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Net.hpp"

namespace engine::net {

class Downloader {
 public:
  static Downloader& get();
  ~Downloader();

  DownloadLimits limits;  // read when a download starts
  DownloadSource source;  // test seam: bytes from memory instead of the web

  void start(const std::string& url, ImageCallback done);
  int deliver();
  int pending() const { return int(callbacks_.size()); }

  // A decoded image or the reason there is none.
  struct Result {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;
  };
  // Checks the first bytes and the stated size, then decodes PNG or JPEG to RGBA8. Thread-safe.
  static Result decode(const std::vector<unsigned char>& bytes, const DownloadLimits& lim);

 private:
  Downloader() = default;
  struct Job {
    uint64_t id;
    std::string url;
    DownloadLimits lim;
  };
  struct Done {
    uint64_t id;
    std::string url;
    Result result;
  };
  void run();
  Result fetch(const std::string& url, const DownloadLimits& lim);

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
  // Game thread only.
  uint64_t nextId_ = 1;
  std::map<uint64_t, ImageCallback> callbacks_;
};

}  // namespace engine::net
