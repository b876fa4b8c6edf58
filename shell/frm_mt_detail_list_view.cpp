/*
 * Connects a tree view to the pane's list object, which holds the rows, the columns and the
 * selection. AfterConstruction has the section declare its columns, RefreshForm lets the handler
 * fill the rows, and both finish by applying the stored widths to the view. Double click and Enter
 * both end in the window's Open button.
 */
#include "shell/frm_mt_detail_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include "shell/frm_main_tabs.h"
#include "shell/main_tabs_images.h"
#include "ui_frm_mt_detail_list_view.h"

TfrmMTDetailListView::TfrmMTDetailListView(TfrmMainTabs& Owner)
    : TfrmVmMTDetail(Owner), ui(std::make_unique<Ui::TfrmMTDetailListView>())
{
    ui->setupUi(this);
    m_list.SetImageProvider([](int image) { return MainTabsModuleImage(image); });
    ui->ListView1->setModel(m_list.Model());
    // Has to follow setModel, which gives the view a fresh selection model of its own.
    ui->ListView1->setSelectionModel(m_list.SelectionModel());
    ui->ListView1->header()->setStretchLastSection(true);
    ui->ListView1->header()->setSectionsMovable(false);
    ui->ListView1->installEventFilter(this);
    // Going through the button's click means that a disabled Open button also blocks the double
    // click.
    connect(ui->ListView1, &QTreeView::doubleClicked, this, [this] { MainTabs().btnOpen()->click(); });
    connect(ui->ListView1, &QWidget::customContextMenuRequested, this, &TfrmMTDetailListView::showPopup);
}

TfrmMTDetailListView::~TfrmMTDetailListView()
{
    // The handler fills this pane's list: it goes before the list.
    FActionHandler.reset();
}

QTreeView* TfrmMTDetailListView::ListView1() const
{
    return ui->ListView1;
}

// InitListColumns is virtual, so it is called here and not in the constructor, where a section's
// override would not be reached yet. Painting is off meanwhile to avoid showing half-built
// columns.
void TfrmMTDetailListView::AfterConstruction()
{
    TfrmVmMTDetail::AfterConstruction();
    setUpdatesEnabled(false);
    m_list.ClearColumns();
    InitListColumns();
    applyColumns();
    setUpdatesEnabled(true);
}

void TfrmMTDetailListView::AddListColumn(const QString& Caption, int Width)
{
    m_list.AddColumn(Caption, Width);
    applyColumns();
}

// A stored width has three meanings: 200 sets 200 pixels, 0 hides the column, and a negative one
// such as -1 fits it to its contents.
void TfrmMTDetailListView::applyColumns()
{
    for (int column = 0; column < m_list.ColumnCount(); ++column) {
        const int width = m_list.ColumnWidth(column);
        ui->ListView1->setColumnHidden(column, width == 0);
        if (width > 0)
            ui->ListView1->setColumnWidth(column, width);
        else if (width < 0)
            ui->ListView1->resizeColumnToContents(column);
    }
}

void TfrmMTDetailListView::RefreshForm()
{
    if (FActionHandler)
        FActionHandler->FillListView();
    // Runs after the fill because the fitted columns depend on the new rows.
    applyColumns();
}

void TfrmMTDetailListView::showPopup(const QPoint& position)
{
    // The menu belongs to a selected item.
    if (m_list.SelectedCount() > 0)
        pmSelection->popup(ui->ListView1->viewport()->mapToGlobal(position));
}

bool TfrmMTDetailListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MainTabs().btnOpen()->click();
            // The key counts as handled, so the tree does not act on it too.
            return true;
        }
    }
    return TfrmVmMTDetail::eventFilter(watched, event);
}
