/*
 * Builds the in-memory farm table the dresser tests run on, and reads its IDs back in order so
 * that a test can compare them as one list.
 */
#include "dataentry/tests/dresser_test_support.h"

std::unique_ptr<TClientDataSet> MakeFarmDataSet(const QStringList& ids)
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("cdsFarms"));
    // ID must stay first: RecordIds and the tests read it as field 0.
    ds->FieldDefs().Add(QStringLiteral("ID"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Name"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Acres"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("DetailExists"), ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("HasNotes"), ftBoolean);
    // The width test relies on these sizes: 6 stays 6, while Name's 40 becomes 45.
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 6);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    for (const QString& id : ids) {
        ds->Append();
        ds->FieldByName(QStringLiteral("ID"))->SetAsString(id);
        ds->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Farm ") + id);
        ds->FieldByName(QStringLiteral("Amount"))->SetAsFloat(10.5);
        ds->FieldByName(QStringLiteral("Acres"))->SetAsInteger(100);
        ds->FieldByName(QStringLiteral("DetailExists"))->SetAsBoolean(false);
        ds->FieldByName(QStringLiteral("HasNotes"))->SetAsBoolean(false);
        ds->Post();
    }
    // Appending ends on the last record, so tests start from the first.
    ds->First();
    return ds;
}

QStringList RecordIds(TDataSet& ds)
{
    // Stays empty for a dataset without records.
    QStringList ids;
    for (int row = 0; row < ds.RecordCount(); ++row)
        ids << ds.RowValue(row, 0).toString();
    return ids;
}
