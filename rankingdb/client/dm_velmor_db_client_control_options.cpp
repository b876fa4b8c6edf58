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
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/option_row_values.h"
#include "rankingdb/client/remote_option_rows.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tools/ranking_db_update_source.h"

namespace {

const QString kControlTable = QStringLiteral("ReportControlOptions");
// Names the key column of the stored row. It is handed over when the row is written locally and
// left out when columns are copied, so it must match the table's column name apart from case.
const QString kControlKey = QStringLiteral("ReportControlOptions_Guid");

// Pairs a column name with its starting value. The name is kept as a bare pointer, so it must come
// from a string literal or something else that outlives the list.
struct ControlValue
{
    const char* column;
    QVariant value;
};

// Every column but the key, with the value a database starts with.  The
// web edition always counts a group from one farm.
std::vector<ControlValue> controlDefaults(bool webEdition, const QString& copyright)
{
    // This list drives both reading and defaulting: a column missing here is neither loaded from a
    // stored row nor given a default. The values that reach the report control data are repeated
    // by hand in SetReportControlData, so change both together.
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

// The row must already be in edit mode; both loaders call Edit before this and Post after it.
void writeDefaults(TDataSet* row, const std::vector<ControlValue>& defaults)
{
    for (const ControlValue& d : defaults)
        row->FieldByName(QLatin1String(d.column))->SetValue(d.value);
}

// Copies the stored row's columns into the row being edited; a column that
// cannot be read takes its default.
void readControlRow(OptionRowReader& reader, TDataSet* row, const std::vector<ControlValue>& defaults)
{
    for (const ControlValue& d : defaults) {
        const QString column = QLatin1String(d.column);
        TField* field = row->FieldByName(column);
        // The field's own type picks the conversion, not the type of the default. NumSubGroups as
        // an integer field falls back to 5 through toInt, while any type other than integer or
        // boolean is read as text.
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

void copyEveryColumnButTheKey(TDataSet* source, TDataSet* dest)
{
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField* field = source->Fields()[i];
        // The target row keeps its own key, because the key of the in-memory row does not identify
        // the stored one.
        if (field->FieldName().compare(kControlKey, Qt::CaseInsensitive) == 0)
            continue;
        // A column the target does not have is skipped silently, so the two rows need not have
        // identical structures.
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

// Carries over only part of the row. NumSubGroups, StatusBarContentCode, CoverPage, the display
// switches and the rank report settings stay in the dataset and have to be read from there.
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

void reportUnreadableControlValues(MessageSink& messages, const QStringList& columns)
{
    // All unreadable columns go into one warning, so two bad columns give a single message with
    // both names separated by a comma.
    if (!columns.isEmpty())
        messages.warning(Format(LdTranslate(kUnreadableControlValuesText), {columns.join(QStringLiteral(", "))}));
}

} // namespace

// The choice follows the program state's flag, not the FbThisIsVelmor member that this class's own
// ThisIsVelmor() returns.
QString TdmVelmorDbClient::EditionCopyrightLine() const
{
    return m_state.ThisIsVelmor() ? kVelmorCopyrightText : kQuorvaneCopyrightText;
}

// Loading and saving test the same flag, so a row is written back to the store it was read from.
// Change the test in both or neither.
void VelmorDbSavedOptions::LoadRepControlOpts()
{
    if (m_client.ProgramState().StartedFromLdplus())
        LoadRepControlOpts_Qvnplus();
    else
        LoadRepControlOpts_RankQvn();
}

bool VelmorDbSavedOptions::SaveRepControlOpts()
{
    return m_client.ProgramState().StartedFromLdplus() ? SaveRepControlOpts_Qvnplus() : SaveRepControlOpts_RankQvn();
}

// A missing stored row gives the defaults, but a failed read does not: the edit is cancelled and
// the row keeps the values it had before the call.
void VelmorDbSavedOptions::LoadRepControlOpts_RankQvn()
{
    const std::vector<ControlValue> defaults = controlDefaults(false, m_client.EditionCopyrightLine());
    QStringList unreadable;
    try {
        m_cdsRepControlOpts->First();
        m_cdsRepControlOpts->Edit();
        const bool found = readLocalOptionRow(
            kControlTable, QString(),
            [&](OptionRowReader& reader) { readControlRow(reader, m_cdsRepControlOpts, defaults); }, &unreadable);
        if (!found)
            writeDefaults(m_cdsRepControlOpts, defaults);
        // The row is posted before its values are copied, so the report control data is refreshed
        // only from a completed row.
        m_cdsRepControlOpts->Post();
        copyIntoControlData(m_cdsRepControlOpts, m_client.ProgramState().RepControlData());
    } catch (const Exception&) {
        // The scratch dataset is shared with other parts of the client, so it is not left open
        // after a failure.
        m_client.cdsGeneric->Close();
        // An exception can also come after Post, when the row is already back in browse state and
        // there is no edit to cancel.
        if (m_cdsRepControlOpts->State() != dsBrowse)
            m_cdsRepControlOpts->Cancel();
        m_client.ProgramState().Messages().information(LdTranslate(kReadControlOptionsErrorText));
        return;
    }
    reportUnreadableControlValues(m_client.ProgramState().Messages(), unreadable);
}

// Differs from the local load on failure: the row is filled with defaults, posted and copied to
// the control data, and only then is the user told.
void VelmorDbSavedOptions::LoadRepControlOpts_Qvnplus()
{
    const std::vector<ControlValue> defaults = controlDefaults(true, m_client.EditionCopyrightLine());
    const TLdplusControlTicketInfo& ticket = m_client.ProgramState().LdplusControlTicket();
    QStringList unreadable;
    QString failure;
    m_cdsRepControlOpts->First();
    m_cdsRepControlOpts->Edit();
    const RemoteReadOutcome outcome = ReadRemoteOptionRow(
        [&](TdmQvnp_FileServerMethods& methods) {
            return methods.GetRepControlOpts(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId());
        },
        [&](OptionRowReader& reader) {
            readControlRow(reader, m_cdsRepControlOpts, defaults);
            // Settings the web edition keeps to itself, whatever is stored.
            m_cdsRepControlOpts->FieldByName(QStringLiteral("MinimumFarms"))->SetAsInteger(1);
            // These overrides must follow readControlRow, which would otherwise put the stored
            // values back. They run only for a row that was read; the web defaults already hold
            // the same three values, such as 1 for MinimumFarms.
            m_cdsRepControlOpts->FieldByName(QStringLiteral("CopyrightText"))
                ->SetAsString(m_client.EditionCopyrightLine());
            m_cdsRepControlOpts->FieldByName(QStringLiteral("ShowMedianNotAverage"))->SetAsBoolean(true);
        },
        &unreadable, &failure);
    // Covers both a missing row and a failed read. Every listed column is rewritten, so nothing
    // from a partial read survives.
    if (outcome != RemoteReadOutcome::Found)
        writeDefaults(m_cdsRepControlOpts, defaults);
    m_cdsRepControlOpts->Post();
    copyIntoControlData(m_cdsRepControlOpts, m_client.ProgramState().RepControlData());
    if (outcome == RemoteReadOutcome::Failed)
        m_client.ProgramState().Messages().information(RemoteFailureText(kReadControlOptionsErrorText, failure));
    reportUnreadableControlValues(m_client.ProgramState().Messages(), unreadable);
}

bool VelmorDbSavedOptions::SaveRepControlOpts_RankQvn()
{
    try {
        // Copies the in-memory row as it stands, so edits to it must be posted before saving.
        writeLocalOptionRow(kControlTable, kControlKey, QString(),
                            [&](TDataSet* row) { copyEveryColumnButTheKey(m_cdsRepControlOpts, row); });
        return true;
    } catch (const Exception&) {
        m_client.cdsGeneric->Close();
        m_client.ProgramState().Messages().information(LdTranslate(kSaveControlOptionsErrorText));
        return false;
    }
}

bool VelmorDbSavedOptions::SaveRepControlOpts_Qvnplus()
{
    const TLdplusControlTicketInfo& ticket = m_client.ProgramState().LdplusControlTicket();
    QString failure;
    const bool stored = PutRemoteOptionRow(
        m_cdsRepControlOpts,
        [&](TdmQvnp_FileServerMethods& methods, QIODevice& stream) {
            return methods.PutRepControlOpts(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId(),
                                             stream);
        },
        &failure);
    // The failure text is used only here, joined to the general save message; the caller learns
    // just true or false.
    if (!stored)
        m_client.ProgramState().Messages().information(RemoteFailureText(kSaveControlOptionsErrorText, failure));
    return stored;
}

// Fills the caller's structure from the in-memory row without reading the store again. With the
// dataset closed or empty it uses fixed defaults, and the dataset itself is not filled.
void VelmorDbSavedOptions::SetReportControlData(TReportControlData& RepControlData)
{
    if (m_cdsRepControlOpts->Active() && !m_cdsRepControlOpts->IsEmpty()) {
        m_cdsRepControlOpts->First();
        copyIntoControlData(m_cdsRepControlOpts, RepControlData);
        return;
    }
    RepControlData.iFarmNetVariable = 0;
    RepControlData.iEntNetVariable = 1;
    // The same starting minimum as in controlDefaults: 1 farm when started from Ldplus, otherwise
    // 5.
    RepControlData.iMinimumFarms = m_client.ProgramState().StartedFromLdplus() ? 1 : 5;
    RepControlData.iProfitValMethod = 3;
    RepControlData.iSolvencyValMethod = 3;
    RepControlData.iBScccTreatment = 1;
    RepControlData.bIncludeCorpBS = true;
    RepControlData.sReportTitle1.clear();
    RepControlData.sReportTitle2.clear();
    RepControlData.bGroupRepairs = false;
    RepControlData.sFooter = kDefaultFooterText;
    RepControlData.bOurCopyright = true;
    RepControlData.sCopyright = m_client.EditionCopyrightLine();
    RepControlData.reportoptrecnum = 0;
}

bool TdmVelmorDbClient::SetupDataFromScratch(TdmVmMstFileClient* MasterListsDB)
{
    try {
        // Loading first gives the save a filled row: in a database without a stored row, the
        // defaults are what gets written.
        m_savedOptions.LoadRepControlOpts();
        // The version says the database is complete: only once the control
        // options are stored.
        if (!m_savedOptions.SaveRepControlOpts() || !MasterListsDB)
            return false;
        MasterListsUpdateSource masterLists(*MasterListsDB);
        // Reached only when the save succeeded and master lists were passed. The null check comes
        // after the save, so a call without master lists still stores the control options, but
        // writes no version and returns false.
        return WriteNewDatabaseVersion(masterLists.VersionVelmor());
    } catch (const Exception&) {
        // No message is shown here; a caller sees an exception only as false.
        return false;
    }
}
