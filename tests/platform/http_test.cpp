/*
 * Runs the HTTP client against a real httplib server on the loopback address, with files going to
 * scoped base directories. A test builds a Request, hands it to download or upload with a listener
 * that appends to the fixture's events, and then calls poll through waitForEnd until the request's
 * Ended event is there. Events are read without a lock, so the tests rely on listeners running
 * inside poll on the test's own thread. The server handles requests on other threads, which is why
 * what it saw sits behind a mutex.
 */
#include "platform/net/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "support/base_dirs.h"

namespace qm::http {
namespace {
using files::BaseDir;
using namespace std::chrono_literals;

// A real server on 127.0.0.1 with a few routes, and what it saw.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from the server", "text/plain");
    });
    // The request is recorded before the answer is filled in, so once a client has the answer,
    // seen() already holds the request.
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("method=" + req.method + " body=" + req.body, "text/plain");
    });
    // The captured digits serve as both status and text: /status/404 answers with status 404 and
    // the body "answer 404".
    server_.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("answer " + std::string(req.matches[1]), "text/plain");
    });
    // Holds the answer back for up to 3 s, or until the destructor sets release_. The wait gives
    // up mutex_ while it sleeps, so record() and seen() are not blocked by a waiting request.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, 3s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    // One request per connection, so stopping never waits on an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    // Binding happens here rather than on the thread, so port_ is known before listening starts
    // and url() can read it without a lock. The loop below then holds the constructor back until
    // the server is running.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // The order matters: a /slow handler still waiting would delay the join by up to 3 s, so it is
  // released before the server is stopped and the thread joined.
  ~LocalServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  struct Seen {
    std::string body, contentType;
    httplib::Headers headers;
  };
  // Returns a copy made under the lock, so a test can look through it while server threads go on
  // recording.
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_.push_back({req.body, req.get_header_value("Content-Type"), req.headers});
  }

  httplib::Server server_;
  int port_ = 0;
  // Started in the constructor's body, when the members declared below already exist, and joined
  // before they are destroyed; the handlers use them through the captured this.
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_. As the condition of the wait, it also lets a /slow handler that starts
  // after notify_all return at once instead of missing the wake-up.
  bool release_ = false;
  std::vector<Seen> seen_;
};

class HttpTest : public ::testing::Test {
 protected:
  test::ScopedBaseDirs dirs;
  LocalServer server;
  std::vector<Event> events;

  // The listener refers to the fixture, and all requests that use it append to the same list.
  // Tests with several requests therefore tell events apart by id or clear the list in between.
  Listener record() {
    return [this](const Event& e) { events.push_back(e); };
  }

  // Polls until the request's Ended event arrived (a real server needs real time).
  const Event& waitForEnd(RequestId id) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      poll(10);
      for (const Event& e : events) {
        // The reference points into events, so it is good until the list is cleared or grows.
        // Finish with it before polling again.
        if (e.id == id && e.phase == Phase::Ended) return e;
      }
    }
    // Marks the test as failed without stopping it; the caller gets a default Event, so its
    // remaining checks still have something to read.
    ADD_FAILURE() << "request " << id << " never ended";
    static Event none;
    return none;
  }

  // Looks at the names directly inside the directory, not in subdirectories, for leftovers of
  // unfinished downloads.
  [[nodiscard]] bool noPartFilesIn(BaseDir d) const {
    for (auto& e : std::filesystem::directory_iterator(dirs.dir(d))) {
      if (e.path().filename().string().find(".part") != std::string::npos) return false;
    }
    return true;
  }
};

TEST_F(HttpTest, Get_StoresTheAnswerWithPhasesInOrder) {
  Request r{.url = server.url("/hello"), .progress = true};
  RequestId id = download(r, "ad.jsn", BaseDir::Temporary, record());
  const Event& end = waitForEnd(id);
  EXPECT_FALSE(end.isError) << end.errorText;
  EXPECT_EQ(end.status, 200);
  EXPECT_EQ(end.responseFile, "ad.jsn");
  // For a download, response is the full path of the stored file and not its content; for an
  // upload it is the answer's text.
  EXPECT_EQ(end.response, (dirs.dir(BaseDir::Temporary) / "ad.jsn").string());
  EXPECT_EQ(files::read("ad.jsn", BaseDir::Temporary), "hello from the server");
  // Progress events may or may not come in between, so just the first and the last phase are
  // fixed.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front().phase, Phase::Began);
  EXPECT_EQ(events.back().phase, Phase::Ended);
  EXPECT_EQ(activeCount(), 0u);
  EXPECT_TRUE(noPartFilesIn(BaseDir::Temporary));
}

