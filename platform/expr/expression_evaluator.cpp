#include "platform/expr/expression_evaluator.h"

#include "platform/expr/expression_texts.h"
#include "platform/text/delphi_exception.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <muParser.h>

namespace {

// muparser is case-sensitive and its own functions and constants are spelt in
// lower case, so the text and every name are lowered before they reach it.
// Only ASCII letters change, which keeps every byte where it was and so the
// positions muparser reports.
std::string lowerAscii(const QByteArray& bytes)
{
    std::string out(bytes.constData(), size_t(bytes.size()));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

bool isValidName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The identifiers of the text with their first spelling; a letter run that
// follows a digit or a point is part of a number ("1e5").
std::map<std::string, QString> spellingsOf(const QString& text)
{
    static const QRegularExpression identifier(QStringLiteral("(?<![0-9.A-Za-z_])[A-Za-z_][A-Za-z0-9_]*"));
    std::map<std::string, QString> spellings;
    for (auto it = identifier.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured();
        spellings.emplace(lowerAscii(name.toUtf8()), name);
    }
    return spellings;
}

double callFunction0(void* function)
{
    return (*static_cast<ExpressionEvaluator::Function0*>(function))();
}

double callFunction2(void* function, double a, double b)
{
    return (*static_cast<ExpressionEvaluator::Function2*>(function))(a, b);
}

// The position of the first comma outside brackets, -1 when none.
int topLevelComma(const QString& text)
{
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')')
            --depth;
        else if (text[i] == u',' && depth == 0)
            return i;
    }
    return -1;
}

// The start of the name of the function whose argument list closes at
// position close, -1 when there is none.
int calledNameAt(const QString& text, int close)
{
    int depth = 0;
    for (int i = std::min(close, int(text.size()) - 1); i >= 0; --i) {
        if (text[i] == u')')
            ++depth;
        else if (text[i] == u'(' && --depth == 0) {
            int start = i;
            while (start > 0 && (text[start - 1].isLetterOrNumber() || text[start - 1] == u'_'))
                --start;
            return start < i ? start : -1;
        }
    }
    return -1;
}

