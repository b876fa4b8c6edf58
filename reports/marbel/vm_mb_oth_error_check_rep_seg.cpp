/*
 * Prints the results of the plausibility checks, one small table per check. Print copies the
 * options, starts the page and hands this object as writer to a TErrorCheckRunner, which reports
 * back through BeginSection, WriteCheck and EndSection. iWhichEnterprise is the state they share:
 * it picks the column layout in SetCheckColumns and the cells in WriteCheckRow, so the two must
 * list their columns in the same order. Crop and livestock checks keep the layout BeginSection
 * made, while farm checks get a new one per check because their value column comes and goes.
 */
#include "reports/marbel/vm_mb_oth_error_check_rep_seg.h"

#include <QScopeGuard>

#include "core/general_utilities.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/marbel_texts.h"

using namespace marbel_texts;

namespace {

// The step is the distance to the next column's left edge and the rule is the length of the line
// under the heading. The farm-name column has step 0 because nothing follows it.
struct CheckColumn
{
    QString heading;
    int width;
    double step;
    QString htmlStart;
    double rule;
};

// Turns steps into positions by a running sum. For farm checks without names x0 is 2.25, so the
// farm ID prints at 2.25 with its rule ending at 2.90, the analyst at 3.00 and a value column at
// 4.45.
std::vector<TMbColumn> placeColumns(double x0, const std::vector<CheckColumn>& columns)
{
    std::vector<TMbColumn> placed;
    double x = x0;
    for (const CheckColumn& c : columns) {
        placed.push_back({c.heading, QString(), x, c.width, jLeft, c.htmlStart, x, x + c.rule});
        x += c.step;
    }
    return placed;
}

} // namespace

TVmMb_Oth_ErrorCheck_RepSeg::TVmMb_Oth_ErrorCheck_RepSeg(TVmCustomReporter* ReportParent)
    : TVmMbOthReportSegment(ReportParent)
{ }

void TVmMb_Oth_ErrorCheck_RepSeg::CopyOptions()
{
    TdmVelmorDbClient& client = Client();
    // Starts from fresh defaults, so nothing from an earlier run survives; the else branch below
    // relies on this for the ID bounds and the switches it does not set.
    m_options = TErrorCheckRunOptions();
    m_options.year = client.RunTimeOptions().CurrRankRepOptions().iYear;
    if (client.ProgramState().ThisIsVelmor()) {
        m_options.checks = client.RunTimeOptions().CurrErrorCheckOptions();
        m_options.minId = client.RunTimeOptions().CurrSummRepOptions().iMinimumID;
        m_options.maxId = client.RunTimeOptions().CurrSummRepOptions().iMaximumID;
        m_options.showNames = client.RunTimeOptions().CurrRankRepOptions().bShowIDs;
    } else {
        m_options.checks.FarmGeneral = true;
        m_options.showNames = true;
    }
}

void TVmMb_Oth_ErrorCheck_RepSeg::Print()
{
    CopyOptions();
    TVmCustomReportEngine& engine = Engine();
    StartPage(kErrorCheckReport);
    RunGuarded(
        [&] {
            // An enterprise section broken off leaves the engine's font as it found it.
            const auto restoreFont = qScopeGuard([&] {
                // The flag is set between BeginSection and EndSection only. Without it, a failure
                // before the first section would put the initial iOldFontSize of 0 into the
                // engine.
                if (m_fontChanged)
                    engine.iFontSize = iOldFontSize;
                m_fontChanged = false;
            });
            TErrorCheckRunner runner(Client(), SqlDialect::ForProgram(Client().ProgramState()), SetupClient(), *this);
            runner.Run(m_options);
        },
        kErrorCheckFailed);
    // Stands outside the guarded body so that the page is also ended after a check run that threw.
    EndDbInfoReport();
}

