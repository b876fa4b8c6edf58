#include "platform/dataset/filter_expression.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <utility>

#include "platform/dataset/database_error.h"
#include "platform/dataset/field_value.h"
#include "platform/sql/sql_text.h"

namespace {

// Three-valued logic: a comparison with null is unknown, and only a true
// result lets a row through.
enum class Tri { False, True, Unknown };

Tri notTri(Tri t)
{
    return t == Tri::True ? Tri::False : (t == Tri::False ? Tri::True : Tri::Unknown);
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

enum class TokenKind { End, Name, Number, Text, LParen, RParen, Comma, Operator, Minus };

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;
    int position = 0;
};

} // namespace

struct FilterExpression::Node
{
    enum Kind { Or, And, Not, Compare, In, IsNull, Field, Literal, Truth } kind;
    Op op = Op::Eq;
    bool negated = false;
    std::vector<std::unique_ptr<Node>> children;
    QString name;   // Field
    int field = -1; // Field, after bind
    TFieldType type = ftUnknown;
    QVariant value; // Literal: invalid for NULL, bool, qint64, double or QString
};

using Node = FilterExpression::Node;

namespace {

class Parser
{
public:
    explicit Parser(const QString& text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        if (m_token.kind != TokenKind::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_token.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw EDatabaseError(QStringLiteral("Invalid filter expression \"%1\": %2 at position %3")
                                 .arg(m_text, why)
                                 .arg(m_token.position + 1));
    }

    bool isKeyword(const char* word) const
    {
        return m_token.kind == TokenKind::Name && m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0 &&
            !m_bracketed;
    }

    void advance()
    {
        const int n = m_text.size();
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        m_token = Token();
        m_token.position = m_pos;
        m_bracketed = false;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (lexSymbol(c))
            return;
        if (c == QLatin1Char('\''))
            lexText();
        else if (c == QLatin1Char('['))
            lexBracketedName();
        else if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < n && m_text[m_pos + 1].isDigit()))
            lexNumber();
        else if (c.isLetter() || c == QLatin1Char('_'))
            lexName();
        else
            fail(QStringLiteral("unexpected character \"%1\"").arg(c));
    }

    // Punctuation and the comparison operators, of which "<=", ">=" and
    // "<>" take two characters.
    bool lexSymbol(QChar c)
    {
        static const std::pair<char, TokenKind> single[] = {
            {'(', TokenKind::LParen}, {')', TokenKind::RParen}, {',', TokenKind::Comma}, {'-', TokenKind::Minus}};
        for (const auto& [symbol, kind] : single) {
            if (c == QLatin1Char(symbol)) {
                m_token.kind = kind;
                m_token.text = c;
                ++m_pos;
                return true;
            }
        }
        if (c != QLatin1Char('=') && c != QLatin1Char('<') && c != QLatin1Char('>'))
            return false;
        m_token.kind = TokenKind::Operator;
        m_token.text = c;
        ++m_pos;
        if (m_pos < m_text.size() &&
            (m_text[m_pos] == QLatin1Char('=') || (c == QLatin1Char('<') && m_text[m_pos] == QLatin1Char('>')))) {
            m_token.text += m_text[m_pos];
            ++m_pos;
        }
        return true;
    }