QString nameAt(const QString& text, int start)
{
    int end = start;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
        ++end;
    return text.mid(start, end - start);
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator()
{
    resetParser();
}

ExpressionEvaluator::~ExpressionEvaluator() = default;

// A new parser with the functions of now: the parser refuses a function
// whose name it already took for an identifier, so functions are never
// added to a parser that has seen a text.
void ExpressionEvaluator::resetParser()
{
    m_parser = std::make_unique<mu::Parser>();
    m_parser->SetVarFactory(&ExpressionEvaluator::createSlot, this);
    // Not optimisable: a function's value depends on the caller's state, so
    // the parser must not fold a call into a constant of the compiled text.
    for (const auto& [key, function] : m_functions0)
        m_parser->DefineFunUserData(key, callFunction0, function.get(), false);
    for (const auto& [key, function] : m_functions2)
        m_parser->DefineFunUserData(key, callFunction2, function.get(), false);
    m_slots.clear();
    m_parsed = false;
    m_functionsChanged = false;
}

std::string ExpressionEvaluator::keyOf(const QString& name)
{
    if (!isValidName(name))
        throw Exception(kExprInvalidName.arg(name));
    return lowerAscii(name.toUtf8());
}

void ExpressionEvaluator::addConstant(const QString& name, double value)
{
    m_constants[keyOf(name)] = value;
}

void ExpressionEvaluator::addFunction0(const QString& name, Function0 function)
{
    const std::string key = keyOf(name);
    auto& stored = m_functions0[key];
    stored = std::make_unique<Function0>(std::move(function));
    m_functionsChanged = true;
}

void ExpressionEvaluator::addFunction2(const QString& name, Function2 function)
{
    const std::string key = keyOf(name);
    auto& stored = m_functions2[key];
    stored = std::make_unique<Function2>(std::move(function));
    m_functionsChanged = true;
}

void ExpressionEvaluator::clearIdentifiers()
{
    m_constants.clear();
    m_functions0.clear();
    m_functions2.clear();
    m_functionsChanged = true;
}

void ExpressionEvaluator::setExpression(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_parsed = false;
}

double* ExpressionEvaluator::createSlot(const char* name, void* evaluator)
{
    auto* self = static_cast<ExpressionEvaluator*>(evaluator);
    auto& slot = self->m_slots[name];
    if (!slot) {
        slot = std::make_unique<Slot>();
        slot->key = name;
    }
    return &slot->value;
}

// Parses the text and lists its identifiers; raises the parser's error.
void ExpressionEvaluator::prepare()
{
    if (m_functionsChanged)
        resetParser();
    if (m_parsed)
        return;
    m_parsedText = lowerAscii(m_text.toUtf8());
    m_spelling = spellingsOf(m_text);
    m_used.clear();
    m_parser->SetExpr(m_parsedText);
    for (const auto& [key, value] : m_parser->GetUsedVar()) {
        auto found = m_slots.find(key);
        if (found != m_slots.end())
            m_used.push_back(found->second.get());
    }
    m_parsed = true;
}

double ExpressionEvaluator::resolve(const std::string& key) const
{
    if (auto constant = m_constants.find(key); constant != m_constants.end())
        return constant->second;
    if (auto function = m_functions0.find(key); function != m_functions0.end())
        return (*function->second)();
    if (!m_handler)
        return 0;
    auto spelling = m_spelling.find(key);
    return m_handler(spelling != m_spelling.end() ? spelling->second : QString::fromStdString(key));
}

double ExpressionEvaluator::analyzeExpression()
{
    setError(ExpressionError::None, -1);
    double value = 0;
    try {
        prepare();
        for (Slot* slot : m_used)
            slot->value = resolve(slot->key);
        value = m_parser->Eval();
        if (m_parser->GetNumResults() > 1) {
            setError(ExpressionError::Syntax, topLevelComma(m_text), QStringLiteral(","));
            return 0;
        }
    } catch (const mu::Parser::exception_type& e) {
        // muparser counts bytes; the caller counts characters.
        const int bytePos = e.GetPos();
        // An error with no place (an empty text) is put at the end.
        const int position =
            bytePos < 0 ? int(m_text.size()) : int(QString::fromUtf8(m_text.toUtf8().left(bytePos)).size());
        const QString token = position < 0 ? QString() : m_text.mid(position, int(e.GetToken().size()));
        switch (e.GetCode()) {
        case mu::ecTOO_MANY_PARAMS:
        case mu::ecTOO_FEW_PARAMS: {
            // The parser stops at the closing bracket; name the function.
            const int name = calledNameAt(m_text, position);
            if (name >= 0)
                setError(ExpressionError::ArgumentCount, name, nameAt(m_text, name));
            else
                setError(ExpressionError::Syntax, position, token);
            break;
        }
        case mu::ecUNEXPECTED_PARENS:
            // A "(" after a name the parser took for an identifier: a call of
            // a function nobody defined.
            if (const auto before = m_text.left(position).trimmed(); !before.isEmpty()) {
                static const QRegularExpression trailingName(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*$"));
                const auto match = trailingName.match(before);
                if (match.hasMatch() && m_text.mid(position).trimmed().startsWith(u'(')) {
                    setError(ExpressionError::UnknownFunction, int(match.capturedStart()), match.captured());
                    break;
                }
            }
            setError(ExpressionError::Syntax, position, token);
            break;
        default:
            setError(ExpressionError::Syntax, position, token);
            break;
        }
        return 0;
    }
    if (!std::isfinite(value)) {
        setError(ExpressionError::NotFinite, -1);
        return 0;
    }
    return value;
}

void ExpressionEvaluator::setError(ExpressionError error, int position, const QString& detail)
{
    m_error = error;
    m_errorPosition = error == ExpressionError::None ? -1 : position;
    switch (error) {
    case ExpressionError::None:
        m_errorMessage.clear();
        break;
    case ExpressionError::Syntax:
        m_errorMessage = detail.trimmed().isEmpty() ? kExprSyntaxError.arg(position)
                                                    : kExprSyntaxErrorNear.arg(position).arg(detail);
        break;
    case ExpressionError::UnknownFunction:
        m_errorMessage = kExprUnknownFunction.arg(detail).arg(position);
        break;
    case ExpressionError::ArgumentCount:
        m_errorMessage = kExprArgumentCount.arg(detail).arg(position);
        break;
    case ExpressionError::NotFinite:
        m_errorMessage = kExprNotFinite;
        break;
    }
}
