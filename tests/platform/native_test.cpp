/*
 * Checks the desktop versions of the platform services: opening links, composing mail, local
 * notifications, device facts and the player's identity. Services are reached through native<T>(),
 * and a ScopedNative puts the implementation a test wants in that place, so one service can be
 * watched through another, as mail is through links. Time and outside programs are replaced by a
 * variable and a small script. Tests that touch files work in temporary directories.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/native/device.h"
#include "platform/native/game_network.h"
#include "platform/native/links.h"
#include "platform/native/mail.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"
#include "platform/native/system_ui.h"
#include "support/base_dirs.h"

namespace qm {
namespace {
using namespace std::chrono_literals;

TEST(Links, OnlyWebAndMailAddressesOpen) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The scheme is compared without regard to case, and a web address needs something after "//".
  // Text that starts with a dash could be read as an option by the program that opens links, so it
  // has to be refused too.
  for (const Case& c : {Case{"https://example.com/update", true}, Case{"HTTP://example.com", true},
                        Case{"mailto:help@example.com?subject=Hi", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"-n https://example.com", false}, Case{"https://a.b/\nrm -rf", false},
                        Case{"https://", false}, Case{"", false}}) {
    EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
  }
}

class DesktopLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in for xdg-open that records how many arguments it got and the first one.
    script = folder.path() / "fake-open";
    // The script writes to a temporary name and then renames it. recorded() waits for the final
    // name to exist, so it cannot read a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.out.tmp\"\n"
                             "mv \"$0.out.tmp\" \"$0.out\"\n";
    // The stream above is a temporary and is closed by now; Linux refuses to run a file that is
    // still open for writing.
    chmod(script.c_str(), 0755);
  }

  std::string recorded() {
    auto out = script.string() + ".out";
    // The program runs in its own process: give a busy machine plenty of time to start it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(2ms);
    // If the program never ran, the file cannot be opened and the result is an empty string, which
    // fails the caller's comparison.
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  test::TempFolder folder;
  std::filesystem::path script;
};

TEST_F(DesktopLinksTest, TheAddressIsOneArgumentAndNeverReachesAShell) {
  DesktopLinks links(script.string());
  const std::string url = "https://example.com/a;touch pwned&b=$(id)'`x`";
  ASSERT_TRUE(links.open(url));
  // The leading 1 is the script's argument count: an address split at its space would give 2.
  EXPECT_EQ(recorded(), "1\n" + url);
  // A shell would have run "touch pwned" at the semicolon. The file would land in its working
  // directory, so both likely places are checked.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopLinksTest, RefusedAddressesAndMissingProgramsStartNothing) {
  DesktopLinks links(script.string());
  EXPECT_FALSE(links.open("file:///etc/passwd"));
  // Programs start asynchronously, so a wrongly started one needs a moment to leave its trace
  // before the check.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(std::filesystem::exists(script.string() + ".out"));
  DesktopLinks none((folder.path() / "no-such-program").string());
  // A program that cannot be started must be reported to the caller, although it would run in its
  // own process.
  EXPECT_FALSE(none.open("https://example.com"));
}

// Takes the place of the real link opener and keeps the addresses. The vector is not owned and
// must outlive this object, so the test declares it first.
class RecordingLinks final : public Links {
 public:
  explicit RecordingLinks(std::vector<std::string>* opened) : opened_(opened) {}
  bool open(const std::string& url) override {
    opened_->push_back(url);
    return true;
  }

 private:
  std::vector<std::string>* opened_;
};

TEST(Mail, ComposeOpensAnEncodedMailtoLink) {
  std::vector<std::string> opened;
  ScopedNative<Links> fake(std::make_unique<RecordingLinks>(&opened));
  MailMessage m{.to = {"help@example.com", "b@example.com"},
                .subject = "Quillmoor & me",
                .body = "line 1\nline 2 ?=#",
                .attachments = {"/tmp/shot.png"}};
  ASSERT_TRUE(native<Mail>().compose(m));
  ASSERT_EQ(opened.size(), 1u);
  // The attachment has no place in a mailto link: it is left out and compose still succeeds.
  // Spaces become %20 and not +, line breaks %0A, and the comma between recipients stays as it is.
  EXPECT_EQ(opened[0],
            "mailto:help@example.com,b@example.com?subject=Quillmoor%20%26%20me"
            "&body=line%201%0Aline%202%20%3F%3D%23");
  EXPECT_EQ(mailtoUrl({.body = "only"}), "mailto:?body=only");
}

TEST(Notifications, DueOnesAreDeliveredOnceAndSetTheBadge) {
  std::int64_t now = 1000;
  // The clock reads the local variable by reference, so time moves just when the test changes now.
  auto desktop = std::make_unique<DesktopNotifications>([&] { return now; });
  // Taken before the move below hands over ownership; the object itself stays where it is, so the
  // reference remains good while installed lives.
  DesktopNotifications& n = *desktop;
  ScopedNative<Notifications> installed(std::move(desktop));
  ScopedNative<SystemUi> ui(SystemUi::makeDesktop());

  n.schedule(60, {.alert = "Your sword is ready", .badge = 1, .sound = "alarm.caf"});
  NotificationId later = n.schedule(120, {.alert = "later"});
  n.poll();
  EXPECT_EQ(n.pending().size(), 2u);
  // The clock now reads 1060, exactly when the first one is due, so being due includes the moment
  // itself. The other waits until 1120.
  now += 60;
  n.poll();
  ASSERT_EQ(n.pending().size(), 1u);
  EXPECT_EQ(n.pending()[0].id, later);
  EXPECT_EQ(native<SystemUi>().badge(), 1);

  n.cancel(later);
  EXPECT_TRUE(n.pending().empty());
  n.schedule(10, {.alert = "a"});
  n.schedule(20, {.alert = "b"});
  n.cancelAll();
  // Goes far past 1070 and 1080, when the two cancelled ones would have been due.
  now += 1000;
  n.poll();
  EXPECT_TRUE(n.pending().empty());
}

TEST(Device, IdIsMadeOnceAndKeptInTheDocuments) {
  test::ScopedBaseDirs dirs;
  // Each call uses a new DesktopDevice, so an id that stays the same must have come from the file
  // and not from the object.
  std::string id = DesktopDevice().deviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(files::read("device.id", files::BaseDir::Documents), id);
  EXPECT_EQ(DesktopDevice().deviceId(), id);  // a later start reads it back

  // Content that is not a proper id is not handed out: a new id is made and replaces it in the
  // file.
  ASSERT_TRUE(files::write("device.id", files::BaseDir::Documents, "garbage"));
  std::string fresh = DesktopDevice().deviceId();
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_NE(fresh, id);
  EXPECT_EQ(files::read("device.id", files::BaseDir::Documents), fresh);
}

TEST(Device, LocaleAndLanguageFromPosixNames) {
  struct Case {
    const char* posix;
    const char* locale;
    const char* language;
  };
  // The encoding after the dot and the modifier after the @ are cut off. "C", "POSIX" and an empty
  // name say nothing about a language and fall back to en_US, while "fr" without a country is
  // kept.
  for (const Case& c : {Case{"zh_CN.UTF-8", "zh_CN", "zh"}, Case{"en_GB", "en_GB", "en"},
                        Case{"de_DE@euro", "de_DE", "de"}, Case{"C", "en_US", "en"},
                        Case{"POSIX", "en_US", "en"}, Case{"", "en_US", "en"},
                        Case{"fr", "fr", "fr"}}) {
    SCOPED_TRACE(c.posix);
    EXPECT_EQ(localeFromPosix(c.posix), c.locale);
    EXPECT_EQ(languageOfLocale(localeFromPosix(c.posix)), c.language);
  }
}

TEST(Device, DesktopFactsAreFilledIn) {
  DesktopDevice d;
  EXPECT_EQ(d.platformName(), "Linux");
  EXPECT_FALSE(d.architecture().empty());
  EXPECT_FALSE(d.model().empty());
  EXPECT_EQ(d.storeTarget(), "none");
  d.setDisplay({.pixelWidth = 640, .pixelHeight = 1136});
  EXPECT_EQ(d.display().pixelHeight, 1136);
}

TEST(GameNetwork, DesktopPlayerIsSignedInAsThisInstall) {
  // Must come before the device: the player id is built from the device id, which is stored in the
  // Documents directory.
  test::ScopedBaseDirs dirs;
  ScopedNative<Device> device(Device::makeDesktop());
  auto& net = native<GameNetwork>();
  EXPECT_TRUE(net.isAvailable());
  EXPECT_TRUE(net.isSignedIn());
  std::string id = net.playerId();
  EXPECT_EQ(id, "qm" + native<Device>().deviceId());
  EXPECT_EQ(id.find(':'), std::string::npos);
  EXPECT_EQ(net.playerId(), id);

  // Services the desktop lacks can still be called and answer false, so game code needs no
  // separate path for them.
  EXPECT_FALSE(native<SocialNetworks>().isAvailable("facebook"));
  EXPECT_FALSE(native<SocialNetworks>().share("twitter", "msg", "https://x", ""));
  EXPECT_FALSE(native<Store>().isAvailable());
  EXPECT_FALSE(native<Store>().purchase("coins100"));
}

}  // namespace
}  // namespace qm
