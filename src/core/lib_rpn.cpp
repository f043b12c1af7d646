/*
 * Evaluates an infix expression in three passes: splitExpr cuts the text into tokens, toRPN
 * reorders them with an operator stack, and calculateRPN runs the result on a value stack. For
 * 2*(x+1)^2 the middle pass yields 2 x 1 + 2 ^ *, which with x = 2 gives 18. Numbers and truth
 * values share one variant and are converted where an operator needs the other kind.
 */
#include "core/lib_rpn.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "core/sptools.h"

namespace {

// A higher prec binds tighter, right tells whether equal ones group from the right, and operands
// separates the one-value operator from the rest.
struct Op {
  int prec;
  bool right;
  int operands;
};

std::optional<Op> opOf(std::string_view t) {
  if (t == "^") return Op{4, true, 2};
  if (t == "~") return Op{5, false, 1};
  if (t == "=" || t == "&" || t == "|" || t == "*" || t == "/") return Op{3, false, 2};
  if (t == "+" || t == "-") return Op{1, false, 2};
  return std::nullopt;
}

bool isFunction(std::string_view t) {
  return t == "sqrt" || t == "sin" || t == "cos" || t == "exp";
}

bool truth(const lib_rpn::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return std::get<double>(v) != 0;
}

double number(const lib_rpn::Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return std::get<double>(v);
}

}  // namespace

std::vector<std::string> lib_rpn::splitExpr(std::string_view expr) {
  // Runs of letters and digits are tokens; every other visible character stands alone.
  std::vector<std::string> out;
  // The loop header has no step: each branch moves i past what it consumed.
  for (std::size_t i = 0; i < expr.size();) {
    const unsigned char c = expr[i];
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_') {
      std::size_t j = i;
      while (j < expr.size() && (std::isalnum(static_cast<unsigned char>(expr[j])) || expr[j] == '_')) ++j;
      out.emplace_back(expr.substr(i, j - i));
      i = j;
    } else {
      out.emplace_back(1, static_cast<char>(c));
      ++i;
    }
  }
  return out;
}

std::vector<std::string> lib_rpn::toRPN(std::string_view expr) {
  const std::vector<std::string> tokens = splitExpr(expr);
  if (tokens.empty()) throw RpnError("Invalid expression!");
  std::vector<std::string> out, stack;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const std::string& t = tokens[k];
    if (sptools::parseNumber(t)) {
      out.push_back(t);
    } else if (isFunction(t)) {
      // The bracket is required because closing it is what later moves the function name to the
      // output.
      if (k + 1 >= tokens.size() || tokens[k + 1] != "(")
        throw RpnError("Attempt to use function as variable!");
      stack.push_back(t);
    } else if (t == ",") {
      while (!stack.empty() && stack.back() != "(") out.push_back(stack.back()), stack.pop_back();
      // The open bracket stays on the stack, since the next argument or the closing bracket still
      // needs it.
      if (stack.empty()) throw RpnError("Expected ( before argument separator!");
    } else if (auto o1 = opOf(t)) {
      while (!stack.empty()) {
        auto o2 = opOf(stack.back());
        // An open bracket is no operator, so it shields everything stacked below it.
        if (!o2) break;
        // On equal precedence a left-grouping operator releases the earlier one: 8-3-2 becomes 8 3
        // - 2 -, giving 3. The right-grouping ^ waits instead: 2^3^2 becomes 2 3 2 ^ ^, giving
        // 512.
        if ((!o1->right && o1->prec <= o2->prec) || (o1->right && o1->prec < o2->prec)) {
          out.push_back(stack.back());
          stack.pop_back();
        } else {
          break;
        }
      }
      stack.push_back(t);
    } else if (t == "(") {
      stack.push_back(t);
    } else if (t == ")") {
      while (!stack.empty() && stack.back() != "(") out.push_back(stack.back()), stack.pop_back();
      if (stack.empty()) throw RpnError("Mismatched parentheses!");
      stack.pop_back();
      // The function follows its finished argument: sqrt(9) becomes 9 sqrt.
      if (!stack.empty() && isFunction(stack.back())) out.push_back(stack.back()), stack.pop_back();
    } else {
      out.push_back(t);
    }
  }
  while (!stack.empty()) {
    if (stack.back() == "(" || stack.back() == ")") throw RpnError("Mismatched parentheses!");
    out.push_back(stack.back());
    stack.pop_back();
  }
  return out;
}

lib_rpn::Value lib_rpn::calculateRPN(std::string_view expr, const Variables& vars) {
  std::vector<Value> st;
  auto pop = [&]() {
    // An operator short of operands ends here; so does -3, as - takes two values.
    if (st.empty()) throw RpnError("Invalid expression!");
    Value v = st.back();
    st.pop_back();
    return v;
  };
  for (const std::string& t : toRPN(expr)) {
    if (auto op = opOf(t)) {
      if (op->operands == 1) {
        st.emplace_back(!truth(pop()));
        continue;
      }
      // The right operand was pushed last and comes off first; swapping the two would turn 8-3
      // into 3-8.
      const Value b = pop(), a = pop();
      // The = operator falls through to the last branch, where two values of one kind compare
      // directly and a mixed pair compares as numbers, so true equals 1.
      if (t == "^") st.emplace_back(std::pow(number(a), number(b)));
      else if (t == "*") st.emplace_back(number(a) * number(b));
      else if (t == "/") st.emplace_back(number(a) / number(b));
      else if (t == "+") st.emplace_back(number(a) + number(b));
      else if (t == "-") st.emplace_back(number(a) - number(b));
      else if (t == "&") st.emplace_back(truth(a) && truth(b));
      else if (t == "|") st.emplace_back(truth(a) || truth(b));
      else st.emplace_back(a.index() == b.index() ? a == b : number(a) == number(b));
    } else if (isFunction(t)) {
      const double x = number(pop());
      st.emplace_back(t == "sqrt" ? std::sqrt(x) : t == "sin" ? std::sin(x) : t == "cos" ? std::cos(x) : std::exp(x));
    } else if (auto it = vars.find(t); it != vars.end()) {
      // A variable keeps its kind: a truth value stays one.
      st.push_back(it->second);
    } else if (auto n = sptools::parseNumber(t)) {
      st.emplace_back(*n);
    } else {
      // An unknown name counts as false, so x+1 without x gives 1.
      st.emplace_back(false);
    }
  }
  // The expression () gets here: its brackets match but leave nothing to evaluate.
  if (st.empty()) throw RpnError("Invalid expression!");
  return st.back();
}
