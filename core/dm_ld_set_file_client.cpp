/*
 * Turns historic codes into names, units and weights by searching lists held in client datasets,
 * and guards access to the database those lists come from. The constructor only creates the
 * datasets and ties them to providers by name; LoadData opens them once the version matches, and
 * the lookups need them open to give more than fallbacks. The datasets are shared by all methods,
 * so a lookup can move the row another piece of code is standing on. Lock calls and report
 * definitions go through the server object instead of these lists. SpecialClose ends the cycle: it
 * sets the dataset pointers to null, and only the constructor creates datasets.
 */
#include "core/dm_ld_set_file_client.h"

#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {
const QString historicCode = QStringLiteral("HistoricCode");
const QString description = QStringLiteral("Description");
const QString unitCodeField = QStringLiteral("UnitCode");
const QString unitNameField = QStringLiteral("UnitName");

// Crop codes above this were added by a user in a farm file; so were income
// and expense codes from these on.
constexpr int lastSetupCrop = 800;
constexpr int firstUserIncome = 4901;
constexpr int firstUserExpense = 6501;

// Numeric counterpart of LookupListText. A null or closed dataset and a missing key all give the
// same fallback, so a caller cannot tell "not loaded" from "not in the list".
double lookupNumber(TClientDataSet* DataSet, const QString& keyField, int key, const QString& resultField,
                    double fallback)
{
    if (!DataSet || !DataSet->Active() || !DataSet->Locate(keyField, key))
        return fallback;
    return DataSet->FieldByName(resultField)->AsFloat();
}
} // namespace

// Creates the datasets without opening any. The second name in each call is the provider's, which
// does not always follow the dataset's own name (cdsCrops uses dspCrop), so the two must not be
// derived from each other.
TdmLdSetFileClient::TdmLdSetFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer)
    : ReferenceListClient(ARemoteServer, std::move(SoapServer), nullptr, nullptr, 1, QString())
{
    cdsCrops = CreateClientDataSet(QStringLiteral("cdsCrops"), QStringLiteral("dspCrop"));
    cdsLvstEnt = CreateClientDataSet(QStringLiteral("cdsLvstEnt"), QStringLiteral("dspLvstEnt"));
    cdsLvstProd = CreateNestedDataSet(QStringLiteral("cdsLvstProd"));
    // The products have no provider: their rows come from the sdsLvstProd field of the current
    // cdsLvstEnt row, so the parent has to exist before this call.
    cdsLvstProd->SetDataSetField(cdsLvstEnt, QStringLiteral("sdsLvstProd"));
    cdsIncome = CreateClientDataSet(QStringLiteral("cdsIncome"), QStringLiteral("dspIncome"));
    cdsExpense = CreateClientDataSet(QStringLiteral("cdsExpense"), QStringLiteral("dspExpense"));
    cdsFeedEq = CreateClientDataSet(QStringLiteral("cdsFeedEq"), QStringLiteral("dspFeedEq"));
    cdsLdGeneral = CreateClientDataSet(QStringLiteral("cdsLdGeneral"), QStringLiteral("dspLdGeneral"));
    cdsCropUnits = CreateClientDataSet(QStringLiteral("cdsCropUnits"), QStringLiteral("dspCropUnits"));
    cdsLvstUnits = CreateClientDataSet(QStringLiteral("cdsLvstUnits"), QStringLiteral("dspLvstUnits"));
    cdsStates = CreateClientDataSet(QStringLiteral("cdsStates"), QStringLiteral("dspStates"));
    cdsCountyInfo = CreateClientDataSet(QStringLiteral("cdsCountyInfo"), QStringLiteral("dspCountyInfo"));
    cdsFileType = CreateClientDataSet(QStringLiteral("cdsFileType"), QStringLiteral("dspFileType"));
    cdsOutputTitles = CreateClientDataSet(QStringLiteral("cdsOutputTitles"), QStringLiteral("dspOutputTitles"));
    // Parameterised lists such as this one need a value in the parameter before they are opened,
    // which is why LoadData leaves them closed.
    cdsOutputTitles->Params().CreateParam(ftInteger, QStringLiteral("FileType"));
    cdsGeneric = CreateClientDataSet(QStringLiteral("cdsGeneric"), QStringLiteral("dspGeneric"));
    // A second pointer to the same dataset; SpecialClose has to clear both.
    FGenericCDS = cdsGeneric;
    cdsLvst_Oth_I = CreateClientDataSet(QStringLiteral("cdsLvst_Oth_I"), QStringLiteral("dspLvstAnOtherInput"));
    cdsLvst_Oth_I->Params().CreateParam(ftGuid, QStringLiteral("LvstAnOtherInfo_Guid"));
    cdsLvst_Oth_O = CreateClientDataSet(QStringLiteral("cdsLvst_Oth_O"), QStringLiteral("dspLvstAnOtherOutput"));
    cdsLvst_Oth_O->Params().CreateParam(ftGuid, QStringLiteral("LvstAnOtherInfo_Guid"));
    cdsAllHDBReports = CreateClientDataSet(QStringLiteral("cdsAllHDBReports"), QStringLiteral("dspAllHDBReports"));
    cdsAllBSAccounts = CreateClientDataSet(QStringLiteral("cdsAllBSAccounts"), QStringLiteral("dspAllBSAccounts"));
    cdsScorecardRanges =
        CreateClientDataSet(QStringLiteral("cdsScorecardRanges"), QStringLiteral("dspScorecardRanges"));
}

