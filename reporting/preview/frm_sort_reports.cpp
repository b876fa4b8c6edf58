/*
 * Lets the user reorder and remove report entries, held as a text list and a vector of owned
 * objects. Row i of the list and element i of m_objects form one entry, so adding, swapping,
 * deleting and clearing must change both together. The caller adds entries, runs Execute, and then
 * reads what is left through PublicReportList.
 */
#include "reporting/preview/frm_sort_reports.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dataentry/grid_styles.h"
#include "reporting/preview/preview_texts.h"

namespace {
constexpr quint32 sorterBackground = 0xFFFAF7;
} // namespace

TfrmReportSorter::TfrmReportSorter(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(PreviewTexts::kSorterCaption);
    setProperty("HelpContext", 1231);
    resize(363, 240);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorFromBGR(sorterBackground));
    setPalette(back);
    auto* layout = new QHBoxLayout(this);
    lstbxReports = new QListWidget(this);
    lstbxReports->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lstbxReports);
    auto* buttons = new QVBoxLayout();
    auto* up = new QPushButton(PreviewTexts::kMoveUp);
    auto* down = new QPushButton(PreviewTexts::kMoveDown);
    auto* remove = new QPushButton(PreviewTexts::kDelete);
    auto* done = new QPushButton(PreviewTexts::kDone);
    for (QPushButton* button : {up, down, remove})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(done);
    // The buttons were made without a parent; adding their layout to the dialog's layout makes
    // them children of the dialog.
    layout->addLayout(buttons);
    connect(up, &QPushButton::clicked, this, &TfrmReportSorter::MoveUpClick);
    connect(down, &QPushButton::clicked, this, &TfrmReportSorter::MoveDownClick);
    connect(remove, &QPushButton::clicked, this, &TfrmReportSorter::DeleteClick);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmReportSorter::~TfrmReportSorter() = default;

void TfrmReportSorter::AddItemToList(const QString& desc, std::unique_ptr<QObject> info)
{
    lstbxReports->addItem(desc);
    m_objects.push_back(std::move(info));
}

void TfrmReportSorter::Execute(const QString& sReportSortDesc)
{
    setWindowTitle(sReportSortDesc);
    if (m_modalRunner)
        m_modalRunner(*this);
    else
        exec();
}

// The pointers are borrowed: they end with DeleteClick, ClearItemList or the dialog itself.
QList<QPair<QString, QObject*>> TfrmReportSorter::PublicReportList() const
{
    QList<QPair<QString, QObject*>> list;
    for (int i = 0; i < lstbxReports->count(); ++i)
        list.append({lstbxReports->item(i)->text(), m_objects[size_t(i)].get()});
    return list;
}

QObject* TfrmReportSorter::GetItemFromList(int index) const
{
    // An index outside the list gives nullptr instead of reading past the vector.
    return index >= 0 && index < int(m_objects.size()) ? m_objects[size_t(index)].get() : nullptr;
}

void TfrmReportSorter::ClearItemList()
{
    lstbxReports->clear();
    m_objects.clear();
}

// The list items stay in place and exchange their texts, while the objects are swapped to match.
// The selection follows the entry: swapEntries(2, 1) leaves row 1 current, so pressing Move Up
// again carries the same entry on to row 0.
void TfrmReportSorter::swapEntries(int a, int b)
{
    const QString text = lstbxReports->item(a)->text();
    lstbxReports->item(a)->setText(lstbxReports->item(b)->text());
    lstbxReports->item(b)->setText(text);
    std::swap(m_objects[size_t(a)], m_objects[size_t(b)]);
    lstbxReports->setCurrentRow(b);
}

void TfrmReportSorter::MoveUpClick()
{
    const int row = lstbxReports->currentRow();
    // A row can be current without being selected, so both are tested; the top row has nowhere to
    // go.
    if (row > 0 && lstbxReports->currentItem()->isSelected())
        swapEntries(row, row - 1);
}

void TfrmReportSorter::MoveDownClick()
{
    const int row = lstbxReports->currentRow();
    if (row >= 0 && row < lstbxReports->count() - 1 && lstbxReports->currentItem()->isSelected())
        swapEntries(row, row + 1);
}

void TfrmReportSorter::DeleteClick()
{
    const int row = lstbxReports->currentRow();
    // The last entry cannot be deleted: with one row left the button does nothing.
    if (lstbxReports->count() < 2 || row < 0 || !lstbxReports->currentItem()->isSelected())
        return;
    // takeItem releases the item to the caller, who must delete it; the erase then frees the
    // report object of the same row.
    delete lstbxReports->takeItem(row);
    m_objects.erase(m_objects.begin() + row);
}
