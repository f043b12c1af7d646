#include "platform/native/services_poll.h"

#include "platform/audio/audio.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"
#include "platform/net/http.h"

namespace qm {

void pollServices() {
  http::poll();
  audio::poll();
  native<Notifications>().poll();
}

}  // namespace qm
