// The figures of the crop enterprise pages, apart from the database: a crop
// row as read from the page's row view, its preparation (set-aside acres,
// unit conversion, the default price, per-acre figures turned into totals of
// the enterprise), the per-column sums with their farm and row counts, the
// units check and the rows the page prints.  The crop page and the
// cover-crop page both use it.
//
//     TCropRow row;
//     if (!ReadCropRow(rows, useSummary, columnCode, row, &failed)) ...
//     PrepareCropRow(row, prep, sums.unitused);
//     sums.AddRow(row, column, counting.Enter(row, column));
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "reporting/report_types.h"
#include "reports/marbel/enterprise/crop_units.h"
#include "reports/marbel/enterprise/enterprise_lists.h"

class TDataSet;
struct TMbPageRow;

// The Double figures of a crop row, in the order of the row view's columns.
enum TCropValue : int {
    cvAcres,
    cvYield,
    cvSaAcres,
    cvMainShr,
    cvValue,
    cvMainVal,
    cvOtherVal,
    cvHedgeAcctInc,
    cvCropInsInc,
    cvLdpInc,
    cvOtherInc,
    cvTotMiscInc,
    cvGrossRet,
    cvTotDir,
    cvRtODir,
    cvTotOvhd,
    cvTotalExp,
    cvNetRet,
    cvNetvalPu,
    cvDexpPu,
    cvTexpPu,
    cvNetrPu,
    cvBreakPa,
    cvLaborPa,
    cvNetrWsa,
    cvLmCharge,
    cvGvpayPa,
    cvCstwlbrPu,
    cvCstwlmgPu,
    cvNetRetWithGovtLessLbrMgt,
    cvCopWithGovtAndOthIncPerU,
    cvMachineryCostPerAcre,
    cvOperShare, // operator production, worked out by the preparation
    cvCount
};

struct TCropRow
{
    double totalacres = 0;
    std::int64_t averagenet = 0; // the farm's overall net x 1000
    int statecounty = 0;
    QString HdbMainDataId;
    QString OrganizationId;
    int year = 0;
    int ten_code = 0, croptype = 0, unitcode = 0;
    int iTillage = 0, iRowWidth = 0, iGMOtech = 0, iOrganic = 0, iManure = 0, iCoverCrop = 0, iGrownAfterCC = 0;
    int previousCrop = 0;
    std::array<double, cvCount> v{};
    double colsortitem = 0;
};

// Reads the current row of a row view.  With the per-farm summary the first
// three columns are total acres, overall net and state-county, else the
// first is state-county; the others are read by name.  False, with the
// column, when a column is missing or holds no number.
bool ReadCropRow(const TDataSet& row, bool hasSumData, int sortColCode, TCropRow& rec, QString* failedColumn);

struct TCropPreparation
{
    bool convertUnits = false;
    int baseUnit = 0;
    double bushelWeight = 0;
    double defaultPrice = 0; // 0: the row's own price
    bool convert = true;     // the cover crop's columns are never converted
};
// Turns a row's per-acre figures into totals of the enterprise.
void PrepareCropRow(TCropRow& row, const TCropPreparation& prep, unit_ary& unitsUsed);

// Farm counting of the row loop: a farm counts once in the all-farms
// column and once in each column it has rows in.  Only rows that are added
// move it on, so a row left out of the page never makes the farm's next
// row look like a row of a farm already counted.
class TCropFarmCounting
{
public:
    struct Entry
    {
        bool newFarm = false;
        bool newColumnEntry = false;
    };
    Entry Enter(const QString& farmId, double columnValue);
    void Reset() { m_farm.clear(), m_value = 0; }

private:
    QString m_farm;
    double m_value = 0;
};

struct TCropSums
{
    std::array<r_reportarray, cvCount> maininfo{};
    i_reportarray numfarms{};
    i_reportarray numfields{};
    unit_ary unitused{};
    TExpenseLists lists;

    const r_reportarray& Row(TCropValue v) const { return maininfo[v]; }
    // Columns are indexes as in r_reportarray (kAllFarmsColumn for all
    // farms) except where a parameter says it is a report column (1..25,
    // 26 all farms), the numbering of the column placement and the expense
    // lists.
    //
    // Adds a prepared row to reportColumn (1..25) and the all-farms cell,
    // or to the all-farms cell alone for 26; allColumn False keeps it out
    // of the all-farms cell (the cover-crop page).
    void AddRow(const TCropRow& row, int reportColumn, TCropFarmCounting::Entry entry, bool allColumn = true);
    // Moves a grouped overhead repair amount of reportColumn to the direct
    // totals.
    void ShiftToDirect(int reportColumn, double x);
    // The units check: the unit the page prints in, with the sums converted
    // to it where the units convert.  Returns whether the units differ.
    bool ApplyUnitCheck(int& baseUnit, double bushelWeight);
};

// What the page rows need besides the sums.
struct TCropPageInfo
{
    QString unitName;
    int baseUnit = 0;
    int cropCode = 0;
    bool multipleUnits = false;
    bool coverCropPage = false;
    // Cover-crop page: production of each column kept before its zeroing.
    r_reportarray copYields{};
    bool useCopYields = false;
    // Cover-crop page: the report's minimum farm count.  Its four columns
    // always print a cell (0 below the minimum), as its headings always
    // name four columns.
    int minimumFarms = 0;
    QString miscName;
};

// The value rows, section titles and spacers of the page, in print order.
std::vector<TMbPageRow> CropPageRows(const TCropSums& sums, const TCropPageInfo& info);
// The page's line count for the engine.
int CropPageLineCount(const TCropSums& sums, bool coverCropPage);
