#pragma once

// A cloud-save service on 127.0.0.1 for tests of the cloud copy (cpp-httplib).
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http.h"

// A cloud-save service on 127.0.0.1 that stores one copy per player.
class CloudServer {
 public:
  CloudServer() {
    server_.Post("/cloud/sync.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      uploads.push_back({req.get_param_value("appid"), req.get_param_value("gcid"),
                         req.get_header_value("filename"), req.body});
      stored[req.get_param_value("gcid")] = req.body;
      res.set_content("ok", "text/plain");
    });
    server_.Post("/cloud/get.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      passwords.push_back(req.get_param_value("pswd"));
      downloadIds.push_back(req.get_param_value("gcid"));
      if (!redirectTo.empty()) {
        res.set_redirect(redirectTo);
        return;
      }
      if (failWith) {
        res.status = failWith;
        res.set_content(R"({"sync_ver":999,"coins":1})", "application/json");
        return;
      }
      auto it = stored.find(req.get_param_value("gcid"));
      if (it == stored.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/json");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CloudServer() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] std::size_t uploadCount() {
    std::lock_guard lock(mutex_);
    return uploads.size();
  }

  struct Upload {
    std::string appid, gcid, filename, body;
  };
  std::vector<Upload> uploads;
  std::map<std::string, std::string> stored;
  std::vector<std::string> passwords;
  std::vector<std::string> downloadIds;  // the gcid of every download, in order
  int failWith = 0;  // answer every download with this status and a valid-looking copy
  std::string redirectTo;  // answer every download with a redirect here

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
};

// Polls the transfers until `done`, or ten seconds of real time (a busy machine answers late).
template <class Pred>
bool pump(Pred done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) qm::http::poll(5);
  return done();
}

