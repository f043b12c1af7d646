#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/files/files.h"

// HTTP requests over libcurl's multi interface. Nothing blocks: a request starts at once and its
// events are delivered by poll(), which the engine calls once per frame on the main thread, so
// listeners run on the game's one thread. Only http and https addresses are accepted (redirects
// included).
namespace qm::http {

using RequestId = std::uint64_t;  // 0 is never a request

enum class Phase { Began, Progress, Ended };

struct Event {
  RequestId id = 0;
  Phase phase = Phase::Ended;
  bool isError = false;      // no answer came (refused address, network failure, time-out)
  std::string errorText;     // why, when isError
  long status = 0;           // the answer's HTTP status (every status is reported, 0 without one)
  std::string response;      // download: full path of the stored file; upload: the answer body
  std::string responseFile;  // download: the file name inside responseDir
  files::BaseDir responseDir = files::BaseDir::Temporary;
  std::int64_t bytesTransferred = 0;  // sent for uploads, received for downloads
  std::int64_t bytesEstimated = 0;    // 0 when unknown
};

using Listener = std::function<void(const Event&)>;

struct Request {
  std::string url;
  std::string method = "GET";  // "GET" or "POST" for downloads; uploads use "POST"
  std::map<std::string, std::string> headers;  // a value holding a line break is dropped
  std::string body;            // downloads only: the request body sent with POST
  std::chrono::milliseconds timeout{30000};    // for the whole exchange
  bool progress = false;       // also deliver Began and Progress events (Ended always comes)
  // The most bytes of answer read; a longer answer stops arriving and ends as an error. 0: the
  // library's own bound (16 MB).
  std::size_t maxBytes = 0;
};

// An address as it may be logged: scheme, host and path; the query (passwords, ids, signed
// values) and any user and password before the host become "...".
[[nodiscard]] std::string loggableUrl(const std::string& url);

// Fetches `request.url` into `filename` of `dir`. Whatever answer arrives, with any status, is
// stored as the file; when no answer arrives (isError) the previous file is left untouched.
RequestId download(const Request& request, const std::string& filename, files::BaseDir dir,
                   Listener listener);

// Sends the file `filename` of `dir` as the raw request body with `contentType`. A missing file
// is an error event and nothing is sent.
RequestId upload(const Request& request, const std::string& filename, files::BaseDir dir,
                 const std::string& contentType, Listener listener);

// Stops a request; its listener is not called again. False when it had already ended.
bool cancel(RequestId id);

// Advances every transfer and delivers their events. `waitMs` > 0 first waits up to that long
// for network activity (tests); the frame loop passes 0. Calls from inside a listener do nothing.
void poll(int waitMs = 0);

// Requests started and not yet ended.
[[nodiscard]] std::size_t activeCount();

// Cancels everything and releases libcurl (at exit).
void shutdown();

}  // namespace qm::http
