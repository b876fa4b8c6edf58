/*
 * Finds an identifier's row number through a lower-cased table built once, on first use; position
 * 0 gives row 1.
 */
#include "reports/marbel/enterprise/lvst_other_info.h"

#include <QHash>

int OtherInfoRowOf(const QString& identifier)
{
    static const QHash<QString, int> rows = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(kOtherInfoNames.size()); ++i)
            h.insert(QString::fromLatin1(kOtherInfoNames[i]).toLower(), i + 1);
        return h;
    }();
    return rows.value(identifier.toLower(), 0);
}
