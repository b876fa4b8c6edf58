// The saved report options: the ranking options of the benchmark, grid and
// Marbel reports, the report criteria of every report kind and the
// error-check options, one stored row per report description.  Locally
// they are rows of RankOpts, SummOpts and ErrorCheckOpts; in the web edition
// the remote file service keeps them per tenant, organization and user, and
// a remote load or save also fills the module's one-row dataset of the kind.
#include <QScopeGuard>
#include <QVariant>

#include "core/general_utilities.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/option_row_values.h"
#include "rankingdb/client/remote_option_rows.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/client/rt_dataset_fields.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// Moves report options between the caller's option objects and stored rows. Each public load or
// save asks StartedFromLdplus and goes on to a local or a remote variant; both variants of a kind
// end in the same row reader and writer, which combine a column table with a few fields handled by
// hand. The caller must fill in sReportDesc before a load, since the set is looked up by it. Local
// work runs through the module's shared scratch dataset cdsGeneric, so the row callbacks must not
// open another query on it. Criteria also carry two settings that live in the module, not in the
// options object.
const QString kRankTable = QStringLiteral("RankOpts");
const QString kSummTable = QStringLiteral("SummOpts");
const QString kErrorCheckTable = QStringLiteral("ErrorCheckOpts");
// Stored in place of an empty highlight id.
const QString kThreeBlanks = QStringLiteral("   ");

using RankColumns = std::vector<OptionColumn<TRankRepOpts>>;
using SummColumns = std::vector<OptionColumn<TSummRepOpts>>;
using ErrorCheckColumns = std::vector<OptionColumn<TErrorCheckOpts>>;

// The columns read and written alike; the description, the report type and
// the highlighted farm have rules of their own.
const RankColumns& rankColumns()
{
    using R = TRankRepOpts;
    // Pairs a stored column name with a member, so one entry serves load and save, local and
    // remote. The strings are the stored names: a member can be renamed freely, a string cannot.
    // HighlightMarbelIdYear here is a different column from HighlightMarbelId, which readRankRow
    // and writeRankRow handle themselves.
    static const RankColumns columns = {
        {"ReportYear", &R::iYear},
        {"EnterpriseCode", &R::iEntHistCode},
        {"IsOrganic", &R::bIsOrganic},
        {"TenureIndex", &R::iTenureIndex},
        {"NormalField", &R::bFieldTypeN},
        {"EstablishedField", &R::bFieldTypeE},
        {"IrrigatedField", &R::bFieldTypeI},
        {"DoubleCropField", &R::bFieldTypeD},
        {"LvstDividerIndex", &R::iLvstDivCode},
        {"LvstContractCode", &R::iLvstContractCode},
        {"LvstGenderCode", &R::iLvstGenderCode},
        {"LvstShareCode", &R::iLvstShareCode},
        {"SortMethod", &R::iSortMethod},
        {"SortItemCode", &R::iSortHistcode},
        {"HighlightCode", &R::iHLightCode},
        {"HighlightMarbelIdYear", &R::sHLightMarbelID},
        {"ShowIDs", &R::bShowIDs},
        {"ShowHighLow", &R::bShowPercent},
        {"HighLowPercent", &R::iPercentage},
        {"UseDefaultPrice", &R::bDefaultPrices},
        {"ReportItems", &R::sReportItems},
        {"OrganicNoAnswer", &R::bOrganicNoAnswer},
        {"OrganicYes", &R::bOrganicYes},
        {"OrganicNo", &R::bOrganicNo},
        {"DropZeroCols", &R::bDropZeroCols},
        {"ShowAllExpenses", &R::bShowAllExpenses},
    };
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    return columns;
}

