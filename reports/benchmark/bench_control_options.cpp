/*
 * Copies four switches out of the client's open control-options row, so that callers need not
 * touch the dataset.
 */
#include "reports/benchmark/bench_control_options.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"

namespace {
// A null field counts as false, like a missing one.
bool flagOf(TClientDataSet* row, const char* name)
{
    TField* field = row->FindField(QLatin1String(name));
    return field && !field->IsNull() && field->AsBoolean();
}
} // namespace

BenchControlOptions BenchControlOptions::Read(const TdmVelmorDbClient* client)
{
    BenchControlOptions options;
    TClientDataSet* row = client ? client->SavedOptions().cdsRepControlOpts() : nullptr;
    // The null test comes first because the other two call into the row. The options returned here
    // still hold their false defaults.
    if (!row || !row->Active() || row->IsEmpty())
        return options;
    options.ShowMedianNotAverage = flagOf(row, "ShowMedianNotAverage");
    options.HighlightAllEntAsOne = flagOf(row, "HighlightAllEntAsOne");
    options.UseCropAveForThermo = flagOf(row, "UseCropAveForThermo");
    options.ShowNameInPopUpBox = flagOf(row, "ShowNameInPopUpBox");
    return options;
}
