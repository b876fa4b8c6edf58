#include "reporting/sql/percentile_values.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"

int PercentilePosition(int RecNo, int N)
{
    // (100 x RecNo / N + 1/2) = (200 x RecNo + N) / (2 x N), rounded half to
    // even in whole numbers.
    const qint64 numerator = 200 * qint64(RecNo) + N;
    const qint64 denominator = 2 * qint64(N);
    qint64 quotient = numerator / denominator;
    const qint64 twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

void ConvertPercentilesToValues(TDataSet* Ranking, const QString& ValueColumn, TDataSet* Groups)
{
    const int n = Ranking->RecordCount();
    Ranking->First();
    for (Groups->First(); !Groups->Eof(); Groups->Next()) {
        const QString column =
            ValueColumn.isEmpty() ? Groups->FieldByName(QStringLiteral("ColumnDesc"))->AsString() : ValueColumn;
        TField* valueField = Ranking->FieldByName(column);
        bool edited = false;
        for (const char* side : {"LeftValue", "RightValue"}) {
            TField* bound = Groups->FieldByName(QLatin1String(side));
            const int percentile = bound->AsInteger();
            if (percentile == 0)
                continue;
            while (Ranking->RecNo() < n && PercentilePosition(Ranking->RecNo(), n) <= percentile)
                Ranking->Next();
            // Back to the last row within the percentile, unless the walk
            // stopped on the first row or on a last row that is within it.
            const bool lastWithin = Ranking->RecNo() == n && PercentilePosition(n, n) <= percentile;
            if (Ranking->RecNo() > 1 && !lastWithin)
                Ranking->Prior();
            if (!edited) {
                Groups->Edit();
                edited = true;
            }
            bound->SetAsInteger(int(Round(valueField->AsFloat())));
        }
        if (edited)
            Groups->Post();
    }
}
