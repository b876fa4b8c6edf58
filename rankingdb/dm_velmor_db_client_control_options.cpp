// The report control options: the settings every report of a database
// shares (titles, footer, copyright, net variables, valuation methods,
// minimum farm count, cover page and display switches).  One row in memory
// (cdsRepControlOpts), one stored row (the ReportControlOptions table, or the
// organization's row with the remote file service), and the program's
// report control data, which every report reads, filled from the row.
#include <QVariant>

#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/option_row_values.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_db_texts.h"
#include "rankingdb/ranking_db_update_source.h"
#include "rankingdb/remote_option_rows.h"

namespace {

// Local storage only: the remote service takes its row by ticket and never uses these two names.
const QString kControlTable = QStringLiteral("ReportControlOptions");
const QString kControlKey = QStringLiteral("ReportControlOptions_Guid");

// One column of the options row with its starting value. The value serves three ways: written as
// it is when no row is stored, used as the fallback for a column that cannot be read, and seeding
// a new database.
struct ControlValue
{
    const char* column;
    QVariant value;
};

// Every column but the key, with the value a database starts with.  The
// web edition always counts a group from one farm.
std::vector<ControlValue> controlDefaults(bool webEdition, const QString& copyright)
{
    // SetReportControlData repeats by hand the defaults of the columns that reports read, so a
    // changed default has to be changed there too.
    return {
        {"FarmNetVariableCode", 0},
        {"EntNetVariableCode", 1},
        {"NumSubGroups", 5},
        {"MinimumFarms", webEdition ? 1 : 5},
        {"ProfitValueMethodCode", 3},
        {"SolvencyValueMethodCode", 3},
        {"BScccTreatmentCode", 1},
        {"IncludeCorpBS", true},
        {"ReportTitle1", QString()},
        {"ReportTitle2", QString()},
        {"GroupRepairs", false},
        {"FooterText", kDefaultFooterText},
        {"UseOurCopyright", true},
        {"CopyrightText", copyright},
        {"StatusBarContentCode", 1},
        {"ShowNameInPopUpBox", true},
        {"HighlightAllEntAsOne", true},
        {"UseCropAveForThermo", true},
        {"RankReportTitle", QString()},
        {"RankReportDataSource", QString()},
        {"ShowMedianNotAverage", true},
        {"CoverPage", kDefaultCoverPageRtf},
    };
}

// The row must already be in edit state. Both loads call this between Edit and Post.
void writeDefaults(TDataSet* row, const std::vector<ControlValue>& defaults)
{
    for (const ControlValue& d : defaults)
        row->FieldByName(QLatin1String(d.column))->SetValue(d.value);
}

// Copies the stored row's columns into the row being edited; a column that
// cannot be read takes its default.
void readControlRow(OptionRowReader& reader, TDataSet* row, const std::vector<ControlValue>& defaults)
{
    // The list of defaults drives the loop, not the stored row, so a stored column without an
    // entry in controlDefaults is never loaded.
    for (const ControlValue& d : defaults) {
        const QString column = QLatin1String(d.column);
        TField* field = row->FieldByName(column);
        // The type of the field in memory picks the reader call, not the type of the default.
        // Anything that is neither integer nor boolean goes through text, so a column of another
        // type would need its own case here.
        switch (field->DataType()) {
        case ftInteger:
            field->SetAsInteger(reader.Integer(column, d.value.toInt()));
            break;
        case ftBoolean:
            field->SetAsBoolean(reader.Boolean(column, d.value.toBool()));
            break;
        default:
            field->SetAsString(reader.Text(column, d.value.toString()));
            break;
        }
    }
}

// Leaves the key of the destination row as it is, so the key in memory never overwrites the stored
// one.
void copyEveryColumnButTheKey(TDataSet* source, TDataSet* dest)
{
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField* field = source->Fields()[i];
        // The key is compared without regard to case, so a table that spells the column
        // differently still keeps its key.
        if (field->FieldName().compare(kControlKey, Qt::CaseInsensitive) == 0)
            continue;
        // A column that the destination lacks is skipped silently, which lets the row in memory
        // hold more columns than the table.
        if (TField* target = dest->FindField(field->FieldName()))
            target->SetValue(field->Value());
    }
}

int intOf(TDataSet* row, const char* column)
{
    return row->FieldByName(QLatin1String(column))->AsInteger();
}
bool boolOf(TDataSet* row, const char* column)
{
    return row->FieldByName(QLatin1String(column))->AsBoolean();
}
QString textOf(TDataSet* row, const char* column)
{
    return row->FieldByName(QLatin1String(column))->AsString();
}

