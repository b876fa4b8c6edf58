/*
 * Builds the matrix and answers questions about its cells. Columns come first; each row then
 * appends one cell to every column, and these cells point to one shared row record, so a cell
 * still knows its farm after its column has been sorted on its own. With bShowAverage set, totals,
 * counts and averages are kept while rows are added; medians, deviations and deciles wait for the
 * sort and statistics methods. The row touched last is remembered, so that values set by key in
 * row order find their row without a search.
 */
#include "reporting/matrix/vm_custom_data.h"

#include <cmath>

#include "core/general_utilities.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/report_texts.h"
#include "reporting/report_types.h"

namespace {

// Delphi's Round of rowTotal * percent / 100: halves go to the even
// neighbour, worked out in whole numbers so that no binary fraction decides.
int roundedShare(int rowTotal, int percent)
{
    // The product is formed in 64 bits because it could overflow an int. 5 rows at 50 percent give
    // 250: quotient 2, remainder 50, and 2 is even, so the share is 2; 7 rows give 350, and the
    // odd quotient 3 becomes 4.
    const qint64 product = qint64(rowTotal) * percent;
    qint64 quotient = product / 100;
    const qint64 remainder = product % 100;
    if (remainder > 50 || (remainder == 50 && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

// Assigns the text unless to holds that very text already (the same
// characters in memory, so the same text, and the same nullness).
void assignText(QString& to, const QString& from)
{
    // Equal text in another buffer counts as different here and is assigned, which costs a
    // reference count change but gives the same result.
    if (to.constData() != from.constData() || to.size() != from.size() || to.isNull() != from.isNull())
        to = from;
}

// A spare row record takes on the row.  A benchmark fills one matrix per
// measure with mostly the same farm-years in the same order, so a record
// mostly gets the texts it holds already and no reference count changes.
void assignRow(TFarmInfoRec& to, const TFarmInfoRec& from)
{
    // A spare still carries its former row's data, so every field has to be taken over here; a
    // field added to TFarmInfoRec and left out would show the old row's value in the new row.
    assignText(to.sFbmFarmID, from.sFbmFarmID);
    assignText(to.sHdbMainDataId, from.sHdbMainDataId);
    assignText(to.sFarmerName, from.sFarmerName);
    assignText(to.sFarmerAddr, from.sFarmerAddr);
    assignText(to.sAnalystID, from.sAnalystID);
    assignText(to.sEnterpriseGuid, from.sEnterpriseGuid);
    to.iDupCount = from.iDupCount;
    assignText(to.sEntDesc, from.sEntDesc);
    to.rSizeDivisor = from.rSizeDivisor;
    to.rCOPDivisor = from.rCOPDivisor;
    to.bDeleted = from.bDeleted;
    to.bPrinted = from.bPrinted;
}

} // namespace

TVM_CustomData::TVM_CustomData()
{
    resizeColumnArrays(0);
}

TVM_CustomData::~TVM_CustomData() = default;

void TVM_CustomData::resizeColumnArrays(int columns)
{
    // resize keeps existing entries, so adding a column leaves the earlier columns' headers and
    // figures in place. A new column starts with zeros and without a usable deviation.
    const size_t size = size_t(columns) + 1;
    aHeaderInfo.resize(size);
    aDataTotals.resize(size, 0.0);
    aAverages.resize(size, 0.0);
    aMedians.resize(size, 0.0);
    aStdDevs.resize(size, 0.0);
    aDeciles.resize(size);
    aHasDataCount.resize(size, 0.0);
    aNoUsableStdDev.resize(size, true);
}

void TVM_CustomData::ClearAllData(bool bEverything)
{
    // The cells go in both modes, because they hold raw pointers to records that are about to be
    // freed or set aside for other rows.
    m_columns.clear();
    if (bEverything) {
        m_rows.clear();
        m_spareRows.clear();
    } else {
        // The records go to the spares, in their order, ahead of the spares
        // not used again since the last clearing.
        for (size_t k = m_nextSpareRow; k < m_spareRows.size(); ++k)
            m_rows.push_back(std::move(m_spareRows[k]));
        // m_rows now holds the records just used, followed by the leftovers. The swap makes that
        // list the spares, and the clear drops the old list, whose pointers have all been moved
        // out: 3 spares used and 2 left over give 5 spares again.
        m_spareRows.swap(m_rows);
        m_rows.clear();
    }
    m_nextSpareRow = 0;
    aHeaderInfo.clear();
    aDataTotals.clear();
    aAverages.clear();
    aMedians.clear();
    aStdDevs.clear();
    aDeciles.clear();
    aHasDataCount.clear();
    aNoUsableStdDev.clear();
    resizeColumnArrays(0);
    m_iColTotal = 0;
    m_iRowTotal = 0;
    m_iNumHdrRows = 0;
    m_iCurrentRow = 0;
    // Opens the matrix for columns again, which AddNewColumn refuses once a row exists.
    m_bNoDataYet = true;
    if (bEverything) {
        iSplitPercentage = 0;
        m_iSplitCount = 0;
        bShowHighLowSplit = false;
        bSortRowsByOneCol = false;
        bHighLightFarm = false;
        sHighLightFarmDisplay.clear();
        sHighLightFarmCompare.clear();
    }
}

// ---- building ----

bool TVM_CustomData::AddNewColumn(const TCustDataHdrRec& rNewColumn)
{
    // Rows already stored would have no cell in a later column, so the first row closes the set of
    // columns.
    if (!m_bNoDataYet || m_iColTotal >= kMaxMatrixColumns)
        return false;
    ++m_iColTotal;
    // The cell vectors count from 0 and the per-column arrays from 1: column 1 is m_columns[0] but
    // aHeaderInfo[1]. cells() makes the shift.
    m_columns.emplace_back();
    resizeColumnArrays(m_iColTotal);
    aHeaderInfo[size_t(m_iColTotal)] = rNewColumn;
    int titles = 0;
    for (const QString* title : {&rNewColumn.sTitle1, &rNewColumn.sTitle2, &rNewColumn.sTitle3}) {
        if (!title->trimmed().isEmpty())
            ++titles;
    }
    // Filled titles are counted, not their positions: a column with only sTitle1 and sTitle3 asks
    // for 2 header rows.
    m_iNumHdrRows = std::max(m_iNumHdrRows, titles);
    return true;
}

void TVM_CustomData::ReserveRows(int rows)
{
    if (rows <= 0)
        return;
    // reserve takes a whole capacity and not an increase, so the rows already present are added.
    const size_t total = size_t(m_iRowTotal) + size_t(rows);
    m_rows.reserve(total);
    for (Column& column : m_columns)
        column.reserve(total);
}

bool TVM_CustomData::AddNewRow(const TFarmInfoRec& rFarmInfo, const std::vector<double>& aNewData,
                               const std::vector<bool>& aHasNoData)
{
    // Checked before anything changes, so that a refused row cannot leave one column longer than
    // another.
    if (m_iColTotal == 0 || int(aNewData.size()) < m_iColTotal || int(aHasNoData.size()) < m_iColTotal)
        return false;
    std::unique_ptr<TFarmInfoRec> row;
    if (m_nextSpareRow < m_spareRows.size()) {
        // The index moves past the record taken and leaves an empty pointer behind, which
        // ClearAllData does not carry over.
        row = std::move(m_spareRows[m_nextSpareRow++]);
        assignRow(*row, rFarmInfo);
    } else {
        row = std::make_unique<TFarmInfoRec>(rFarmInfo);
    }
    row->bDeleted = false;
    row->bPrinted = false;
    for (int c = 1; c <= m_iColTotal; ++c) {
        double value = aNewData[size_t(c - 1)];
        const bool missing = IsMissingValue(value);
        // NaN compares false with everything and would upset a sort that uses it as a key.
        if (std::isnan(value))
            value = MissingValueMarker;
        // A missing value stays recognisable: it is never divided.
        if (!missing && aHeaderInfo[size_t(c)].bDivideB4PutInMatrix && row->rSizeDivisor != 0.0)
            value /= row->rSizeDivisor;
        // The value passed in stays in a cell without value as its sort key; unlike
        // SetValueWithCodeAndID, this method puts no filler there.
        const bool noValue = aHasNoData[size_t(c - 1)] || missing;
        // The record has its own heap allocation, so this pointer stays good when the row moves
        // into m_rows and when that vector grows.
        cells(c).push_back({value, noValue, row.get()});
        if (bShowAverage && !noValue)
            countValue(c, value);
    }
    m_rows.push_back(std::move(row));
    ++m_iRowTotal;
    if (m_bNoDataYet) {
        m_iCurrentRow = 1;
        m_bNoDataYet = false;
    }
    // Worked out anew for each row, so a changed iSplitPercentage takes effect with the next row
    // added. 13 rows at 20 percent are 2.6, giving a split of 3.
    m_iSplitCount = roundedShare(m_iRowTotal, iSplitPercentage);
    return true;
}

void TVM_CustomData::countValue(int c, double value)
{
    // To be called once per cell, when it gains its first value; a further amount for the same
    // cell must change the total but not the count.
    aDataTotals[size_t(c)] += value;
    aHasDataCount[size_t(c)] += 1.0;
    aAverages[size_t(c)] = aDataTotals[size_t(c)] / aHasDataCount[size_t(c)];
}

void TVM_CustomData::uncountValue(int c, double value)
{
    // value must be what the cell holds now, after any division and additions, or the total
    // drifts. When the last value leaves, the average becomes 0 instead of a division by zero.
    aDataTotals[size_t(c)] -= value;
    aHasDataCount[size_t(c)] = std::max(0.0, aHasDataCount[size_t(c)] - 1.0);
    aAverages[size_t(c)] = aHasDataCount[size_t(c)] > 0.0 ? aDataTotals[size_t(c)] / aHasDataCount[size_t(c)] : 0.0;
}

// The current row first, then the next, then every row from the top: rows
// are usually filled in order, so a value finds its row at once.
int TVM_CustomData::findRowPosition(const Column& column, const QString& key)
{
    // The keys are read through this column's own cells, since one position can mean different
    // rows in different columns after a single column was sorted.
    const auto keyOf = [this](const TCustDataRec& cell) -> const QString& {
        return bGettingFarmData ? cell.pFarmInfo->sHdbMainDataId : cell.pFarmInfo->sEnterpriseGuid;
    };
    // validRow turns away row 0 of an empty matrix and the row after the last.
    for (const int r : {m_iCurrentRow, m_iCurrentRow + 1}) {
        if (validRow(r) && keyOf(column[size_t(r - 1)]) == key)
            return r;
    }
    // A key held by several rows gives the topmost of them, unless one of the two tries above has
    // already met another.
    for (int r = 1; r <= m_iRowTotal; ++r) {
        if (keyOf(column[size_t(r - 1)]) == key)
            return r;
    }
    return 0;
}

void TVM_CustomData::SetValueWithCodeAndID(const QString& sFarmHdbMainId, int iVarCode, bool bOrganic, int iVarType,
                                           double rValue, bool bHasNoValue)
{
    int c = 1;
    while (c <= m_iColTotal &&
           !(aHeaderInfo[size_t(c)].iHistCode == iVarCode && aHeaderInfo[size_t(c)].bOrganic == bOrganic &&
             aHeaderInfo[size_t(c)].iTypeCode == iVarType))
        ++c;
    if (c > m_iColTotal)
        return;
    const int r = findRowPosition(cells(c), sFarmHdbMainId);
    if (r == 0)
        return;
    // The next value, for this row or the one after it, then starts its search here.
    m_iCurrentRow = r;
    TCustDataRec& cell = cells(c)[size_t(r - 1)];
    const TCustDataHdrRec& header = aHeaderInfo[size_t(c)];
    if (!bHasNoValue && !IsMissingValue(rValue)) {
        double value = rValue;
        if (header.bDivideB4PutInMatrix && cell.pFarmInfo->rSizeDivisor != 0.0)
            value /= cell.pFarmInfo->rSizeDivisor;
        // The first value replaces the filler and counts the cell; later ones only add to the
        // value and the total. In an undivided column, 5 and then 3 leave 8 in the cell, 8 more in
        // the total and 1 more in the count.
        if (cell.bItemHasNoValue) {
            cell.rItemValue = value;
            cell.bItemHasNoValue = false;
            countValue(c, value);
        } else {
            cell.rItemValue += value;
            aDataTotals[size_t(c)] += value;
            aAverages[size_t(c)] = aDataTotals[size_t(c)] / aHasDataCount[size_t(c)];
        }
        return;
    }
    // The value must leave the total before the filler overwrites it. A cell without value was not
    // counted and is passed over.
    if (!cell.bItemHasNoValue)
        uncountValue(c, cell.rItemValue);
    cell.bItemHasNoValue = true;
    // The filler follows the header's direction, so sorting the column the other way brings these
    // cells to the front.
    cell.rItemValue = header.bSortAsc ? kNoValueFillerAscending : kNoValueFillerDescending;
}

// ---- reading ----

const TCustDataRec* TVM_CustomData::GetCellPtr(int iRowNum, int iColNum)
{
    if (!validRow(iRowNum) || !validColumn(iColNum))
        return nullptr;
    // Reading moves the current row as well, which is why the cell readers are not const.
    m_iCurrentRow = iRowNum;
    return &cells(iColNum)[size_t(iRowNum - 1)];
}

bool TVM_CustomData::CellHasValue(int iRowNum, int iColNum)
{
    const TCustDataRec* cell = GetCellPtr(iRowNum, iColNum);
    return cell && !cell->bItemHasNoValue;
}

double TVM_CustomData::GetCellValue(int iRowNum, int iColNum)
{
    const TCustDataRec* cell = GetCellPtr(iRowNum, iColNum);
    return cell ? cell->rItemValue : 0.0;
}

std::vector<double> TVM_CustomData::GetRowValues(int iRowNum)
{
    // Slot 0 stays unused, as in the per-column arrays. After a column was sorted on its own, the
    // values at one position may belong to different farms.
    std::vector<double> values(size_t(m_iColTotal) + 1, 0.0);
    if (!validRow(iRowNum))
        return values;
    for (int c = 1; c <= m_iColTotal; ++c)
        values[size_t(c)] = cells(c)[size_t(iRowNum - 1)].rItemValue;
    m_iCurrentRow = iRowNum;
    return values;
}

std::vector<const TCustDataRec*> TVM_CustomData::GetRowPtrs(int iRowNum)
{
    std::vector<const TCustDataRec*> pointers(size_t(m_iColTotal) + 1, nullptr);
    if (!validRow(iRowNum))
        return pointers;
    for (int c = 1; c <= m_iColTotal; ++c)
        pointers[size_t(c)] = &cells(c)[size_t(iRowNum - 1)];
    m_iCurrentRow = iRowNum;
    return pointers;
}

QString TVM_CustomData::GetHeaderAsString(int iColNumber) const
{
    if (!validColumn(iColNumber))
        return QString();
    const TCustDataHdrRec& header = aHeaderInfo[size_t(iColNumber)];
    QString text;
    // The blank after titles 1 and 2 does not depend on what follows: "Net" with two empty titles
    // gives "Net " with a blank at its end.
    if (!header.sTitle1.isEmpty())
        text += header.sTitle1 + QLatin1Char(' ');
    if (!header.sTitle2.isEmpty())
        text += header.sTitle2 + QLatin1Char(' ');
    if (!header.sTitle3.isEmpty())
        text += header.sTitle3;
    return text;
}

bool TVM_CustomData::FarmIsHighlighted(const QString& sIDYear, const QString& sIDCode) const
{
    if (bGettingFarmData)
        return sIDYear == sHighLightFarmCompare;
    switch (iTheReportType) {
    case ReportTypeCode::GridCrop:
    case ReportTypeCode::GridLivestock:
    case ReportTypeCode::GridValueAdded:
    case ReportTypeCode::GridMarketChannel:
        // The flag picks the key compared: the farm-year matches all of the farm's enterprises,
        // the enterprise key just the one.
        return (bHighlightAllEntAsOne ? sIDYear : sIDCode) == sHighLightFarmCompare;
    case ReportTypeCode::BenchmarkCrop:
    case ReportTypeCode::BenchmarkLivestock:
        // Every enterprise row of the farm-year matches in this mode, so GetWeightedAveFarmValue
        // can combine them.
        if (bUseCropAveForThermo)
            return (iCurrentDataType == 2 || iCurrentDataType == 3) && sIDYear == sHighLightFarmCompare;
        // With all of a farm's enterprises as one the highlight names the
        // farm-year, and every enterprise of it belongs to the farm; a key
        // that names one enterprise (the batch's) still finds that one.
        return sIDCode == sHighLightFarmCompare || (bHighlightAllEntAsOne && sIDYear == sHighLightFarmCompare);
    default:
        return false;
    }
}

QString TVM_CustomData::GetFarmValue(int iColNumber, int iWidth, int iDecPts) const
{
    if (!validColumn(iColNumber))
        return QString();
    // The first highlighted row in the current order decides, so with several of them a sort can
    // change the text; GetWeightedAveFarmValue takes them all in.
    for (const TCustDataRec& cell : cells(iColNumber)) {
        const TFarmInfoRec& row = *cell.pFarmInfo;
        if (!FarmIsHighlighted(row.sHdbMainDataId, row.sEnterpriseGuid))
            continue;
        // A column weighted by the cost-of-production divisor shows a row whose divisor is 0 as
        // not available, even if its cell holds a value.
        if (cell.bItemHasNoValue || (aHeaderInfo[size_t(iColNumber)].iWgtAveType > 1 && row.rCOPDivisor == 0.0))
            return kNotAvailable;
        return FormatFloatField(cell.rItemValue, iWidth, iDecPts, true, true);
    }
    return QString();
}

QString TVM_CustomData::GetWeightedAveFarmValue(int iColNumber, int iWidth, int iDecPts, bool& bHaveData,
                                                double& rValue) const
{
    double weight = 0.0;
    double sum = 0.0;
    if (validColumn(iColNumber)) {
        const int type = aHeaderInfo[size_t(iColNumber)].iWgtAveType;
        for (const TCustDataRec& cell : cells(iColNumber)) {
            const TFarmInfoRec& row = *cell.pFarmInfo;
            if (cell.bItemHasNoValue || !FarmIsHighlighted(row.sHdbMainDataId, row.sEnterpriseGuid))
                continue;
            const double v = cell.rItemValue;
            if (type == 0) {
                weight += 1.0;
                sum += v;
            } else if (type == 1) {
                // Values of 10 and 20 with sizes 100 and 300 give (1000 + 6000) / 400 = 17.5,
                // where the plain mean of type 0 gives 15.
                weight += row.rSizeDivisor;
                sum += row.rSizeDivisor != 0.0 ? v * row.rSizeDivisor : v;
            } else if (type == 2) {
                weight += row.rCOPDivisor;
                if (row.rCOPDivisor != 0.0)
                    sum += v * row.rCOPDivisor;
                else
                    sum += iCurrentDataType == 2 ? v * row.rSizeDivisor : v;
            }
        }
    }
    // Covers a column that does not exist, no highlighted row with a value, and divisors that add
    // up to 0. bHaveData tells the caller that the 0 in rValue is no average.
    if (weight == 0.0) {
        bHaveData = false;
        rValue = 0.0;
        return kNotAvailable;
    }
    bHaveData = true;
    rValue = sum / weight;
    return FormatFloatField(rValue, iWidth, iDecPts, true, true);
}

// ---- tolerances ----

bool TVM_CustomData::AEqualToB(double a, double b)
{
    // Much wider than the tolerance of the orderings: 5.005 equals 5.0 here, yet AGreaterThanB
    // also holds for the pair, so the two do not exclude each other.
    return std::fabs(a - b) <= 0.01;
}

bool TVM_CustomData::ALessThanOrEqualToB(double a, double b)
{
    // The tolerance widens this test and narrows ALessThanB: 2.00005 still passes as at most 2,
    // while 1.99995 is not yet less than 2.
    return a - b <= 0.0001;
}

bool TVM_CustomData::ALessThanB(double a, double b)
{
    return a - b < -0.0001;
}

bool TVM_CustomData::AGreaterThanOrEqualToB(double a, double b)
{
    return a - b >= -0.0001;
}

bool TVM_CustomData::AGreaterThanB(double a, double b)
{
    return a - b > 0.0001;
}

bool TVM_CustomData::IsMissingValue(double value)
{
    // NaN needs its own test, because its difference from the marker is NaN again and AEqualToB
    // would answer false.
    return std::isnan(value) || AEqualToB(value, MissingValueMarker);
}
