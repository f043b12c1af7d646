// The resumable download of sptools over the platform's HTTP.
#include <memory>

#include "core/log.h"
#include "core/sptools.h"
#include "platform/core/engine.h"
#include "platform/net/http.h"

namespace {

namespace files = qm::files;
using json = nlohmann::json;

constexpr double kPauseMs = 100;

void later(std::function<void()> fn) {
  if (!qm::Engine::exists()) return fn();
  qm::Engine::current().timers().performWithDelay(kPauseMs, [fn = std::move(fn)](int) { fn(); });
}

std::int64_t sizeOf(const std::string& name, files::BaseDir dir) {
  const auto text = files::read(name, dir);
  return text ? static_cast<std::int64_t>(text->size()) : 0;
}

struct Transfer : std::enable_shared_from_this<Transfer> {
  sptools::DownloadRequest req;
  files::BaseDir dir = files::BaseDir::Documents;
  std::string part, chunk;
  bool retried = false;

  void start() {
    const std::int64_t have = sizeOf(part, dir);
    qm::http::Request r{.url = req.url, .progress = true};
    if (have > 0) r.headers["Range"] = "bytes=" + std::to_string(have) + "-";
    auto self = shared_from_this();
    const auto id =
        qm::http::download(r, chunk, files::BaseDir::Temporary,
                           [self, have](const qm::http::Event& e) { self->onEvent(e, have); });
    if (id == 0) fail("the address was refused");
  }

  void onEvent(const qm::http::Event& e, std::int64_t have) {
    if (e.phase == qm::http::Phase::Progress) {
      if (req.onProgress)
        req.onProgress(have + e.bytesTransferred,
                       e.bytesEstimated > 0 ? have + e.bytesEstimated : 0);
      return;
    }
    if (e.phase != qm::http::Phase::Ended) return;
    if (e.isError) return retryOr(e.errorText);
    if (req.onHeader) req.onHeader(json{{"status", e.status}, {"length", e.bytesEstimated}});
    // Asked from beyond the end: what is here already is the whole file.
    if (e.status == 416 && have > 0) return finish();
    if (e.status != 200 && e.status != 206) {
      files::remove(chunk, files::BaseDir::Temporary);
      return retryOr("status " + std::to_string(e.status));
    }
    const auto body = files::read(chunk, files::BaseDir::Temporary).value_or("");
    files::remove(chunk, files::BaseDir::Temporary);
    if (e.bytesEstimated <= 0 || static_cast<std::int64_t>(body.size()) < e.bytesEstimated) {
      // Keep what came, so the retry asks only for the rest.
      if (e.status == 206)
        files::append(part, dir, body);
      else
        files::write(part, dir, body);
      return retryOr(e.bytesEstimated <= 0 ? "no length" : "short body");
    }
    // A 200 is the whole file again, whatever was asked.
    const bool ok =
        e.status == 206 ? files::append(part, dir, body) : files::write(part, dir, body);
    if (!ok) return fail("the file could not be written");
    finish();
  }

  void finish() {
    if (!files::rename(part, req.filename, dir)) return fail("the file could not be renamed");
    auto self = shared_from_this();
    later([self] {
      if (self->req.onFinished) self->req.onFinished();
    });
  }

  void retryOr(const std::string& why) {
    if (retried) return fail(why);
    retried = true;
    auto self = shared_from_this();
    later([self] { self->start(); });
  }

  void fail(const std::string& why) {
    log::error("httpDownload", req.url, why);
    if (req.onError) req.onError(why);
  }
};

}  // namespace

void sptools::httpDownload(DownloadRequest request) {
  auto t = std::make_shared<Transfer>();
  t->dir = request.dir.value_or(files::BaseDir::Documents);
  t->part = request.filename + ".part";
  t->chunk = request.filename + ".chunk";
  t->req = std::move(request);
  if (!files::isSafeName(t->req.filename) || t->req.filename.empty())
    return t->fail("unsafe file name");
  t->start();
}