// Moves only the columns that the report control data has members for. Others, such as
// NumSubGroups, StatusBarContentCode and CoverPage, stay in the row and are read from there. The
// row must stand on its record.
void copyIntoControlData(TDataSet* row, TReportControlData& data)
{
    data.iFarmNetVariable = intOf(row, "FarmNetVariableCode");
    data.iEntNetVariable = intOf(row, "EntNetVariableCode");
    data.iMinimumFarms = intOf(row, "MinimumFarms");
    data.iProfitValMethod = intOf(row, "ProfitValueMethodCode");
    data.iSolvencyValMethod = intOf(row, "SolvencyValueMethodCode");
    // Reports know one treatment only, whatever the row holds.
    data.iBScccTreatment = 1;
    data.bIncludeCorpBS = boolOf(row, "IncludeCorpBS");
    data.sReportTitle1 = textOf(row, "ReportTitle1");
    data.sReportTitle2 = textOf(row, "ReportTitle2");
    data.bGroupRepairs = boolOf(row, "GroupRepairs");
    data.sFooter = textOf(row, "FooterText");
    data.bOurCopyright = boolOf(row, "UseOurCopyright");
    data.sCopyright = textOf(row, "CopyrightText");
    data.reportoptrecnum = 0;
}

// Gathers all unreadable columns into one warning: FooterText and MinimumFarms give the single
// text "FooterText, MinimumFarms". An empty list shows nothing.
void reportUnreadableControlValues(MessageSink& messages, const QStringList& columns)
{
    if (!columns.isEmpty())
        messages.warning(Format(LdTranslate(kUnreadableControlValuesText), {columns.join(QStringLiteral(", "))}));
}

} // namespace

QString TdmVelmorDbClient::EditionCopyrightLine() const
{
    return m_state.ThisIsVelmor() ? kVelmorCopyrightText : kQuorvaneCopyrightText;
}

// Load and save choose their store by the same test, so a row is written back to the store it came
// from.
void TdmVelmorDbClient::LoadRepControlOpts()
{
    if (m_state.StartedFromLdplus())
        LoadRepControlOpts_Qvnplus();
    else
        LoadRepControlOpts_RankQvn();
}

bool TdmVelmorDbClient::SaveRepControlOpts()
{
    return m_state.StartedFromLdplus() ? SaveRepControlOpts_Qvnplus() : SaveRepControlOpts_RankQvn();
}

// Fills the row in memory from the local table, posts it, and only then refreshes the control
// data. If reading fails, the edit is cancelled, so both the row and the control data keep what
// they held before.
void TdmVelmorDbClient::LoadRepControlOpts_RankQvn()
{
    const std::vector<ControlValue> defaults = controlDefaults(false, EditionCopyrightLine());
    QStringList unreadable;
    try {
        cdsRepControlOpts->First();
        cdsRepControlOpts->Edit();
        // The callback runs while the row is in edit state and writes straight into it. A false
        // result means that no row is stored, which is a normal case and brings the defaults
        // without a message.
        const bool found = readLocalOptionRow(
            kControlTable, QString(),
            [&](OptionRowReader& reader) { readControlRow(reader, cdsRepControlOpts, defaults); }, &unreadable);
        if (!found)
            writeDefaults(cdsRepControlOpts, defaults);
        cdsRepControlOpts->Post();
        copyIntoControlData(cdsRepControlOpts, m_state.RepControlData());
    } catch (const Exception&) {
        cdsGeneric->Close();
        // The exception can come before Edit or after Post, when there is no edit to cancel.
        if (cdsRepControlOpts->State() != dsBrowse)
            cdsRepControlOpts->Cancel();
        m_state.Messages().information(LdTranslate(kReadControlOptionsErrorText));
        // Leaves before the warning about unreadable columns, so a failed load shows one message,
        // not two.
        return;
    }
    reportUnreadableControlValues(m_state.Messages(), unreadable);
}

