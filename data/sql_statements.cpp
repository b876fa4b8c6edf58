#include "data/sql_statements.h"

#include <sqlite3.h>

namespace {

// Index of the first character of the statement proper: blanks and comments
// in front of it belong to no statement, so an error names the right line.
int firstCodeIndex(const QString& text, int from, int to)
{
    int i = from;
    while (i < to) {
        const QChar c = text.at(i);
        if (c.isSpace())
            ++i;
        else if (c == u'-' && i + 1 < to && text.at(i + 1) == u'-') {
            while (i < to && text.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < to && text.at(i + 1) == u'*') {
            const int end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = (end < 0 || end + 2 > to) ? to : end + 2;
        } else
            break;
    }
    return i;
}

// True when the text holds nothing but blanks and SQL comments.
bool isBlankOrComment(const QString& text)
{
    return firstCodeIndex(text, 0, text.size()) >= text.size();
}

} // namespace

QList<SqlBatchStatement> splitSqlStatements(const QString& batch)
{
    QList<SqlBatchStatement> statements;
    int start = 0;
    for (int i = 0; i < batch.size(); ++i) {
        if (batch.at(i) != u';')
            continue;
        const QString candidate = batch.mid(start, i + 1 - start);
        if (!sqlite3_complete(candidate.toUtf8().constData()))
            continue;
        const int codeStart = firstCodeIndex(batch, start, i + 1);
        if (codeStart < i) // a lone semicolon is no statement
        {
            SqlBatchStatement statement;
            statement.text = batch.mid(codeStart, i + 1 - codeStart).trimmed();
            statement.line = batch.left(codeStart).count(u'\n') + 1;
            statements.append(statement);
        }
        start = i + 1;
    }
    const QString rest = batch.mid(start);
    if (!isBlankOrComment(rest)) {
        const int codeStart = firstCodeIndex(batch, start, batch.size());
        SqlBatchStatement statement;
        statement.text = batch.mid(codeStart).trimmed();
        statement.line = batch.left(codeStart).count(u'\n') + 1;
        statements.append(statement);
    }
    return statements;
}