// Must stay in this source file: the header only forward-declares TdmVMHDBReportsSetupClient, and
// the unique_ptr needs the full type to destroy it.
TdmLdSetFileClient::~TdmLdSetFileClient()
{
    ReleaseOneHDBReport();
}

// Opens cdsLdGeneral alone first, so a wrong version is found before any other list is read. The
// unique ID is ignored. Failures are returned as False with LoadDataErrMsg set; lists opened
// before the failure are not closed here.
bool TdmLdSetFileClient::LoadData(const QString&, int VersionSetup)
{
    try {
        try {
            cdsLdGeneral->Open();
        } catch (const Exception&) {
            LoadDataErrMsg = LdTranslate(
                QStringLiteral("Unable to open the Lindero setup database. The software may need to be re-installed."));
            return false;
        }
        const int found = cdsLdGeneral->FieldByName(QStringLiteral("Version"))->AsInteger();
        // The match is exact: with 12 expected, both 11 and 13 are refused.
        if (found != VersionSetup) {
            // The placeholders are numbered (0 found, 1 expected), so a translation may put them
            // in another order.
            LoadDataErrMsg = Format(
                LdTranslate(QStringLiteral("The Lindero setup database is a different version than expected (Found "
                                           "version %0:d, expected version %1:d). The software may need to be "
                                           "re-installed.")),
                {found, VersionSetup});
            return false;
        }
        // cdsLvstEnt comes before cdsLvstProd because the nested products need their parent open.
        for (TClientDataSet* cds :
             {cdsCrops, cdsLvstEnt, cdsLvstProd, cdsIncome, cdsExpense, cdsCropUnits, cdsLvstUnits, cdsStates,
              cdsCountyInfo, cdsFeedEq, cdsScorecardRanges, cdsAllHDBReports, cdsAllBSAccounts})
            cds->Open();
        return true;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        return false;
    }
}

// ---- lock

int TdmLdSetFileClient::LockSetupDB(const QString& InUseByDesc, int InUseByMachineID)
{
    // The cast gives null both for a server without the lock interface and for no server at all,
    // so -1 covers the two cases.
    if (auto* server = dynamic_cast<IdmLdSetFileServer*>(GetLdSOAPServer().get()))
        return server->LockSetupDB(InUseByDesc, InUseByMachineID);
    return -1;
}

bool TdmLdSetFileClient::SetupDBIsLocked()
{
    if (auto* server = dynamic_cast<IdmLdSetFileServer*>(GetLdSOAPServer().get()))
        return server->SetupDBIsLocked();
    // False also stands for "no lock available", so it does not prove that a lock could be taken.
    return false;
}

void TdmLdSetFileClient::UnlockSetupDB()
{
    if (auto* server = dynamic_cast<IdmLdSetFileServer*>(GetLdSOAPServer().get()))
        server->UnlockSetupDB();
}

