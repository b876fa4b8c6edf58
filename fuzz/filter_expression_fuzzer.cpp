// Dataset filters: any text as the Filter of a dataset with columns of
// each kind, compiled and tested on its rows.  A text that is no valid
// filter must raise EDatabaseError.
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/field.h"

namespace {

TClientDataSet& rows()
{
    static TClientDataSet* data = [] {
        auto* cds = new TClientDataSet;
        // The columns of the program's filter texts, and a date.
        TFieldDefs& defs = cds->FieldDefs();
        defs.Add(QStringLiteral("Id"), ftInteger);
        defs.Add(QStringLiteral("GroupID"), ftInteger);
        defs.Add(QStringLiteral("Category"), ftString, 10);
        defs.Add(QStringLiteral("ReportType"), ftSmallint);
        defs.Add(QStringLiteral("UseInVelmorGrid"), ftBoolean);
        defs.Add(QStringLiteral("FromBalanceSheet"), ftBoolean);
        defs.Add(QStringLiteral("LoanTerm"), ftInteger);
        defs.Add(QStringLiteral("HistoricCode"), ftLargeint);
        defs.Add(QStringLiteral("Active"), ftBoolean);
        defs.Add(QStringLiteral("Checked"), ftBoolean);
        defs.Add(QStringLiteral("FilePath"), ftWideString, 60);
        defs.Add(QStringLiteral("Amount"), ftFloat);
        defs.Add(QStringLiteral("Entered Date"), ftDateTime);
        cds->CreateDataSet();
        const QVariantList values[] = {
            {1, 101, "FARM", 1, true, true, 7, 2421, true, true, "C:\\Data\\", 1.5,
             QDateTime(QDate(2024, 1, 31), QTime(8, 0), Qt::UTC)},
            {2, 102, "CROP", 1, false, false, 7, 2425, false, false, "C:\\Data\\O'Neil\\", -2.0, QVariant()},
            {5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant(), QVariant()},
        };
        for (const QVariantList& row : values) {
            cds->Append();
            for (int i = 0; i < row.size(); ++i)
                cds->Fields()[i]->SetValue(row[i]);
            cds->Post();
        }
        return cds;
    }();
    return *data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    TClientDataSet& data = rows();
    data.SetFiltered(false);
    try {
        data.SetFilter(QString::fromUtf8(reinterpret_cast<const char*>(bytes), qsizetype(size)));
        data.SetFiltered(true);
        for (data.First(); !data.Eof(); data.Next()) { }
    } catch (const EDatabaseError&) {
        // Not a filter, or one naming a field the rows lack.
    }
    return 0;
}
