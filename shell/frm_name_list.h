// The client list dialog ("Client Information"): which columns to print,
// whether only the ticked clients, and Preview or Print.  The preview is
// the PDF viewer dialog; Print, and a print asked for in the viewer, go to
// the destination chosen in the print-options dialog.
//
//     TfrmNameList list(messages, parent);
//     list.Execute(database, rows, thisIsVelmor, -1, -1);
#pragma once

#include <QDialog>
#include <QList>
#include <array>
#include <memory>

#include "core/orsel_types.h"
#include "shell/client_list_report.h"

namespace Ui {
class TfrmNameList;
}

class MessageSink;
class TVmLocalDatabaseFile;
class TVmCustomReportEngine;

class TfrmNameList : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmNameList(MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmNameList() override;

    // True when the dialog was closed with Preview or Print.
    bool Execute(TVmLocalDatabaseFile& VmDbConnection, const QList<ClientListRow>& cdsCheckList, bool bVelmor,
                 int iHeight, int iWidth);
    void Prepare(bool bVelmor);

    // The ticked items and the selected-only box.
    std::array<bool, cliItemCount> TickedItems() const;
    void SetTicked(ClientListItem item, bool ticked);
    bool OnlySelected() const;
    const QString& ReportDesc() const { return sThisReportDesc; }
    int OutputDestination() const { return FOutputDestination; }

    // Prints the list through an engine set to its destination.
    bool PrintList(TVmCustomReportEngine& engine);
    // The print-options dialog, then the list to the destination chosen.
    bool PrintListToChosenDestination();
    // The list as a PDF in the viewer dialog (-1: its own size); when the
    // user asks there to print, the list goes to a destination chosen in the
    // print-options dialog.  True when it was printed.
    bool PreviewList(int iHeight, int iWidth);

private:
    void tickAll(bool ticked);

    std::unique_ptr<Ui::TfrmNameList> ui;
    MessageSink& FMessages;
    TVmLocalDatabaseFile* FVmDbConn = nullptr;
    const QList<ClientListRow>* FRows = nullptr;
    bool bThisIsVelmor = true;
    QString sThisReportDesc;
    int FOutputDestination = 0;
};
