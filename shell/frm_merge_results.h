// The merge results window ("Merge Results"): the lines a merge (or a run
// of several reports) writes, a progress bar, and Close and Print, which
// are hidden while a run writes.  It stays on top, centred on the screen.
//
//     TfrmMergeResults results(parent);
//     results.ClearResults();                      // shows it, modeless
//     results.AddResult("Started merge at ...");   // True: go on
//     results.Finished();      results.exec();     // until the user closes it
#pragma once

#include <QDialog>
#include <memory>

#include "rankingdb/tools/database_merge.h"

namespace Ui {
class TfrmMergeResults;
}

class QPrinter;

class TfrmMergeResults : public QDialog, public MergeResultsSink
{
    Q_OBJECT

public:
    explicit TfrmMergeResults(QWidget* parent = nullptr);
    ~TfrmMergeResults() override;

    void ClearResults() override;
    bool AddResult(const QString& sMsg) override;
    bool UpdateStatusBar(int iPosition, int iMax) override;
    void Finished() override;

    // A run that may be stopped shows Cancel while it writes: after it the
    // run's next AddResult or UpdateStatusBar answers False.
    void SetCancelAllowed(bool allowed) { FbCancelAllowed = allowed; }

    // The lines written so far.
    QString ResultsText() const;
    // Prints the lines under the title "Velmor Merge Results".
    void PrintResults(QPrinter& printer) const;
    void btnPrintClick();

private:
    std::unique_ptr<Ui::TfrmMergeResults> ui;
    bool FbOkToContinue = false;
    bool FbCancelAllowed = false;
};