// The criteria columns read and written alike; the column code and the
// module's data source and valuation basis have rules of their own.
const SummColumns& summColumns()
{
    using S = TSummRepOpts;
    // The list members go to and from a single column each, in the text form the options object
    // holds; nothing here splits or checks them. ReportType is absent, so a load leaves the
    // caller's iReportType as it was, and readSummRow relies on that value.
    static const SummColumns columns = {
        {"SortReports", &S::bSortReports},
        {"MinID", &S::iMinimumID},
        {"MaxID", &S::iMaximumID},
        {"ShowAverage", &S::bShowAverageCol},
        {"UseDefaultPrice", &S::bDefaultPrices},
        {"GroupTenures", &S::bGroupTenures},
        {"ReportList", &S::sReportCodes},
        {"AnalystNames", &S::sAnalystNames},
        {"GroupOrgGuids", &S::sGroupOrgGuids},
        {"BranchGuids", &S::sBranchGuids},
        {"LocationList", &S::sStateCntyCodes},
        {"YearList", &S::sYearsList},
        {"TypeList", &S::sTypeList},
        {"SizeList", &S::sSizeList},
        {"NetList", &S::sNetIncList},
        {"GrossList", &S::sGrossIncList},
        {"AssetList", &S::sFarmAssetsList},
        {"RatioList", &S::sDebtAssetList},
        {"AgeList", &S::sOperAgeList},
        {"YrsFarmingList", &S::sYearsFarmList},
        {"FmBusTypeList", &S::sFmBusTypeList},
        {"SpecialSortsToInclude", &S::sSpecialInclude},
        {"SpecialSortsToExclude", &S::sSpecialExclude},
        {"PracticeList", &S::sLandPractice},
        {"TillagePracticeList", &S::sTillageSystem},
        {"RowWidthList", &S::sRowWidth},
        {"GMOtechList", &S::sGMOtech},
        {"OrganicTransList", &S::sOrganic},
        {"ManureList", &S::sManure},
        {"CoverCropList", &S::sCoverCrop},
        {"GrownAfterCcList", &S::sGrownAfterCC},
        {"PreviousCropCode", &S::iPrevCropCode},
        {"LvstGenderList", &S::sLvstGender},
        {"LvstShareList", &S::sLvstShare},
        {"ShockColCodes", &S::sShockColCodes},
    };
    return columns;
}

// The check flags; Crop_DollarValueOnCrpEtc is never kept switched on.
const ErrorCheckColumns& errorCheckColumns()
{
    using E = TErrorCheckOpts;
    // Column and member names do not always match, for example Crop_GovtPymtOnNonProgCrops and
    // CropBadGovtPymt, so a new check needs both spelled out here.
    static const ErrorCheckColumns columns = {
        {"Farm_General", &E::FarmGeneral},
        {"Farm_DeferredLiab", &E::FarmDeferredLiab},
        {"Farm_LaborAndLaborManagement", &E::FarmCpLvLaborAndLabMgt},
        {"Crop_NoYieldOrValue", &E::CropNoYieldOrValue},
        {"Crop_GovtPymtOnNonProgCrops", &E::CropBadGovtPymt},
        {"Crop_Rent", &E::CropRent},
        {"Crop_RealEstateTaxes", &E::CropRealEstateTaxes},
        {"Crop_ExcessiveMachCostPerAcre", &E::CropExcessiveMachCostPerAcre},
        {"Crop_SpecificExp", &E::CropSpecificExp},
        {"Crop_NegativeExp", &E::CropNegativeExp},
        {"Crop_CoverCropInfo", &E::CropCoverCropInfo},
        {"Lvst_DairyHfrPurchSaleWgts", &E::LvstDairyHfrPurchSaleWgts},
        {"Lvst_DairySpecificItems", &E::LvstDairySpecificItems},
        {"Lvst_BeefCowCalfSaleWgts", &E::LvstBeefCowCalfSaleWgts},
        {"Lvst_OrganicCertification", &E::LvstOrganicCertificationPlus},
        {"Lvst_FeedQuantities", &E::LvstFeedQuantities},
        {"Lvst_NegativeExp", &E::LvstNegativeExp},
    };
    return columns;
}

// Opens the scratch dataset on a query of its own (no parameters).
void openScratch(TClientDataSet* generic, const QString& sql)
{
    // The scratch dataset is shared, so it may still be open or hold parameters of an earlier
    // statement; both are cleared before the new text is opened.
    generic->Close();
    generic->Params().Clear();
    OpenRtQuery(generic, sql);
}

QString descriptionWhere(const QString& description)
{
    // Starts with a blank because callers append it directly to the table name. The description is
    // quoted into the text, not bound, as openScratch drops all parameters.
    return QStringLiteral(" where ReportDescription = ") + SqlQuote(description);
}

