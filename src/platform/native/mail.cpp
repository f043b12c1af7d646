/*
 * Builds mailto: addresses and gives them to the current Links service, whose answer compose
 * returns. With DesktopLinks, true therefore means a program was started, not that a mail was
 * sent. Attachments are only counted in the log.
 */
#include "platform/native/mail.h"

#include <SDL.h>

#include <cctype>

#include "platform/native/links.h"
#include "platform/native/native.h"

namespace qm {
namespace {

std::string percentEncode(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Works byte by byte, so a two-byte UTF-8 character becomes two escapes. "a b&c" gives
    // "a%20b%26c"; a raw ampersand would start a new field, and a raw line break would be refused
    // by isOpenableUrl.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0xF]);
    }
  }
  return out;
}

// Hands the message to the desktop's mail program through a mailto: link.
class DesktopMail final : public Mail {
 public:
  bool isAvailable() override { return true; }
  bool compose(const MailMessage& message) override {
    if (!message.attachments.empty()) {
      SDL_Log("mail: %zu attachment(s) cannot be passed to the desktop mail program",
              message.attachments.size());
    }
    return native<Links>().open(mailtoUrl(message));
  }
};

}  // namespace

std::string mailtoUrl(const MailMessage& message) {
  std::string url = "mailto:";
  for (size_t i = 0; i < message.to.size(); ++i) {
    if (i > 0) url += ',';
    url += percentEncode(message.to[i]);
  }
  // The first field present takes '?', a later one '&': a body alone gives "mailto:?body=Hi".
  char sep = '?';
  if (!message.subject.empty()) {
    url += sep;
    url += "subject=" + percentEncode(message.subject);
    sep = '&';
  }
  if (!message.body.empty()) {
    url += sep;
    url += "body=" + percentEncode(message.body);
  }
  return url;
}

std::unique_ptr<Mail> Mail::makeDesktop() { return std::make_unique<DesktopMail>(); }

}  // namespace qm
