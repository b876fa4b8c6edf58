// The crop enterprise and cover-crop pages over a generated ranking
// database: every column compared with the same crop rows worked out by a
// small Python script straight from the database (crop_figures.py).
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>

#include "platform/dataset/field.h"
#include <QListWidget>

#include "core/ld_preview_list.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "reports/marbel/enterprise/enterprise_pages.h"
#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"
#include "reports/marbel/enterprise/vm_mb_cp_grown_after_cc_rep_seg.h"
#include "reports/marbel/frm_marbel_rep_opts.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/marbel_rep_de_control.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "testing/statement_recorder.h"

namespace {

// years: the crop page's year columns, or {"--cover"} for the cover-crop page.
QJsonObject cropFigures(const QString& databasePath, int crop, const QStringList& years)
{
    // Run synchronously, because the callers need the figures before they can compare. The list
    // passes the script path, the database path, the crop code and then `years`, so the same call
    // serves both pages.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(VM_SOURCE_DIR "/reports/marbel/enterprise/tests/crop_figures.py"),
                              databasePath, QString::number(crop)} +
                      years);
    // A script that fails to start, runs past 60 seconds or exits with a non-zero code records a
    // failure with its error text. ADD_FAILURE lets the function still return a value; the empty
    // object then stops the caller at its own ASSERT on the result.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    // Output that is not valid JSON also ends up as an empty object, which the callers' checks
    // reject.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Each test closes the fixture, writes the generated farms to its path and only then opens the
// database for the page, so the script and the page read the same file.
class CropGeneratedTest : public WholeFarmTestBase
{
protected:
    // The crop most non-organic rows matching `rows` are of, in a generated
    // database; 0 when there is none.
    int topCrop(const QString& rows)
    {
        QSqlQuery top(fixture.db().Database());
        // `rows` is pasted in as SQL, so it must be a complete condition. Ordering by the code
        // after the count settles ties towards the lowest code, which keeps the choice the same
        // from run to run.
        if (!top.exec(QStringLiteral("select CropHistoricCode from CP_GENIN where IsOrganic = 0 and ") + rows +
                      QStringLiteral(" group by CropHistoricCode order by count(*) desc, CropHistoricCode limit 1")) ||
            !top.next())
            return 0;
        return top.value(0).toInt();
    }
    // A crop page of the crop, calculated and printed into the sink.
    template <class Page>
    std::unique_ptr<Page> runPage(int crop, RecordingPageSink& sink)
    {
        // Opens the database itself, so it has to be called after the generated farms are written.
        open();
        auto page = makePage<Page>();
        page->VmMb_ReportControls.reporthistcode = crop;
        page->MyCropReportInfo = &pick;
        // The calculation fills `sums`, which PrintTo then turns into rows. The page is returned
        // so that a test can check the counts in `sums` beside the printed values in the sink.
        page->DoInternalCalculations();
        page->PrintTo(sink);
        return page;
    }
    // A member and not a local of runPage, because the returned page holds its address.
    TEnterprisePickObj pick;
};

TEST_F(CropGeneratedTest, EveryColumnEqualsTheIndependentComputation)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 60, 3411, 2022, references->files.programFolder());
    const int crop = topCrop(QStringLiteral("CombinedWithCoverCrop = 0"));
    ASSERT_GT(crop, 0);
    RecordingPageSink sink;
    auto page = runPage<TVmMb_Cp_Enterprise_RepSeg>(crop, sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();

    // The year of each report column.
    std::map<QString, int> columnOfYear;
    QStringList years;
    TClientDataSet& defs = *page->cdsSortByItems;
    for (defs.First(); !defs.Eof(); defs.Next()) {
        const QString year = defs.FieldByName(QStringLiteral("Year"))->AsString();
        // Rows without a year have no counterpart in the script's arguments and are left out of
        // the map.
        if (year.isEmpty() || year == QLatin1String("0"))
            continue;
        columnOfYear[year] = defs.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
        years << year;
    }
    const QJsonObject expected = cropFigures(fixture.path(), crop, years);
    ASSERT_FALSE(expected.isEmpty());

    int compared = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Cells count from 1 and the arrays in `sums` from 0, so the all-farms cell 26 is
        // numfarms[25]. A year that was never asked for makes at() throw, which fails the test.
        const int cell = it.key() == QLatin1String("all") ? 26 : columnOfYear.at(it.key());
        const QJsonObject f = it.value().toObject();
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(page->sums.numfarms[cell - 1], f.value("farms").toInt());
        EXPECT_EQ(page->sums.numfields[cell - 1], f.value("rows").toInt());
        for (const char* label : {"Acres", "Gross return per acre", "Total direct expenses per acre",
                                  "Total overhead expenses per acre", "Net return per acre"}) {
            const TMbPageRow* row = sink.item(QLatin1String(label));
            ASSERT_NE(row, nullptr) << label;
            const double want = f.value(QLatin1String(label)).toDouble();
            // The tolerance is relative but never below 1e-9: a figure of 250 may differ by
            // 2.5e-7, one of 0.3 by 1e-9.
            EXPECT_NEAR(sink.printed(*row, cell), want, 1e-9 * std::max(1.0, std::abs(want))) << label;
        }
        ++compared;
    }
    EXPECT_GE(compared, 3) << "the all-farms column and at least two years";
}