// Which highlight fields the stored highlighted farm goes into.
enum class HighlightInto { IdsAndName, NameOnly };

// Fills Options from one row, with a newly built TRankRepOpts supplying the defaults. The single
// HighlightMarbelId column feeds several members: with IdsAndName a stored X ends up in
// sHLightEntID, sHLightFarmID and sHLightFarmName alike, with NameOnly the farm id is emptied and
// X becomes the name.
void readRankRow(OptionRowReader& reader, TRankRepOpts& Options, HighlightInto into)
{
    ReadOptionColumns(reader, Options, TRankRepOpts(QString()), rankColumns());
    const QString highlighted = reader.Text(QStringLiteral("HighlightMarbelId"), QString());
    if (into == HighlightInto::IdsAndName) {
        Options.sHLightEntID = highlighted;
        Options.sHLightFarmID = highlighted;
    } else {
        Options.sHLightFarmID.clear();
    }
    Options.sHLightFarmName = highlighted;
}

// The caller passes the highlighted farm separately because its source differs: the farm id or the
// farm name, depending on the program and on where the set is kept. The row's key column is not
// touched here.
void writeRankRow(TDataSet* row, const TRankRepOpts& Options, const QString& highlighted)
{
    SetOptionValue(row, "ReportDescription", Options.sReportDesc);
    SetOptionValue(row, "ReportType", Options.iReportType);
    WriteOptionColumns(row, Options, rankColumns());
    SetOptionValue(row, "HighlightMarbelId", highlighted);
}

// An empty highlight id is stored as three blanks.
void blankEmptyHighlightIds(TRankRepOpts& Options)
{
    // Changes the caller's object, not a copy, so after a save the members themselves hold the
    // blanks. The local load trims them back to empty.
    if (Options.sHLightMarbelID.isEmpty())
        Options.sHLightMarbelID = kThreeBlanks;
    if (Options.sHLightEntID.isEmpty())
        Options.sHLightEntID = kThreeBlanks;
}

// The last two parameters are references to module state, so reading a row also switches the
// module's data source and valuation basis; both become 0 when the reader falls back to its
// default.
void readSummRow(OptionRowReader& reader, TSummRepOpts& Options, int& dataSource, int& marketOrCost)
{
    const TSummRepOpts defaults{QString()};
    ReadOptionColumns(reader, Options, defaults, summColumns());
    // Read by hand because the report type can overrule it: a stored ColumnNumber of 4 stays 4 for
    // other reports but becomes 0 for StressFarm and StressCnI. The type tested is the one the
    // caller set before loading.
    Options.iColumnCodeUsed = reader.Integer(QStringLiteral("ColumnNumber"), defaults.iColumnCodeUsed);
    // The stress reports have no report column.
    if (Options.iReportType == ReportTypeCode::StressFarm || Options.iReportType == ReportTypeCode::StressCnI)
        Options.iColumnCodeUsed = 0;
    dataSource = reader.Integer(QStringLiteral("CurrRepDataSource"), 0);
    marketOrCost = reader.Integer(QStringLiteral("CnI_MarketOrCost"), 0);
}

// Counterpart of readSummRow: the data source and valuation basis come from the caller as plain
// values, since the options object has no part in them.
void writeSummRow(TDataSet* row, const TSummRepOpts& Options, int dataSource, int marketOrCost)
{
    SetOptionValue(row, "ReportDescription", Options.sReportDesc);
    SetOptionValue(row, "ReportType", Options.iReportType);
    WriteOptionColumns(row, Options, summColumns());
    SetOptionValue(row, "ColumnNumber", Options.iColumnCodeUsed);
    SetOptionValue(row, "CurrRepDataSource", dataSource);
    SetOptionValue(row, "CnI_MarketOrCost", marketOrCost);
}

// Whatever the row says about Crop_DollarValueOnCrpEtc, the member is switched off after the other
// flags are read, and writeErrorCheckRow stores false for it. Both sides must change together if
// that flag is ever to be kept.
void readErrorCheckRow(OptionRowReader& reader, TErrorCheckOpts& Options)
{
    ReadOptionColumns(reader, Options, TErrorCheckOpts(QString()), errorCheckColumns());
    Options.CropDollarValueOnCrpEtc = false;
}

