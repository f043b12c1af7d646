/*
 * Runs HTTP transfers on one libcurl multi handle and hands their results to listeners from
 * poll(). A request becomes a Transfer that start() configures and keeps in a list; poll() lets
 * libcurl work, gathers events, and calls listeners only when it has finished walking that list. A
 * refused request stays in the list with its failure text, so its error also arrives through
 * poll(). Downloads go to a part file that is renamed over the target on success, while upload
 * answers are collected in memory.
 */
#include "platform/net/http.h"

#include <SDL.h>
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace qm::http {
namespace {

// Both the default bound and the ceiling: a request can lower it but not raise it.
constexpr std::size_t kMaxAnswerBody = 16 * 1024 * 1024;

// One request with all it owns. libcurl keeps raw pointers to it, to its error buffer and to the
// upload body, so it is held by unique_ptr and must not move while the transfer runs.
struct Transfer {
  RequestId id = 0;
  Listener listener;
  bool isUpload = false;
  bool progress = false;
  bool beganSent = false;
  bool cancelled = false;
  std::string failure;  // set before start: the request was refused, no transfer runs

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // download
  std::string filename;
  files::BaseDir dir = files::BaseDir::Temporary;
  std::string targetPath;
  std::string partPath;
  FILE* part = nullptr;

  std::size_t maxBytes = kMaxAnswerBody;
  std::size_t received = 0;
  bool answerTooLarge = false;

  // upload
  std::string uploadBody;
  std::string answer;

  // progress, written by libcurl's callback on this thread during perform
  std::int64_t now = 0, total = 0;
  std::int64_t reportedNow = -1;

  // Also the clean-up for a request that failed half way through configure(), hence the test on
  // each member. A part path still set here means the file was not renamed into place, so it is
  // deleted.
  ~Transfer() {
    if (part != nullptr) std::fclose(part);
    if (!partPath.empty()) ::unlink(partPath.c_str());
    if (headerList != nullptr) curl_slist_free_all(headerList);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

// False (and the transfer is to stop) once the answer passes the request's bound.
bool withinBound(Transfer& t, size_t n) {
  // The bound itself is allowed: with 10 bytes received and a bound of 12, a piece of 2 passes and
  // one of 3 stops the transfer. This also catches answers that came without an announced length.
  if (t.received + n > t.maxBytes) {
    t.answerTooLarge = true;
    return false;
  }
  t.received += n;
  return true;
}

size_t writeToFile(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!withinBound(*t, size * count)) return 0;  // aborts the transfer
  // libcurl compares the returned byte count with what it passed in, so a short write, such as on
  // a full disk, ends the transfer as an error.
  return std::fwrite(data, size, count, t->part) * size;
}

size_t writeToAnswer(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (!withinBound(*t, n)) return 0;
  t->answer.append(data, n);
  return n;
}

// Every address inside a text (libcurl's messages may quote one) in its loggable form.
std::string scrubAddresses(const std::string& text) {
  // Copies the plain text between addresses and passes each address through loggableUrl. An
  // address is found by its "://", then widened back over letters to take in the scheme and
  // forward to a space, a quote or the end. The backward walk stops at i, so text already copied
  // is not taken twice.
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = text.find("://", i);
    if (at == std::string::npos) break;
    size_t start = at;
    while (start > i && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
    size_t end = at + 3;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
           text[end] != '"' && text[end] != '\'') {
      ++end;
    }
    out += text.substr(i, start - i);
    out += loggableUrl(text.substr(start, end - start));
    i = end;
  }
  return out + text.substr(std::min(i, text.size()));
}

// Only notes the latest counts; poll() turns them into at most one Progress event per transfer and
// poll, however often libcurl calls this. Returning anything but 0 would abort the transfer.
int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
               curl_off_t ulNow) {
  auto* t = static_cast<Transfer*>(user);
  t->now = t->isUpload ? ulNow : dlNow;
  t->total = t->isUpload ? ulTotal : dlTotal;
  return 0;
}

bool isAllowedScheme(const std::string& url) {
  auto starts = [&](const char* prefix) {
    size_t n = std::strlen(prefix);
    // A bare prefix with nothing after it is refused. The comparison ignores case, so a scheme in
    // capitals passes.
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// A line break inside a header value would begin a new header line. Bytes from 0x80 up pass, so
// UTF-8 text is accepted.
bool hasControlCharacters(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

// A space or a colon fails, as either would spoil the "name: value" line that configure() builds.
bool isHeaderName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    if (!(std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr)) return false;
  }
  return true;
}

// Owns the multi handle and the list of transfers. Listeners may call start() and cancel() from
// inside poll(), which is why events are queued first and cancelled ids are remembered until the
// queue is done.
class Client {
 public:
  Client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  ~Client() { shutdown(); }

  // Transfers go before the multi handle, and no Ended event is made for them. The null handle
  // marks the work as done, so the destructor's later call does not release libcurl twice.
  void shutdown() {
    transfers_.clear();
    if (multi_ != nullptr) {
      curl_multi_cleanup(multi_);
      multi_ = nullptr;
      curl_global_cleanup();
    }
  }

  // An id is returned even when the request is refused; the caller learns of the failure from the
  // Ended event of a later poll, not from this call. Counting up before use makes the first id 1
  // and leaves 0 free.
  RequestId start(std::unique_ptr<Transfer> t, const Request& request) {
    t->id = ++lastId_;
    RequestId id = t->id;
    if (t->failure.empty()) configure(*t, request);
    if (t->failure.empty()) {
      if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) t->failure = "cannot start request";
    }
    if (!t->failure.empty()) {
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: %s (%s)", t->failure.c_str(),
                  loggableUrl(request.url).c_str());
    }
    transfers_.push_back(std::move(t));
    return id;
  }

  // A request whose Ended event is queued has already left the list. Cancelling it from a listener
  // then returns false, yet the event is still withheld because its id was noted.
  bool cancel(RequestId id) {
    // An event of it may already wait in this poll's list.
    if (polling_) cancelledIds_.push_back(id);
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
      if ((*it)->id == id && !(*it)->cancelled) {
        (*it)->cancelled = true;
        // Erasing makes the iterator invalid, so the loop must be left at once.
        remove(it);
        return true;
      }
    }
    return false;
  }

  void poll(int waitMs) {
    // A listener that polls again returns here, so the queue below is not entered twice.
    if (polling_ || multi_ == nullptr) return;
    polling_ = true;
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Waits at most once, and only while something is running; the second perform handles whatever
    // the wait brought in.
    if (waitMs > 0 && running > 0) {
      curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
      curl_multi_perform(multi_, &running);
    }

    // Holds copies of the listeners, since a transfer may be erased before its event is delivered.
    // The order of filling gives each request Began, then Progress, then Ended, even when all
    // three fall into one poll.
    std::vector<std::pair<Listener, Event>> ready;
    for (auto& t : transfers_) {
      if (t->progress && !t->beganSent && t->failure.empty()) {
        t->beganSent = true;
        ready.emplace_back(t->listener, baseEvent(*t, Phase::Began));
      }
    }
    // Finished transfers: from libcurl, and requests refused before they started.
    while (true) {
      int left = 0;
      CURLMsg* msg = curl_multi_info_read(multi_, &left);
      if (msg == nullptr) break;
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
        if ((*it)->easy == msg->easy_handle) {
          // A transfer that ran whole within one perform still reports its progress once,
          // before its end.
          Transfer& t = **it;
          if (t.progress && t.now != t.reportedNow && t.now > 0) {
            t.reportedNow = t.now;
            ready.emplace_back(t.listener, baseEvent(t, Phase::Progress));
          }
          // finish() must come before remove(): it reads the status from the easy handle, and
          // libcurl's message is no longer valid once that handle is detached.
          ready.emplace_back((*it)->listener, finish(**it, msg->data.result));
          remove(it);
          break;
        }
      }
    }
    // Refused requests were not added to the multi handle, so they are erased directly instead of
    // through remove().
    for (auto it = transfers_.begin(); it != transfers_.end();) {
      if (!(*it)->failure.empty()) {
        Event e = baseEvent(**it, Phase::Ended);
        e.isError = true;
        e.errorText = (*it)->failure;
        ready.emplace_back((*it)->listener, e);
        it = transfers_.erase(it);
      } else {
        ++it;
      }
    }
    // Reports only a changed count: with 1024 reported and 4096 now, one event goes out, and a
    // next poll without new bytes sends none.
    for (auto& t : transfers_) {
      if (t->progress && t->now != t->reportedNow && t->now > 0) {
        t->reportedNow = t->now;
        ready.emplace_back(t->listener, baseEvent(*t, Phase::Progress));
      }
    }

    for (auto& [listener, event] : ready) {
      // Checked just before each call, so a listener can still silence events queued behind its
      // own.
      if (isCancelled(event)) continue;
      if (listener) listener(event);
    }
    cancelledIds_.clear();
    polling_ = false;
  }

  [[nodiscard]] std::size_t activeCount() const { return transfers_.size(); }

 private:
  Event baseEvent(const Transfer& t, Phase phase) const {
    Event e;
    e.id = t.id;
    e.phase = phase;
    e.bytesTransferred = t.now;
    e.bytesEstimated = t.total;
    if (!t.isUpload) {
      e.responseFile = t.filename;
      e.responseDir = t.dir;
    }
    return e;
  }

  // Reports trouble only by setting t.failure, which keeps start() from adding the handle.
  // Whatever was made by then is released by the Transfer's destructor.
  void configure(Transfer& t, const Request& request) {
    if (!isAllowedScheme(request.url)) {
      t.failure = "only http and https addresses are allowed";
      return;
    }
    if (hasControlCharacters(request.url)) {
      t.failure = "address holds control characters";
      return;
    }
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
      t.failure = "cannot make request";
      return;
    }
    CURL* e = t.easy;
    // libcurl copies this string, so the request need not outlive the call.
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // The same limit covers connecting and the whole exchange. To libcurl a timeout of 0 means no
    // overall limit, while connecting falls back to its built-in limit.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Progress is off by default in libcurl; without this line onProgress would not be called.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // A request for 1000 bytes gets 1000 and one for 100 MB gets 16 MB. With 0 no limit is set in
    // libcurl and withinBound alone keeps the default.
    if (request.maxBytes > 0) {
      t.maxBytes = std::min(request.maxBytes, kMaxAnswerBody);
      // A length announced beyond the bound ends the request before any byte is read.
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    }

    for (const auto& [name, value] : request.headers) {
      // A bad header is left out and the request still goes ahead. The log names it only if the
      // name itself is well formed, and does not show the value.
      if (!isHeaderName(name) || hasControlCharacters(value)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: header \"%s\" dropped (bad characters)",
                    isHeaderName(name) ? name.c_str() : "?");
        continue;
      }
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");

    // Uploads are sent as POST whatever request.method says, and request.body is not used.
    if (t.isUpload) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.uploadBody.size()));
      // libcurl does not copy this buffer; it stays valid because the body belongs to the
      // Transfer.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.uploadBody.data());
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeToAnswer);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    } else {
      if (request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the
        // body would be cut at its first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      } else if (request.method != "GET") {
        t.failure = "download method must be GET or POST";
        return;
      }
      auto target = files::pathFor(t.filename, t.dir);
      if (!target || t.dir == files::BaseDir::Resources) {
        t.failure = "cannot store the answer as \"" + t.filename + "\"";
        return;
      }
      std::error_code ec;
      // The error code is not looked at: if the directory is missing, mkstemp fails next and
      // reports it.
      std::filesystem::create_directories(target->parent_path(), ec);
      t.targetPath = target->string();
      // mkstemp fills in the X's in place, so two downloads to one target get separate part files.
      // Lying beside the target keeps both on one file system, which rename needs.
      std::string part = t.targetPath + ".part-XXXXXX";
      int fd = ::mkstemp(part.data());
      if (fd < 0 || (t.part = ::fdopen(fd, "wb")) == nullptr) {
        if (fd >= 0) ::close(fd);
        t.failure = "cannot write " + t.targetPath + ": " + std::strerror(errno);
        return;
      }
      t.partPath = part;
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeToFile);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    }
    // The list is not copied by libcurl, so it stays with the Transfer until the handle is done.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  }

  Event finish(Transfer& t, CURLcode result) {
    Event e = baseEvent(t, Phase::Ended);
    // Read before the error check, so a transfer that broke off after its status line still
    // reports that status.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &e.status);
    if (result != CURLE_OK) {
      e.isError = true;
      // The size message comes first because stopping in a write callback otherwise shows up as a
      // general write error. libcurl's detailed message is next, then its fixed text for the code.
      e.errorText = t.answerTooLarge || result == CURLE_FILESIZE_EXCEEDED
                        ? "answer larger than " + std::to_string(t.maxBytes) + " bytes"
                    : t.errorBuffer[0] != '\0' ? scrubAddresses(t.errorBuffer)
                                               : curl_easy_strerror(result);
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: request %llu failed: %s",
                  static_cast<unsigned long long>(t.id), e.errorText.c_str());
      return e;  // the part file goes with the transfer; the old file stays
    }
    if (t.isUpload) {
      e.response = std::move(t.answer);
      return e;
    }
    // The data is forced to disk before the rename, so the target name does not come to stand for
    // a half-written file after a crash.
    bool ok = std::fflush(t.part) == 0 && ::fsync(::fileno(t.part)) == 0;
    // fclose stands first so that it runs even when the flush failed.
    ok = std::fclose(t.part) == 0 && ok;
    t.part = nullptr;
    if (ok && ::rename(t.partPath.c_str(), t.targetPath.c_str()) == 0) {
      // Clearing the path tells the destructor that there is no part file left to delete. If the
      // rename failed, the path stays set and the part file is removed.
      t.partPath.clear();
      e.response = t.targetPath;
    } else {
      e.isError = true;
      e.errorText = "cannot store the answer: " + std::string(std::strerror(errno));
    }
    return e;
  }

  // The handle must leave the multi handle before the Transfer's destructor cleans it up.
  void remove(std::vector<std::unique_ptr<Transfer>>::iterator it) {
    if ((*it)->easy != nullptr) curl_multi_remove_handle(multi_, (*it)->easy);
    if ((*it)->cancelled) cancelledIds_.push_back((*it)->id);
    transfers_.erase(it);
  }

  bool isCancelled(const Event& e) const {
    for (RequestId id : cancelledIds_) {
      if (id == e.id) return true;
    }
    return false;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<RequestId> cancelledIds_;  // cancelled while this poll's events wait
  RequestId lastId_ = 0;
  bool polling_ = false;
};

