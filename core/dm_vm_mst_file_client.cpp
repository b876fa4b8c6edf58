/*
 * Opens the master lists, answers code lookups from them in memory and checks that update scripts
 * form an unbroken chain of versions. LoadData opens twelve lists; the update scripts open in
 * GetUpdateScripts and the ZIP codes at their first lookup. Most lookups go through
 * LookupListText, which moves the cursor of the list it searches. Filters set on the report
 * variables and the special sorts stay in force between calls and limit what later searches find.
 */
#include "core/dm_vm_mst_file_client.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {
const QString historicCode = QStringLiteral("HistoricCode");
const QString description = QStringLiteral("Description");
} // namespace

QString LookupListText(TClientDataSet* DataSet, const QString& KeyField, const QVariant& Key,
                       const QString& ResultField, const QString& Fallback)
{
    // The tests run in this order because a null list cannot be asked whether it is open, nor a
    // closed one searched. A row that is found but has an empty text gives that empty text, not
    // the fallback.
    if (!DataSet || !DataSet->Active() || !DataSet->Locate(KeyField, Key))
        return Fallback;
    return DataSet->FieldByName(ResultField)->AsString();
}

TdmVmMstFileClient::TdmVmMstFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                                       MessageSink* messages)
    : ReferenceListClient(ARemoteServer, std::move(SoapServer), nullptr, nullptr, 0, QString())
{
    cdsUpdateScripts = CreateClientDataSet(QStringLiteral("cdsUpdateScripts"), QStringLiteral("dspUpdateScripts"));
    // SelectUpdateScriptChain sets these three by name, so they have to exist before its first
    // call.
    for (const char* name : {"ScriptType", "VersionBegin", "VersionEnd"})
        cdsUpdateScripts->Params().CreateParam(ftInteger, QLatin1String(name));
    cdsLdMasterLists = CreateClientDataSet(QStringLiteral("cdsLdMasterLists"), QStringLiteral("dspLdMasterLists"));
    cdsGeneric = CreateClientDataSet(QStringLiteral("cdsGeneric"), QStringLiteral("dspGeneric"));
    FGenericCDS = cdsGeneric;
    cdsHdbReportVars = CreateClientDataSet(QStringLiteral("cdsHdbReportVars"), QStringLiteral("dspHdbReportVars"));
    cdsNoAnswerYesNo = CreateClientDataSet(QStringLiteral("cdsNoAnswerYesNo"), QStringLiteral("dspNoAnswerYesNo"));
    cdsTillageSystem = CreateClientDataSet(QStringLiteral("cdsTillageSystem"), QStringLiteral("dspTillageSystem"));
    cdsRowWidth = CreateClientDataSet(QStringLiteral("cdsRowWidth"), QStringLiteral("dspRowWidth"));
    cdsManure = CreateClientDataSet(QStringLiteral("cdsManure"), QStringLiteral("dspManure"));
    cdsVaddEnt = CreateClientDataSet(QStringLiteral("cdsVaddEnt"), QStringLiteral("dspVaddEnt"));
    cdsAnSpecialSorts = CreateClientDataSet(QStringLiteral("cdsAnSpecialSorts"), QStringLiteral("dspAnSpecialSorts"));
    cdsLookupHDBReportType =
        CreateClientDataSet(QStringLiteral("cdsLookupHDBReportType"), QStringLiteral("dspLookupHDBReportType"));
    cdsZipCodes = CreateClientDataSet(QStringLiteral("cdsZipCodes"), QStringLiteral("dspZipCodes"));
    cdsRMASector = CreateClientDataSet(QStringLiteral("cdsRMASector"), QStringLiteral("dspRMASector"));
    cdsMarbel_Groups = CreateClientDataSet(QStringLiteral("cdsMarbel_Groups"), QStringLiteral("dspMarbel_Groups"));
    cdsMktChEnterprise =
        CreateClientDataSet(QStringLiteral("cdsMktChEnterprise"), QStringLiteral("dspMktChEnterprise"));

    HDBReportVarsInfo = std::make_unique<THDBReportVarsHelperClass>();
    // The helper gets the very dataset that FilterHdbVariableList filters, not a copy, which is
    // why it is set up after the lists are created.
    HDBReportVarsInfo->SetDataSet(cdsHdbReportVars);
    HDBReportVarsInfo->SetMessageSink(messages);
}

TdmVmMstFileClient::~TdmVmMstFileClient()
{
    // lists() leaves out null members, so destruction also works after SpecialClose has let go of
    // the datasets.
    for (TClientDataSet* cds : lists())
        cds->Close();
    HDBReportVarsInfo.reset();
}

std::vector<TClientDataSet*> TdmVmMstFileClient::lists() const
{
    std::vector<TClientDataSet*> result;
    for (TClientDataSet* cds :
         {cdsUpdateScripts, cdsLdMasterLists, cdsGeneric, cdsHdbReportVars, cdsNoAnswerYesNo, cdsTillageSystem,
          cdsRowWidth, cdsManure, cdsVaddEnt, cdsAnSpecialSorts, cdsLookupHDBReportType, cdsZipCodes, cdsRMASector,
          cdsMarbel_Groups, cdsMktChEnterprise}) {
        if (cds)
            result.push_back(cds);
    }
    return result;
}