TEST_F(HttpTest, PostDownload_SendsBodyAndHeaders) {
  Request r{.url = server.url("/echo"), .method = "POST", .headers = {{"X-Game", "quillmoor"}},
            .body = ""};
  RequestId id = download(r, "settings.jsn", BaseDir::Temporary, record());
  const Event& end = waitForEnd(id);
  EXPECT_EQ(end.status, 200);
  // An empty body must not turn the request into a GET: the server echoes the method and then
  // nothing after "body=".
  EXPECT_EQ(files::read("settings.jsn", BaseDir::Temporary), "method=POST body=");
  ASSERT_EQ(server.seen().size(), 1u);
  // seen() returns a temporary here, and the iterator into it stays good until the end of this
  // statement, which is long enough for the comparison.
  EXPECT_EQ(server.seen()[0].headers.find("X-Game")->second, "quillmoor");
}

TEST_F(HttpTest, ErrorStatuses_AreReportedAndTheirBodyStored) {
  for (int status : {404, 500}) {
    SCOPED_TRACE(status);
    events.clear();
    RequestId id = download({.url = server.url("/status/" + std::to_string(status))}, "got.txt",
                            BaseDir::Caches, record());
    const Event& end = waitForEnd(id);
    EXPECT_FALSE(end.isError);  // an answer came: the caller decides what the status means
    EXPECT_EQ(end.status, status);
    EXPECT_EQ(files::read("got.txt", BaseDir::Caches), "answer " + std::to_string(status));
  }
}

TEST_F(HttpTest, Failures_LeaveTheOldFileAndReportAnError) {
  struct Case {
    const char* what;
    std::string url;
    std::chrono::milliseconds timeout;
  };
  // /slow waits up to 3 s, so 200 ms runs out first. The longest limit, 2000 ms, is still well
  // inside the 5 s that waitForEnd allows.
  const Case cases[] = {
      {"time-out", server.url("/slow"), 200ms},
      {"refused port", "http://127.0.0.1:1/none", 2000ms},
      {"redirect to file:", server.url("/to-file"), 2000ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew in each round, so that no case depends on what the one before left behind.
    ASSERT_TRUE(files::write("ad.jsn", BaseDir::Caches, "the good old file"));
    RequestId id = download({.url = c.url, .timeout = c.timeout}, "ad.jsn", BaseDir::Caches,
                            record());
    const Event& end = waitForEnd(id);
    EXPECT_TRUE(end.isError);
    EXPECT_FALSE(end.errorText.empty());
    EXPECT_EQ(files::read("ad.jsn", BaseDir::Caches), "the good old file");
    EXPECT_TRUE(noPartFilesIn(BaseDir::Caches));
  }
}

TEST_F(HttpTest, RefusedRequests_SendNothingAndEndInAnError) {
  struct Case {
    const char* what;
    std::string url;
    std::string filename;
  };
  const Case cases[] = {
      {"file scheme", "file:///etc/passwd", "x.txt"},
      {"ftp scheme", "ftp://127.0.0.1/x", "x.txt"},
      {"no scheme", "127.0.0.1/x", "x.txt"},
      {"line break in address", server.url("/hello\r\nX-Evil: 1"), "x.txt"},
      {"unsafe target name", server.url("/hello"), "../escape.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the emptiness check below, which would otherwise see the events of the previous
    // case.
    events.clear();
    RequestId id = download({.url = c.url}, c.filename, BaseDir::Caches, record());
    // Even a refused request gets an id, because its error arrives later as an Ended event and the
    // caller has to match the two.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(events.empty());  // never called back from inside the request call
    const Event& end = waitForEnd(id);
    EXPECT_TRUE(end.isError);
  }
  EXPECT_FALSE(files::exists("x.txt", BaseDir::Caches));
  // "../escape.txt" taken literally would land one level above the Caches directory, so that is
  // where to look.
  EXPECT_FALSE(std::filesystem::exists(dirs.dir(BaseDir::Caches).parent_path() / "escape.txt"));
}

TEST_F(HttpTest, Upload_SendsTheFileRawWithTypeAndHeaders) {
  // Quotes, a comma and a CRLF are in the text because the file must arrive byte for byte.
  const std::string copy = "{\"a\":\"x,y\",\r\n\"sync_ver\":3}";
  ASSERT_TRUE(files::write("settings.jsn", BaseDir::Temporary, copy));
  Request r{.url = server.url("/echo"),
            .headers = {{"filename", "settings.jsn"}, {"X-Injected", "ok\r\nX-Evil: 1"}},
            .timeout = 5s,
            .progress = true};
  RequestId id = upload(r, "settings.jsn", BaseDir::Temporary, "application/json", record());
  const Event& end = waitForEnd(id);
  EXPECT_FALSE(end.isError) << end.errorText;
  EXPECT_EQ(end.status, 200);
  EXPECT_EQ(end.response, "method=POST body=" + copy);
  // Counts the bytes sent, not those received: the file has 26, while the echoed answer has 17
  // more for "method=POST body=".
  EXPECT_EQ(end.bytesTransferred, static_cast<std::int64_t>(copy.size()));

  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, copy);
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].headers.find("filename")->second, "settings.jsn");
  // A header whose value holds a line break is dropped as a whole, neither cut short nor split in
  // two, and the rest of the request still goes out.
  EXPECT_EQ(seen[0].headers.count("X-Injected"), 0u);
  EXPECT_EQ(seen[0].headers.count("X-Evil"), 0u);
  bool sawProgress = false;
  for (const Event& e : events) sawProgress |= e.phase == Phase::Progress;
  EXPECT_TRUE(sawProgress);
}