void writeErrorCheckRow(TDataSet* row, const TErrorCheckOpts& Options)
{
    SetOptionValue(row, "ReportDescription", Options.sReportDesc);
    SetOptionValue(row, "ReportType", Options.iReportType);
    WriteOptionColumns(row, Options, errorCheckColumns());
    SetOptionValue(row, "Crop_DollarValueOnCrpEtc", false);
}

} // namespace

// ---- plumbing shared with the report control options

void VelmorDbSavedOptions::reportUnreadable(const QString& description, const QStringList& columns) const
{
    // A list such as MinID and NetList becomes one warning naming the set and "MinID, NetList". An
    // empty list shows nothing, so callers need no test of their own.
    if (!columns.isEmpty())
        m_client.ProgramState().Messages().warning(
            Format(LdTranslate(kUnreadableOptionValuesText), {description, columns.join(QStringLiteral(", "))}));
}

// Reads the first matching row through the callback and returns whether there was one. Without a
// row the callback is not run and the unreadable list is left alone; a null list pointer is
// allowed. Errors raise to the caller, possibly with the scratch dataset still open.
bool VelmorDbSavedOptions::readLocalOptionRow(const QString& table, const QString& where,
                                              const std::function<void(OptionRowReader&)>& read,
                                              QStringList* unreadable)
{
    // Every column through an expression: the values come as stored, so a
    // value of another type costs only its own field.
    QStringList columns;
    // Asks SQLite for the table's column names, so the select lists the columns this database
    // really has, not the ones the column tables expect.
    openScratch(m_client.cdsGeneric, QStringLiteral("select name from pragma_table_info(%1)").arg(SqlQuote(table)));
    for (m_client.cdsGeneric->First(); !m_client.cdsGeneric->Eof(); m_client.cdsGeneric->Next()) {
        const QString name = SqlQuoteName(m_client.cdsGeneric->Fields()[0]->AsString());
        // In SQLite a unary plus makes a column an expression without a declared type, while its
        // value stays the same. The alias restores the plain name, which the reader needs to find
        // the column.
        columns << QStringLiteral("+%1 as %1").arg(name);
    }
    // Reuses the dataset that delivered the names, so they must all be collected before this call
    // closes it. Ordering by rowid picks the same row that writeLocalOptionRow updates when a set
    // has several.
    openScratch(m_client.cdsGeneric,
                QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table +
                    where + QStringLiteral(" order by rowid"));
    const bool found = !m_client.cdsGeneric->IsEmpty();
    if (found) {
        m_client.cdsGeneric->First();
        OptionRowReader reader(m_client.cdsGeneric);
        // The reader works directly on the scratch dataset, so it can only be used up to the Close
        // below.
        read(reader);
        if (unreadable)
            *unreadable = reader.Unreadable();
    }
    m_client.cdsGeneric->Close();
    return found;
}