// ---- stored report definitions

TdmVMHDBReportsSetupClient& TdmLdSetFileClient::HDBReports()
{
    // The reference returned stays valid only until ReleaseOneHDBReport or a successful
    // SpecialClose; a later call builds a new client, so callers should not store it.
    if (!FdmHDBReports)
        FdmHDBReports = std::make_unique<TdmVMHDBReportsSetupClient>(FRemoteServer, GetLdSOAPServer());
    return *FdmHDBReports;
}

void TdmLdSetFileClient::ReleaseOneHDBReport()
{
    FdmHDBReports.reset();
}

// Fetches the list again, since GetHDBReportDesc searches the rows in memory and does not see
// definitions changed after the last opening.
void TdmLdSetFileClient::ReOpenHDBReports()
{
    cdsAllHDBReports->Close();
    cdsAllHDBReports->Open();
}

QString TdmLdSetFileClient::GetHDBReportDesc(const QString& UniqueID)
{
    // Upper and lower case are treated alike because the same GUID may be written either way. A
    // closed list or an unknown ID gives an empty text.
    if (!cdsAllHDBReports->Active() ||
        !cdsAllHDBReports->Locate(QStringLiteral("HDBReportMain_Guid"), UniqueID, loCaseInsensitive))
        return QString();
    return cdsAllHDBReports->FieldByName(description)->AsString();
}

TClientDataSet* TdmLdSetFileClient::GetGenericCDS(const QString& sCommand)
{
    // One dataset serves all callers: a new command closes the previous caller's result, which
    // must be used up or copied before this is called again.
    cdsGeneric->Close();
    cdsGeneric->SetCommandText(sCommand);
    return cdsGeneric;
}

void TdmLdSetFileClient::BuildHDBVarDataSet(TClientDataSet* cdsMaster, TClientDataSet* cdsResult, int ReportType)
{
    // The old filter is switched off before the rows are replaced, so a result dataset can be
    // reused for another report type.
    cdsResult->SetFiltered(false);
    cdsResult->SetData(cdsMaster->Data());
    cdsResult->SetFilter(Format(QStringLiteral("%s = %d"), {QStringLiteral("ReportType"), ReportType}));
    cdsResult->SetFiltered(true);
    if (ReportType != 1)
        return;

    // The field objects follow the cursor, so fetching them once before the loop is enough.
    TField* inputListTitle = cdsResult->FieldByName(QStringLiteral("InputListTitle"));
    TField* displayDescription = cdsResult->FieldByName(QStringLiteral("DisplayDescription"));
    for (cdsResult->First(); !cdsResult->Eof(); cdsResult->Next()) {
        QString suffix;
        switch (cdsResult->FieldByName(QStringLiteral("AssetValueMethod"))->AsInteger()) {
        case 1:
            suffix = QStringLiteral(" - ") + LdTranslate(QStringLiteral("Market"));
            break;
        case 2:
            suffix = QStringLiteral(" - ") + LdTranslate(QStringLiteral("Cost"));
            break;
        default:
            break;
        }
        // Both parts of the key must match: the row's account code and the fixed balance-sheet
        // type 3.
        const QVariantList account{cdsResult->FieldByName(QStringLiteral("BSAccountCode"))->AsInteger(), 3};
        // Only an empty title is taken from the account. With account title "Tractors" and value
        // method 2, both text fields become "Tractors - Cost" in the untranslated wording.
        if (inputListTitle->AsString().isEmpty() &&
            cdsAllBSAccounts->Locate(QStringLiteral("BSAccountCode;BSType"), account)) {
            const QString title = cdsAllBSAccounts->FieldByName(QStringLiteral("InputListTitle"))->AsString() + suffix;
            cdsResult->Edit();
            inputListTitle->SetAsString(title);
            displayDescription->SetAsString(title);
            cdsResult->Post();
        } else if (cdsResult->FieldByName(QStringLiteral("DBFieldName"))->AsString().isEmpty()) {
            // Reached when the row has its own title or its account is not found. Each field keeps
            // its own text and gains the suffix, but only where DBFieldName is empty; other rows
            // stay as they came.
            cdsResult->Edit();
            inputListTitle->SetAsString(inputListTitle->AsString() + suffix);
            displayDescription->SetAsString(displayDescription->AsString() + suffix);
            cdsResult->Post();
        }
    }
}

