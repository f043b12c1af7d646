// The helpers of sptools over the display, the settings and the network.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "core/sptools.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/net/http.h"
#include "support/base_dirs.h"
#include "support/native_fakes.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;
namespace files = qm::files;

// Fixture for the helpers that need a stage, settings and native alerts. Members are built in
// declaration order, so the base directories are in place before the engine and the services, and
// go last.
class SptoolsScreen : public ::testing::Test {
 protected:
  // The cast drops the part frame and the added one makes up for it, so slightly more than t
  // milliseconds pass, never less.
  void ms(double t) { engine.step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  qm::test::ScopedBaseDirs dirs;
  // Content 640 x 1136 shown in a taller window: letterboxed above and below.
  qm::Engine engine{
      {.headless = true, .windowWidth = 700, .windowHeight = 1500, .contentSize = [](int, int) {
         return qm::Size{640, 1136};
       }}};
  CoreServices core;
  qm::test::NativeFakes fakes;
};

TEST_F(SptoolsScreen, ParentsAndTheVisibleScreen) {
  auto outer = qm::Group::create(engine.stage());
  auto inner = qm::Group::create(*outer);
  auto leaf = qm::Shape::rect(10, 10);
  inner->insert(leaf);
  EXPECT_TRUE(sptools::isGrandFather(*leaf, *outer));
  EXPECT_TRUE(sptools::isGrandFather(*leaf, *inner));
  EXPECT_FALSE(sptools::isGrandFather(*outer, *leaf));
  EXPECT_FALSE(sptools::isGrandFather(*leaf, *leaf));

  // 700/640 = 1.09375 is less than 1500/1136, so the width decides the scale. The window is then
  // about 1371.4 content units high, 235.4 more than the content, and half of that lies above it:
  // RealScreenY is about -117.7.
  const double scale = 700.0 / 640;
  EXPECT_DOUBLE_EQ(sptools::RealScreenX(), 0);
  EXPECT_NEAR(sptools::RealScreenY(), -(1500 / scale - 1136) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(sptools::RealScreenWidth(), 640);
  EXPECT_NEAR(sptools::RealScreenHeight(), 1500 / scale, 1e-9);
}

TEST_F(SptoolsScreen, BuiltControlsKeepToTheVisibleEdges) {
  auto group = qm::Group::create(engine.stage());
  int touched = 0;
  const json descriptions = json::parse(R"([
    {"type": "button", "id": "btnTop", "image": "images/ui/btn_blue_s.png", "x": 100, "y": 40, "anchor": "top",
     "text": "Go"},
    {"type": "label", "id": "lblBottom", "x": 320, "y": 1100, "anchor": "bottom", "text": "plain"},
    {"type": "image", "id": "sprLogo", "image": "images/logo.png", "x": 320, "y": 500},
    {"type": "mystery"}, 7])");
  // Two of the five descriptions are refused, an unknown type and a bare number. The results keep
  // the order of the input, so made[0] is the button.
  const auto made = sptools::CreateUIObjs(*group, descriptions,
                                          [&](const qm::TouchEvent&) { return ++touched, true; });
  ASSERT_EQ(made.size(), 3u) << "what cannot be built is skipped";
  // With about 117.7 units free above and below, the top anchor moves 40 to -77.7 and the bottom
  // anchor 1100 to 1217.7; the image has no anchor and stays at 500.
  EXPECT_NEAR(made[0]->y, 40 + sptools::RealScreenY(), 1e-9) << "up to the visible top edge";
  EXPECT_NEAR(made[1]->y, 1100 - sptools::RealScreenY(), 1e-9);
  EXPECT_DOUBLE_EQ(made[2]->y, 500);
  EXPECT_EQ(made[1]->id, "lblBottom");
  const auto c = made[0]->contentBounds().centre();
  engine.tap(c.x, c.y);
  engine.step(3);
  EXPECT_GT(touched, 0);
}

TEST_F(SptoolsScreen, ButtonHandlerPressesAndReleasesInside) {
  auto button = qm::Shape::rect(100, 50);
  // With both anchors at 0 the position is the top left corner, so the button covers x 100 to 200
  // and y 100 to 150.
  button->anchorX = button->anchorY = 0;
  button->x = 100;
  button->y = 100;
  engine.stage().insert(button);
  int pressed = 0;
  auto on = [&](qm::DisplayObject&) { ++pressed; };
  using P = qm::TouchPhase;
  struct Case {
    P phase;
    double x, y, xStart;
    bool dragParent;
    const char* result;
  };
  // A release counts when the finger ends inside: 150 does, 250 does not. With dragParent set, the
  // distance from the start matters too: 2 units still give a release, 30 units give nothing
  // although 150 is inside.
  for (const Case& c :
       {Case{P::Began, 120, 120, 120, false, "press"},
        Case{P::Ended, 150, 120, 120, false, "release"}, Case{P::Ended, 250, 120, 120, false, ""},
        Case{P::Ended, 122, 120, 120, true, "release"}, Case{P::Ended, 150, 120, 120, true, ""},
        Case{P::Moved, 150, 120, 120, false, ""}}) {
    const qm::TouchEvent e{.phase = c.phase, .x = c.x, .y = c.y, .xStart = c.xStart, .yStart = c.y};
    EXPECT_EQ(sptools::ButtonHandeler(*button, e, c.dragParent, on), c.result) << c.x;
  }
  EXPECT_EQ(pressed, 1);
}

TEST_F(SptoolsScreen, DragFollowsTheFingerAndAQuickFlickGlides) {
  auto box = qm::Shape::rect(10, 10);
  engine.stage().insert(box);
  using P = qm::TouchPhase;
  sptools::dragObject(*box, {.phase = P::Began, .x = 100, .y = 100, .time = 0});
  sptools::dragObject(*box, {.phase = P::Moved, .x = 130, .y = 90, .time = 50});
  // The box moves by the finger's offset from where the touch began, 130 - 100 and 90 - 100, not
  // to the finger itself.
  EXPECT_DOUBLE_EQ(box->x, 30);
  EXPECT_DOUBLE_EQ(box->y, -10);
  sptools::dragObject(*box, {.phase = P::Ended, .x = 130, .y = 90, .time = 100});
  ms(100);
  EXPECT_DOUBLE_EQ(box->x, 30) << "30 units is no flick";

  sptools::dragObject(*box, {.phase = P::Began, .x = 0, .y = 0, .time = 1000});
  sptools::dragObject(*box, {.phase = P::Ended, .x = -80, .y = 0, .time = 1200});
  ms(100);
  const double gone = box->x;
  EXPECT_LT(gone, 30 - 10) << "a flick of 80 units to the left keeps going left";
  EXPECT_LT(box->y, -10);
  ms(2000);
  EXPECT_LT(box->x, gone);
  const double rest = box->x;
  ms(500);
  EXPECT_DOUBLE_EQ(box->x, rest) << "and stops";
}

TEST_F(SptoolsScreen, ReviewPromptCountsDownForAHeroWhoHasNotRated) {
  auto& s = mgr_settings::instance();
  sptools::reviewAlert();
  EXPECT_TRUE(s.get("lcount").is_null()) << "a level-1 hero is never asked";
  s.set("role.level", 3);
  // The count starts at 5: three calls bring it to 2 and the fourth raises the alert. Button 2
  // puts it back to 5, so the next alert again takes four calls.
  for (int call = 1; call <= 3; ++call) sptools::reviewAlert();
  EXPECT_EQ(s.getInt("lcount"), 2);
  EXPECT_TRUE(fakes.alerts.empty());
  sptools::reviewAlert();
  ASSERT_EQ(fakes.alerts.size(), 1u);
  EXPECT_EQ(fakes.alerts[0].title, "Enjoying the game?");
  fakes.alerts[0].press(2);
  EXPECT_EQ(s.getInt("lcount"), 5) << "later starts the count again";
  for (int call = 1; call <= 4; ++call) sptools::reviewAlert();
  ASSERT_EQ(fakes.alerts.size(), 2u);
  fakes.alerts[1].press(3);
  sptools::reviewAlert();
  EXPECT_EQ(s.getInt("rated"), 1);
  EXPECT_EQ(fakes.alerts.size(), 2u);
}

TEST_F(SptoolsScreen, MemoryMeterReportsEverySecond) {
  sptools::startMemoryChecking();
  // A second start must not add a second timer, or the two seconds below would give four lines
  // instead of two.
  sptools::startMemoryChecking();
  ms(2100);
  std::size_t lines = 0;
  for (std::size_t at = core.console().find("MEMORY = "); at != std::string::npos;
       at = core.console().find("MEMORY = ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << core.console();
  EXPECT_NE(core.console().find("TEXTURE = "), std::string::npos);
}

// A file server that honours "Range: bytes=N-" and fails the first `fail` requests.
class FileServer {
 public:
  // The handler runs on the server's threads and touches ranges and fail without a lock, so a test
  // sets fail before run() and reads ranges after it.
  explicit FileServer(std::string body) : body_(std::move(body)) {
    server_.Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
      // Noted before the failure check, so refused attempts are counted too; a request without the
      // header adds an empty string.
      ranges.push_back(req.get_header_value("Range"));
      if (fail-- > 0) {
        res.status = 500;
        return;
      }
      // The server library answers a range itself: 206 with the rest, or 416 beyond the end.
      res.set_content(body_, "application/octet-stream");
    });
    server_.set_keep_alive_max_count(1);
    // Binding here rather than in the thread makes the port known before url() is used. The loop
    // below holds the constructor until the server is running, so that the first request finds it
    // up.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes listen_after_bind() return; without it join() would wait for ever, and destroying
  // a thread that was not joined ends the program.
  ~FileServer() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/file";
  }
  std::vector<std::string> ranges;
  int fail = 0;

 private:
  std::string body_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

class Download : public SptoolsScreen {
 protected:
  // Runs frames and polls until the download has reported its end.
  void run(sptools::DownloadRequest r) {
    // Only done is cleared: finished and error keep their values from an earlier run in the same
    // test.
    done = false;
    r.onFinished = [this] { done = true, finished = true; };
    r.onError = [this](const std::string& why) { done = true, error = why; };
    sptools::httpDownload(std::move(r));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      qm::http::poll(5);
      engine.step(1);
    }
  }
  FileServer server{"0123456789"};
  bool done = false, finished = false;
  std::string error;
};

TEST_F(Download, ResumesFromThePartAlreadyHere) {
  // Four bytes are here, so the request asks from offset 4 and the server sends the other six. The
  // total given to onProgress still counts the whole file, 10.
  files::write("data.bin.part", files::BaseDir::Documents, "0123");
  std::int64_t lastTotal = 0;
  run({.url = server.url(),
       .filename = "data.bin",
       .onProgress = [&](std::int64_t, std::int64_t total) { lastTotal = total; }});
  ASSERT_TRUE(finished) << error;
  EXPECT_EQ(server.ranges, std::vector<std::string>{"bytes=4-"});
  EXPECT_EQ(files::read("data.bin", files::BaseDir::Documents), "0123456789");
  EXPECT_FALSE(files::exists("data.bin.part", files::BaseDir::Documents));
  EXPECT_EQ(lastTotal, 10);
}

TEST_F(Download, WholePartAnswered416IsFinished) {
  // Offset 10 is one past the last byte of the file, so the server answers 416 although nothing is
  // missing; the part must be taken as the whole file.
  files::write("data.bin.part", files::BaseDir::Documents, "0123456789");
  run({.url = server.url(), .filename = "data.bin"});
  ASSERT_TRUE(finished) << error;
  EXPECT_EQ(server.ranges, std::vector<std::string>{"bytes=10-"});
  EXPECT_EQ(files::read("data.bin", files::BaseDir::Documents), "0123456789");
}

TEST_F(Download, RetriesOnceThenReportsTheError) {
  server.fail = 1;
  run({.url = server.url(), .filename = "a.bin"});
  EXPECT_TRUE(finished) << "one failure is retried";
  EXPECT_EQ(server.ranges.size(), 2u);
  finished = false;
  // Two failures use up the first try and its single retry.
  server.fail = 2;
  run({.url = server.url(), .filename = "b.bin"});
  EXPECT_FALSE(finished);
  EXPECT_EQ(error, "status 500");
  EXPECT_FALSE(files::exists("b.bin", files::BaseDir::Documents));
  run({.url = server.url(), .filename = "../escape"});
  EXPECT_EQ(error, "unsafe file name");
}

}  // namespace