// Made at the first request: curl and its TLS library start only once the game asks for the
// network, not at the first frame's poll.
bool clientMade = false;

Client& client() {
  static Client c;
  clientMade = true;
  return c;
}

}  // namespace

std::string loggableUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  // The search runs backwards from the start of the path, so an @ in the path or query is ignored
  // and a password holding an @ is hidden whole. For u:p@host/a?b=1 the @ is at 3 and the path at
  // 8, giving ...@host/a?... as the result.
  const size_t at = url.rfind('@', pathStart == std::string::npos ? url.size() : pathStart);
  std::string out = url.substr(0, hostStart);
  if (at != std::string::npos && at >= hostStart) {
    out += "...@";
    hostStart = at + 1;
  }
  const size_t queryStart = url.find_first_of("?#", hostStart);
  out += url.substr(hostStart,
                    queryStart == std::string::npos ? std::string::npos : queryStart - hostStart);
  if (queryStart != std::string::npos) out += "?...";
  return out;
}

RequestId download(const Request& request, const std::string& filename, files::BaseDir dir,
                   Listener listener) {
  auto t = std::make_unique<Transfer>();
  t->listener = std::move(listener);
  t->progress = request.progress;
  t->filename = filename;
  t->dir = dir;
  return client().start(std::move(t), request);
}

RequestId upload(const Request& request, const std::string& filename, files::BaseDir dir,
                 const std::string& contentType, Listener listener) {
  auto t = std::make_unique<Transfer>();
  t->listener = std::move(listener);
  t->progress = request.progress;
  t->isUpload = true;
  Request withType = request;
  if (!contentType.empty()) withType.headers["Content-Type"] = contentType;
  // The whole file is read into memory here, so later changes to it do not affect the upload.
  if (auto body = files::read(filename, dir)) {
    t->uploadBody = std::move(*body);
  } else {
    t->failure = "no file to upload: " + filename;
  }
  return client().start(std::move(t), withType);
}

bool cancel(RequestId id) { return clientMade && client().cancel(id); }

void poll(int waitMs) {
  if (clientMade) client().poll(waitMs);
}

// Includes refused requests whose error event has not been delivered yet.
std::size_t activeCount() { return clientMade ? client().activeCount() : 0; }

void shutdown() {
  if (clientMade) client().shutdown();
}

}  // namespace qm::http
