// The report sorter: a list of report entries (a description with the
// report object it stands for) that the user puts in order and thins out
// before a set of reports is generated.  The list owns the objects.
//
//     TfrmReportSorter sorter(mainWindow);
//     sorter.AddItemToList("Balance Sheet", std::make_unique<TMarbelPage>(...));
//     sorter.Execute("Sort Reports Before Printing");
//     for (const auto& [text, report] : sorter.PublicReportList()) ...
//     sorter.ClearItemList();
#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

class TfrmReportSorter : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReportSorter(QWidget* parent = nullptr);
    ~TfrmReportSorter() override;

    // Appends an entry; the list takes the object over.
    void AddItemToList(const QString& desc, std::unique_ptr<QObject> info);
    // The caption becomes sReportSortDesc; the order of the list is the result.
    void Execute(const QString& sReportSortDesc);
    // The entries in their current order.
    QList<QPair<QString, QObject*>> PublicReportList() const;
    QObject* GetItemFromList(int index) const;
    // Frees every entry's object and empties the list.
    void ClearItemList();

    // ---- the buttons
    void MoveUpClick();
    void MoveDownClick();
    void DeleteClick();

    QListWidget* lstbxReports = nullptr;
    // Runs the dialog modally; tests answer in place of the user.
    void SetModalRunner(std::function<void(TfrmReportSorter&)> runner) { m_modalRunner = std::move(runner); }

private:
    void swapEntries(int a, int b);

    std::vector<std::unique_ptr<QObject>> m_objects;
    std::function<void(TfrmReportSorter&)> m_modalRunner;
};
