// The JSON helpers every reader of outside data goes through.
#include "core/sptools.h"
#include "fuzz_target.h"
#include "platform/json/json.h"

QM_FUZZ_TARGET(json) {
  const auto in = fuzz::text(data, size);
  (void)sptools::safeJsnDecode(in);
  const auto r = qm::parseJson(in);
  if (!r.ok()) {
    if (r.error.empty()) fuzz::fail("a failed decode names no error");
    return 0;
  }
  // Values are compared, not texts, because spacing and escapes of the input need not survive
  // encoding; the second decode must still equal the first.
  const auto again = qm::parseJson(qm::encodeJson(*r.value));
  if (!again.ok() || *again.value != *r.value) fuzz::fail("a decoded value does not encode back");
  (void)qm::encodeJson(*r.value, 2);
  return 0;
}
