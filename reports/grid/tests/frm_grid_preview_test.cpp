// The grid preview page as the user meets it (offscreen): titles in the
// header, the rows and statistics below, the popup menu's texts for the
// current cell, a sort that reorders the rows and names the column in the
// caption, and the delete command asking first.
#include <QHeaderView>
#include <gtest/gtest.h>

#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/frm_grid_preview.h"
#include "reports/grid/grid_report_texts.h"
#include "testing/recording_message_sink.h"

namespace {

TEST(GridPreviewPage, ShowsSortsAndAsksBeforeDeleting)
{
    TVM_CustomData m;
    m.bShowAverage = true;
    m.bGettingFarmData = true;
    m.iCurrentDataType = 1;
    m.iTheReportType = 12;
    m.bSortRowsByOneCol = true;
    TCustDataHdrRec h;
    h.sTitle2 = QStringLiteral("Net Farm");
    h.sTitle3 = QStringLiteral("Income");
    h.iDecPts = 0;
    m.AddNewColumn(h);
    for (int i = 1; i <= 3; ++i) {
        TFarmInfoRec farm;
        farm.sFbmFarmID = QString::number(i);
        farm.sHdbMainDataId = QStringLiteral("{%1}").arg(i);
        m.AddNewRow(farm, {i * 100.0}, {false});
    }
    m.aMedians[1] = m.GetMedianValue(1);

    TfrmGridPreview page;
    RecordingMessageSink sink;
    page.SetMessageSink(&sink);
    page.ShowMatrix(m, {}, nullptr, QStringLiteral("Whole Farm"));
    QAbstractItemModel* model = page.Grid()->model();
    ASSERT_EQ(model->rowCount(), 3 + 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Net Farm\nIncome"));
    EXPECT_EQ(model->index(0, 0).data().toString().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(model->index(3, 0).data().toString(), GridTexts::Median);

    page.Grid()->setCurrentIndex(model->index(0, 0));
    page.PreparePopupMenu();
    QStringList texts;
    for (QAction* a : page.PopupMenu()->actions()) {
        if (!a->isSeparator() && a->isVisible())
            texts << a->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Count:  3")));
    EXPECT_TRUE(texts.contains(GridTexts::DeleteEnterprise));

    page.SortCurrentColumn(false);
    EXPECT_EQ(model->index(0, 0).data().toString().trimmed(), QStringLiteral("300"));
    EXPECT_EQ(page.Caption(), QStringLiteral("Whole Farm; Sorted by Net Farm Income"));

    sink.queueAnswer(MessageButton::No);
    page.DeleteCurrentRow();
    EXPECT_EQ(sink.texts().size(), 1);
    EXPECT_FALSE(m.GetCellPtr(1, 1)->pFarmInfo->bDeleted);
}

} // namespace