// Updates the first matching row or appends one, removes the other rows of the set, and commits
// only when every step went through. The callback fills in all columns except the key. Failures
// raise, and saveLocalOptionSet turns them into a message.
void VelmorDbSavedOptions::writeLocalOptionRow(const QString& table, const QString& keyColumn, const QString& where,
                                               const std::function<void(TDataSet*)>& write)
{
    // Begun before the first query so that the delete in the fallback below and the row replacing
    // the deleted ones belong to one transaction; otherwise a failure in between could lose the
    // stored set.
    SqlTransaction transaction(m_client.serverConnection());
    const QString select = QStringLiteral("Select * from ") + table + where + QStringLiteral(" order by rowid");
    try {
        openScratch(m_client.cdsGeneric, select);
    } catch (const Exception&) {
        // A stored value the typed read refuses would keep this set from
        // ever being saved again: those rows give way to the new one.
        m_client.cdsGeneric->Close();
        m_client.cdsGeneric->SetCommandText(QStringLiteral("delete from ") + table + where);
        m_client.cdsGeneric->Execute();
        // The same select now finds no rows, so the code below takes the append path and the set
        // gets a new key.
        openScratch(m_client.cdsGeneric, select);
    }
    if (m_client.cdsGeneric->IsEmpty()) {
        m_client.cdsGeneric->Append();
        // Only a new row gets a key; an existing row keeps its own through every later save.
        m_client.cdsGeneric->FieldByName(keyColumn)->SetAsString(NewSequentialGuid());
    } else {
        m_client.cdsGeneric->First();
        m_client.cdsGeneric->Edit();
    }
    // The row is in append or edit state here, so the callback may set fields but must not move
    // the cursor or post.
    write(m_client.cdsGeneric);
    m_client.cdsGeneric->Post();
    // Older files may hold several rows of one set; only the first is ever
    // read back, so the others would only hide it.
    m_client.cdsGeneric->First();
    // Steps over the row just written, so the loop starts at the second row. After an append into
    // an empty set there is none, and the loop does nothing.
    m_client.cdsGeneric->Next();
    while (!m_client.cdsGeneric->Eof())
        m_client.cdsGeneric->Delete();
    // A refused row is this save's failure, not a question for the user.
    m_client.FShowReconcileDialog = false;
    // Switches the dialog on again however the function is left, including by an exception from
    // ApplyUpdates. It sets the flag to true and does not restore an earlier value.
    const auto showAgain = qScopeGuard([this] { m_client.FShowReconcileDialog = true; });
    // Until this call the edit and the deletions exist only in the dataset's change log. The
    // argument 0 means that no failed row is tolerated, and the result is the number of errors.
    const int errors = m_client.cdsGeneric->ApplyUpdates(0);
    // Closed before the result is tested, so the scratch dataset is released on the failure path
    // too.
    m_client.cdsGeneric->Close();
    // Raising here leaves before Commit, so a refused row never ends in a committed half of the
    // save.
    if (errors != 0)
        throw Exception(LdTranslate(kOptionRowsNotWrittenText));
    // Reached only with zero errors; this makes the row, the removed duplicates and a possible
    // fallback delete permanent together.
    transaction.Commit();
}

// ---- the steps every kind of set shares

bool VelmorDbSavedOptions::loadLocalOptionSet(const QString& table, const QString& description,
                                              const QString& readError,
                                              const std::function<void(OptionRowReader&)>& read)
{
    // Filled only when a row was found. Columns listed here do not make the load fail: the set
    // still counts as found and the user gets a warning.
    QStringList unreadable;
    try {
        const bool found = readLocalOptionRow(table, descriptionWhere(description), read, &unreadable);
        reportUnreadable(description, unreadable);
        return found;
    } catch (const Exception&) {
        // An exception skips the Close in readLocalOptionRow, so the scratch dataset is closed
        // here before the message is shown.
        m_client.cdsGeneric->Close();
        m_client.ProgramState().Messages().information(LdTranslate(readError));
        // Callers see the same false for a set that does not exist and for one that could not be
        // read; only the message tells them apart. If the callback raised midway, the options
        // object may already be partly filled.
        return false;
    }
}

// Returns nothing, so a caller cannot tell from the call whether the set was stored; a failure
// shows up only as the message.
void VelmorDbSavedOptions::saveLocalOptionSet(const QString& table, const QString& keyColumn,
                                              const QString& description, const QString& saveError,
                                              const std::function<void(TDataSet*)>& write)
{
    try {
        writeLocalOptionRow(table, keyColumn, descriptionWhere(description), write);
    } catch (const Exception&) {
        m_client.cdsGeneric->Close();
        m_client.ProgramState().Messages().information(LdTranslate(saveError));
    }
}

// Takes the service method as a member pointer, so the three kinds share the ticket handling and
// the reporting. Of the outcomes other than Found, only Failed shows a message; a set the service
// does not have just gives false.
bool VelmorDbSavedOptions::loadRemoteOptionSet(OptionGet get, const QString& description, const QString& readError,
                                               const std::function<void(OptionRowReader&)>& read)
{
    const TLdplusControlTicketInfo& ticket = m_client.ProgramState().LdplusControlTicket();
    QStringList unreadable;
    QString failure;
    const RemoteReadOutcome outcome = ReadRemoteOptionRow(
        [&](TdmQvnp_FileServerMethods& methods) {
            return (methods.*get)(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId(),
                                  ticket.TenantUserId(), description);
        },
        read, &unreadable, &failure);
    if (outcome == RemoteReadOutcome::Failed)
        m_client.ProgramState().Messages().information(RemoteFailureText(readError, failure));
    // Called after every outcome, which is harmless because an empty list reports nothing.
    reportUnreadable(description, unreadable);
    return outcome == RemoteReadOutcome::Found;
}