// Only organic names are fitted to iMaxLength; other names return in full. The longest wording
// that fits wins. Code 801 with limit 12 tries "User Added Crop, Organic" (24 characters), then
// "User Added Crop, Org" (20), and returns "UAC, Org" (8).
QString TdmLdSetFileClient::CropNameFromHistCode(int HistCode, bool bOrganic, int iMaxLength)
{
    QString name;
    QString shortName;
    if (HistCode > lastSetupCrop) {
        name = QStringLiteral("User Added Crop");
        shortName = QStringLiteral("UAC");
    } else if (cdsCrops->Active() && cdsCrops->Locate(historicCode, HistCode)) {
        name = cdsCrops->FieldByName(description)->AsString();
        shortName = cdsCrops->FieldByName(QStringLiteral("ShortDesc"))->AsString();
    } else {
        name = shortName = QString::number(HistCode);
    }
    if (!bOrganic)
        return name;
    const QString organic = name + QStringLiteral(", ") + QStringLiteral("Organic");
    if (iMaxLength == 0)
        return organic;
    for (const QString& candidate : {organic, name + QStringLiteral(", Org"), shortName + QStringLiteral(", Org")}) {
        if (candidate.size() <= iMaxLength)
            return candidate;
    }
    // When no wording fits, "Org " goes in front so the marker survives the cut: limit 6 turns
    // "UAC" into "Org UA".
    return QStringLiteral("Org ") + shortName.left(qMax(0, iMaxLength - 4));
}

// Goes through the addresses of the members so that each can be set to null after closing; null
// entries are skipped, which allows a repeated call. The nested products are closed before their
// enterprises. An exception stops the pass, leaving that list and the later ones with their
// pointers and the reports client in place. An empty sErrorMsg means that everything was done.
void TdmLdSetFileClient::SpecialClose(QString& sErrorMsg)
{
    sErrorMsg.clear();
    try {
        for (TClientDataSet** cds :
             {&cdsCrops, &cdsLvstProd, &cdsLvstEnt, &cdsIncome, &cdsExpense, &cdsFeedEq, &cdsLdGeneral, &cdsCropUnits,
              &cdsLvstUnits, &cdsStates, &cdsCountyInfo, &cdsFileType, &cdsOutputTitles, &cdsGeneric, &cdsLvst_Oth_I,
              &cdsLvst_Oth_O, &cdsAllHDBReports, &cdsAllBSAccounts, &cdsScorecardRanges}) {
            if (*cds)
                (*cds)->Close();
            *cds = nullptr;
        }
        FGenericCDS = nullptr;
        ReleaseOneHDBReport();
    } catch (const Exception& e) {
        sErrorMsg = e.Message();
    }
}

// ---- crops, units, income and expense, states and counties

QString TdmLdSetFileClient::GetCropEntDesc(int HistCode)
{
    // Code 800 is still searched in the list; 801 is the first to get the fixed text.
    if (HistCode > lastSetupCrop)
        return QStringLiteral("User Added Crop");
    return LookupListText(cdsCrops, historicCode, HistCode, description, QString::number(HistCode));
}

QString TdmLdSetFileClient::GetCropEntShortDesc(int HistCode)
{
    if (HistCode > lastSetupCrop)
        return QStringLiteral("User Added");
    return LookupListText(cdsCrops, historicCode, HistCode, QStringLiteral("ShortDesc"), QString::number(HistCode));
}

// User-added crops and codes not found both get unit code 16. The lookup returns a double, hence
// the conversion.
int TdmLdSetFileClient::GetCropEntUnitCode(int HistCode)
{
    if (HistCode > lastSetupCrop)
        return 16;
    return int(lookupNumber(cdsCrops, historicCode, HistCode, unitCodeField, 16));
}