// Unlike the local load, a failed remote read does not keep the former row: the defaults replace
// it and reach the control data, so reports can still run.
void TdmVelmorDbClient::LoadRepControlOpts_Qvnplus()
{
    const std::vector<ControlValue> defaults = controlDefaults(true, EditionCopyrightLine());
    const TLdplusControlTicketInfo& ticket = m_state.LdplusControlTicket();
    QStringList unreadable;
    QString failure;
    cdsRepControlOpts->First();
    cdsRepControlOpts->Edit();
    const RemoteReadOutcome outcome = ReadRemoteOptionRow(
        [&](TdmQvnp_FileServerMethods& methods) {
            return methods.GetRepControlOpts(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId());
        },
        [&](OptionRowReader& reader) {
            // The three fixed settings must come after readControlRow, which would otherwise
            // overwrite them with stored values. A stored MinimumFarms of 5 therefore still ends
            // as 1. The defaults for the web edition already hold the same three values, so the
            // path without a stored row needs no such step.
            readControlRow(reader, cdsRepControlOpts, defaults);
            // Settings the web edition keeps to itself, whatever is stored.
            cdsRepControlOpts->FieldByName(QStringLiteral("MinimumFarms"))->SetAsInteger(1);
            cdsRepControlOpts->FieldByName(QStringLiteral("CopyrightText"))->SetAsString(EditionCopyrightLine());
            cdsRepControlOpts->FieldByName(QStringLiteral("ShowMedianNotAverage"))->SetAsBoolean(true);
        },
        &unreadable, &failure);
    // Covers both a missing row and a failed read. Every listed column is written again, so
    // nothing from a partly read row remains.
    if (outcome != RemoteReadOutcome::Found)
        writeDefaults(cdsRepControlOpts, defaults);
    cdsRepControlOpts->Post();
    copyIntoControlData(cdsRepControlOpts, m_state.RepControlData());
    // Only a failure is reported; a missing row passes silently. The message waits until the row
    // is posted and the control data are filled.
    if (outcome == RemoteReadOutcome::Failed)
        m_state.Messages().information(RemoteFailureText(kReadControlOptionsErrorText, failure));
    reportUnreadableControlValues(m_state.Messages(), unreadable);
}

// Stores the row in memory as it stands and does not touch the report control data. A failure is
// shown here, so callers need only the result.
bool TdmVelmorDbClient::SaveRepControlOpts_RankQvn()
{
    try {
        writeLocalOptionRow(kControlTable, kControlKey, QString(),
                            [&](TDataSet* row) { copyEveryColumnButTheKey(cdsRepControlOpts, row); });
        return true;
    } catch (const Exception&) {
        cdsGeneric->Close();
        m_state.Messages().information(LdTranslate(kSaveControlOptionsErrorText));
        return false;
    }
}

bool TdmVelmorDbClient::SaveRepControlOpts_Qvnplus()
{
    const TLdplusControlTicketInfo& ticket = m_state.LdplusControlTicket();
    QString failure;
    // The callback adds only the ticket's identifiers; PutRemoteOptionRow supplies the service
    // methods and the stream.
    const bool stored = PutRemoteOptionRow(
        cdsRepControlOpts,
        [&](TdmQvnp_FileServerMethods& methods, QIODevice& stream) {
            return methods.PutRepControlOpts(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId(),
                                             stream);
        },
        &failure);
    if (!stored)
        m_state.Messages().information(RemoteFailureText(kSaveControlOptionsErrorText, failure));
    return stored;
}

// Fills the caller's structure without reading the store: from the row in memory if one is loaded,
// otherwise from the starting values.
void TdmVelmorDbClient::SetReportControlData(TReportControlData& RepControlData)
{
    if (cdsRepControlOpts->Active() && !cdsRepControlOpts->IsEmpty()) {
        cdsRepControlOpts->First();
        copyIntoControlData(cdsRepControlOpts, RepControlData);
        return;
    }
    RepControlData.iFarmNetVariable = 0;
    RepControlData.iEntNetVariable = 1;
    // The same choice as the webEdition flag in controlDefaults: 1 when started from Ldplus,
    // otherwise 5.
    RepControlData.iMinimumFarms = m_state.StartedFromLdplus() ? 1 : 5;
    RepControlData.iProfitValMethod = 3;
    RepControlData.iSolvencyValMethod = 3;
    RepControlData.iBScccTreatment = 1;
    RepControlData.bIncludeCorpBS = true;
    RepControlData.sReportTitle1.clear();
    RepControlData.sReportTitle2.clear();
    RepControlData.bGroupRepairs = false;
    RepControlData.sFooter = kDefaultFooterText;
    RepControlData.bOurCopyright = true;
    RepControlData.sCopyright = EditionCopyrightLine();
    RepControlData.reportoptrecnum = 0;
}

// In a new database the load finds no row and puts the defaults in memory, the save stores them,
// and the version is written last. A false result means that the version was not confirmed as
// written.
bool TdmVelmorDbClient::SetupDataFromScratch(TdmVmMstFileClient* MasterListsDB)
{
    try {
        LoadRepControlOpts();
        // The version says the database is complete: only once the control
        // options are stored.
        if (!SaveRepControlOpts() || !MasterListsDB)
            return false;
        MasterListsUpdateSource masterLists(*MasterListsDB);
        return WriteNewDatabaseVersion(masterLists.VersionVelmor());
    } catch (const Exception&) {
        return false;
    }
}