void VelmorDbSavedOptions::saveRemoteOptionSet(OptionPut put, const QString& description, const QString& saveError,
                                               TClientDataSet* row, const char* keyColumn,
                                               const std::function<void(TDataSet*)>& write)
{
    // Must come first: the row filled here is the one handed to PutRemoteOptionRow for sending. If
    // sending fails, nothing here puts the earlier row values back.
    MirrorIntoOptionRow(row, keyColumn, write);
    const TLdplusControlTicketInfo& ticket = m_client.ProgramState().LdplusControlTicket();
    QString failure;
    const bool stored = PutRemoteOptionRow(
        row,
        [&](TdmQvnp_FileServerMethods& methods, QIODevice& stream) {
            return (methods.*put)(ticket.MarbelKeySecret(), ticket.TenantId(), ticket.OrganizationId(),
                                  ticket.TenantUserId(), description, stream);
        },
        &failure);
    if (!stored)
        m_client.ProgramState().Messages().information(RemoteFailureText(saveError, failure));
}

// ---- ranking options

void VelmorDbSavedOptions::LoadRankRepOptions(TRankRepOpts& Options, bool& Exists)
{
    // SaveRankRepOptions makes the same test, so a set is looked for in the store it was saved to.
    // The other two kinds follow the same pattern.
    if (m_client.ProgramState().StartedFromLdplus())
        LoadRankRepOptions_Qvnplus(Options, Exists);
    else
        LoadRankRepOptions_RankQvn(Options, Exists);
}

void VelmorDbSavedOptions::SaveRankRepOptions(TRankRepOpts& Options)
{
    if (m_client.ProgramState().StartedFromLdplus())
        SaveRankRepOptions_Qvnplus(Options);
    else
        SaveRankRepOptions_RankQvn(Options);
}

// The flavour chosen here must match the save: ThisIsVelmor stores the farm id and reads it back
// into the ids, otherwise the farm name is stored and read back as a name.
void VelmorDbSavedOptions::LoadRankRepOptions_RankQvn(TRankRepOpts& Options, bool& Exists)
{
    Exists =
        loadLocalOptionSet(kRankTable, Options.sReportDesc, kReadRankOptionsErrorText, [&](OptionRowReader& reader) {
            readRankRow(reader, Options, m_client.ThisIsVelmor() ? HighlightInto::IdsAndName : HighlightInto::NameOnly);
            // Runs after the row is read and undoes blankEmptyHighlightIds: a stored value of
            // three blanks becomes empty again, so tests for "no highlight" keep working.
            Options.sHLightMarbelID = Options.sHLightMarbelID.trimmed();
            Options.sHLightEntID = Options.sHLightEntID.trimmed();
        });
}

void VelmorDbSavedOptions::LoadRankRepOptions_Qvnplus(TRankRepOpts& Options, bool& Exists)
{
    Exists = loadRemoteOptionSet(
        &TdmQvnp_FileServerMethods::GetRankRepOptions, Options.sReportDesc, kReadRankOptionsErrorText,
        [&](OptionRowReader& reader) { readRankRow(reader, Options, HighlightInto::IdsAndName); });
    // Without a set the module's row and the members reset below keep what they had.
    if (!Exists)
        return;
    // The reader has just put the stored highlight into sHLightFarmName, so writing that member
    // reproduces the stored value in the module's row.
    MirrorIntoOptionRow(m_cdsRankRepOpts, "RankOpts_Guid",
                        [&](TDataSet* row) { writeRankRow(row, Options, Options.sHLightFarmName); });
    // No stored column covers these three, so values left from a set used earlier are cleared to
    // keep them from mixing with the loaded one.
    Options.sEnterpriseDesc.clear();
    Options.iXaxisCode = 0;
    Options.iYaxisCode = 0;
}

