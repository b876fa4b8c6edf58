/*
 * Helpers for building run-time option datasets: RecreateRtDataSet defines the fields, AppendRtRow
 * and SetRtValues fill rows by field name, and OpenRtQuery loads a scratch dataset.
 */
#include "rankingdb/client/rt_dataset_fields.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"

void RecreateRtDataSet(TClientDataSet* DataSet, const std::vector<RtFieldSpec>& fields,
                       const std::vector<TFieldDef>& copiedDefs)
{
    // Closed before its definitions change, since CreateDataSet builds the new structure from
    // them.
    DataSet->Close();
    TFieldDefs& defs = DataSet->FieldDefs();
    defs.Clear();
    for (const RtFieldSpec& field : fields)
        defs.Add(QLatin1String(field.name), field.type, field.size);
    for (const TFieldDef& def : copiedDefs) {
        if (def.DataType != ftDataSet)
            defs.Add(def.Name, def.DataType, def.Size, def.Required);
    }
    DataSet->CreateDataSet();
    // Set after creation, so rows added from here on are not logged as changes.
    DataSet->SetLogChanges(false);
}

void SetRtValues(TDataSet* DataSet, RtValues values)
{
    // Neither edits nor posts; the caller must have the row in edit or insert state.
    for (const auto& [name, value] : values)
        DataSet->FieldByName(QLatin1String(name))->SetValue(value);
}

void AppendRtRow(TDataSet* DataSet, RtValues values)
{
    DataSet->Append();
    SetRtValues(DataSet, values);
    DataSet->Post();
}

void SetSingleValueCriterion(TDataSet* DataSet)
{
    // LeftValue is not set here; the caller supplies it.
    SetRtValues(DataSet,
                {{"WhereOk", true},
                 {"UseLeft", true},
                 {"UseRight", false},
                 {"RightValue", 0},
                 {"RangeType", false},
                 {"UseRecPos", false},
                 {"SortValueIsCalc", false},
                 {"OnlyIncludeIf", false},
                 {"AutoSort", false}});
}

void OpenRtQuery(TClientDataSet* Generic, const QString& Sql)
{
    Generic->Close();
    Generic->SetCommandText(Sql);
    Generic->Open();
}

void ThrowMissingRtSource(const char* what)
{
    throw Exception(QStringLiteral("The %1 are not open.").arg(QLatin1String(what)));
}