bool TdmVmMstFileClient::LoadData(const QString&)
{
    try {
        // The update scripts, the generic dataset and the ZIP codes are left closed here. An error
        // leaves the lists before the failing one open.
        for (TClientDataSet* cds : {cdsLdMasterLists, cdsHdbReportVars, cdsNoAnswerYesNo, cdsTillageSystem, cdsRowWidth,
                                    cdsManure, cdsVaddEnt, cdsAnSpecialSorts, cdsMarbel_Groups, cdsMktChEnterprise,
                                    cdsRMASector, cdsLookupHDBReportType})
            cds->Open();
        // Taken from the row the list stands on right after opening, so the provider's row order
        // decides which version is read. Until a load succeeds the member keeps its former value,
        // 0 at first.
        FiRequiredLdFileVer = cdsLdMasterLists->FieldByName(QStringLiteral("VersionLdVelmor"))->AsInteger();
        return true;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        return false;
    }
}

bool SelectUpdateScriptChain(TClientDataSet* DataSet, int ScriptType, int VersionBegin, int VersionEnd, QString& ErrMsg)
{
    ErrMsg.clear();
    try {
        // Parameter values take effect when the dataset opens, so a selection left from an earlier
        // call is closed first.
        DataSet->Close();
        DataSet->Params().ParamByName(QStringLiteral("ScriptType"))->SetAsInteger(ScriptType);
        DataSet->Params().ParamByName(QStringLiteral("VersionBegin"))->SetAsInteger(VersionBegin);
        DataSet->Params().ParamByName(QStringLiteral("VersionEnd"))->SetAsInteger(VersionEnd);
        DataSet->Open();
    } catch (const Exception& e) {
        ErrMsg = e.Message();
        DataSet->Close();
        return false;
    }

    // The caller writes each step's end version as it goes, so a selection
    // with a gap or an overlap would leave a database marked with a version
    // whose structure it never got.  Nothing to do (target not above the
    // current version) is no error.
    if (DataSet->IsEmpty() && VersionEnd <= VersionBegin)
        return true;
    // Follows the steps, each having to begin where the one before ended. For 10 to 13, the steps
    // 10-11 and 11-13 move reached from 10 to 11 to 13, and the chain holds. With 10-11 and 12-13
    // the loop stops at the second step with reached at 11, the version the message names.
    int reached = VersionBegin;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (DataSet->FieldByName(QStringLiteral("VersionBegin"))->AsInteger() != reached)
            break;
        reached = DataSet->FieldByName(QStringLiteral("VersionEnd"))->AsInteger();
    }
    // Both tests are needed. Rows left over mean a gap, an overlap or a duplicate: after 10-13, a
    // further step 11-13 stops the loop although reached is already 13. A different end version
    // means the chain stops short, as does an empty selection with a higher target, where reached
    // is still VersionBegin.
    if (!DataSet->Eof() || reached != VersionEnd) {
        ErrMsg = Format(LdTranslate(QStringLiteral("The update scripts do not lead from version %d to version %d: "
                                                   "no step begins at version %d.")),
                        {VersionBegin, VersionEnd, reached});
        DataSet->Close();
        return false;
    }
    // The check has run the cursor to the end; the caller gets the dataset on its first script.
    DataSet->First();
    return true;
}

bool TdmVmMstFileClient::GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd)
{
    // The message is cleared at the start of each call, so it speaks of the latest selection only.
    return SelectUpdateScriptChain(cdsUpdateScripts, ScriptType, VersionBegin, VersionEnd, UpdateScriptsErrMsg);
}