void VelmorDbSavedOptions::SaveRankRepOptions_RankQvn(TRankRepOpts& Options)
{
    // The description is what the row is found by, so a set without one is not stored; the save
    // ends without a message.
    if (Options.sReportDesc.isEmpty())
        return;
    blankEmptyHighlightIds(Options);
    // Velmor keeps the id. For example, id F12 with name Hill Farm is stored as F12, and after a
    // reload the name member also holds F12.
    const QString highlighted = m_client.ThisIsVelmor() ? Options.sHLightFarmID : Options.sHLightFarmName;
    saveLocalOptionSet(kRankTable, QStringLiteral("RankOpts_Guid"), Options.sReportDesc, kSaveRankOptionsErrorText,
                       [&](TDataSet* row) { writeRankRow(row, Options, highlighted); });
}

void VelmorDbSavedOptions::SaveRankRepOptions_Qvnplus(TRankRepOpts& Options)
{
    // A set with no report type is silently not sent, and its highlight ids stay unblanked because
    // this test comes first.
    if (Options.iReportType == ReportTypeCode::None)
        return;
    blankEmptyHighlightIds(Options);
    saveRemoteOptionSet(&TdmQvnp_FileServerMethods::PutRankRepOptions, Options.sReportDesc, kSaveRankOptionsErrorText,
                        m_cdsRankRepOpts, "RankOpts_Guid",
                        [&](TDataSet* row) { writeRankRow(row, Options, Options.sHLightFarmName); });
}

// ---- report criteria

void VelmorDbSavedOptions::LoadSummRepOptions(TSummRepOpts& Options, bool& Exists)
{
    if (m_client.ProgramState().StartedFromLdplus())
        LoadSummRepOptions_Qvnplus(Options, Exists);
    else
        LoadSummRepOptions_RankQvn(Options, Exists);
}

void VelmorDbSavedOptions::SaveSummRepOptions(TSummRepOpts& Options)
{
    if (m_client.ProgramState().StartedFromLdplus())
        SaveSummRepOptions_Qvnplus(Options);
    else
        SaveSummRepOptions_RankQvn(Options);
}

void VelmorDbSavedOptions::LoadSummRepOptions_RankQvn(TSummRepOpts& Options, bool& Exists)
{
    Exists =
        loadLocalOptionSet(kSummTable, Options.sReportDesc, kReadSummOptionsErrorText, [&](OptionRowReader& reader) {
            // Passes the module's own fields, so loading a set also changes them for the rest of
            // the module. When no row is found they keep their values.
            readSummRow(reader, Options, m_client.FCurrRepDataSource, m_client.FCnI_MarketOrCost);
        });
}

void VelmorDbSavedOptions::LoadSummRepOptions_Qvnplus(TSummRepOpts& Options, bool& Exists)
{
    Exists =
        loadRemoteOptionSet(&TdmQvnp_FileServerMethods::GetSummRepOptions, Options.sReportDesc,
                            kReadSummOptionsErrorText, [&](OptionRowReader& reader) {
                                readSummRow(reader, Options, m_client.FCurrRepDataSource, m_client.FCnI_MarketOrCost);
                            });
    if (Exists)
        MirrorIntoOptionRow(m_cdsSummRepOpts, "SummOpts_Guid", [&](TDataSet* row) {
            // Runs after the load has updated both module fields, so the mirrored row carries the
            // values just read, not the earlier ones.
            writeSummRow(row, Options, m_client.FCurrRepDataSource, m_client.FCnI_MarketOrCost);
        });
}

void VelmorDbSavedOptions::SaveSummRepOptions_RankQvn(TSummRepOpts& Options)
{
    if (Options.iReportType == ReportTypeCode::None)
        return;
    // The data source and valuation basis are taken from the module at the moment of saving, so
    // they must be set for this report before the call.
    saveLocalOptionSet(
        kSummTable, QStringLiteral("SummOpts_Guid"), Options.sReportDesc, kSaveSummOptionsErrorText,
        [&](TDataSet* row) { writeSummRow(row, Options, m_client.FCurrRepDataSource, m_client.FCnI_MarketOrCost); });
}

