#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Infix expressions over whole numbers, named variables and truth values ("2*(x+1)^2",
// "a&~b"), converted to reverse Polish order by the shunting-yard method and evaluated on a
// stack. Failures throw `RpnError` with the message ("Mismatched parentheses!", ...).
class lib_rpn final {
 public:
  using Value = std::variant<double, bool>;
  using Variables = std::map<std::string, Value, std::less<>>;

  struct RpnError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  [[nodiscard]] static std::vector<std::string> splitExpr(std::string_view expr);
  [[nodiscard]] static std::vector<std::string> toRPN(std::string_view expr);
  [[nodiscard]] static Value calculateRPN(std::string_view expr, const Variables& vars = {});
};