QString TdmVmMstFileClient::GetNoAnswerYesNoDesc(int Code)
{
    // An unknown code is shown as its number, so 7 gives "7"; the same happens while the list is
    // not open. The five lookups after this one work alike, each on its own list.
    return LookupListText(cdsNoAnswerYesNo, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetTillageSystemDesc(int Code)
{
    return LookupListText(cdsTillageSystem, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetRowWidthDesc(int Code)
{
    return LookupListText(cdsRowWidth, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetManureDesc(int Code)
{
    return LookupListText(cdsManure, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetVaddEntDesc(int Code)
{
    return LookupListText(cdsVaddEnt, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetMktChEntDesc(int Code)
{
    return LookupListText(cdsMktChEnterprise, historicCode, Code, description, QString::number(Code));
}

QString TdmVmMstFileClient::GetRmaSectorDesc(int Code)
{
    // This list is keyed by Sector and keeps its text in Title, unlike the lists by historic code.
    return LookupListText(cdsRMASector, QStringLiteral("Sector"), Code, QStringLiteral("Title"),
                          QStringLiteral("Other"));
}

QString TdmVmMstFileClient::GetHDBReportTypeName(int ReportType)
{
    return LookupListText(cdsLookupHDBReportType, QStringLiteral("ReportType"), ReportType, description, QString());
}

QString TdmVmMstFileClient::GetSpecialSortName(int Code)
{
    // Answered before the search, so 0 neither moves the cursor nor comes out as "Code = 0".
    if (Code == 0)
        return QString();
    return LookupListText(cdsAnSpecialSorts, historicCode, Code, QStringLiteral("FullName"),
                          QStringLiteral("Code = ") + QString::number(Code));
}

int TdmVmMstFileClient::GetCountyFIPSCodeByZip(const QString& ZipCode)
{
    if (!cdsZipCodes)
        return 1;
    // LoadData does not open this list; the first lookup does, and it stays open for the next
    // ones. An error on opening is not caught here and reaches the caller.
    if (!cdsZipCodes->Active())
        cdsZipCodes->Open();
    // Cuts off an extension: "12345-6789" is searched as "12345". A shorter text is searched as it
    // is.
    if (!cdsZipCodes->Locate(QStringLiteral("ZipCode"), ZipCode.left(5)))
        return 1;
    return cdsZipCodes->FieldByName(QStringLiteral("CountyFipsCode"))->AsInteger();
}

int TdmVmMstFileClient::GetMarbelGroupCodeWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId)
{
    // Searches two columns at once: the values must stand in the same order as the field names
    // between the semicolons. A list that is not open counts as no match.
    if (!cdsMarbel_Groups || !cdsMarbel_Groups->Active() ||
        !cdsMarbel_Groups->Locate(QStringLiteral("Ldplus_TenantId;Ldplus_OrganizationId"),
                                  QVariantList{sTenantId, sOrganizationId}, loCaseInsensitive))
        return 0;
    return cdsMarbel_Groups->FieldByName(QStringLiteral("GroupCode"))->AsInteger();
}

void TdmVmMstFileClient::FilterHdbVariableList(int iReportType, bool VmGridVarsOnly)
{
    if (!cdsHdbReportVars)
        return;
    // Turned off before the text changes; for type 0 it stays off and the old text is cleared,
    // whatever VmGridVarsOnly says.
    cdsHdbReportVars->SetFiltered(false);
    if (iReportType == 0) {
        cdsHdbReportVars->SetFilter(QString());
        return;
    }
    // Type 2 with VmGridVarsOnly gives "ReportType = 2 AND UseInVelmorGrid <> 0".
    QString filter = QStringLiteral("ReportType = ") + QString::number(iReportType);
    if (VmGridVarsOnly)
        filter += QStringLiteral(" AND UseInVelmorGrid <> 0");
    cdsHdbReportVars->SetFilter(filter);
    cdsHdbReportVars->SetFiltered(true);
}

void TdmVmMstFileClient::applyFilter(TClientDataSet* DataSet, const QString& FilterText)
{
    // Asking again for the category already shown changes nothing, so the caller's cursor stays
    // where it is.
    if (!DataSet || DataSet->Filter() == FilterText)
        return;
    DataSet->SetFiltered(false);
    DataSet->SetFilter(FilterText);
    if (!FilterText.isEmpty())
        DataSet->SetFiltered(true);
}

TClientDataSet* TdmVmMstFileClient::FarmSpecialSorts()
{
    // All three category methods return this one dataset under different filters. A pointer kept
    // from here shows crop sorts as soon as CropSpecialSorts is called, and GetSpecialSortName
    // searches only the category left in force.
    applyFilter(cdsAnSpecialSorts, QStringLiteral("Category = 'FARM'"));
    return cdsAnSpecialSorts;
}

TClientDataSet* TdmVmMstFileClient::CropSpecialSorts()
{
    applyFilter(cdsAnSpecialSorts, QStringLiteral("Category = 'CROP'"));
    return cdsAnSpecialSorts;
}

TClientDataSet* TdmVmMstFileClient::LvstSpecialSorts()
{
    applyFilter(cdsAnSpecialSorts, QStringLiteral("Category = 'LIVESTOCK'"));
    return cdsAnSpecialSorts;
}

void TdmVmMstFileClient::SpecialClose(QString& sErrorMsg)
{
    sErrorMsg.clear();
    try {
        // Each member is nulled only after its Close has succeeded, so an error leaves that list
        // and the later ones in place, together with the helper object. Null members are skipped,
        // so a repeated call is possible.
        for (TClientDataSet** cds :
             {&cdsUpdateScripts, &cdsLdMasterLists, &cdsGeneric, &cdsHdbReportVars, &cdsNoAnswerYesNo,
              &cdsTillageSystem, &cdsRowWidth, &cdsManure, &cdsVaddEnt, &cdsAnSpecialSorts, &cdsLookupHDBReportType,
              &cdsZipCodes, &cdsRMASector, &cdsMarbel_Groups, &cdsMktChEnterprise}) {
            if (*cds)
                (*cds)->Close();
            *cds = nullptr;
        }
        FGenericCDS = nullptr;
        // The helper was given cdsHdbReportVars, so it is dropped along with the lists.
        HDBReportVarsInfo.reset();
    } catch (const Exception& e) {
        sErrorMsg = e.Message();
    }
}
