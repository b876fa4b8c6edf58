// Display-order upkeep of the client data modules.  Rows of a dataset with
// a DisplayOrder column are listed in that order.  Orders are odd numbers in
// steps of 2; a row inserted in front of another takes the even number just
// below it, and after posting the rows are renumbered so all orders are odd
// again.  Datasets with a FromBalanceSheet column keep the balance-sheet
// rows in a band from 1 and the others in a band from 10001.
#include "core/dm_ld_custom_client.h"

#include <QHash>
#include <QScopeGuard>
#include <QVariant>

#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {

const QString kDisplayOrder = QStringLiteral("DisplayOrder");
const QString kFromBalanceSheet = QStringLiteral("FromBalanceSheet");
const QString kLoanTerm = QStringLiteral("LoanTerm");

int displayOrderOf(const TDataSet* dataSet)
{
    return dataSet->FieldByName(kDisplayOrder)->AsInteger();
}

struct OrderRow
{
    QVariant key; // the first field's value
    int order = 0;
    bool fromBalanceSheet = false;
};

// The visible rows of a clone of the source (its filter and index kept,
// or ordered by DisplayOrder), read without moving the source.
std::vector<OrderRow> rowsOf(TClientDataSet* source, bool byDisplayOrder)
{
    TClientDataSet clone;
    clone.CloneCursor(source, false);
    if (byDisplayOrder)
        clone.SetIndexFieldNames(kDisplayOrder);
    TField* order = clone.FindField(kDisplayOrder);
    TField* bs = clone.FindField(kFromBalanceSheet);
    std::vector<OrderRow> rows;
    for (clone.First(); !clone.Eof(); clone.Next())
        rows.push_back({clone.Fields()[0]->Value(), order ? order->AsInteger() : 0, bs && bs->AsBoolean()});
    return rows;
}

// Writes new orders row by row through the dataset itself, so its own
// handlers see the changes, and goes back to the row that was current.
void writeDisplayOrders(TDataSet* dataSet, const QList<QPair<QVariant, int>>& orders)
{
    if (orders.isEmpty())
        return;
    const QString keyField = dataSet->Fields()[0]->FieldName();
    const QVariant current = dataSet->IsEmpty() ? QVariant() : dataSet->Fields()[0]->Value();
    for (const auto& entry : orders) {
        if (!dataSet->Locate(keyField, entry.first))
            continue;
        dataSet->Edit();
        dataSet->FieldByName(kDisplayOrder)->SetAsInteger(entry.second);
        dataSet->Post();
    }
    if (current.isValid())
        dataSet->Locate(keyField, current);
}

} // namespace

void TdmLdCustomClient::setupDisplayOrderHandlers()
{
    for (TClientDataSet* cds : ClientDataSets()) {
        if (!cds->Active())
            continue;
        const bool hasOrder = cds->FindField(kDisplayOrder) != nullptr;
        const bool hasBs = cds->FindField(kFromBalanceSheet) != nullptr;
        if (!hasOrder) {
            const QString index = GetDefaultIndexFieldNames(cds);
            if (!index.isEmpty() && cds->IndexFieldNames().isEmpty())
                cds->SetIndexFieldNames(index);
            continue;
        }
        if (UseDisplayOrderEvents(cds)) {
            if (!hasBs) {
                AddEventHandler(cds, ehtBeforeInsert, makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderBeforeInsert),
                                true);
                AddEventHandler(cds, ehtAfterInsert, makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderAfterInsert),
                                true);
                AddEventHandler(cds, ehtAfterPost, makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderAfterPost),
                                true);
                AddEventHandler(cds, ehtOnNewRecord, makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderNewRecord),
                                true);
            } else {
                AddEventHandler(cds, ehtBeforeInsert,
                                makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderWithBsBeforeInsert), true);
                AddEventHandler(cds, ehtAfterInsert,
                                makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderWithBsAfterInsert), true);
                AddEventHandler(cds, ehtAfterPost, makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderWithBsAfterPost),
                                true);
                AddEventHandler(cds, ehtOnNewRecord,
                                makeMethod(this, &TdmLdCustomClient::CDSDisplayOrderWithBsNewRecord), true);
            }
        }
        cds->SetIndexFieldNames(kDisplayOrder);
    }
}

// ---- plain datasets

void TdmLdCustomClient::CDSDisplayOrderBeforeInsert(TDataSet* DataSet)
{
    FResetDisplayOrder = false;
    if (!DataSet->IsEmpty()) {
        FNewDisplayOrderValue = displayOrderOf(DataSet) - 1;
        FResetDisplayOrder = true;
    } else {
        FNewDisplayOrderValue = 1;
    }
}

void TdmLdCustomClient::CDSDisplayOrderNewRecord(TDataSet* DataSet)
{
    DataSet->FieldByName(kDisplayOrder)->SetAsInteger(FNewDisplayOrderValue);
}

void TdmLdCustomClient::CDSDisplayOrderAfterInsert(TDataSet* DataSet)
{
    placeAppendedRow(DataSet, FResetDisplayOrder, FNewDisplayOrderValue);
}

void TdmLdCustomClient::CDSDisplayOrderAfterPost(TDataSet* DataSet)
{
    renumberAfterInsert(DataSet, FResetDisplayOrder, false);
}

// ---- balance-sheet-aware datasets

