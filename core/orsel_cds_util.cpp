/*
 * Copies records and field definitions between datasets, pairing fields by name and leaving out
 * nested datasets. CopyAllRecords loops over the source and lets CopyFieldValues fill each new
 * record; its answer decides between Post and Cancel. CopyCurrentRecord does its own copying and
 * lets errors out to the caller.
 */
#include "core/orsel_cds_util.h"

#include "platform/dataset/client_data_set.h"

void CopyCurrentRecord(TDataSet* Source, TDataSet* Dest, const QString& NewKey, int FirstField)
{
    // Declared outside the if because target may point to it until Post.
    TClientDataSet secondCursor;
    TDataSet* target = Dest;
    if (Source == Dest) {
        auto* cds = dynamic_cast<TClientDataSet*>(Source);
        if (!cds)
            throw EDatabaseError(QStringLiteral("A record can be copied within a client dataset only"));
        secondCursor.CloneCursor(cds, true);
        target = &secondCursor;
    }
    target->Append();
    for (int i = FirstField; i < Source->FieldCount(); ++i) {
        const TField* field = Source->Fields()[i];
        if (field->DataType() == ftDataSet)
            continue;
        if (TField* into = target->FindField(field->FieldName()))
            into->SetValue(field->Value());
    }
    // Set after the loop so that the new key replaces a value copied into the same field.
    if (!NewKey.isEmpty())
        target->Fields()[0]->SetAsString(NewKey);
    target->Post();
}

void DeleteAllRecords(TDataSet* DataSet)
{
    if (!DataSet->Active())
        return;
    DataSet->First();
    // Delete leaves the cursor on a neighbouring record, so no Next is needed, and one would skip
    // records.
    while (!DataSet->IsEmpty())
        DataSet->Delete();
}

void CopyFieldDefs(TClientDataSet* Source, TClientDataSet* Dest, bool CreateDataSet)
{
    Dest->Close();
    Dest->FieldDefs().Clear();
    for (const TFieldDef& def : Source->FieldDefs()) {
        if (def.DataType != ftDataSet)
            Dest->FieldDefs().Add(def.Name, def.DataType, def.Size, def.Required);
    }
    if (CreateDataSet)
        Dest->CreateDataSet();
}

bool CopyFieldValues(TDataSet* Source, TDataSet* Dest, int FirstField, const QStringList* FieldNames)
{
    bool result = true;
    // A negative FirstField counts as 0.
    for (int i = qMax(FirstField, 0); i < Source->FieldCount(); ++i) {
        const TField* field = Source->Fields()[i];
        if (field->DataType() == ftDataSet)
            continue;
        if (FieldNames && !FieldNames->contains(field->FieldName(), Qt::CaseInsensitive))
            continue;
        TField* into = Dest->FindField(field->FieldName());
        if (!into)
            continue;
        try {
            into->SetValue(field->Value());
        } catch (const Exception&) {
            result = false;
        }
    }
    return result;
}

bool CopyAllRecords(TDataSet* Source, TDataSet* Dest, int FirstField)
{
    bool result = true;
    Source->First();
    while (!Source->Eof() && result) {
        Dest->Append();
        result = CopyFieldValues(Source, Dest, FirstField);
        if (result)
            Dest->Post();
        else
            Dest->Cancel();
        // Also runs after a failed record, so Source has then moved past it.
        Source->Next();
    }
    return result;
}
