// The one formula evaluator of the system: report-variable formulas, summary
// formula rows and the livestock "Other Information" formulas all go through
// it.  Formulas are arithmetic over numbers and identifiers: + - * / ^, unary
// signs, parentheses, the comparison and logical operators and the usual
// mathematical functions, plus the functions a caller adds.
//
// Identifiers and function names compare without regard to letter case, as
// report definitions have always been written in mixed spellings.  An
// identifier is resolved, once per evaluation, from (in this order) the
// constants added, the functions of no argument added (so "F" and "F()" both
// call F), and finally the identifier handler; with no handler, or for an
// identifier the handler does not know, the value is 0.  An unknown
// identifier is therefore never an error.
//
// Evaluation never raises for a bad formula: analyzeExpression() returns 0
// and lastError() tells what was wrong and where.  A result that is not a
// finite number (a division by zero with "/", the root of a negative number,
// an overflow) is an error too, so that a caller who takes results only when
// lastError() is 0 never stores an infinity in report data.  Use the "Divide"
// function a caller adds for a division that gives 0 by zero.
//
//     ExpressionEvaluator expr;
//     expr.setIdentifierHandler([&](const QString& name) { return fieldValue(name); });
//     expr.addFunction2("Divide", SafeDivide);
//     expr.setExpression("Divide(NetIncome, TotalAssets) * 100");
//     double v = expr.analyzeExpression();
//     if (expr.lastError() == ExpressionError::None) ...
#pragma once

#include "platform/expr/expression_errors.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mu {
class Parser;
}

class ExpressionEvaluator
{
public:
    // The value of an identifier the evaluator does not know itself; name as
    // it is spelt (first spelling) in the expression text.
    using IdentifierHandler = std::function<double(const QString& name)>;
    using Function0 = std::function<double()>;
    using Function2 = std::function<double(double, double)>;

    ExpressionEvaluator();
    ~ExpressionEvaluator();
    ExpressionEvaluator(const ExpressionEvaluator&) = delete;
    ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

    void setIdentifierHandler(IdentifierHandler handler) { m_handler = std::move(handler); }

    // Names are letters, digits and underscores, not starting with a digit;
    // any other name raises Exception (a programming fault).  Adding a name
    // again replaces its earlier meaning.
    void addConstant(const QString& name, double value);
    void addFunction0(const QString& name, Function0 function);
    void addFunction2(const QString& name, Function2 function);
    // Forgets every constant and function added so far.
    void clearIdentifiers();

    void setExpression(const QString& text);
    const QString& expression() const { return m_text; }

    // Parses (when the text or the functions changed since the last call)
    // and evaluates the expression: its value, or 0 with lastError() set.
    double analyzeExpression();

    ExpressionError lastError() const { return m_error; }
    // A readable account of the last error; empty after a success.
    const QString& errorMessage() const { return m_errorMessage; }
    // Zero-based character position in the expression text of the last
    // error, -1 when it has no one place (such as a division by zero).
    int errorPosition() const { return m_errorPosition; }

private:
    struct Slot
    {
        std::string key; // lower-case name
        double value = 0;
    };

    void resetParser();
    void prepare();
    double resolve(const std::string& key) const;
    void setError(ExpressionError error, int position, const QString& detail = QString());
    static std::string keyOf(const QString& name);
    static double* createSlot(const char* name, void* evaluator);

    std::unique_ptr<mu::Parser> m_parser;
    IdentifierHandler m_handler;
    std::map<std::string, double> m_constants;
    std::map<std::string, std::unique_ptr<Function0>> m_functions0;
    std::map<std::string, std::unique_ptr<Function2>> m_functions2;
    // Storage of every identifier the parser met; stable addresses, since
    // the parser keeps pointers to them.
    std::map<std::string, std::unique_ptr<Slot>> m_slots;
    std::map<std::string, QString> m_spelling; // key -> first spelling in the text
    std::vector<Slot*> m_used;                 // identifiers of the parsed text
    QString m_text;
    std::string m_parsedText; // lower-cased text given to the parser
    bool m_parsed = false;
    bool m_functionsChanged = false;

    ExpressionError m_error = ExpressionError::None;
    QString m_errorMessage;
    int m_errorPosition = -1;
};
