// Label templates and their parameters: the input is a template, then after the first NUL
// byte a JSON list of values.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "platform/json/json.h"
#include "toolkit/text_params.h"

QM_FUZZ_TARGET(text_params) {
  const auto in = fuzz::text(data, size);
  const auto cut = in.find('\0');
  const std::string tmpl(in.substr(0, cut));
  std::vector<nlohmann::json> params;
  if (cut != std::string_view::npos) {
    const auto r = qm::parseJson(in.substr(cut + 1));
    if (r.ok() && r.value->is_array()) params.assign(r.value->begin(), r.value->end());
  }
  const std::string out = tui::fillTextParams(tmpl, params);
  if (params.empty() && out != tmpl) fuzz::fail("a template without values changed");
  for (const auto& p : params) (void)tui::paramText(p);
  return 0;
}
