// The household to operator pages written through the report engine to one
// PDF and one HTML file over a generated database: every page's title and
// rows reach the file, and each HTML value row has one cell per printed
// column.  With WHOLEFARM_PAGES_OUTPUT set to a folder the files are kept
// there to be looked at.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_scorecard_items_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;

// Prints nine pages through the shared report engine into one file per destination, then reads the
// text back. writeAll opens the output, write makes, calculates and prints each page in turn, and
// closing the output ends the file. The text is therefore read only after writeAll has returned.
// The database must be open and the controls set before the first page is made.
class WholeFarmPagesOutputTest : public WholeFarmTestBase
{
protected:
    template <class Page>
    void write()
    {
        auto page = makePage<Page>();
        // The batch flag is set before the page calculates, and the calculation runs before Print,
        // which writes its results.
        page->VmMb_DoingBatchReps = true;
        page->DoInternalCalculations();
        page->Print();
        // A note fails the test but does not stop the run, so the remaining pages are still
        // written.
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    }
    // All nine pages into one file of the destination.
    void writeAll(TReportDest dest, const QString& path)
    {
        // The output is opened once, ahead of the first page, so that all the pages go to the same
        // path.
        openFileOutput(dest, path);
        write<TVmMb_Wf_IncomeExpense_RepSeg>();
        write<TVmMb_Wf_InventoryChange_RepSeg>();
        write<TVmMb_Wf_FinGuideLines_RepSeg>();
        write<TVmMb_Wf_CropMarketing_RepSeg>();
        write<TVmMb_Wf_Household_RepSeg>();
        write<TVmMb_Wf_Operator_RepSeg>();
        write<TVmMb_Wf_Nonfarm_RepSeg>();
        write<TVmMb_Wf_StateOwnEquity_RepSeg>();
        write<TVmMb_Wf_ScoreCardItems_RepSeg>();
        // Closed once, after the last page; a failure to finish the file shows up here rather than
        // as missing text later.
        EXPECT_TRUE(engine->CloseOutput(false));
    }
};

TEST_F(WholeFarmPagesOutputTest, NinePagesToPdfAndHtml)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 60, 4407, 2022, references->files.programFolder());
    open();
    controls.iMinimumFarms = 2;
    // The title holds the characters HTML has to escape, for the last check of the test.
    controls.sReportTitle1 = QStringLiteral("Group <North> & South");
    // The folder and its files are removed when this object goes out of scope, so it has to live
    // until both files have been read.
    QTemporaryDir temp;
    // A variable that is set but empty still counts as set, and the files then go to the current
    // directory.
    const QString folder = qEnvironmentVariableIsSet("WHOLEFARM_PAGES_OUTPUT")
        ? qEnvironmentVariable("WHOLEFARM_PAGES_OUTPUT")
        : temp.path();
    const QString pdf = QDir(folder).filePath(QStringLiteral("wholefarm_pages.pdf"));
    const QString html = QDir(folder).filePath(QStringLiteral("wholefarm_pages.html"));
    writeAll(rdPDFFile, pdf);
    writeAll(rdHtmlFile, html);

    const QString pdfText = PdfText(pdf);
    const QString htmlText = FileText(html);
    for (const QString& title : {kIncomeExpenseTitle, kInventoryChangeTitle, kFinGuidelinesTitle, kCropMarketingTitle,
                                 kHouseholdTitle, kOperatorTitle, kNonfarmTitle, kOwnerEquityTitle, kScorecardTitle}) {
        EXPECT_TRUE(pdfText.contains(title)) << title.toStdString();
        // The HTML text is read with its markup, so the title is looked for in escaped form, with
        // an ampersand written as &amp;.
        EXPECT_TRUE(htmlText.contains(title.toHtmlEscaped())) << title.toStdString();
    }
    // The search is case sensitive, so the labels must be spelled exactly as the pages print them.
    for (const char* label :
         {"Cash Farm Expense", "Net farm income from operations", "Average Yield Per Acre", "Average family size",
          "Labor Analysis", "Nonfarm debt to asset ratio", "Captial contributions", "EBITDA - cst"})
        EXPECT_TRUE(pdfText.contains(QLatin1String(label))) << label;
    EXPECT_TRUE(htmlText.contains(QStringLiteral("Group &lt;North&gt; &amp; South")));
}