double TdmLdSetFileClient::GetCropEntUnitWgt(int HistCode)
{
    if (HistCode > lastSetupCrop || !cdsCrops->Active() || !cdsCrops->Locate(historicCode, HistCode))
        return 1;
    // Unit 6 (bushels) weighs what a bushel of this crop weighs.
    if (cdsCrops->FieldByName(unitCodeField)->AsInteger() == 6)
        return cdsCrops->FieldByName(QStringLiteral("BuWeight"))->AsFloat();
    // This weight is stored with the crop; GetCropUnitWeight reads the unit's own weight from
    // cdsCropUnits instead.
    return cdsCrops->FieldByName(QStringLiteral("UnitWeight"))->AsFloat();
}

// Gives the bushel weight whatever unit the crop is recorded in, unlike GetCropEntUnitWgt.
double TdmLdSetFileClient::GetCropEntBuWgt(int HistCode)
{
    if (HistCode > lastSetupCrop)
        return 1;
    return lookupNumber(cdsCrops, historicCode, HistCode, QStringLiteral("BuWeight"), 1);
}

// Differs from GetCropUnitName only for an unknown unit: empty text here, the code as text there.
QString TdmLdSetFileClient::GetCropUnitDescription(int UnitCode)
{
    return LookupListText(cdsCropUnits, unitCodeField, UnitCode, unitNameField, QString());
}

QString TdmLdSetFileClient::GetCropUnitName(int iUnitCode)
{
    return LookupListText(cdsCropUnits, unitCodeField, iUnitCode, unitNameField, QString::number(iUnitCode));
}

double TdmLdSetFileClient::GetCropUnitWeight(int UnitCode)
{
    // An unknown unit weighs 0, not 1 as for an unknown crop, so a caller that divides by the
    // result has to test it first.
    return lookupNumber(cdsCropUnits, unitCodeField, UnitCode, QStringLiteral("UnitWeight"), 0);
}

QString TdmLdSetFileClient::GetLvstUnitDescription(int UnitCode)
{
    // An unknown livestock unit therefore gives its number, where the crop counterpart gives empty
    // text.
    return GetLvstUnitName(UnitCode);
}

QString TdmLdSetFileClient::GetLvstUnitName(int UnitCode)
{
    return LookupListText(cdsLvstUnits, unitCodeField, UnitCode, unitNameField, QString::number(UnitCode));
}

double TdmLdSetFileClient::GetLvstUnitWeight(int UnitCode)
{
    return lookupNumber(cdsLvstUnits, unitCodeField, UnitCode, QStringLiteral("UnitWeight"), 0);
}

QString TdmLdSetFileClient::GetIncomeDesc(int HistCode)
{
    // The limit itself counts as user-added, unlike the crop limit: 4900 is looked up, 4901 is
    // not.
    if (HistCode >= firstUserIncome)
        return QStringLiteral("User Added Income");
    return LookupListText(cdsIncome, historicCode, HistCode, description, QString::number(HistCode));
}

QString TdmLdSetFileClient::GetExpenseDesc(int HistCode)
{
    // Same rule as for income: 6500 is looked up, 6501 gets the fixed text.
    if (HistCode >= firstUserExpense)
        return QStringLiteral("User Added Expense");
    return LookupListText(cdsExpense, historicCode, HistCode, description, QString::number(HistCode));
}

// StateInfo holds state codes with two digits ("05").
QString TdmLdSetFileClient::GetStateAbbr(int iStateCode)
{
    // The key is compared as text, so 5 has to become "05" to be found, while 12 stays "12". An
    // unknown state returns this padded form.
    const QString code =
        iStateCode < 10 ? QStringLiteral("0") + QString::number(iStateCode) : QString::number(iStateCode);
    return LookupListText(cdsStates, QStringLiteral("StateFIPSCode"), code, QStringLiteral("Abbreviation"), code);
}

// CountyInfo holds both codes without leading zeros ("5", "1").
QString TdmLdSetFileClient::GetCountyName(int iStateCode, int iCountyCode)
{
    // County codes repeat from state to state, so both parts are needed to find one row. The
    // padded code of GetStateAbbr would not match here. An unknown county gives its own number,
    // without the state.
    return LookupListText(cdsCountyInfo, QStringLiteral("StateFIPSCode;CountyFIPSCode"),
                          QVariantList{QString::number(iStateCode), QString::number(iCountyCode)},
                          QStringLiteral("Name"), QString::number(iCountyCode));
}
