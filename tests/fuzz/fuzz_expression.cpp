// The expression evaluator over whole numbers, variables and truth values: bad expressions
// are refused with its own error, never anything else.
#include <string>

#include "core/lib_rpn.h"
#include "fuzz_target.h"

QM_FUZZ_TARGET(expression) {
  const auto in = fuzz::text(data, size);
  static const lib_rpn::Variables vars{{"x", 3.0}, {"level", 12.0}, {"on", true}, {"off", false}};
  try {
    (void)lib_rpn::splitExpr(in);
    (void)lib_rpn::toRPN(in);
    (void)lib_rpn::calculateRPN(in, vars);
  } catch (const lib_rpn::RpnError&) {
  }
  return 0;
}
