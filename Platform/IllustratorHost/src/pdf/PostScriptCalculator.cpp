/*
 * Turns program text into a flat list of procedures, then executes them on a stack of typed
 * values. Parser numbers procedures in the order their braces open, and a nested one stands in its
 * parent's body as a value holding its index. Machine starts with procedure 0, pushes operands,
 * applies operators as it meets them, and calls itself again for the branches of if and ifelse.
 * Numbers are held as doubles, with a kind that tells integers from reals. A failure travels up as
 * false, so RunCalculator gives a complete result or none.
 */
#include "pdf/PostScriptCalculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <string>

namespace sim {

namespace {

// Inputs, booleans and procedures waiting for if or ifelse count towards this limit too, since
// they all enter through Push.
constexpr std::size_t kMaxStack = 100;
// The outermost procedure has depth 0, so 64 levels inside it are accepted and the next is
// refused. This bounds the recursion of ParseProcedure.
constexpr int kMaxNesting = 64;

// A new operator needs an entry in Operators() and a case in Apply. Without the first its word
// does not parse; without the second Apply leaves the switch and the run fails.
enum class Op {
    Abs,
    Add,
    Atan,
    Ceiling,
    Cos,
    Cvi,
    Cvr,
    Div,
    Exp,
    Floor,
    Idiv,
    Ln,
    Log,
    Mod,
    Mul,
    Neg,
    Round,
    Sin,
    Sqrt,
    Sub,
    Truncate,
    And,
    Bitshift,
    Eq,
    False,
    Ge,
    Gt,
    Le,
    Lt,
    Ne,
    Not,
    Or,
    True,
    Xor,
    If,
    IfElse,
    Copy,
    Dup,
    Exch,
    Index,
    Pop,
    Roll,
};

const std::map<std::string_view, Op>& Operators()
{
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program.
    static const std::map<std::string_view, Op> operators = {
        {"abs", Op::Abs},
        {"add", Op::Add},
        {"atan", Op::Atan},
        {"ceiling", Op::Ceiling},
        {"cos", Op::Cos},
        {"cvi", Op::Cvi},
        {"cvr", Op::Cvr},
        {"div", Op::Div},
        {"exp", Op::Exp},
        {"floor", Op::Floor},
        {"idiv", Op::Idiv},
        {"ln", Op::Ln},
        {"log", Op::Log},
        {"mod", Op::Mod},
        {"mul", Op::Mul},
        {"neg", Op::Neg},
        {"round", Op::Round},
        {"sin", Op::Sin},
        {"sqrt", Op::Sqrt},
        {"sub", Op::Sub},
        {"truncate", Op::Truncate},
        {"and", Op::And},
        {"bitshift", Op::Bitshift},
        {"eq", Op::Eq},
        {"false", Op::False},
        {"ge", Op::Ge},
        {"gt", Op::Gt},
        {"le", Op::Le},
        {"lt", Op::Lt},
        {"ne", Op::Ne},
        {"not", Op::Not},
        {"or", Op::Or},
        {"true", Op::True},
        {"xor", Op::Xor},
        {"if", Op::If},
        {"ifelse", Op::IfElse},
        {"copy", Op::Copy},
        {"dup", Op::Dup},
        {"exch", Op::Exch},
        {"index", Op::Index},
        {"pop", Op::Pop},
        {"roll", Op::Roll},
    };
    return operators;
}

// An entry of the program or of the stack: an integer, a real, a boolean, or a procedure (the
// operand of if and ifelse), which names one of the program's procedures.
struct Value {
    // The kind decides which field below counts: number for Integer and Real, flag for Boolean,
    // procedure for Procedure, op for Operator.
    enum class Kind { Integer, Real, Boolean, Procedure, Operator };
    Kind kind = Kind::Integer;
    double number = 0;
    bool flag = false;
    // An index rather than a pointer, so it stays good while the parser's vector grows and when
    // that vector is moved out.
    std::size_t procedure = 0;
    Op op = Op::Pop;
};

using Procedure = std::vector<Value>;

// Reads the braces, numbers and operators into procedures; the outermost one is the first.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Succeeds only when a single braced program fills the text, apart from white space and
    // comments around it. It moves the result out, so a parser serves for one call.
    std::optional<std::vector<Procedure>> Parse()
    {
        SkipSpace();
        if (!Consume('{') || !ParseProcedure(0)) {
            return std::nullopt;
        }
        SkipSpace();
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return std::move(procedures_);
    }

private:
    // Parses up to the closing brace of the procedure opened just before.
    bool ParseProcedure(int depth)
    {
        if (depth > kMaxNesting) {
            return false;
        }
        // Kept as an index because nested calls append to procedures_ and may reallocate it, which
        // would leave a reference dangling.
        const std::size_t index = procedures_.size();
        procedures_.emplace_back();
        for (;;) {
            SkipSpace();
            if (at_ == text_.size()) {
                return false;
            }
            if (Consume('}')) {
                return true;
            }
            Value item;
            if (Consume('{')) {
                item.kind = Value::Kind::Procedure;
                // The nested call appends its procedure first thing, so the present size is the
                // index it will get. In "{ {1} {2} ifelse }" the outer procedure is 0 and the
                // inner ones are 1 and 2.
                item.procedure = procedures_.size();
                if (!ParseProcedure(depth + 1)) {
                    return false;
                }
            } else if (!ParseWord(item)) {
                return false;
            }
            procedures_[index].push_back(item);
        }
    }

