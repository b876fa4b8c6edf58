/*
 * Drives an opened engine with rows computed from the row number alone. The report controls go in
 * first, then the page header and title block. Rows follow until the page limit, a cancel or the
 * row cap ends the loop.
 */
#include "testing/sample_report.h"

#include "core/general_utilities.h"
#include "reporting/vm_custom_report_engine.h"

QString SampleReportRowLabel(int row)
{
    return QStringLiteral("Row %1").arg(row, 4, 10, QLatin1Char('0'));
}

// With pages at 0 or below the title block is still written and the answer is 0.
int WriteSampleReport(TVmCustomReportEngine& engine, int pages)
{
    engine.iTotalColumns = 3;
    TReportControlData controls;
    controls.iMinimumFarms = 1;
    controls.showaveragecol = true;
    controls.sReportTitle1 = kSampleReportGroup;
    controls.sFooter = kSampleReportFooter;
    i_reportarray counts{};
    counts[0] = 12;
    counts[1] = 9;
    counts[kAllFarmsColumn] = 21;
    engine.InitOutputControl(kSampleReportTitle, counts, false, rtFarm, htFarm, controls);
    // The title block of the first page.
    const auto heading = [&engine](const QString& text) {
        engine.WriteOutput(true, engine.MainFont, 12, engine.FontStyleHeading, jCenter, 0, -1,
                           engine.GetReportWidthInch(), {}, CenterText(text, engine.ReportWidth), QString(), QString());
    };
    engine.NewPageHeader({});
    heading(engine.ReportName);
    heading(engine.sGroupTitle1);
    engine.WriteOutput(true, engine.MainFont, engine.iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(),
                       QString());
    int row = 0;
    // Destinations that never fill a page stop after as many rows as a
    // full page could hold.
    while (!engine.CancelPrint && row < pages * 100) {
        // Room is checked before the row is counted, so the answer leaves out a row that did not
        // fit. The last page is ended here without starting another.
        if (!engine.ThisManyPageLines(-1, 1)) {
            engine.EndPage(engine.CancelPrint);
            if (engine.PageNum >= pages)
                return row;
            engine.NewPageHeader({});
        }
        ++row;
        r_reportarray values{};
        // Row 3 gives 31.5, -3.75 and 9.0, which covers fractions and a negative column.
        values[0] = row * 10.5;
        values[1] = -row * 1.25;
        values[kAllFarmsColumn] = row * 3.0;
        engine.WriteItem(SampleReportRowLabel(row), values, counts, counts, 1, false, false, false);
        if (row % 5 == 0)
            engine.DrawLine(engine.GetPosInch(0), -1, engine.GetPosInch(4), 1, 3);
    }
    return row;
}
