// A crop page and two livestock pages (a breeding herd and a contract
// grower) written through the report engine to one PDF and one HTML file
// over a generated database: the titles and rows reach both files, and on
// the livestock pages each column holds the same width in every HTML row
// (a value over both figures, or a quantity and a value).  With
// ENTERPRISE_PAGES_OUTPUT set to a folder the files are kept there to be
// looked at.
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/dataset/field.h"
#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"

namespace {

constexpr int kBreeding = 2120; // hogs, farrow to wean
constexpr int kGrower = 2160;   // hogs, feeder to finish, grown for a fee

class EnterpriseOutputTest : public WholeFarmTestBase
{
protected:
    void writeLivestock(int code, int contract, int unit, const TEnterprisePickObj& pick)
    {
        auto page = makePage<TVmMb_Lv_Enterprise_RepSeg>();
        TReportControlData& rc = page->VmMb_ReportControls;
        rc.reporthistcode = rc.userlvsthistcode = code;
        rc.userlvstContractCode = contract;
        rc.userlvstdivisor = unit;
        rc.userlvstdivdesc = unit == 1 ? pick.sDivisor1 : pick.sDivisor2;
        rc.userlvstGenderType = rc.userlvstShareCode = 999;
        page->MyLvstReportInfo = &pick;
        page->VmMb_DoingBatchReps = true;
        page->DoInternalCalculations();
        page->Print();
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    }
    void writeAll(TReportDest dest, const QString& path, int crop)
    {
        openFileOutput(dest, path);
        TEnterprisePickObj cropPick;
        cropPick.sDescription = QStringLiteral("Top crop");
        auto page = makePage<TVmMb_Cp_Enterprise_RepSeg>();
        page->VmMb_ReportControls.reporthistcode = crop;
        page->MyCropReportInfo = &cropPick;
        page->VmMb_DoingBatchReps = true;
        page->DoInternalCalculations();
        page->Print();
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        TEnterprisePickObj sows;
        sows.sDescription = QStringLiteral("Hogs, Farrow to Wean, Per Litter");
        sows.sDivisor2 = QStringLiteral("Per Litter");
        writeLivestock(kBreeding, -1, 2, sows);
        TEnterprisePickObj grower;
        grower.sDescription = QStringLiteral("Hogs, Feeder to Finish (Contract Grower), Per Pig Space");
        grower.sDivisor2 = QStringLiteral("Per Pig Space");
        writeLivestock(kGrower, 1, 2, grower);
        EXPECT_TRUE(engine->CloseOutput(false));
    }
};

} // namespace

TEST_F(EnterpriseOutputTest, CropAndLivestockPagesToPdfAndHtml)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 120, 3411, 2022, references->files.programFolder());
    QSqlQuery top(fixture.db().Database());
    ASSERT_TRUE(top.exec(
        QStringLiteral("select CropHistoricCode from CP_GENIN where IsOrganic = 0 and CombinedWithCoverCrop = 0 "
                       "group by CropHistoricCode order by count(*) desc, CropHistoricCode limit 1")));
    ASSERT_TRUE(top.next());
    const int crop = top.value(0).toInt();
    top = QSqlQuery();
    open();
    // Three years: pages of the width a report of a few columns has.
    TClientDataSet years;
    years.CloneCursor(client().RunTimeOptions().RTcdsRepOptYears(), true);
    for (years.First(); !years.Eof(); years.Next()) {
        years.Edit();
        years.FieldByName(QStringLiteral("Checked"))
            ->SetAsBoolean(years.FieldByName(QStringLiteral("LeftValue"))->AsInteger() >= 2020);
        years.Post();
    }
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariableIsSet("ENTERPRISE_PAGES_OUTPUT")
        ? qEnvironmentVariable("ENTERPRISE_PAGES_OUTPUT")
        : temp.path();
    const QString pdf = QDir(folder).filePath(QStringLiteral("enterprise_pages.pdf"));
    const QString html = QDir(folder).filePath(QStringLiteral("enterprise_pages.html"));
    writeAll(rdPDFFile, pdf, crop);
    writeAll(rdHtmlFile, html, crop);

    const QString pdfText = PdfText(pdf);
    const QString htmlText = FileText(html);
    for (const char* label : {"Crop Enterprise Analysis", "Net return per acre", "Livestock Enterprise Analysis",
                              "Weaned Pigs sold (hd)", "Gross margin", "Per Pig Space", "Other Information"}) {
        EXPECT_TRUE(pdfText.contains(QLatin1String(label))) << label;
        EXPECT_TRUE(htmlText.contains(QLatin1String(label))) << label;
    }
    // Each livestock column: one value over both figures, or two figures.
    const QStringList lines = htmlText.split(u'\n');
    int checked = 0;
    for (const QString& label : {QStringLiteral("Weaned Pigs sold (hd)"), QStringLiteral("Cull sales (hd)")}) {
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].contains(label))
                continue;
            const int pairs = int(lines[i].count(QStringLiteral("<td align=right width=\"85\""))) / 2;
            for (int j = i + 1; j < lines.size() && !lines[j].contains(QStringLiteral("Direct Expenses")); ++j) {
                if (lines[j].contains(QStringLiteral("Gross margin"))) {
                    EXPECT_EQ(int(lines[j].count(QStringLiteral("colspan = 2"))), pairs) << lines[j].toStdString();
                    EXPECT_GT(pairs, 0);
                    ++checked;
                    break;
                }
            }
        }
    }
    EXPECT_GE(checked, 2);
}