void TVmMb_Oth_ErrorCheck_RepSeg::SetCheckColumns(bool showValue)
{
    const bool names = m_options.showNames;
    std::vector<CheckColumn> columns;
    double x0 = 0;
    int width = 137;
    switch (iWhichEnterprise) {
    case ecsFarm:
        x0 = names ? 1.5 : 2.25;
        width = 95;
        columns = {{kFarmId, 9, 0.75, kCheckHeadFarmId, 0.65}, {kAnalystName, 25, 1.45, kHeadLeft, 1.35}};
        if (showValue)
            columns.push_back({kValue, 10, 0.9, kCheckHeadValue, 0.8});
        if (names)
            columns.push_back(
                {Client().ProgramState().ThisIsVelmor() ? kFarmName : kClientName, 25, 0, kHeadLeft, 1.55});
        break;
    case ecsCrop:
        x0 = names ? 0.1 : 0.9;
        columns = {{kFarmId, 9, 0.75, kHeadLeftFirst, 0.65},  {kCropName, 25, 1.45, kHeadRight, 1.35},
                   {kCropTenure, 12, 0.85, kHeadRight, 0.75}, {kCropType, 12, 0.85, kHeadRight, 0.75},
                   {kAcres, 7, 0.55, kHeadRight, 0.45},       {kAnalystName, 25, 1.45, kHeadLeft, 1.35}};
        if (names)
            columns.push_back({kFarmName, 35, 0, kHeadRight, 1.55});
        break;
    default:
        x0 = names ? 0.1 : 1.05;
        columns = {{kFarmId, 9, 0.75, kHeadLeftFirst, 0.65},
                   {kLivestockName, 25, 1.45, kHeadRight, 1.35},
                   {kDecription, 12, 1.1, kHeadRight, 1.0},
                   {kItemToCheck, 25, 1.45, kHeadLeft, 1.35},
                   {kAnalystName, 25, 1.45, kHeadLeft, 1.35}};
        if (names)
            columns.push_back({kFarmName, 25, 0, kHeadRight, 1.35});
        break;
    }
    // Tells WriteCheckRow whether a value cell belongs in the row. A request for values outside
    // the farm section has no effect.
    bShowingValues = iWhichEnterprise == ecsFarm && showValue;
    SetColumns(placeColumns(x0, columns), width);
}

void TVmMb_Oth_ErrorCheck_RepSeg::StartCheckTable()
{
    StartTable();
}

void TVmMb_Oth_ErrorCheck_RepSeg::BeginSection(TErrorCheckSection section, bool newPage)
{
    if (newPage)
        NewPage();
    // Must be set before SetCheckColumns, which reads it to choose the layout.
    iWhichEnterprise = section;
    SetCheckColumns(false);
    TVmCustomReportEngine& engine = Engine();
    // Sections must not nest: a second BeginSection before EndSection would save 8 as the size to
    // go back to.
    iOldFontSize = engine.iFontSize;
    m_fontChanged = true;
    engine.iFontSize = 8;
}

void TVmMb_Oth_ErrorCheck_RepSeg::EndSection(TErrorCheckSection)
{
    Engine().iFontSize = iOldFontSize;
    m_fontChanged = false;
}

void TVmMb_Oth_ErrorCheck_RepSeg::WriteCheckLine(const QString& text, int column)
{
    // Outside a table (after a check's closing line) the line gets a table of its own.
    const QString start = (FTableOpen ? QString() : QStringLiteral("<table>")) + kRowLeftFirst;
    FTableOpen = true;
    WriteCell(column, text, start, kCellRowEnd, true);
}

void TVmMb_Oth_ErrorCheck_RepSeg::WriteCheck(const TErrorCheckOutcome& outcome)
{
    // Rebuilds the layout before the title is written, since the previous farm check may have had
    // a different number of columns.
    if (outcome.section == ecsFarm) {
        iWhichEnterprise = ecsFarm;
        SetCheckColumns(outcome.showValue);
    }
    if (outcome.pageTest && !Engine().ThisManyPageLines(-1, 4))
        NewPage();
    WriteCheckLine(outcome.title, 1);
    // The title gets its table closed here, so the headings or the result line that follow start a
    // table of their own.
    CloseTable();
    // Headings are written with the first row, so a check that found nothing prints its title and
    // result line without an empty table.
    for (size_t i = 0; i < outcome.rows.size(); ++i) {
        if (i == 0)
            StartCheckTable();
        WriteCheckRow(outcome.rows[i]);
    }
    // A refused query is never reported as a passed check.
    if (outcome.failed)
        WriteCheckLine(kCheckNotRun.arg(outcome.error), 2);
    else if (outcome.rows.empty())
        WriteCheckLine(kCheckPassed, 2);
    // When the outcome asks for no close, the table stays open and FTableOpen makes the next title
    // a further row of it.
    if (outcome.trailingClose)
        CloseTable();
}

void TVmMb_Oth_ErrorCheck_RepSeg::WriteCheckRow(const TErrorCheckCells& cells)
{
    // Cells are gathered in column order. A farm row with values fills columns 1 to 3 with ID,
    // analyst and value, which puts the farm name in column 4.
    QStringList texts{cells.id};
    switch (iWhichEnterprise) {
    case ecsFarm:
        texts << cells.analyst;
        if (bShowingValues)
            texts << cells.value;
        break;
    case ecsCrop:
        texts << cells.entName << cells.tenure << cells.type << cells.acres << cells.analyst;
        break;
    default:
        texts << cells.entName << cells.entDesc << cells.item << cells.analyst;
        break;
    }
    for (int c = 0; c < texts.size(); ++c)
        WriteCell(c + 1, texts[c], c == 0 ? kRowLeftFirst : kRowRight, kCellEnd, false);
    // The cells above leave the line and the HTML row open. The name cell ends both; without names
    // an item with no text has to do it.
    if (m_options.showNames)
        WriteCell(int(texts.size()) + 1, cells.farmName, kRowRight, kCellRowEnd, true);
    else
        WriteMarkup(true, QString(), kRowEnd);
}
