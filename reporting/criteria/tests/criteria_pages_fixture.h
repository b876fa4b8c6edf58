// The criteria pages in a report-option host over a ranking database of a
// few farm-years (2011 and 2012, crops, livestock, market channels, value
// added, commercial borrowers), without a display.
#pragma once

#include <QComboBox>
#include <QTabWidget>
#include <memory>

#include "platform/ui/data_set_grid.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/frm_rep_opts_criteria.h"
#include "reporting/criteria/tests/criteria_test_host.h"

// Marks of a list as text: "x" checked, "." not, in row order.
inline QString marksOf(TDataSet* list, const char* field = "Checked")
{
    QString marks;
    const int index = list->FieldByName(QLatin1String(field))->Index();
    for (int row = 0; row < list->RecordCount(); ++row)
        marks += list->RowValue(row, index).toBool() ? u'x' : u'.';
    return marks;
}

class CriteriaPagesTest : public RunTimeDatasetsTestBase
{
protected:
    void TearDown() override { host.reset(); }

    // Farm-years of 2012 and 2011 with two crops (one also organic), two
    // herds, market channels, value added and commercial borrowers.
    void writeFarms()
    {
        const QString a = fixture.addFarmYear({2012, 0, 27, 53, {}, QStringLiteral("Ames")});
        const QString b = fixture.addFarmYear({2012, 0, 27, 53, {}, QStringLiteral("Baker")});
        const QString c = fixture.addFarmYear({2011, 0, 27, 53, {}, QStringLiteral("Ames")});
        fixture.addCrop(a, {125});
        fixture.addCrop(b, {125, true});
        fixture.addCrop(c, {432, false, 125});
        fixture.addLivestock(a, {2420});
        fixture.addLivestock(b, {2140, 1});
        fixture.addMarketChannel(a, 10);
        fixture.addMarketChannel(b, 20);
        fixture.addValueAdded(a, 10);
        for (int method : {1, 1, 2})
            fixture.addCommercial(fixture.addFarmYear({2012, 8}), method);
        fixture.addCommercial(fixture.addFarmYear({2011, 8}), 2);
    }

    // Opens the database (once) and a host of that report kind; its first
    // page is shown.
    TfrmCriteriaTestHost& openHost(ReportFamily family, int type, bool velmor = true)
    {
        if (!database)
            open();
        state.velmor = velmor;
        host = std::make_unique<TfrmCriteriaTestHost>(&mainWindow, database.get(), family, type, velmor);
        host->SetMessageSink(&hostMessages);
        EXPECT_TRUE(host->Execute(QString(), nullptr, 0));
        return *host;
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    TSummRepOpts& summ() { return client().RunTimeOptions().CurrSummRepOptions(); }
    TRankRepOpts& rank() { return client().RunTimeOptions().CurrRankRepOptions(); }

    template <class Page>
    Page* page()
    {
        return qobject_cast<Page*>(host->ActiveChildForm());
    }

    template <class Widget>
    static Widget* child(QWidget* page, const char* name)
    {
        auto* widget = page->findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // The user picks an item of a combo box.
    static void choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    // The captions of the visible tabs, in order.
    static QStringList shownTabs(QWidget* page)
    {
        auto* tabs = child<QTabWidget>(page, "pgctrlCharacteristics");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                captions << tabs->tabText(i);
        }
        return captions;
    }

    static QString activeTab(QWidget* page)
    {
        auto* tabs = child<QTabWidget>(page, "pgctrlCharacteristics");
        return tabs->tabText(tabs->currentIndex());
    }

    // The user clicks the check cell of a list's row (1-based).
    static void clickMark(TfrmRepOptsCriteria* page, const char* dresser, int row, bool mark,
                          const char* field = "Checked")
    {
        TDressCriteria* list = page->ListDresser(QLatin1String(dresser));
        ASSERT_TRUE(list && list->Grid()) << dresser;
        const int column = list->ColumnIndexOf(QLatin1String(field));
        ASSERT_GE(column, 0) << field;
        DataSetTableModel* model = list->Grid()->Model();
        ASSERT_TRUE(model->setData(model->index(row - 1, column), mark, Qt::EditRole)) << dresser;
    }

    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    std::unique_ptr<TfrmCriteriaTestHost> host;
};
