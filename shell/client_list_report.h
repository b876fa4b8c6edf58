// The printed client list ("Farm Information" in the benchmark edition,
// "Client Information" otherwise): one row per client of the review's list,
// with the columns the user ticked, through the output engine.  The list
// is laid out across the report width by the columns' character widths and
// comes out in landscape once the ticked columns are wider than 120
// characters.
//
//     ClientListReport report(rows, ticked, velmor, setupClient);
//     report.onlySelected = true;
//     report.Print(engine, title, repControlData);   // the engine's destination set
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "core/vm_decl.h"

struct ClientListRow;
class MessageSink;
class TdmLdSetFileClient;
class TVmCustomReportEngine;

// The items of the check list, in order.
enum ClientListItem {
    cliFarmId,
    cliYear,
    cliName,
    cliAddress,
    cliCounty,
    cliState,
    cliAge,
    cliBusiness,
    cliWholeFarmOnly,
    cliFileName,
    cliAnalystName,
    cliItemCount
};

struct ClientListColumn
{
    QString item;
    QString upperHeading;
    QString heading;
    int width;
    // The heading cell of the HTML output does not wrap.
    bool nowrap;
};

const std::array<ClientListColumn, cliItemCount>& ClientListColumns();
// The items ticked when the dialog opens.
std::array<bool, cliItemCount> DefaultClientListItems();

class ClientListReport
{
public:
    ClientListReport(const QList<ClientListRow>& rows, const std::array<bool, cliItemCount>& ticked, bool thisIsVelmor,
                     TdmLdSetFileClient* setup);

    // The text of one cell.
    QString CellText(ClientListItem item, const ClientListRow& row) const;
    int ColumnCount() const { return iColumnCount; }
    int SelectedWidth() const { return iSelectedWidth; }

    // Prints the list; nothing when no item is ticked.  An error while the
    // rows print is shown ("Error creating the ... report.") and ends the
    // rows; the output is closed in any case.  False when the output
    // could not be written.
    bool Print(TVmCustomReportEngine& engine, const QString& title, const TReportControlData& controls,
               MessageSink& messages);

    // Only the rows the user ticked.
    bool onlySelected = false;

private:
    void layOutColumns(TVmCustomReportEngine& engine) const;
    void writeHeadings(TVmCustomReportEngine& engine) const;
    void writeRow(TVmCustomReportEngine& engine, const ClientListRow& row) const;

    const QList<ClientListRow>& m_rows;
    std::array<bool, cliItemCount> m_ticked;
    bool m_velmor;
    TdmLdSetFileClient* m_setup;
    int iColumnCount = 0;
    int iSelectedWidth = 0;
};