    // Reads one operator or number. Operator names are tried first and match by exact case; any
    // other word must be a number from end to end, so "12x" fails.
    bool ParseWord(Value& item)
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsDelimiter(text_[at_])) {
            ++at_;
        }
        std::string_view word = text_.substr(start, at_ - start);
        if (const auto found = Operators().find(word); found != Operators().end()) {
            item.kind = Value::Kind::Operator;
            item.op = found->second;
            return true;
        }
        // std::from_chars takes no leading plus sign. A lone "+" becomes empty here and is refused
        // below.
        if (!word.empty() && word.front() == '+') {
            word.remove_prefix(1);
        }
        // The spelling sets the kind: "4" is an integer, while "4.0" and "4e0" are reals, which
        // idiv and the other integer operators refuse.
        const bool real = word.find_first_of(".eE") != std::string_view::npos;
        double number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // The isfinite test matters because std::from_chars also reads words such as "inf" and
        // "nan".
        if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
            !std::isfinite(number)) {
            return false;
        }
        item.kind = real ? Value::Kind::Real : Value::Kind::Integer;
        item.number = number;
        return true;
    }

    static bool IsDelimiter(char c)
    {
        return c == '{' || c == '}' || c == '%' || c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
               c == '\f' || c == '\0';
    }

    void SkipSpace()
    {
        while (at_ < text_.size()) {
            // A comment runs to the end of its line; the line break is then skipped as white space
            // on the next pass.
            if (text_[at_] == '%') {
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') {
                    ++at_;
                }
            } else if (IsDelimiter(text_[at_]) && text_[at_] != '{' && text_[at_] != '}') {
                ++at_;
            } else {
                return;
            }
        }
    }

    bool Consume(char c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Procedure> procedures_;
};

bool IsNumber(const Value& v)
{
    return v.kind == Value::Kind::Integer || v.kind == Value::Kind::Real;
}

// The `integer` argument is a request: 2147483647 stays an Integer, but 2147483648 comes back as a
// Real. Callers that need an integer must look at the kind afterwards, as cvi does.
Value Number(double number, bool integer)
{
    Value v;
    constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
    // An integer result that leaves the 32-bit range becomes a real, as in PostScript.
    v.kind = integer && number <= kIntMax && number >= kIntMin ? Value::Kind::Integer : Value::Kind::Real;
    v.number = number;
    return v;
}

Value Boolean(bool flag)
{
    Value v;
    v.kind = Value::Kind::Boolean;
    v.flag = flag;
    return v;
}

// Operators pop their operands before checking them, so after a failure the stack may be partly
// consumed. Run and Apply hand the false upward at once, and the machine is then abandoned.
class Machine {
public:
    explicit Machine(const std::vector<Procedure>& procedures) : procedures_(procedures) {}

    // The value is taken by copy, so passing an element of stack_, as dup, copy and index do,
    // still works when push_back reallocates.
    bool Push(Value v)
    {
        if (stack_.size() >= kMaxStack) {
            return false;
        }
        stack_.push_back(v);
        return true;
    }

