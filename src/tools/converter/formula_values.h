#pragma once

// What the evaluator and its functions share: the values' conversions and the arguments of a function.

#include <functional>

#include "tools/converter/formula.h"

namespace WorkbookToJson {

/// Errors travel as exceptions: whatever meets one gives it as its own result, save the few functions that test for
/// them.
inline FormulaError errorValue(std::string_view code) { return FormulaError{std::string(code)}; }

/// A number as arithmetic takes it: an empty cell is 0, a flag 1 or 0, a text that reads as a number that number.
double toNumber(const Value& value);
/// A text as & takes it: a number in its general form, a flag as TRUE or FALSE.
std::string toText(const Value& value);
bool toFlag(const Value& value);
/// A cell holds at most 32,767 characters; a longer text is a wrong value, as in a sheet.
std::string checkedText(std::string text);

/// The arguments of a function call, each evaluated when the function asks for it.
class Arguments {
public:
    using Visit = std::function<void(const Value& value, bool inArea)>;
    Arguments(const Expression& call, std::function<Value(const Expression&)> scalar,
              std::function<void(const Expression&, const Visit&)> each)
        : m_call(call), m_scalar(std::move(scalar)), m_each(std::move(each)) {}

    size_t count() const { return m_call.operands.size(); }
    bool given(size_t index) const {
        return index < count() && m_call.operands[index].kind != Expression::Kind::Missing;
    }
    /// The argument as one value; a missing one is empty.
    Value value(size_t index) const { return given(index) ? m_scalar(m_call.operands[index]) : Value(); }
    /// Each value of the argument: the cells of an area, or the argument's one value.
    void each(size_t index, const Visit& visit) const {
        if (given(index)) m_each(m_call.operands[index], visit);
    }
    void eachOfAll(const Visit& visit) const {
        for (size_t index = 0; index < count(); ++index) each(index, visit);
    }

private:
    const Expression& m_call;
    std::function<Value(const Expression&)> m_scalar;
    std::function<void(const Expression&, const Visit&)> m_each;
};

using FunctionBody = Value (*)(const Arguments&);

/// The function of that upper-case name, with the least and the most arguments that it takes; none for a function
/// that the converter does not calculate.
struct KnownFunction {
    FunctionBody body;
    size_t least, most;
};
const KnownFunction* functionNamed(std::string_view name);

}  // namespace WorkbookToJson
