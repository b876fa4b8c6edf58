// The dialog a modified host shows before it closes: save the changes, drop
// them, or go back to data entry.
//
//     TfrmCloseDataEntry dialog(mainWindow);
//     switch (dialog.Execute()) { case deaSave: ...; case deaAbort: ...; case deaCancel: ...; }
#pragma once

#include <QDialog>
#include <memory>

#include "dataentry/data_entry_codes.h"

namespace Ui {
class TfrmCloseDataEntry;
}

class TfrmCloseDataEntry : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCloseDataEntry(QWidget* parent = nullptr);
    ~TfrmCloseDataEntry() override;

    // Shows the dialog modally, centred on its parent: the first item
    // answers deaSave, the second deaAbort, the third deaCancel; closed
    // without OK it answers deaCancel.
    TCloseDEAction Execute();
    // The answer the chosen item gives after OK.
    TCloseDEAction Choice() const;
    void Choose(TCloseDEAction action);

private:
    std::unique_ptr<Ui::TfrmCloseDataEntry> ui;
};