    // Meeting a procedure only pushes it; its body runs when if or ifelse pops it. Booleans and
    // numbers are pushed the same way, and operators act immediately.
    bool Run(std::size_t procedure)
    {
        for (const Value& item : procedures_[procedure]) {
            if (item.kind != Value::Kind::Operator ? !Push(item) : !Apply(item.op)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<Value>& Stack() const { return stack_; }

private:
    bool Pop(Value& v)
    {
        if (stack_.empty()) {
            return false;
        }
        v = stack_.back();
        stack_.pop_back();
        return true;
    }

    bool PopNumber(double& number, bool* integer = nullptr)
    {
        Value v;
        if (!Pop(v) || !IsNumber(v)) {
            return false;
        }
        number = v.number;
        if (integer != nullptr) {
            *integer = v.kind == Value::Kind::Integer;
        }
        return true;
    }

    // The kind is what counts, not the value: a real 3.0 is refused although it is whole.
    bool PopInteger(std::int64_t& number)
    {
        Value v;
        if (!Pop(v) || v.kind != Value::Kind::Integer) {
            return false;
        }
        number = static_cast<std::int64_t>(v.number);
        return true;
    }

    // One number in, one out; an integer stays an integer where `keepsInteger`.
    template <typename F> bool Unary(F f, bool keepsInteger)
    {
        double x = 0;
        bool integer = false;
        if (!PopNumber(x, &integer)) {
            return false;
        }
        const double result = f(x);
        // Domain errors surface here: the square root of -1 gives NaN and ln of 0 gives minus
        // infinity, and both end the run.
        return std::isfinite(result) && Push(Number(result, keepsInteger && integer));
    }

    // Two numbers in, one out; integers give an integer where `keepsInteger`.
    template <typename F> bool Binary(F f, bool keepsInteger)
    {
        // The right operand is on top, so b comes off first: "7 2 sub" calls f(7, 2) and pushes 5.
        double b = 0, a = 0;
        bool bInteger = false, aInteger = false;
        if (!PopNumber(b, &bInteger) || !PopNumber(a, &aInteger)) {
            return false;
        }
        const double result = f(a, b);
        // Division by zero gives an infinity or NaN in doubles and is refused here. One real
        // operand is enough to make the result real.
        return std::isfinite(result) && Push(Number(result, keepsInteger && aInteger && bInteger));
    }

    template <typename F> bool Compare(F f)
    {
        Value b, a;
        if (!Pop(b) || !Pop(a)) {
            return false;
        }
        if (IsNumber(a) && IsNumber(b)) {
            return Push(Boolean(f(a.number, b.number)));
        }
        // Booleans and procedures have no order, so comparing them fails the run instead of giving
        // false.
        return false;
    }

    bool Equality(bool equal)
    {
        Value b, a;
        if (!Pop(b) || !Pop(a)) {
            return false;
        }
        bool same = false;
        if (IsNumber(a) && IsNumber(b)) {
            // Integers and reals compare by value, so "1 1.0 eq" is true. A number against a
            // boolean is an error, not an inequality.
            same = a.number == b.number;
        } else if (a.kind == Value::Kind::Boolean && b.kind == Value::Kind::Boolean) {
            same = a.flag == b.flag;
        } else {
            return false;
        }
        // For ne, `equal` is false, so the result is true exactly when the operands differ.
        return Push(Boolean(same == equal));
    }

    // and, or, xor: on two booleans, or bitwise on two integers.
    template <typename F> bool Logical(F f)
    {
        Value b, a;
        if (!Pop(b) || !Pop(a)) {
            return false;
        }
        if (a.kind == Value::Kind::Boolean && b.kind == Value::Kind::Boolean) {
            // The flags widen to 0 or 1 so that the same bitwise function serves both kinds: true
            // xor true is 1 ^ 1 = 0, thus false.
            return Push(Boolean(f(std::int64_t{a.flag}, std::int64_t{b.flag}) != 0));
        }
        if (a.kind == Value::Kind::Integer && b.kind == Value::Kind::Integer) {
            const auto x = static_cast<std::int32_t>(a.number);
            const auto y = static_cast<std::int32_t>(b.number);
            return Push(Number(static_cast<double>(static_cast<std::int32_t>(f(x, y))), true));
        }
        return false;
    }

    bool Apply(Op op)
    {
        switch (op) {
        case Op::Abs:
            return Unary([](double x) { return std::fabs(x); }, true);
        case Op::Neg:
            return Unary([](double x) { return -x; }, true);
        case Op::Ceiling:
            return Unary([](double x) { return std::ceil(x); }, true);
        case Op::Floor:
            return Unary([](double x) { return std::floor(x); }, true);
        case Op::Round:
            // PostScript rounds halves up: -2.5 gives -2.
            return Unary([](double x) { return std::floor(x + 0.5); }, true);
        case Op::Truncate:
            return Unary([](double x) { return std::trunc(x); }, true);
        case Op::Cvi: {
            double x = 0;
            if (!PopNumber(x)) {
                return false;
            }
            // Unary would let an out-of-range result pass as a real. Here -3.7 gives the integer
            // -3, while 3000000000.0 fails because Number returns a Real.
            const double truncated = std::trunc(x);
            const Value integer = Number(truncated, true);
            return integer.kind == Value::Kind::Integer && Push(integer);
        }
        case Op::Cvr:
            return Unary([](double x) { return x; }, false);
        case Op::Sqrt:
            return Unary([](double x) { return std::sqrt(x); }, false);
        case Op::Sin:
            return Unary([](double x) { return std::sin(x * std::numbers::pi / 180); }, false);
        case Op::Cos:
            return Unary([](double x) { return std::cos(x * std::numbers::pi / 180); }, false);
        case Op::Ln:
            return Unary([](double x) { return std::log(x); }, false);
        case Op::Log:
            return Unary([](double x) { return std::log10(x); }, false);
        case Op::Add:
            return Binary([](double a, double b) { return a + b; }, true);
        case Op::Sub:
            return Binary([](double a, double b) { return a - b; }, true);
        case Op::Mul:
            return Binary([](double a, double b) { return a * b; }, true);
        case Op::Div:
            return Binary([](double a, double b) { return a / b; }, false);
        case Op::Exp:
            return Binary([](double a, double b) { return std::pow(a, b); }, false);
        case Op::Atan:
            // The angle in degrees, from 0 up to 360, of the vector (den, num).
            return Binary(
                [](double num, double den) {
                    // std::atan2 gives -180 to 180 degrees, so negative angles move up a full
                    // turn: "-1 0 atan" is -90, then 270.
                    const double degrees = std::atan2(num, den) * 180 / std::numbers::pi;
                    return degrees < 0 ? degrees + 360 : degrees;
                },
                false);
        case Op::Idiv:
        case Op::Mod: {
            std::int64_t b = 0, a = 0;
            // Integer division by zero is undefined in C++, so zero must be caught before
            // dividing; no isfinite test could catch it later.
            if (!PopInteger(b) || !PopInteger(a) || b == 0) {
                return false;
            }
            // Both round towards zero: "-7 2 idiv" gives -3 and "-7 2 mod" gives -1. In 64 bits
            // -2147483648 / -1 is well defined and becomes the real 2147483648.
            return Push(Number(static_cast<double>(op == Op::Idiv ? a / b : a % b), true));
        }
        case Op::Bitshift: {
            std::int64_t shift = 0, a = 0;
            if (!PopInteger(shift) || !PopInteger(a)) {
                return false;
            }
            const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(a));
            // Shifting a 32-bit value by 32 or more is undefined in C++, so those counts give 0
            // directly. Unsigned bits make right shifts fill with zeros: "-1 -1 bitshift" gives
            // 2147483647.
            const std::uint32_t shifted = shift >= 32 || shift <= -32 ? 0
                                          : shift >= 0                ? bits << shift
                                                                      : bits >> -shift;
            return Push(Number(static_cast<double>(static_cast<std::int32_t>(shifted)), true));
        }
        case Op::Eq:
            return Equality(true);
        case Op::Ne:
            return Equality(false);
        case Op::Ge:
            return Compare([](double a, double b) { return a >= b; });
        case Op::Gt:
            return Compare([](double a, double b) { return a > b; });
        case Op::Le:
            return Compare([](double a, double b) { return a <= b; });
        case Op::Lt:
            return Compare([](double a, double b) { return a < b; });
        case Op::And:
            return Logical([](auto a, auto b) { return a & b; });
        case Op::Or:
            return Logical([](auto a, auto b) { return a | b; });
        case Op::Xor:
            return Logical([](auto a, auto b) { return a ^ b; });
        case Op::Not: {
            Value v;
            if (!Pop(v)) {
                return false;
            }
            if (v.kind == Value::Kind::Boolean) {
                return Push(Boolean(!v.flag));
            }
            // Bitwise on integers, so "5 not" gives -6; reals and procedures fail.
            return v.kind == Value::Kind::Integer &&
                   Push(Number(static_cast<double>(~static_cast<std::int32_t>(v.number)), true));
        }
        case Op::True:
            return Push(Boolean(true));
        case Op::False:
            return Push(Boolean(false));
        case Op::If:
        case Op::IfElse: {
            // The operands come off in reverse of how they are written: the else branch, the then
            // branch, the condition. The branches are removed before either runs, so its body sees
            // only what lay below them.
            Value otherwise, then, condition;
            if (op == Op::IfElse && (!Pop(otherwise) || otherwise.kind != Value::Kind::Procedure)) {
                return false;
            }
            if (!Pop(then) || then.kind != Value::Kind::Procedure || !Pop(condition) ||
                condition.kind != Value::Kind::Boolean) {
                return false;
            }
            if (condition.flag) {
                return Run(then.procedure);
            }
            return op == Op::If || Run(otherwise.procedure);
        }
        case Op::Copy: {
            std::int64_t n = 0;
            // The count itself is already popped, so it is compared with the entries that remain.
            if (!PopInteger(n) || n < 0 || static_cast<std::size_t>(n) > stack_.size()) {
                return false;
            }
            // Both bounds of the loop stay fixed while the stack grows, so only the original
            // entries are copied: 3 5 with n = 2 becomes 3 5 3 5.
            const std::size_t from = stack_.size() - static_cast<std::size_t>(n);
            for (std::size_t i = from; i < from + static_cast<std::size_t>(n); ++i) {
                if (!Push(stack_[i])) {
                    return false;
                }
            }
            return true;
        }
        case Op::Dup:
            return !stack_.empty() && Push(stack_.back());
        case Op::Exch:
            if (stack_.size() < 2) {
                return false;
            }
            std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]);
            return true;
        case Op::Index: {
            std::int64_t n = 0;
            if (!PopInteger(n) || n < 0 || static_cast<std::size_t>(n) >= stack_.size()) {
                return false;
            }
            // Entry 0 is the top, so "0 index" acts like dup; with a b c on the stack, "2 index"
            // pushes a.
            return Push(stack_[stack_.size() - 1 - static_cast<std::size_t>(n)]);
        }
        case Op::Pop: {
            Value ignored;
            return Pop(ignored);
        }
        case Op::Roll: {
            // n j roll: the top n entries turn j places, upward (towards the top) for positive j.
            std::int64_t j = 0, n = 0;
            if (!PopInteger(j) || !PopInteger(n) || n < 0 || static_cast<std::size_t>(n) > stack_.size()) {
                return false;
            }
            // Returning here also keeps n = 0 out of the remainder below.
            if (n == 0) {
                return true;
            }
            const auto first = stack_.end() - n;
            // Brings j into 0 to n - 1, also when negative: for n = 3, j = -1 gives 2 and j = 4
            // gives 1.
            const std::int64_t shift = ((j % n) + n) % n;
            // The last `shift` entries move to the bottom of the group: a b c becomes c a b for j
            // = 1 and b c a for j = -1.
            std::rotate(first, stack_.end() - shift, stack_.end());
            return true;
        }
        }
        return false;
    }

    // A reference, so the parsed procedures must outlive the machine.
    const std::vector<Procedure>& procedures_;
    std::vector<Value> stack_;
};

} // namespace

std::optional<std::vector<double>> RunCalculator(std::string_view program, const std::vector<double>& inputs)
{
    const std::optional<std::vector<Procedure>> procedures = Parser(program).Parse();
    if (!procedures) {
        return std::nullopt;
    }
    Machine machine(*procedures);
    for (double input : inputs) {
        // Inputs enter as reals even when whole, so a program must apply cvi before using one with
        // idiv, mod or bitshift.
        if (!machine.Push(Number(input, false))) {
            return std::nullopt;
        }
    }
    if (!machine.Run(0)) {
        return std::nullopt;
    }
    std::vector<double> outputs;
    for (const Value& v : machine.Stack()) {
        // A leftover procedure is refused here just like a boolean.
        if (!IsNumber(v)) {
            return std::nullopt;
        }
        outputs.push_back(v.number);
    }
    return outputs;
}

} // namespace sim
