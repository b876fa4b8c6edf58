// TVmCustomReportEngine, the output engine every report of the program
// writes through.  It adds to TOrselReportControl what the reports share:
// print margins and font from the settings, the page header (user logo,
// title, date, page number), the footer (left and right texts, page
// number), the print progress display, the statistics layout of the
// summary and Marbel segments (a label column, an optional average column
// and up to 25 report columns, centred on the page, numbers formatted to a
// width and coloured by sign in HTML), the report summary page at the end
// of a Marbel report, and the Marbel-style page headers and column headings.
//
//     TVmCustomReportEngine engine(dataFileName);   // or (environment, name)
//     engine.ReportDest = rdPDFFile;  engine.FileName = path;
//     engine.OpenOutput(poPortrait);
//     engine.iTotalColumns = 3;
//     engine.InitOutputControl(title, counts, false, rtFarm, htFarm, controls);
//     engine.WriteItem("Gross income", values, counts, counts, 0, false, false, false);
//     engine.EndReport(counts, 3, queryDesc, optionRecNum, 0, nullptr);
//     if (!engine.CloseOutput(false)) ...
//
// The statistics layout and number texts are in
// vm_custom_report_engine_stats.cpp, the report summary page in
// vm_report_summary.cpp, the Marbel-style headers in vm_marbel_headings.cpp.
#pragma once

#include <QStringList>

#include "core/vm_decl.h"
#include "reporting/orsel_report_control.h"

class TDataSet;

class TVmCustomReportEngine : public TOrselReportControl
{
public:
    // With the program's environment (ProgramReportEnvironment).
    explicit TVmCustomReportEngine(const QString& DataFileName);
    TVmCustomReportEngine(const TReportEnvironment& environment, const QString& DataFileName);
    ~TVmCustomReportEngine() override;

    QString GetDataFileName() const override;
    void NextPage() override;
    void OpenOutput(TPrinterOrientation Orientation) override;
    // The footer of the page: a rule, the left text, "Page n", the right text.
    void EndPage(bool abort) override;
    void NewPageHeader(const pageheaderproc& SpecialHeader) override;
    void WriteColHeads(int iNumRows, int iNumCols, bool bParse) override;
    int ResetLineHeight(int lines, bool bNormal) override;
    [[nodiscard]] bool CloseOutput(bool printabort) override;

    // Print margins and font from the settings; output folder; footer on.
    void Initialize();

    // ---- statistics layout (iTotalColumns must be set first) ----
    void InitOutputControl(const QString& RepTitle, const i_reportarray& numfarms, bool doingbatch,
                           TReportType rep_type, THeaderType header_type, const TReportControlData& ReportControls);
    void WriteItem(const QString& desc, const r_reportarray& the_data, const i_reportarray& totnumfarms,
                   const i_reportarray& subnumfarms, int decpts, bool divideit, bool showpct, bool bIndent);
    void EndReport(const i_reportarray& numfarms, int totcolumns, const QString& querydesc, int optionrecnum,
                   int typeofreport, tDataSourceRec* pDataSourceList);
    void AddDataSourceList(tDataSourceRec*) { }
    double GetPosInch(int column) const;
    QString GetColumnSpan(int columns) const;
    static QString FormatInt(int intnum, int numwidth, bool showzero);
    static QString FormatReal(double realnum, int numwidth, int decpts, bool showzero);
    static QString GetRealColor(double realnum);
    QString GetCellStart(double realnum) const;
    // The product footer: title and notice, preparer, organization.
    void PrintFooter();
    void WriteColumnHeadings();
    void WriteHyperLinkInPDF(double xinch, double yinch, double width, const pageheaderproc& SpecialHeader,
                             const QString& the_link);

    // ---- report summary page ----
    void WriteReportQuery(const QString& querydesc, int optionrecnum);
    void WriteQueryCell(const QString& the_str, double labelwidth);
    void WriteCounties(const QString& the_str, double labelwidth);

    // ---- Marbel-style page headers and column headings ----
    void StartPrinting_VmMb_Report(bool showtitles, bool showfarms, const QString& sSortedByDesc,
                                   TDataSet* cdsSortByItems);
    void VmMb_NewPageHeader(const pageheaderproc& SpecialHeader, bool bAddColHeads);
    void Add_VmMb_ColHeadings(bool showtitles, bool showfarms, const i_reportarray& iSubNumFarms,
                              TDataSet* cdsSortByItems);

    // ---- state ----
    QStringList ColumnHeadingList;
    TReportType ReportType = rtNone;
    THeaderType HeaderType = htNone;
    bool SaveAsOneFile = false;
    bool bIncludePgNum = true;
    QString sLeftFooter;
    QString sRightFooter;
    QString sGroupTitle1;
    QString sGroupTitle2;
    QString sEnterpriseDesc;
    QString sTableNumber;
    bool bBatchReport = false;
    i_reportarray iNumberFarms{};
    // Rows counted per column, kept for the segments that count them.
    i_reportarray iNumberFields{};
    int iMinimumFarms = 0;
    bool bShowAverage = false;
    bool bMarbel = false;
    QString htmColSpan;
    bool bPanelDataReport = false;
    int iPanelDataFarmYr = 0;
    int iPanelDataRepYr1 = 0;
    int iPanelDataRepYrX = 0;
    bool ThisIsAVelmorMarbelReport = false;
    bool ThisIsAVelmorMarbelGrid = false;
    bool CRE_PrintedHeader = false;
    bool CRE_showtitles = false;
    bool CRE_showfarms = false;
    QString CRE_SortedByDesc;
    // The segment's sort-by items (not owned); must live while pages print.
    TDataSet* CRE_SortByItems = nullptr;
    int iTotalColumns = 0;
    int iLabelWidth = 35;
    int iColumnWidth = 12;
    double rLabelInch = 2.0;
    double rColumnInch = 1.5;

    // Reads the stored margins and font again (after the print-margins
    // dialog changed them).
    void ReadPrintSettings();
    // The current page has its footer (EndPage drew it).
    bool PageFooterDone() const { return FbPageFooterDone; }

private:
    bool FbPageFooterDone = false;
    QString PageDateText() const;
    QString ApplicationTitle() const;
    void PrintFirstPageBanner();
    void PrintRunningHeader(const QString& dateText);
    void PrintUserLogo(const QString& fileName);
    // Releases the footer lines and moves to the footer's rule.
    void StartFooterArea();
    // The statistics report's end for Marbel reports: the summary page.
    void EndMarbelReport(const i_reportarray& numfarms, int totcolumns, const QString& querydesc, int optionrecnum,
                         tDataSourceRec* pDataSourceList);
    void WriteRuleOfUnderscores();
    // One statistics value right-aligned at a column's right edge.
    void WriteStatisticsValue(double value, int column, int decpts, bool showpct);
    // ---- Marbel-style header helpers ----
    void WriteHeaderTitles(double titleWidth);
    void FitCanvasLineHeight(int lines, bool bNormal);
    int BuildColumnDescriptors(const i_reportarray& counts, TDataSet* cdsSortByItems);
    void SetColumnPositions(int columns, bool centred, double ruleWidth);
    void WriteFarmCountRow(int columns, bool showtitles, const i_reportarray& iSubNumFarms);
    void WritePairedSubHeadings(int columns);
    // ---- report summary helpers ----
    void WriteSummaryRow(const QString& label, const QString& labelStart, const QString& labelEnd, const QString& value,
                         bool writeValueCell);
    void WriteCitation(int month, const QString& day, const QString& year);

    QString FsDataFileName;
};