TEST_F(HttpTest, Upload_OfAMissingFileIsAnErrorAndSendsNothing) {
  RequestId id = upload({.url = server.url("/echo")}, "settings.jsn", BaseDir::Temporary,
                        "application/json", record());
  const Event& end = waitForEnd(id);
  EXPECT_TRUE(end.isError);
  // The error text names the file, so a log line is enough to tell which one was missing.
  EXPECT_NE(end.errorText.find("settings.jsn"), std::string::npos);
  EXPECT_TRUE(server.seen().empty());
}

TEST_F(HttpTest, Cancel_StopsEventsAndKeepsTheOldFile) {
  ASSERT_TRUE(files::write("ad.jsn", BaseDir::Caches, "old"));
  RequestId id = download({.url = server.url("/slow"), .progress = true}, "ad.jsn",
                          BaseDir::Caches, record());
  poll(10);
  EXPECT_TRUE(cancel(id));
  // The first cancel already took the request out, so a second one finds nothing and says so.
  EXPECT_FALSE(cancel(id));
  // Events from before the cancel are legitimate; what counts is that none follow.
  events.clear();
  for (int i = 0; i < 5; ++i) poll(5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(activeCount(), 0u);
  EXPECT_EQ(files::read("ad.jsn", BaseDir::Caches), "old");
  EXPECT_TRUE(noPartFilesIn(BaseDir::Caches));
}

TEST_F(HttpTest, Listener_MayStartAndCancelRequestsWhileEventsAreDelivered) {
  RequestId second = 0;
  RequestId slow = download({.url = server.url("/slow")}, "slow.txt", BaseDir::Caches, record());
  // The listener captures second and slow by reference, so both must outlive this request. It
  // cancels and starts requests from inside poll, while the client is still delivering; cancelling
  // slow again on a later event has no further effect.
  RequestId first = download({.url = server.url("/hello")}, "a.txt", BaseDir::Caches,
                             [&](const Event& e) {
                               events.push_back(e);
                               cancel(slow);
                               second = download({.url = server.url("/hello")}, "b.txt",
                                                 BaseDir::Caches, record());
                             });
  waitForEnd(first);
  ASSERT_NE(second, 0u);
  waitForEnd(second);
  EXPECT_EQ(files::read("b.txt", BaseDir::Caches), "hello from the server");
  for (const Event& e : events) EXPECT_NE(e.id, slow);
}

TEST(HttpLog, LoggableAddressesKeepNoQueryAndNoUser) {
  struct Case {
    const char* url;
    const char* shown;
  };
  for (const Case& c : {Case{"https://h.example/cloud/get.php?pswd=abc&gcid=p1",
                             "https://h.example/cloud/get.php?..."},
                        Case{"http://user:pw@h:8080/a#frag", "http://...@h:8080/a?..."},
                        Case{"ftp://h/x?k=v", "ftp://h/x?..."}, Case{"http://h", "http://h"},
                        Case{"no scheme?x=1", "no scheme?..."}}) {
    EXPECT_EQ(loggableUrl(c.url), c.shown) << c.url;
  }
}

}  // namespace
}  // namespace qm::http
