/*
 * Empties a report's output module and sums dataset fields, with TotalField bracketing its loop in
 * the Hold and Return pair, whose calls must match because the first disables the dataset's
 * controls and the second enables them.
 */
#include "reporting/framework/vm_custom_calculations.h"

#include <QScopeGuard>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reporting/framework/dm_vm_custom_output_client.h"

TVmCustomCalculations::TVmCustomCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)
    : FVmDbConn(VmDbConn), FdmOutput(dmOutput)
{ }

TVmCustomCalculations::~TVmCustomCalculations() = default;

bool TVmCustomCalculations::DoCalculations()
{
    if (FdmOutput)
        FdmOutput->Clear();
    return true;
}

QString TVmCustomCalculations::HoldOriginalDataSetPosition(TDataSet* ADataSet)
{
    // Disabled before the empty check, so that the enabling in ReturnToOriginalDataSetPosition has
    // its match for a dataset without records too.
    ADataSet->DisableControls();
    if (ADataSet->IsEmpty() || ADataSet->FieldCount() == 0)
        return QString();
    return ADataSet->Fields()[0]->AsString();
}

void TVmCustomCalculations::ReturnToOriginalDataSetPosition(TDataSet* ADataSet, const QString& sOrigID)
{
    auto enable = qScopeGuard([ADataSet] { ADataSet->EnableControls(); });
    if (!ADataSet->IsEmpty() && ADataSet->FieldCount() > 0)
        ADataSet->Locate(ADataSet->Fields()[0]->FieldName(), sOrigID);
}

double TVmCustomCalculations::TotalField(TClientDataSet* ADataSet, const QString& fieldname)
{
    const QString origId = HoldOriginalDataSetPosition(ADataSet);
    // Set up before the field lookup, so an exception from there also puts the cursor back.
    auto restore = qScopeGuard([&] { ReturnToOriginalDataSetPosition(ADataSet, origId); });
    double total = 0.0;
    TField* field = ADataSet->FieldByName(fieldname);
    for (ADataSet->First(); !ADataSet->Eof(); ADataSet->Next())
        total += field->AsFloat();
    return total;
}
