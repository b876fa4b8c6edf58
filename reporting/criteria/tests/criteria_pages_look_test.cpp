// Every criteria page shown in its host: each shown list tab lays its grid
// out at the pages' left edge with room for all its rows and columns.  With
// CRITERIA_SHOTS_DIR set, every shown tab is also written there as a PNG
// picture of the host window, for people to look at.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_codes.h"
#include "reporting/criteria/tests/criteria_pages_fixture.h"

namespace T = ReportTypeCode;

namespace {

struct HostCase
{
    ReportFamily family;
    int type;
    bool velmor;
    const char* name;
};

QString fileNameOf(const HostCase& k, int page, const QString& tab)
{
    QString name = QStringLiteral("%1_p%2_%3").arg(QLatin1String(k.name)).arg(page).arg(tab);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return name + QStringLiteral(".png");
}

} // namespace

TEST_F(CriteriaPagesTest, EveryShownListIsLaidOutWithAllItsRows)
{
    writeFarms();
    open();
    const QString shots = qEnvironmentVariable("CRITERIA_SHOTS_DIR");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    const HostCase cases[] = {
        {ReportFamily::Summary, T::Farm, true, "summary_farm"},
        {ReportFamily::Stress, T::StressCnI, true, "stress_cni"},
        {ReportFamily::Grid, T::GridFarm, false, "grid_farm_quorvane"},
        {ReportFamily::Benchmark, T::BenchmarkCrop, true, "benchmark_crop"},
        {ReportFamily::Marbel, T::Crop, true, "marbel_crop"},
        {ReportFamily::Grid, T::GridLivestock, true, "grid_livestock"},
        {ReportFamily::Grid, T::GridMarketChannel, true, "grid_market_channel"},
        {ReportFamily::Grid, T::GridValueAdded, true, "grid_value_added"},
    };
    for (const HostCase& k : cases) {
        SCOPED_TRACE(k.name);
        client().FCurrRepDataSource = 0;
        TfrmCriteriaTestHost& h = openHost(k.family, k.type, k.velmor);
        h.resize(900, 620);
        h.show();
        const int pages = int(CriteriaGuidePages(k.family, k.type, k.velmor).size());
        for (int p = 0; p < pages; ++p) {
            h.MoveToFormInGuide(p);
            QWidget* page = h.ActiveChildForm();
            ASSERT_TRUE(page);
            auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("pgctrlCharacteristics"));
            const int count = tabs ? tabs->count() : 1;
            for (int t = 0; t < count; ++t) {
                if (tabs && !tabs->isTabVisible(t))
                    continue;
                if (tabs)
                    tabs->setCurrentIndex(t);
                QApplication::processEvents();
                const QString tab = tabs ? tabs->tabText(t) : QStringLiteral("choices");
                if (!shots.isEmpty())
                    h.grab().save(shots + QLatin1Char('/') + fileNameOf(k, p, tab));
                auto* grid = tabs ? tabs->widget(t)->findChild<DataSetGrid*>() : nullptr;
                if (!grid || !grid->Model()->DataSet())
                    continue;
                SCOPED_TRACE(tab.toStdString());
                EXPECT_EQ(grid->x(), kCriteriaGridLeft);
                EXPECT_GT(grid->width(), 0);
                // Every row shows without a vertical scroll bar while the
                // tab has room, and no column is cut off.
                const int rows = grid->Model()->DataSet()->RecordCount();
                const int needed = grid->HeaderHeight() + rows * grid->DataRowHeight();
                if (needed + 40 < tabs->widget(t)->height()) {
                    EXPECT_GE(grid->height(), needed);
                }
                // The widest texts (summary groups, branches: 75
                // characters) may be wider than the page; they scroll.
                if (grid->horizontalHeader()->length() > grid->viewport()->width() + 1) {
                    EXPECT_NE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
                }
            }
        }
        host.reset();
    }
}
