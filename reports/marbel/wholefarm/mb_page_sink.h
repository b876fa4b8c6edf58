// Where a Marbel page goes: the frame starts the page, writes its rows and
// ends it through a TMbPageSink.  TMbEnginePageSink writes to the report
// engine (HTML, printer, PDF); tests use a recording sink.
#pragma once

#include <QString>

#include "reporting/report_types.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"

class TDataSet;
class TVmCustomReportEngine;
struct TReportControlData;

struct TMbPageStart
{
    QString title;
    // Printed value columns, the average column included.
    int totalColumns = 0;
    // The farm counts of the column headings.
    i_reportarray farmCounts{};
    THeaderType headerType = htFarm;
    // Lines a printed page must hold.
    int lineCount = 0;
    // The column definitions whose headings the page prints (may be nullptr).
    TDataSet* definitions = nullptr;
    QString sortDescription;
    // The page's entry in the preview's section list; the engine's report
    // name when empty.
    QString screenSection;
    int helpContext = 0;
    bool batch = false;
    // The page writes its own heading blocks (MbHeadings rows) after the
    // title block, e.g. one per section with the section's farm counts.
    bool headingsInRows = false;
    // Two values per column (beginning and end of year): wider columns.
    bool twoValueMode = false;
    // With twoValueMode on every drawn destination (the in-memory PDF too):
    // the label takes 1.75 inch beside more than 3 columns and 2.0 inch
    // beside one (livestock pages).
    bool labelInchByColumns = false;
    // The kind of rows (farm, crop, livestock) and the report kind the
    // page end's summary names (1 whole farm, 2 crop, 3 livestock).
    TReportType reportType = rtFarm;
    int reportKind = 1;
};

class TMbPageSink
{
public:
    virtual ~TMbPageSink() = default;
    virtual void StartPage(const TMbPageStart& start, const TReportControlData& controls) = 0;
    virtual void WriteRow(const TMbPageRow& row) = 0;
    // DefinitionCount: visible column definitions (1 without definitions).
    virtual void EndPage(const i_reportarray& numfarms, int DefinitionCount, const TReportControlData& controls,
                         const QString& queryDesc) = 0;
};

class TMbEnginePageSink : public TMbPageSink
{
public:
    explicit TMbEnginePageSink(TVmCustomReportEngine& engine) : m_engine(engine) { }

    void StartPage(const TMbPageStart& start, const TReportControlData& controls) override;
    void WriteRow(const TMbPageRow& row) override;
    void EndPage(const i_reportarray& numfarms, int DefinitionCount, const TReportControlData& controls,
                 const QString& queryDesc) override;

    // Whether the engine draws on a landscape page (printer, fancy screen
    // or PDF file).
    static bool LandscapeDrawn(const TVmCustomReportEngine& engine);

private:
    void writePairedItem(const TMbPageRow& row);
    void writeQuantityItem(const TMbPageRow& row);
    void writeSpannedItem(const TMbPageRow& row);
    void writeLabel(const TMbPageRow& row);
    // A value row whose numbers take their decimals by value.
    void writeItemDecimalsByValue(const TMbPageRow& row);

    TVmCustomReportEngine& m_engine;
    TDataSet* m_definitions = nullptr;
    int m_reportKind = 1;
};