TEST_F(CropGeneratedTest, CoverCropColumnsEqualTheIndependentComputation)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 60, 3411, 2022, references->files.programFolder());
    const int crop = topCrop(QStringLiteral("CombinedWithCoverCrop = 1"));
    ASSERT_GT(crop, 0);
    RecordingPageSink sink;
    auto page = runPage<TVmMb_Cp_GrownAfterCC_RepSeg>(crop, sink);
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();

    const QJsonObject expected = cropFigures(fixture.path(), crop, {QStringLiteral("--cover")});
    // One object for each of the page's four columns, keyed "1" to "4".
    ASSERT_EQ(expected.size(), 4);
    const TMbPageRow* yield = nullptr;
    const TMbPageRow* cop = nullptr;
    // These two labels are matched by their beginning, since the text after it varies with the
    // unit. The script gives the same figures under the fixed names "Yield" and "CopTotal".
    for (const TMbPageRow& r : sink.rows) {
        if (r.label.startsWith(QLatin1String("Yield per acre ")))
            yield = &r;
        if (r.label.startsWith(QLatin1String("Total dir & ovhd exp per ")))
            cop = &r;
    }
    ASSERT_TRUE(yield && cop);
    for (int cell = 1; cell <= 4; ++cell) {
        SCOPED_TRACE(cell);
        const QJsonObject f = expected.value(QString::number(cell)).toObject();
        EXPECT_EQ(page->sums.numfarms[cell - 1], f.value("farms").toInt());
        EXPECT_EQ(page->sums.numfields[cell - 1], f.value("rows").toInt());
        auto near = [&](double got, const char* figure) {
            const double want = f.value(QLatin1String(figure)).toDouble();
            EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::abs(want))) << figure;
        };
        for (const char* label : {"Acres", "Gross return per acre", "Total direct expenses per acre",
                                  "Total overhead expenses per acre", "Net return per acre"}) {
            const TMbPageRow* row = sink.item(QLatin1String(label));
            ASSERT_NE(row, nullptr) << label;
            near(sink.printed(*row, cell), label);
        }
        near(sink.printed(*yield, cell), "Yield");
        near(sink.printed(*cop, cell), "CopTotal");
    }
}

} // namespace

// Goes the way a user does: pick the crop in the options form, save, build the report list,
// calculate and print to the preview.
TEST_F(CropGeneratedTest, CropPageWithTheDefaultOptionsHasItsPage)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 300, 2604, 2022, references->files.programFolder());
    open();
    client().SavedOptions().LoadRepControlOpts();
    RegisterEnterprisePages(TMarbelPageRegistry::Global());
    database->SetCurrentRepType(mrtCropEnterprise);
    QWidget window;
    RecordingMessageSink said;
    TMarbelRepDEControl host(&window, 620, 900, database.get());
    host.SetMessageSink(&said);
    host.SetCurrentRepType(mrtCropEnterprise);
    ASSERT_TRUE(host.Execute(QString(), nullptr, 0));
    host.MoveToFormInGuide(0);
    auto* reports = qobject_cast<TfrmMarbelRepOpts_Reports*>(host.ActiveChildForm());
    ASSERT_TRUE(reports);
    // An exact match keeps out other entries that merely contain the word.
    const QList<QListWidgetItem*> corn = reports->chklstReports->findItems(QStringLiteral("Corn"), Qt::MatchExactly);
    ASSERT_EQ(corn.size(), 1);
    corn.first()->setCheckState(Qt::Checked);
    // The ticked crop is set before leaving the form, and the choices are saved before the module
    // builds its list from them.
    host.MoveToFormInGuide(1);
    ASSERT_TRUE(host.InternalSaveData());

    // One page, of corn on owned land, over the newest year.
    TVmMarbelRepModule& module = *host.GetMarbelModule();
    module.MakeAndSortReportList();
    ASSERT_TRUE(module.FinalReportList());
    EXPECT_EQ(module.FinalReportList()->Texts(), QStringList{QStringLiteral("Corn, Owned")});
    // Recording starts after the report list is built, so a repeat counts only within calculating
    // and printing. The recorder is dropped before the preview is looked at.
    auto recorder = std::make_unique<StatementRecorder>(database->DatabaseConnection().Connection().Handle());
    ASSERT_TRUE(module.CalculateAll());
    ASSERT_TRUE(module.PrintReport(rdPDFScreen, QString(), module.GetReportOrientation(), true));
    EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
    recorder.reset();
    ASSERT_TRUE(module.GetPreviewSectionList());
    EXPECT_GE(module.GetPreviewSectionList()->Count(), 1);
    EXPECT_TRUE(client().FCurrRepFinishedOk);
    // `said` collects what the host would have told the user; a successful run says nothing.
    EXPECT_TRUE(said.texts().isEmpty()) << said.texts().join('\n').toStdString();
}