    // A quoted text, in which a doubled quote stands for one.
    void lexText()
    {
        const int n = m_text.size();
        QString value;
        ++m_pos;
        while (true) {
            if (m_pos >= n)
                fail(QStringLiteral("unterminated text"));
            if (m_text[m_pos] == QLatin1Char('\'')) {
                if (m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            value += m_text[m_pos++];
        }
        m_token.kind = TokenKind::Text;
        m_token.text = value;
    }

    // "[Field Name]": a name that may hold blanks and is never a keyword.
    void lexBracketedName()
    {
        const int end = m_text.indexOf(QLatin1Char(']'), m_pos + 1);
        if (end < 0)
            fail(QStringLiteral("unterminated field name"));
        m_token.kind = TokenKind::Name;
        m_token.text = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_bracketed = true;
        m_pos = end + 1;
    }

    // Digits and points, then an exponent only when digits follow the "e".
    void lexNumber()
    {
        const int n = m_text.size();
        const int start = m_pos;
        while (m_pos < n && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        if (m_pos < n && (m_text[m_pos] == QLatin1Char('e') || m_text[m_pos] == QLatin1Char('E'))) {
            int p = m_pos + 1;
            if (p < n && (m_text[p] == QLatin1Char('+') || m_text[p] == QLatin1Char('-')))
                ++p;
            if (p < n && m_text[p].isDigit()) {
                m_pos = p;
                while (m_pos < n && m_text[m_pos].isDigit())
                    ++m_pos;
            }
        }
        m_token.kind = TokenKind::Number;
        m_token.text = m_text.mid(start, m_pos - start);
    }

    void lexName()
    {
        const int n = m_text.size();
        const int start = m_pos;
        while (m_pos < n && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        m_token.kind = TokenKind::Name;
        m_token.text = m_text.mid(start, m_pos - start);
    }

    std::unique_ptr<Node> make(Node::Kind kind)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        return node;
    }

    // A chain of one binary keyword ("a OR b OR c"), left to right, as one
    // node over all its terms: a chain of any length nests no deeper.
    std::unique_ptr<Node> parseChain(const char* keyword, Node::Kind kind, std::unique_ptr<Node> (Parser::*next)())
    {
        auto first = (this->*next)();
        if (!isKeyword(keyword))
            return first;
        auto node = make(kind);
        node->children.push_back(std::move(first));
        while (isKeyword(keyword)) {
            advance();
            node->children.push_back((this->*next)());
        }
        return node;
    }

    // Each bracket and NOT reads one level deeper; far beyond any real
    // filter the text is refused before the reading runs out of stack.
    class Deeper
    {
    public:
        explicit Deeper(Parser& parser) : m_parser(parser)
        {
            if (++m_parser.m_depth > kMostNesting)
                m_parser.fail(QStringLiteral("nested too deeply"));
        }
        ~Deeper() { --m_parser.m_depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Parser& m_parser;
    };
    static constexpr int kMostNesting = 100;

    std::unique_ptr<Node> parseOr() { return parseChain("OR", Node::Or, &Parser::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseChain("AND", Node::And, &Parser::parseNot); }

    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("NOT")) {
            const Deeper deeper(*this);
            advance();
            auto node = make(Node::Not);
            node->children.push_back(parseNot());
            return node;
        }
        return parsePredicate();
    }

    std::unique_ptr<Node> parsePredicate()
    {
        auto left = parseOperand();
        if (m_token.kind == TokenKind::Operator) {
            auto node = make(Node::Compare);
            const QString op = m_token.text;
            node->op = op == QLatin1String("=") ? Op::Eq
                : op == QLatin1String("<>")     ? Op::Ne
                : op == QLatin1String("<")      ? Op::Lt
                : op == QLatin1String(">")      ? Op::Gt
                : op == QLatin1String("<=")     ? Op::Le
                : op == QLatin1String(">=")     ? Op::Ge
                                                : (fail(QStringLiteral("unknown operator \"%1\"").arg(op)), Op::Eq);
            advance();
            node->children.push_back(std::move(left));
            node->children.push_back(parseOperand());
            return node;
        }
        if (isKeyword("IS")) {
            advance();
            auto node = make(Node::IsNull);
            if (isKeyword("NOT")) {
                node->negated = true;
                advance();
            }
            if (!isKeyword("NULL"))
                fail(QStringLiteral("NULL expected"));
            advance();
            node->children.push_back(std::move(left));
            return node;
        }
        bool negated = false;
        if (isKeyword("NOT")) {
            negated = true;
            advance();
            if (!isKeyword("IN"))
                fail(QStringLiteral("IN expected"));
        }
        if (isKeyword("IN")) {
            advance();
            auto node = make(Node::In);
            node->negated = negated;
            node->children.push_back(std::move(left));
            if (m_token.kind != TokenKind::LParen)
                fail(QStringLiteral("\"(\" expected"));
            advance();
            while (true) {
                node->children.push_back(parseOperand());
                if (m_token.kind == TokenKind::Comma) {
                    advance();
                    continue;
                }
                if (m_token.kind != TokenKind::RParen)
                    fail(QStringLiteral("\")\" expected"));
                advance();
                break;
            }
            return node;
        }
        if (left->kind == Node::Field || left->kind == Node::Literal) {
            // A field or value alone: its truth (a Boolean, or a number not 0).
            auto node = make(Node::Truth);
            node->children.push_back(std::move(left));
            return node;
        }
        return left;
    }

    std::unique_ptr<Node> parseOperand()
    {
        switch (m_token.kind) {
        case TokenKind::LParen: {
            const Deeper deeper(*this);
            advance();
            auto inner = parseOr();
            if (m_token.kind != TokenKind::RParen)
                fail(QStringLiteral("\")\" expected"));
            advance();
            return inner;
        }
        case TokenKind::Minus: {
            advance();
            if (m_token.kind != TokenKind::Number)
                fail(QStringLiteral("number expected"));
            m_token.text.prepend(QLatin1Char('-'));
            return parseOperand();
        }
        case TokenKind::Number: {
            auto node = make(Node::Literal);
            bool ok = false;
            const qint64 whole = m_token.text.toLongLong(&ok);
            if (ok) {
                node->value = whole;
            } else {
                const double real = QLocale::c().toDouble(m_token.text, &ok);
                if (!ok)
                    fail(QStringLiteral("invalid number \"%1\"").arg(m_token.text));
                node->value = real;
            }
            advance();
            return node;
        }
        case TokenKind::Text: {
            auto node = make(Node::Literal);
            node->value = m_token.text;
            advance();
            return node;
        }
        case TokenKind::Name: {
            if (!m_bracketed) {
                if (isKeyword("TRUE") || isKeyword("FALSE")) {
                    auto node = make(Node::Literal);
                    node->value = isKeyword("TRUE");
                    advance();
                    return node;
                }
                if (isKeyword("NULL")) {
                    auto node = make(Node::Literal);
                    advance();
                    return node;
                }
                if (isKeyword("AND") || isKeyword("OR") || isKeyword("NOT") || isKeyword("IN") || isKeyword("IS"))
                    fail(QStringLiteral("unexpected \"%1\"").arg(m_token.text));
            }
            auto node = make(Node::Field);
            node->name = m_token.text;
            advance();
            return node;
        }
        case TokenKind::End:
            fail(QStringLiteral("unexpected end"));
        default:
            fail(QStringLiteral("unexpected \"%1\"").arg(m_token.text));
        }
    }

    const QString& m_text;
    int m_pos = 0;
    int m_depth = 0;
    Token m_token;
    bool m_bracketed = false;
};

// ---- evaluation

struct Value
{
    QVariant v;      // invalid for null
    TFieldType type; // ftUnknown for literals
};

bool isNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}

bool isInteger(const QVariant& v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

bool textAsNumber(const QVariant& v, double* out)
{
    bool ok = false;
    *out = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok;
}

bool truthOf(const QVariant& v, bool* ok)
{
    *ok = true;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    double number = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (textAsNumber(v, &number))
            return number != 0.0;
    }
    *ok = false;
    return false;
}

// -1, 0, 1; or 2 when the values cannot be compared.
int compareValues(const Value& a, const Value& b)
{
    const QVariant& x = a.v;
    const QVariant& y = b.v;
    if (x.typeId() == QMetaType::Bool || y.typeId() == QMetaType::Bool) {
        bool okX = false, okY = false;
        const bool bx = truthOf(x, &okX);
        const bool by = truthOf(y, &okY);
        if (!okX || !okY)
            return 2;
        return bx == by ? 0 : (bx ? 1 : -1);
    }
    const bool dateX =
        x.typeId() == QMetaType::QDateTime || x.typeId() == QMetaType::QDate || x.typeId() == QMetaType::QTime;
    const bool dateY =
        y.typeId() == QMetaType::QDateTime || y.typeId() == QMetaType::QDate || y.typeId() == QMetaType::QTime;
    if (dateX || dateY) {
        try {
            const QDateTime dx = FieldValueDateTime(a.type, x);
            const QDateTime dy = FieldValueDateTime(b.type, y);
            const int c = dx.date() < dy.date() ? -1 : (dy.date() < dx.date() ? 1 : 0);
            if (c != 0)
                return c;
            return dx.time() < dy.time() ? -1 : (dy.time() < dx.time() ? 1 : 0);
        } catch (const Exception&) {
            return 2;
        }
    }
    if (isNumber(x) || isNumber(y)) {
        if (isInteger(x) && isInteger(y)) {
            const qint64 ix = x.toLongLong(), iy = y.toLongLong();
            return ix < iy ? -1 : (ix > iy ? 1 : 0);
        }
        double dx = 0, dy = 0;
        if (isNumber(x))
            dx = x.toDouble();
        else if (!textAsNumber(x, &dx))
            return 2;
        if (isNumber(y))
            dy = y.toDouble();
        else if (!textAsNumber(y, &dy))
            return 2;
        return dx < dy ? -1 : (dx > dy ? 1 : 0);
    }
    if (x.typeId() == QMetaType::QByteArray || y.typeId() == QMetaType::QByteArray) {
        const QByteArray bx = x.toByteArray(), by = y.toByteArray();
        return bx < by ? -1 : (by < bx ? 1 : 0);
    }
    QString sx, sy;
    const int c = FieldText(x, sx).compare(FieldText(y, sy), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Value valueOf(const Node& node, const PackedValues& row)
{
    if (node.kind == Node::Field)
        return Value{row.value(size_t(node.field)), node.type};
    return Value{node.value, ftUnknown};
}

Tri evaluate(const Node& node, const PackedValues& row);

// The first term that decides ends the chain (True for OR, False for AND);
// otherwise an unknown term makes the whole unknown.
Tri evaluateChain(const Node& node, const PackedValues& row)
{
    const Tri decides = node.kind == Node::Or ? Tri::True : Tri::False;
    bool unknown = false;
    for (const auto& child : node.children) {
        const Tri term = evaluate(*child, row);
        if (term == decides)
            return decides;
        unknown = unknown || term == Tri::Unknown;
    }
    return unknown ? Tri::Unknown : notTri(decides);
}

// Values that cannot be compared are only ever unequal.
Tri evaluateCompare(const Node& node, const PackedValues& row)
{
    const Value a = valueOf(*node.children[0], row);
    const Value b = valueOf(*node.children[1], row);
    if (!a.v.isValid() || !b.v.isValid())
        return Tri::Unknown;
    const int c = compareValues(a, b);
    if (c == 2)
        return node.op == Op::Ne ? Tri::True : Tri::False;
    bool result = false;
    switch (node.op) {
    case Op::Eq:
        result = c == 0;
        break;
    case Op::Ne:
        result = c != 0;
        break;
    case Op::Lt:
        result = c < 0;
        break;
    case Op::Gt:
        result = c > 0;
        break;
    case Op::Le:
        result = c <= 0;
        break;
    case Op::Ge:
        result = c >= 0;
        break;
    }
    return result ? Tri::True : Tri::False;
}

// A null in the list makes a miss unknown, as "a = NULL" would be.
Tri evaluateIn(const Node& node, const PackedValues& row)
{
    const Value a = valueOf(*node.children[0], row);
    if (!a.v.isValid())
        return Tri::Unknown;
    bool sawNull = false;
    for (size_t i = 1; i < node.children.size(); ++i) {
        const Value b = valueOf(*node.children[i], row);
        if (!b.v.isValid()) {
            sawNull = true;
            continue;
        }
        if (compareValues(a, b) == 0)
            return node.negated ? Tri::False : Tri::True;
    }
    if (sawNull)
        return Tri::Unknown;
    return node.negated ? Tri::True : Tri::False;
}

Tri evaluateTruth(const Node& node, const PackedValues& row)
{
    const Value a = valueOf(*node.children[0], row);
    if (!a.v.isValid())
        return Tri::Unknown;
    bool ok = false;
    const bool t = truthOf(a.v, &ok);
    return ok ? (t ? Tri::True : Tri::False) : Tri::Unknown;
}

Tri evaluate(const Node& node, const PackedValues& row)
{
    switch (node.kind) {
    case Node::Or:
    case Node::And:
        return evaluateChain(node, row);
    case Node::Not:
        return notTri(evaluate(*node.children[0], row));
    case Node::Compare:
        return evaluateCompare(node, row);
    case Node::In:
        return evaluateIn(node, row);
    case Node::IsNull: {
        const bool isNull = !valueOf(*node.children[0], row).v.isValid();
        return (isNull != node.negated) ? Tri::True : Tri::False;
    }
    case Node::Truth:
        return evaluateTruth(node, row);
    case Node::Field:
    case Node::Literal:
        break;
    }
    return Tri::Unknown;
}

void bindNode(Node& node, const StoreMeta& meta)
{
    if (node.kind == Node::Field) {
        node.field = meta.indexOf(node.name);
        if (node.field < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(node.name));
        node.type = meta.defs[node.field].DataType;
        if (node.type == ftDataSet)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be used in a filter").arg(node.name));
    }
    for (auto& child : node.children)
        bindNode(*child, meta);
}

} // namespace

FilterExpression::FilterExpression(const QString& text)
{
    m_root = Parser(text).parseAll();
}

FilterExpression::~FilterExpression() = default;

void FilterExpression::bind(const StoreMeta& meta)
{
    bindNode(*m_root, meta);
    m_bound = &meta;
}

bool FilterExpression::matches(const PackedValues& values) const
{
    return evaluate(*m_root, values) == Tri::True;
}
