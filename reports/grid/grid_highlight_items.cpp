/*
 * Turns the rows of a candidate query into a list of farms or enterprises with the text each
 * shows. The report type decides which column holds which value, so the field numbers in the
 * switch must match the column order of the query that filled the rows. Rows are read in dataset
 * order and the items keep that order. A null or inactive dataset, or a report type without a case
 * here, gives an empty list.
 */
#include "reports/grid/grid_highlight_items.h"

#include <QSet>

#include "platform/dataset/data_set.h"
#include "rankingdb/client/report_option_codes.h"
#include "reports/grid/grid_report_texts.h"

namespace {

QString text(TDataSet* rows, int row, int field)
{
    const QVariant v = rows->RowValue(row, field);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString idText(TDataSet* rows, int row, int field)
{
    // The ID is read as a double and cut to a whole number, so 1234.0 becomes "1234"; a null ID
    // becomes "0", not an empty text.
    return QString::number(qint64(rows->RowValue(row, field).toDouble()));
}

} // namespace

std::vector<GridHighlightItem> GridHighlightItems(int ReportType, TDataSet* Rows, const GridHighlightOptions& Options)
{
    namespace T = ReportTypeCode;
    std::vector<GridHighlightItem> items;
    if (!Rows || !Rows->Active())
        return items;
    const bool wholeFarms = Options.HighlightAllEntAsOne || Options.UseCropAveForThermo;
    QSet<QString> farmsListed;
    for (int r = 0; r < Rows->RecordCount(); ++r) {
        GridHighlightItem item;
        TFarmToLightRec& farm = item.farm;
        QString tail;
        switch (ReportType) {
        case T::GridFarm:
        case T::GridCropPrices:
            farm.sFbmFarmID = idText(Rows, r, 0);
            farm.sHdbMainDataId = text(Rows, r, 1);
            farm.sFarmName = text(Rows, r, 2);
            break;
        case T::GridCrop:
        case T::GridLivestock: {
            farm.sFbmFarmID = idText(Rows, r, 0);
            // The key follows what gets highlighted: column 1 identifies the whole farm, column 4
            // the single enterprise.
            farm.sHdbMainDataId = wholeFarms ? text(Rows, r, 1) : text(Rows, r, 4);
            farm.sFarmName = text(Rows, r, 2);
            farm.iDupCount = Rows->RowValue(r, 3).toInt();
            farm.sEntDesc = text(Rows, r, 5);
            if (!wholeFarms) {
                const QString unit = ReportType == T::GridCrop ? GridTexts::FieldPrefix : GridTexts::EnterprisePrefix;
                // The duplicate count starts at 0, so an enterprise without a description and with
                // count 0 is shown as number 1.
                tail = QStringLiteral(" - ") +
                    (farm.sEntDesc.isEmpty() ? unit + QString::number(farm.iDupCount + 1) : farm.sEntDesc);
            }
            // One item per farm when enterprises of a farm count as one.
            if (ReportType == T::GridLivestock && wholeFarms) {
                if (farmsListed.contains(text(Rows, r, 1)))
                    continue;
                farmsListed.insert(text(Rows, r, 1));
            }
            break;
        }
        case T::GridFeedFed:
            farm.sHdbMainDataId = text(Rows, r, 0);
            farm.sFbmFarmID = idText(Rows, r, 1);
            farm.sFarmName = text(Rows, r, 3);
            break;
        default:
            return items;
        }
        // The name is cleared in the record itself, so callers that use item.farm do not receive
        // it either.
        if (!Options.ShowNameInPopUpBox)
            farm.sFarmName.clear();
        item.text = farm.sFbmFarmID;
        if (!farm.sFarmName.isEmpty())
            item.text += QStringLiteral(" - ") + farm.sFarmName;
        item.text += tail;
        items.push_back(item);
    }
    return items;
}