void TdmLdCustomClient::CDSDisplayOrderWithBsBeforeInsert(TDataSet* DataSet)
{
    FResetDisplayOrderWithBs = false;
    if (DataSet->IsEmpty()) {
        FNewDisplayOrderWithBsValue = FWorkingWithBsRecords ? 1 : 10001;
        return;
    }
    if (FWorkingWithBsRecords) {
        --FLastDispOrderUsedInBsRecs;
        FNewDisplayOrderWithBsValue = FLastDispOrderUsedInBsRecs;
    } else {
        FNewDisplayOrderWithBsValue = qMax(displayOrderOf(DataSet) - 1, 10000);
    }
    FResetDisplayOrderWithBs = true;
}

void TdmLdCustomClient::CDSDisplayOrderWithBsNewRecord(TDataSet* DataSet)
{
    DataSet->FieldByName(kDisplayOrder)->SetAsInteger(FNewDisplayOrderWithBsValue);
}

void TdmLdCustomClient::CDSDisplayOrderWithBsAfterInsert(TDataSet* DataSet)
{
    if (placeAppendedRow(DataSet, FResetDisplayOrderWithBs, FNewDisplayOrderWithBsValue) && FWorkingWithBsRecords)
        FLastDispOrderUsedInBsRecs += 3;
}

void TdmLdCustomClient::CDSDisplayOrderWithBsAfterPost(TDataSet* DataSet)
{
    renumberAfterInsert(DataSet, FResetDisplayOrderWithBs, true);
}

// Appended rather than inserted in front: two above the row that was
// current, and nothing to renumber.
bool TdmLdCustomClient::placeAppendedRow(TDataSet* DataSet, bool& pending, int value)
{
    if (!DataSet->Eof() || !pending)
        return false;
    DataSet->FieldByName(kDisplayOrder)->SetAsInteger(value + 3);
    pending = false;
    return true;
}

// From the highest order down, every positive odd order moves up by 2 until
// the inserted (even) row is met, which takes the odd number above it.
void TdmLdCustomClient::renumberAfterInsert(TDataSet* DataSet, bool& pending, bool withBs)
{
    if (!pending)
        return;
    // Cleared first: the renumbering posts rows and comes back here.
    pending = false;
    auto* cds = dynamic_cast<TClientDataSet*>(DataSet);
    if (!cds)
        return;
    std::vector<OrderRow> rows = rowsOf(cds, true);
    QList<QPair<QVariant, int>> orders;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (withBs && row->fromBalanceSheet != FWorkingWithBsRecords)
            continue;
        const bool odd = row->order > 0 && row->order % 2 == 1;
        orders.append({row->key, odd ? row->order + 2 : row->order + 1});
        if (!odd)
            break;
    }
    writeDisplayOrders(cds, orders);
}

// ---- renumbering a whole dataset

void TdmLdCustomClient::ResetDisplayOrder(TClientDataSet* cdsSource)
{
    if (!cdsSource->FindField(kDisplayOrder))
        return;
    const std::vector<OrderRow> rows = rowsOf(cdsSource, true);
    QList<QPair<QVariant, int>> orders;
    for (size_t i = 0; i < rows.size(); ++i)
        orders.append({rows[i].key, 2 * int(i) + 1});
    writeDisplayOrders(cdsSource, orders);
}

void TdmLdCustomClient::ToggleOrderOfDataSet(TClientDataSet* cdsSource)
{
    const std::vector<OrderRow> rows = rowsOf(cdsSource, true);
    QList<QPair<QVariant, int>> orders;
    for (size_t i = 0; i < rows.size(); ++i)
        orders.append({rows[rows.size() - 1 - i].key, 2 * int(i) + 1});
    cdsSource->DisableControls();
    const auto enable = qScopeGuard([cdsSource] { cdsSource->EnableControls(); });
    writeDisplayOrders(cdsSource, orders);
}

void TdmLdCustomClient::ReorderFromBSDataSet(TClientDataSet* cdsSource)
{
    if (!cdsSource->FindField(kFromBalanceSheet))
        return;
    QList<QPair<QVariant, int>> balanceSheetRows;
    QList<QPair<QVariant, int>> otherRows;
    for (const OrderRow& row : rowsOf(cdsSource, false)) {
        if (row.fromBalanceSheet)
            balanceSheetRows.append({row.key, 1 + 2 * int(balanceSheetRows.size())});
        else
            otherRows.append({row.key, 10001 + 2 * int(otherRows.size())});
    }
    writeDisplayOrders(cdsSource, balanceSheetRows + otherRows);
}

void TdmLdCustomClient::ReOrderLoansFromBSDataSet(TClientDataSet* cdsLoans)
{
    if (!cdsLoans->FindField(kFromBalanceSheet) || !cdsLoans->FindField(kLoanTerm))
        return;
    TClientDataSet copy(QStringLiteral("cdsLoanCopy"));
    CopyFieldDefs(cdsLoans, &copy, true);
    PopulateDS(cdsLoans, &copy, 0, true);

    // Terms in the order the loan schedules list them.
    const int terms[] = {1, 2, 3, 7, 4, 5, 6};
    QList<QPair<QVariant, int>> orders;
    const auto orderBand = [&](const QString& filterFormat, int counter) {
        for (int term : terms) {
            copy.SetFilter(Format(filterFormat, {kFromBalanceSheet, kLoanTerm, term}));
            copy.SetFiltered(true);
            copy.SetIndexFieldNames(QStringLiteral("Description"));
            for (copy.First(); !copy.Eof(); copy.Next()) {
                counter += 2;
                orders.append({copy.Fields()[0]->Value(), counter});
            }
            copy.SetFiltered(false);
            copy.SetFilter(QString());
            copy.SetIndexFieldNames(QString());
        }
    };
    orderBand(QStringLiteral("(%s <> 0) AND (%s = %d)"), -1);
    orderBand(QStringLiteral("(%s = 0) AND (%s = %d)"), 9999);
    writeDisplayOrders(cdsLoans, orders);
}