void VelmorDbSavedOptions::SaveSummRepOptions_Qvnplus(TSummRepOpts& Options)
{
    if (Options.iReportType == ReportTypeCode::None)
        return;
    saveRemoteOptionSet(&TdmQvnp_FileServerMethods::PutSummRepOptions, Options.sReportDesc, kSaveSummOptionsErrorText,
                        m_cdsSummRepOpts, "SummOpts_Guid", [&](TDataSet* row) {
                            // The two module values are written into the row that is sent, so a
                            // later load on the remote side restores them along with the criteria.
                            writeSummRow(row, Options, m_client.FCurrRepDataSource, m_client.FCnI_MarketOrCost);
                        });
}

// ---- error-check options

void VelmorDbSavedOptions::LoadErrorCheckOptions(TErrorCheckOpts& Options, bool& Exists)
{
    if (m_client.ProgramState().StartedFromLdplus())
        LoadErrorCheckOptions_Qvnplus(Options, Exists);
    else
        LoadErrorCheckOptions_RankQvn(Options, Exists);
}

void VelmorDbSavedOptions::SaveErrorCheckOptions(TErrorCheckOpts& Options)
{
    if (m_client.ProgramState().StartedFromLdplus())
        SaveErrorCheckOptions_Qvnplus(Options);
    else
        SaveErrorCheckOptions_RankQvn(Options);
}

void VelmorDbSavedOptions::LoadErrorCheckOptions_RankQvn(TErrorCheckOpts& Options, bool& Exists)
{
    // Unlike the remote variant, leaves sReportDesc and iReportType as the caller set them.
    Exists = loadLocalOptionSet(kErrorCheckTable, Options.sReportDesc, kReadErrorCheckOptionsErrorText,
                                [&](OptionRowReader& reader) { readErrorCheckRow(reader, Options); });
}

void VelmorDbSavedOptions::LoadErrorCheckOptions_Qvnplus(TErrorCheckOpts& Options, bool& Exists)
{
    try {
        // The try also covers the mirroring below, so an error there is reported as a failed read
        // too.
        Exists = loadRemoteOptionSet(&TdmQvnp_FileServerMethods::GetErrorChkOptions, Options.sReportDesc,
                                     kReadErrorCheckOptionsErrorText, [&](OptionRowReader& reader) {
                                         readErrorCheckRow(reader, Options);
                                         // The service's row also says which set and report it is.
                                         Options.sReportDesc =
                                             reader.Text(QStringLiteral("ReportDescription"), Options.sReportDesc);
                                         // Falls back to the caller's own type when the row gives
                                         // none. Reading it before the mirroring matters, because
                                         // writeErrorCheckRow copies the type and description into
                                         // the module's row.
                                         Options.iReportType =
                                             reader.Integer(QStringLiteral("ReportType"), Options.iReportType);
                                     });
        if (Exists)
            MirrorIntoOptionRow(m_cdsErrorRepOpts, "ErrorCheckOpts_Guid",
                                [&](TDataSet* row) { writeErrorCheckRow(row, Options); });
    } catch (const Exception&) {
        // Needed because Exists may already be true when the mirroring raises. The options may
        // then hold loaded values although the caller is told there is no set.
        Exists = false;
        m_client.ProgramState().Messages().information(LdTranslate(kReadErrorCheckOptionsErrorText));
    }
}

void VelmorDbSavedOptions::SaveErrorCheckOptions_RankQvn(TErrorCheckOpts& Options)
{
    // Options without a report type are skipped without a message, as in the remote variant below.
    if (Options.iReportType == ReportTypeCode::None)
        return;
    saveLocalOptionSet(kErrorCheckTable, QStringLiteral("ErrorCheckOpts_Guid"), Options.sReportDesc,
                       kSaveErrorCheckOptionsErrorText, [&](TDataSet* row) { writeErrorCheckRow(row, Options); });
}

void VelmorDbSavedOptions::SaveErrorCheckOptions_Qvnplus(TErrorCheckOpts& Options)
{
    if (Options.iReportType == ReportTypeCode::None)
        return;
    saveRemoteOptionSet(&TdmQvnp_FileServerMethods::PutErrorChkOptions, Options.sReportDesc,
                        kSaveErrorCheckOptionsErrorText, m_cdsErrorRepOpts, "ErrorCheckOpts_Guid",
                        [&](TDataSet* row) { writeErrorCheckRow(row, Options); });
}
