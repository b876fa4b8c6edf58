/*
 * Keeps one process-wide map from source text to translation; it starts empty, and a text without
 * an entry comes back unchanged.
 */
#include "platform/text/delphi_text.h"

#include <QHash>

namespace {
QHash<QString, QString>& dictionary()
{
    static QHash<QString, QString> d;
    return d;
}
} // namespace

QString LdTranslate(const QString& text)
{
    const auto& d = dictionary();
    auto it = d.constFind(text);
    return it == d.constEnd() ? text : it.value();
}

void LdSetTranslationDictionary(const QHash<QString, QString>& dict)
{
    dictionary() = dict;
}
