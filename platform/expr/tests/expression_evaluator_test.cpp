/*
 * Feeds formulas to the expression evaluator and compares the value, the error kind, its position
 * and its message. Most tests go through a small struct whose identifier handler answers from a
 * map and logs the names it was asked for, so they can check how often and in what spelling the
 * handler was consulted. Setting the text and analysing it are separate steps, and several tests
 * change the record, a constant or a function between two analyses of one text. A failed analysis
 * returns 0, so the error has to be read to tell it from a true 0.
 */
#include <gtest/gtest.h>

#include "platform/expr/expression_evaluator.h"
#include "platform/expr/expression_texts.h"
#include "platform/text/delphi_exception.h"

#include <QStringList>
#include <map>

namespace {

// A zero divisor gives 0 instead of infinity, so the evaluator has nothing to refuse: Divide(1, 0)
// + 5 is 5 without an error, while NetIncome / Debt with the operator ends in NotFinite.
double safeDivide(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

// An evaluator over a small record, looked up without regard to case as
// report records are, with the "Divide" function the report code adds.
struct RecordEvaluator
{
    // Debt is 0 so that both ways of dividing can meet a zero divisor, and Head_2 puts an
    // underscore and a digit into a name.
    std::map<QString, double> record{{QStringLiteral("NetIncome"), 50000},
                                     {QStringLiteral("TotalAssets"), 400000},
                                     {QStringLiteral("Debt"), 0},
                                     {QStringLiteral("Head_2"), 120}};
    // The names in the order the handler got them, spelled as passed. A name settled by a constant
    // or a function leaves no entry.
    QStringList asked;
    ExpressionEvaluator expr;

    RecordEvaluator()
    {
        // The handler holds this object's address, so the struct must stay where it was built.
        expr.setIdentifierHandler([this](const QString& name) {
            asked << name;
            // The map orders its keys with regard to case, so a lookup by key would miss
            // "netincome"; the scan compares every field instead.
            for (const auto& [field, value] : record) {
                if (field.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            }
            // An unknown field counts as 0 and raises no error, which makes NoSuchField + 1 equal
            // 1.
            return 0.0;
        });
        expr.addFunction2(QStringLiteral("Divide"), safeDivide);
    }

    double eval(const QString& text)
    {
        expr.setExpression(text);
        return expr.analyzeExpression();
    }
};

} // namespace

TEST(ExpressionEvaluatorTest, EvaluatesFormulasOverTheRecord)
{
    // The rows pin precedence as well as values: -2 ^ 2 is -4 because the power binds tighter than
    // the sign, and 50000 / 400000 * 100 goes left to right to 12.5.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"2 ^ 10", 1024},
        {"-2 ^ 2", -4},
        {"7 - -2", 9},
        {"1.5e3 / 4", 375},
        {"NetIncome / TotalAssets * 100", 12.5},
        {"netincome - NETINCOME", 0},
        {"Head_2 * 2", 240},
        {"Divide(NetIncome, TotalAssets)", 0.125},
        {"divide(NetIncome, Debt)", 0},
        {"DIVIDE(1, 0) + 5", 5},
        {"Divide(Divide(8, 2), 2)", 2},
        {"NoSuchField + 1", 1},
        {"abs(-3) + sqrt(16) + min(2, 9)", 9},
    };
    // One evaluator serves the whole table, so a row also shows that a new text leaves nothing
    // behind from the one before.
    RecordEvaluator r;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(r.eval(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(r.expr.lastError(), ExpressionError::None) << c.text << ": " << r.expr.errorMessage().toStdString();
        EXPECT_EQ(r.expr.errorPosition(), -1) << c.text;
    }
}

TEST(ExpressionEvaluatorTest, ReportsMalformedTextWithItsPosition)
{
    // Positions count characters from 0. "1 +" fails at 3, just past its end, where there is no
    // text to quote with "near"; function errors point at the name, so Ratio in "2 * Ratio(1)"
    // gives 4. A result that is not finite has position -1, since no single place in the text is
    // wrong.
    const struct
    {
        const char* text;
        ExpressionError error;
        int position;
        const char* message;
    } cases[] = {
        {"", ExpressionError::Syntax, 0, "Syntax error at position 0"},
        {"1 +", ExpressionError::Syntax, 3, "Syntax error at position 3"},
        {"(NetIncome", ExpressionError::Syntax, 10, "Syntax error at position 10"},
        {"NetIncome)", ExpressionError::Syntax, 9, "Syntax error at position 9 near \")\""},
        {"NetIncome Debt", ExpressionError::Syntax, 10, "Syntax error at position 10 near \"Debt\""},
        {"1..2", ExpressionError::Syntax, 2, nullptr},
        {"3 $ 4", ExpressionError::Syntax, 2, nullptr},
        {"\u00e9 + 1", ExpressionError::Syntax, 0, nullptr},
        {"1 + \u00e9", ExpressionError::Syntax, 4, nullptr},
        // Several comma-separated values are no formula, not the last value.
        {"NetIncome, 2", ExpressionError::Syntax, 9, "Syntax error at position 9 near \",\""},
        {"2 * Ratio(1)", ExpressionError::UnknownFunction, 4, "Unknown function \"Ratio\" at position 4"},
        {"1 + Divide(1)", ExpressionError::ArgumentCount, 4, "Wrong number of arguments for \"Divide\" at position 4"},
        {"Divide(1, (2), 3)", ExpressionError::ArgumentCount, 0, nullptr},
        {"NetIncome / Debt", ExpressionError::NotFinite, -1, nullptr},
        {"0 / 0", ExpressionError::NotFinite, -1, nullptr},
        {"sqrt(-1)", ExpressionError::NotFinite, -1, nullptr},
        {"10 ^ 400", ExpressionError::NotFinite, -1, nullptr},
    };
    RecordEvaluator r;
    for (const auto& c : cases) {
        // Read as UTF-8, the accented letter is one character; read as Latin-1 its two bytes would
        // become two.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(r.eval(text), 0) << c.text;
        EXPECT_EQ(r.expr.lastError(), c.error) << c.text;
        EXPECT_EQ(r.expr.errorPosition(), c.position) << c.text;
        if (c.message)
            EXPECT_EQ(r.expr.errorMessage(), QString::fromUtf8(c.message)) << c.text;
        else
            EXPECT_FALSE(r.expr.errorMessage().isEmpty()) << c.text;
    }
    // Relies on the last row being a NotFinite one: 10 ^ 400 exceeds the range of a double, and
    // its error stays until the next evaluation.
    EXPECT_EQ(r.expr.errorMessage(), kExprNotFinite);

    // The next good formula clears the error.
    EXPECT_EQ(r.eval(QStringLiteral("2")), 2);
    EXPECT_EQ(r.expr.lastError(), ExpressionError::None);
    EXPECT_TRUE(r.expr.errorMessage().isEmpty());
}

TEST(ExpressionEvaluatorTest, ResolvesIdentifiersAfreshOnEveryEvaluation)
{
    RecordEvaluator r;
    // NetIncome occurs twice in different case, and the second occurrence is multiplied by 0, so
    // it adds a lookup to count but nothing to the result: 50000 / 400000 + 0 = 0.125.
    r.expr.setExpression(QStringLiteral("Divide(NetIncome, TotalAssets) + netINCOME * 0"));
    EXPECT_DOUBLE_EQ(r.expr.analyzeExpression(), 0.125);
    // One question per identifier and evaluation, with the text's first spelling.
    EXPECT_EQ(r.asked, QStringList({QStringLiteral("NetIncome"), QStringLiteral("TotalAssets")}));

    // The next record: the same compiled text, new values.
    r.record[QStringLiteral("NetIncome")] = 100000;
    EXPECT_DOUBLE_EQ(r.expr.analyzeExpression(), 0.25);
    r.record[QStringLiteral("TotalAssets")] = 0;
    // Divide meets the zero divisor and gives 0, so this 0 is a real result, as the error check
    // after it confirms.
    EXPECT_EQ(r.expr.analyzeExpression(), 0);
    EXPECT_EQ(r.expr.lastError(), ExpressionError::None);
}

TEST(ExpressionEvaluatorTest, CallsFunctionsOfNoArgumentWithOrWithoutBrackets)
{
    RecordEvaluator r;
    double treatment = 1;
    // The function reads treatment by reference, so changing the variable later changes the
    // result: 10 + 10 * 2 = 30 at first, then 20 + 20 * 2 = 60.
    r.expr.addFunction0(QStringLiteral("Func_CccAdjustAssetBeg"), [&] { return treatment * 10; });
    r.expr.setExpression(QStringLiteral("Func_CccAdjustAssetBeg + FUNC_CCCADJUSTASSETBEG() * 2"));
    EXPECT_EQ(r.expr.analyzeExpression(), 30);
    // A function is called on every evaluation, never folded into a constant.
    treatment = 2;
    EXPECT_EQ(r.expr.analyzeExpression(), 60);
    // The name without brackets was settled as a function before the handler had a turn.
    EXPECT_TRUE(r.asked.isEmpty());
}

TEST(ExpressionEvaluatorTest, ConstantsComeBeforeTheHandlerUntilCleared)
{
    RecordEvaluator r;
    r.expr.addConstant(QStringLiteral("NetIncome"), 7);
    r.expr.addConstant(QStringLiteral("NumFarmsInCol"), 2);
    EXPECT_EQ(r.eval(QStringLiteral("Divide(netincome, NumFarmsInCol)")), 3.5);
    EXPECT_TRUE(r.asked.isEmpty());
    // Adding a name again replaces its value, and the text already set picks it up: 7 / 7 = 1.
    r.expr.addConstant(QStringLiteral("NumFarmsInCol"), 7);
    EXPECT_EQ(r.expr.analyzeExpression(), 1);

    // Drops constants and functions but keeps the handler, so NetIncome is read from the record
    // again (50000) and NumFarmsInCol, unknown there, is 0.
    r.expr.clearIdentifiers();
    EXPECT_EQ(r.eval(QStringLiteral("NetIncome + NumFarmsInCol")), 50000);
    EXPECT_EQ(r.eval(QStringLiteral("Divide(1, 2)")), 0);
    EXPECT_EQ(r.expr.lastError(), ExpressionError::UnknownFunction);
    r.expr.addFunction2(QStringLiteral("Divide"), safeDivide);
    // The text that just failed is not set again; the function is found once it has been added.
    EXPECT_EQ(r.expr.analyzeExpression(), 0.5);
    EXPECT_EQ(r.expr.lastError(), ExpressionError::None);
}

TEST(ExpressionEvaluatorTest, RefusesNamesThatNoFormulaCouldCall)
{
    ExpressionEvaluator expr;
    // In turn an empty name, a leading digit, a space, an operator character and a letter outside
    // ASCII.
    for (const char* name : {"", "1x", "a b", "a-b", "\u00e9"})
        EXPECT_THROW(expr.addConstant(QString::fromUtf8(name), 1), Exception) << name;
    EXPECT_THROW(expr.addFunction2(QStringLiteral("Di vide"), safeDivide), Exception);
    // Without a handler an identifier is 0.
    expr.setExpression(QStringLiteral("Unknown + 1"));
    EXPECT_EQ(expr.analyzeExpression(), 1);
}
