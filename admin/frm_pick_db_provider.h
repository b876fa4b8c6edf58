// The database driver picker "Drivers": the drivers to choose from, a test
// of the selected one against the ranking-database template, and the choice
// written into the settings text as DBProvider of section Main.  The rules
// are PickDBProviderLogic's.
//
//     TfrmPickDBProvider picker(messages, programFolder, parent);
//     if (picker.Execute(lines)) ... // lines name the chosen driver
#pragma once

#include <QDialog>
#include <memory>

#include "admin/pick_db_provider_logic.h"

namespace Ui {
class TfrmPickDBProvider;
}

class TfrmPickDBProvider : public QDialog
{
    Q_OBJECT

public:
    // programFolder: with its trailing delimiter; the template lies there.
    TfrmPickDBProvider(MessageSink& messages, const QString& programFolder, QWidget* parent = nullptr);
    ~TfrmPickDBProvider() override;

    // Shows the dialog modally; True when it ended with a driver chosen, which
    // is then written into lines.  Cancelled: lines stay as they were.
    bool Execute(QStringList& lines);
    // The selected driver; empty when none is.
    QString SelectedProvider() const;

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmPickDBProvider> ui;
    PickDBProviderLogic m_logic;
};
