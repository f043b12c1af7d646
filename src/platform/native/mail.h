#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct MailMessage {
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  bool isBodyHtml = false;
  std::vector<std::string> attachments;  // full paths of files to attach
};

// The mail compose dialog.
class Mail {
 public:
  virtual ~Mail() = default;
  [[nodiscard]] virtual bool isAvailable() = 0;
  // Opens the dialog filled in; false when it could not be opened.
  virtual bool compose(const MailMessage& message) = 0;

  static std::unique_ptr<Mail> makeDesktop();
};

// The "mailto:" address for a message, every part percent-encoded (attachments cannot travel
// in an address and are left out).
[[nodiscard]] std::string mailtoUrl(const MailMessage& message);

}  // namespace qm
