// Answers of the ad-configuration service: promotion list, newer-version offer, remote
// switches copied into the settings store.
#include "core/mgr_settings.h"
#include "fuzz_target.h"
#include "fuzz_world.h"
#include "platform/json/json.h"
#include "social/mgr_ads.h"

QM_FUZZ_TARGET(ad_answer) {
  fuzz::world();
  const auto r = qm::parseJson(fuzz::text(data, size));
  // A fresh manager each time: its destructor cancels the icon downloads an answer asks for.
  mgr_ads ads;
  ads.takeAnswer(r.ok() ? *r.value : nlohmann::json());
  (void)ads.adbarCheck();
  for (const char* key : {"remotecheat", "testmode"}) (void)mgr_settings::instance().getBool(key);
  return 0;
}
