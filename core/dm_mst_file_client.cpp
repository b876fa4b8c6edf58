/*
 * Opens and searches the program's fixed lookup lists and turns codes into the texts, stored forms
 * and settings kept for them. The constructor creates the data sets in two groups: those named in
 * loadedLists, which LoadData opens together, and others that stay closed until something needs
 * them. Description lookups go through LookupListText, with an empty text or the code itself as
 * the fallback. The data sets are shared state: a search moves the cursor, a filter stays until it
 * is changed, and the special-sort choices are flags in the rows, so the order of calls matters.
 */
#include "core/dm_mst_file_client.h"

#include "core/dm_vm_mst_file_client.h"
#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {
const QString historicCode = QStringLiteral("HistoricCode");
const QString description = QStringLiteral("Description");
const QString includeField = QStringLiteral("Include");

// The lists LoadData opens, in its order.  Each is served by the provider
// of the same name with "dsp" for "cds", except where a provider is named.
struct ListDef
{
    // The constructor fetches some of these again by name, so an entry that is renamed here must
    // be renamed there as well.
    const char* name;
    // Null means that the provider's name is derived by providerOf.
    const char* provider;
};
const ListDef loadedLists[] = {
    {"cdsLdMasterLists", nullptr},
    {"cdsPaymentFrequency", nullptr},
    {"cdsGovtCropLoanOrIncome", nullptr},
    {"cdsGovtCropLiquidOptions", nullptr},
    {"cdsMonthTable", nullptr},
    {"cdsYesOrNo", nullptr},
    {"cdsBusinessType", nullptr},
    {"cdsFamilyLivingDetail", nullptr},
    {"cdsBreedFinish", nullptr},
    {"cdsTaxAccountingMethod", nullptr},
    {"cdsTaxStatementType", nullptr},
    {"cdsTaxActivityCodes", nullptr},
    {"cdsTaxBusinessActivityCodes", nullptr},
    {"cdsCornBarley", nullptr},
    {"cdsRRVars", "dspRiskRatingVars"},
    {"cdsRRVarSource", nullptr},
    {"cdsDocVars", nullptr},
    {"cdsScorecardVars", nullptr},
    {"cdsCropType", nullptr},
    {"cdsLandTenure", nullptr},
    {"cdsTillageSystem", nullptr},
    {"cdsRowWidth", nullptr},
    {"cdsRoundupReady", nullptr},
    {"cdsBt", nullptr},
    {"cdsOrganicSystem", nullptr},
    {"cdsManure", nullptr},
    {"cdsRenterLandlord", nullptr},
    {"cdsHDBReportVars", nullptr},
    {"cdsAnSpecialSorts", nullptr},
    {"cdsLookupHDBReportType", nullptr},
    {"cdsLvstGender", nullptr},
    {"cdsContractLvst", nullptr},
    {"cdsFSAOperation", nullptr},
    {"cdsFSAMaritalStatus", nullptr},
    {"cdsFSALoanType", nullptr},
    {"cdsFSAIntRateType", nullptr},
    {"cdsVaddEnt", nullptr},
    {"cdsMarbel_Groups", nullptr},
    {"cdsLookupFLOCOPDistType", nullptr},
    {"cdsLookupBSAssetValueMethod", nullptr},
    {"cdsDocSection", nullptr},
    {"cdsDocLoanRequestColumn", nullptr},
    {"cdsDocLoanRequestJustify", nullptr},
    {"cdsDocAttachmentSections", "dspDocAttachmentSection"},
    {"cdsNoAnswerYesNo", nullptr},
    {"cdsLivestockProductType", nullptr},
    {"cdsImportCategories", nullptr},
    {"cdsImportPurchSaleCodes", nullptr},
    {"cdsImportFamLivingDet", nullptr},
    {"cdsImportLoanAction", nullptr},
    {"cdsQ_CategoryTypes", nullptr},
    {"cdsQ_ClassActionTypes", nullptr},
    {"cdsQ_MemoUsageList", nullptr},
    {"cdsQ_DefAcctMatchData", nullptr},
    {"cdsCREPropertyType", nullptr},
    {"cdsCRERentStatus", nullptr},
    {"cdsCRERentUnit", nullptr},
    {"cdsFLOPlanType", nullptr},
    {"cdsScorecardApproval", nullptr},
    {"cdsMktChEnterprise", nullptr},
    {"cdsMktChEntType", nullptr},
    {"cdsLaborCategory", nullptr},
    {"cdsMktChOvhdExpAllocOpt", nullptr},
};

QString providerOf(const QString& name)
{
    // Swaps the three-letter prefix, so cdsBt is served by dspBt. For cdsRRVars this would give
    // dspRRVars, which is why that entry names its provider.
    return QStringLiteral("dsp") + name.mid(3);
}
} // namespace

TdmMSTFileClient::TdmMSTFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                                   TBaseIncomeList* Income, TBaseExpenseList* Expense, int FileType,
                                   const QString& CustomerGUID)
    : ReferenceListClient(ARemoteServer, std::move(SoapServer), Income, Expense, FileType, CustomerGUID)
{
    // m_loaded keeps the order of the table, and LoadData opens the lists in that order.
    for (const ListDef& list : loadedLists) {
        const QString name = QLatin1String(list.name);
        m_loaded.push_back(CreateClientDataSet(name, list.provider ? QLatin1String(list.provider) : providerOf(name)));
    }
    // The loop above has to run first: DataSetByName finds only data sets that already exist and
    // answers null for the rest.
    cdsLdMasterLists = DataSetByName(QStringLiteral("cdsLdMasterLists"));
    cdsHDBReportVars = DataSetByName(QStringLiteral("cdsHDBReportVars"));
    cdsRRVars = DataSetByName(QStringLiteral("cdsRRVars"));
    cdsDocVars = DataSetByName(QStringLiteral("cdsDocVars"));
    cdsScorecardVars = DataSetByName(QStringLiteral("cdsScorecardVars"));
    cdsAnSpecialSorts = DataSetByName(QStringLiteral("cdsAnSpecialSorts"));
    cdsLvstGender = DataSetByName(QStringLiteral("cdsLvstGender"));
    cdsMarbel_Groups = DataSetByName(QStringLiteral("cdsMarbel_Groups"));
    cdsDocLoanRequestColumn = DataSetByName(QStringLiteral("cdsDocLoanRequestColumn"));
    cdsFLOPlanType = DataSetByName(QStringLiteral("cdsFLOPlanType"));

    // Data sets made this way are not put into m_loaded, so LoadData leaves them closed.
    const auto onDemand = [this](const char* name) {
        return CreateClientDataSet(QLatin1String(name), providerOf(QLatin1String(name)));
    };
    cdsUpdateScripts = onDemand("cdsUpdateScripts");
    cdsUpdateData = onDemand("cdsUpdateData");
    // GetUpdateData sets these three parameters by name, so they have to exist before its first
    // call. The scripts list gets the same three.
    for (TClientDataSet* cds : {cdsUpdateScripts, cdsUpdateData})
        for (const char* name : {"ScriptType", "VersionBegin", "VersionEnd"})
            cds->Params().CreateParam(ftInteger, QLatin1String(name));
    cdsRMAData = onDemand("cdsRMAData");
    cdsRMAData->Params().CreateParam(ftWideString, QStringLiteral("IndCd"));
    cdsRMAIndustry = onDemand("cdsRMAIndustry");
    cdsRMASector = onDemand("cdsRMASector");
    cdsFSAForms = onDemand("cdsFSAForms");
    cdsFSAForms->Params().CreateParam(ftWideString, QStringLiteral("FormName"));
    cdsXMLTransforms = onDemand("cdsXMLTransforms");
    cdsXMLFieldMaps = CreateNestedDataSet(QStringLiteral("cdsXMLFieldMaps"));
    // The field maps are rows nested in a transform's row, so they have no provider of their own
    // and depend on cdsXMLTransforms being open.
    cdsXMLFieldMaps->SetDataSetField(cdsXMLTransforms, QStringLiteral("sdsXMLFieldMaps"));
    cdsFileContentTypes = onDemand("cdsFileContentTypes");
    cdsZipCodes = onDemand("cdsZipCodes");
    cdsGeneric = onDemand("cdsGeneric");
    FGenericCDS = cdsGeneric;

    // The helpers are bound to data sets fetched above, so they are set up after them. The risk,
    // document and scorecard variables share one helper class but have an instance each, since an
    // instance is bound to one list.
    HDBReportVarsInfo = std::make_unique<THDBReportVarsHelperClass>();
    HDBReportVarsInfo->SetDataSet(cdsHDBReportVars);
    RiskReportVarsInfo = std::make_unique<TRiskReportVarsHelperClass>();
    RiskReportVarsInfo->SetDataSet(cdsRRVars);
    DocVarsInfo = std::make_unique<TRiskReportVarsHelperClass>();
    DocVarsInfo->SetDataSet(cdsDocVars);
    ScorecardVarsInfo = std::make_unique<TRiskReportVarsHelperClass>();
    ScorecardVarsInfo->SetDataSet(cdsScorecardVars);
}

TdmMSTFileClient::~TdmMSTFileClient() = default;

TClientDataSet* TdmMSTFileClient::DataSetByName(const QString& name) const
{
    // Case is ignored and the first match wins. The result is null for an unknown name, and lookup
    // hands that on to LookupListText as it is.
    for (TClientDataSet* cds : ClientDataSets()) {
        if (cds->Name().compare(name, Qt::CaseInsensitive) == 0)
            return cds;
    }
    return nullptr;
}

bool TdmMSTFileClient::LoadData(const QString&)
{
    // The first list that fails ends the loading: lists before it stay open and those after it
    // stay closed. The message is kept in LoadDataErrMsg, which a later success does not clear.
    try {
        for (TClientDataSet* cds : m_loaded)
            cds->Open();
        return true;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        return false;
    }
}

bool TdmMSTFileClient::GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd)
{
    return SelectUpdateScriptChain(cdsUpdateScripts, ScriptType, VersionBegin, VersionEnd, UpdateScriptsErrMsg);
}

bool TdmMSTFileClient::GetUpdateData(int ScriptType, int VersionBegin, int VersionEnd)
{
    // Closing first makes the new parameters count, since they are read when the list opens. True
    // means only that the query ran, so the list may still be empty; after a failure it is left
    // closed and no message is kept.
    try {
        cdsUpdateData->Close();
        cdsUpdateData->Params().ParamByName(QStringLiteral("ScriptType"))->SetAsInteger(ScriptType);
        cdsUpdateData->Params().ParamByName(QStringLiteral("VersionBegin"))->SetAsInteger(VersionBegin);
        cdsUpdateData->Params().ParamByName(QStringLiteral("VersionEnd"))->SetAsInteger(VersionEnd);
        cdsUpdateData->Open();
        return true;
    } catch (const Exception&) {
        cdsUpdateData->Close();
        return false;
    }
}

// ---- lookups

QString TdmMSTFileClient::lookup(const char* dataSet, const char* keyField, int key, const QString& fallback)
{
    // The text always comes from the Description column; a method that needs another column calls
    // LookupListText itself, as GetMktChEntDesc does for its short name.
    return LookupListText(DataSetByName(QLatin1String(dataSet)), QLatin1String(keyField), key, description, fallback);
}

QString TdmMSTFileClient::GetHDBReportTypeName(int ReportType)
{
    return lookup("cdsLookupHDBReportType", "ReportType", ReportType, QString());
}

QString TdmMSTFileClient::GetCropTypeDescription(int Code)
{
    return lookup("cdsCropType", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetDocSectionName(int SectionCode)
{
    return lookup("cdsDocSection", "SectionCode", SectionCode, QString());
}

QString TdmMSTFileClient::GetVaddDescription(int Code)
{
    return lookup("cdsVaddEnt", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetVaddShortDesc(int Code)
{
    return lookup("cdsVaddEnt", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetLaborCatDesc(int Code)
{
    // The code itself is the fallback here, so an unknown category 7 reads "7" where other lookups
    // give an empty text.
    return lookup("cdsLaborCategory", "HistoricCode", Code, QString::number(Code));
}

QString TdmMSTFileClient::GetMktChEntDesc(int Code, bool bShortName)
{
    return LookupListText(DataSetByName(QStringLiteral("cdsMktChEnterprise")), historicCode, Code,
                          bShortName ? QStringLiteral("ShortDesc") : description, QString::number(Code));
}

QString TdmMSTFileClient::GetMktChOvhdExpAllocDesc(int Code)
{
    return lookup("cdsMktChOvhdExpAllocOpt", "HistoricCode", Code, QString::number(Code));
}

QString TdmMSTFileClient::GetFileContentTypeDesc(int ContentType)
{
    // This list is not among those LoadData opens, so the first call opens it, and it then stays
    // open for later calls.
    if (!cdsFileContentTypes->Active())
        cdsFileContentTypes->Open();
    return lookup("cdsFileContentTypes", "ContentType", ContentType, QString());
}

QString TdmMSTFileClient::GetImportCategoryDesc(int Code)
{
    return lookup("cdsImportCategories", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetLdQifCatDesc(int Code)
{
    return lookup("cdsQ_CategoryTypes", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetBsImpLoanActionDesc(int Code)
{
    return lookup("cdsImportLoanAction", "HistoricCode", Code, QString());
}

QString TdmMSTFileClient::GetCropTenureDescription(int iCropTenure)
{
    // 10 prints as 9 does; stored farm data and reports carry these texts.
    static const char* const texts[] = {"Owned",        "Cash Rented",  "Share Rented", "Rented Out",
                                        "Own/CashRent", "Own/ShrRent",  "Own/RentOut",  "Cash/ShrRent",
                                        "Cash/RentOut", "Cash/RentOut", "Own/Csh/Shr",  "Multiple"};
    // Codes count from 1 and the array from 0, so 3 gives texts[2], "Share Rented". The limit of
    // 12 is the number of texts and must change with it; 0 and 13 give an empty text.
    if (iCropTenure < 1 || iCropTenure > 12)
        return QString();
    return QLatin1String(texts[iCropTenure - 1]);
}

int TdmMSTFileClient::GetIndustrySector(int NAICSCode)
{
    // Integer division keeps the first two digits of a six-digit code: 111150 gives 11. A code of
    // four digits or fewer gives 0.
    return NAICSCode / 10000;
}

// ---- industry figures

bool TdmMSTFileClient::FindRMAData(const QString& NAICSCode)
{
    if (cdsRMAData->Active())
        cdsRMAData->Close();
    cdsRMAData->Params().ParamByName(QStringLiteral("IndCd"))->SetAsString(NAICSCode);
    cdsRMAData->Open();
    // True only for exactly one row; none or several both count as not found. The list stays open
    // either way, so the caller can read the figures and then call CloseRMAData.
    return cdsRMAData->RecordCount() == 1;
}

void TdmMSTFileClient::CloseRMAData()
{
    for (TClientDataSet* cds : {cdsRMAData, cdsRMAIndustry, cdsRMASector})
        cds->Close();
}

bool TdmMSTFileClient::OpenRMAData()
{
    CloseRMAData();
    return false;
}

// ---- counties, groups, stored forms and templates

int TdmMSTFileClient::GetCountyFIPSCodeByZip(const QString& ZipCode)
{
    // A blank zip code is answered without a query, with the same 0 as a zip code that is not in
    // the table.
    if (ZipCode.trimmed().isEmpty())
        return 0;
    // cdsGeneric is shared by ad hoc queries, so its command text and parameters are set up from
    // scratch each time and nothing of an earlier query remains.
    cdsGeneric->Close();
    cdsGeneric->SetCommandText(QStringLiteral("select CountyFipsCode from ZipCodes where ZipCode = :ZipCode"));
    cdsGeneric->Params().Clear();
    // Only the first five characters are compared, so "12345-6789" is looked up as "12345".
    cdsGeneric->Params().CreateParam(ftWideString, QStringLiteral("ZipCode"))->SetAsString(ZipCode.left(5));
    cdsGeneric->Open();
    // The value is read before the list is closed, as the row is gone afterwards.
    const int county =
        cdsGeneric->IsEmpty() ? 0 : cdsGeneric->FieldByName(QStringLiteral("CountyFipsCode"))->AsInteger();
    cdsGeneric->Close();
    return county;
}

bool TdmMSTFileClient::GetTenantOrgIdsWithMarbelGroupCode(int iGroupCode, QString& sTenantId, QString& sOrganizationId)
{
    // A closed list is treated like an unknown group. Both outputs are cleared then, so the caller
    // is not left with the ids of an earlier group.
    if (!cdsMarbel_Groups->Active() || !cdsMarbel_Groups->Locate(QStringLiteral("GroupCode"), iGroupCode)) {
        sTenantId.clear();
        sOrganizationId.clear();
        return false;
    }
    sTenantId = cdsMarbel_Groups->FieldByName(QStringLiteral("Ldplus_TenantId"))->AsString();
    sOrganizationId = cdsMarbel_Groups->FieldByName(QStringLiteral("Ldplus_OrganizationId"))->AsString();
    return true;
}

int TdmMSTFileClient::GetMarbelGroupCodeWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId)
{
    // The reverse of the method above. Both ids must match in the same row, apart from case, and
    // the values must stand in the order of the field names. 0 means no such group, or a list that
    // is not open.
    if (!cdsMarbel_Groups->Active() ||
        !cdsMarbel_Groups->Locate(QStringLiteral("Ldplus_TenantId;Ldplus_OrganizationId"),
                                  QVariantList{sTenantId, sOrganizationId}, loCaseInsensitive))
        return 0;
    return cdsMarbel_Groups->FieldByName(QStringLiteral("GroupCode"))->AsInteger();
}

void TdmMSTFileClient::GetFSAFormData(const QString& FormName, int LoanCount, QBuffer& PDFStream)
{
    // QBuffer ignores setData while it is open, so it must be closed before its content is
    // replaced.
    PDFStream.close();
    PDFStream.setData(QByteArray());
    // From 10 loans on there is no form to fetch, and the buffer is left empty and closed. A form
    // that is merely not found leaves it empty but open.
    if (LoanCount >= 10)
        return;
    // The number is padded to two digits: a form "Loan" with 3 loans is stored as "Loan_03". With
    // one loan or none the plain name is used.
    const QString name = LoanCount > 1 ? Format(QStringLiteral("%s_%2.2d"), {FormName, LoanCount}) : FormName;
    cdsFSAForms->Close();
    cdsFSAForms->Params().ParamByName(QStringLiteral("FormName"))->SetAsString(name);
    cdsFSAForms->Open();
    if (!cdsFSAForms->IsEmpty())
        PDFStream.setData(cdsFSAForms->FieldByName(QStringLiteral("FormData"))->AsBytes());
    PDFStream.open(QIODevice::ReadWrite);
    // The caller gets the buffer open and at its start, ready to be read.
    PDFStream.seek(0);
    cdsFSAForms->Close();
}

void TdmMSTFileClient::GetTrenvoMWTemplate(QBuffer& AStream, int FileType)
{
    AStream.close();
    // File type 1 has its own template and the other types share the second one. The bytes come
    // from the current row of cdsLdMasterLists, so LoadData must have run before.
    const QString column = FileType == 1 ? QStringLiteral("FLO_MW") : QStringLiteral("FLO_MW_COMM");
    AStream.setData(cdsLdMasterLists->FieldByName(column)->AsBytes());
    AStream.open(QIODevice::ReadWrite);
    AStream.seek(0);
}

// ---- XML transforms

bool TdmMSTFileClient::findXMLTransform(const QString& TransformName)
{
    // Opened on first use and then left open. A successful search leaves cdsXMLTransforms on the
    // transform's row, from which the getters below read; case does not matter in the name.
    if (!cdsXMLTransforms->Active())
        cdsXMLTransforms->Open();
    return cdsXMLTransforms->Locate(description, TransformName, loCaseInsensitive);
}

QString TdmMSTFileClient::GetXMLSchema(const QString& TransformName)
{
    return findXMLTransform(TransformName) ? cdsXMLTransforms->FieldByName(QStringLiteral("XMLSchema"))->AsString()
                                           : QString();
}

QString TdmMSTFileClient::GetXMLTransform(const QString& TransformName)
{
    return findXMLTransform(TransformName)
        ? cdsXMLTransforms->FieldByName(QStringLiteral("XMLTransformData"))->AsString()
        : QString();
}

int TdmMSTFileClient::GetXMLTransformVersion(const QString& TransformName)
{
    // 0 is the answer for a transform that does not exist.
    return findXMLTransform(TransformName) ? cdsXMLTransforms->FieldByName(QStringLiteral("Version"))->AsInteger() : 0;
}

QString TdmMSTFileClient::GetXMLFieldMap(const QString& XMLDataSetName, const QString& XMLFieldName)
{
    // Searches the field maps as they stand and chooses no transform itself, so one of the getters
    // above has to find the transform first. Unlike the transform's name, both names here must
    // match in case.
    if (!cdsXMLFieldMaps->Active() ||
        !cdsXMLFieldMaps->Locate(QStringLiteral("XMLDatasetName;XMLFieldName"),
                                 QVariantList{XMLDataSetName, XMLFieldName}))
        return QString();
    return cdsXMLFieldMaps->FieldByName(QStringLiteral("DBFieldName"))->AsString();
}

// ---- filters

void TdmMSTFileClient::SetDocLoanRequestColumnFilter(int SectionCode)
{
    // The old filter is switched off before its text changes, so the list is filtered again only
    // once the new condition is complete.
    cdsDocLoanRequestColumn->SetFiltered(false);
    cdsDocLoanRequestColumn->SetFilter(QStringLiteral("SectionCode = ") + QString::number(SectionCode));
    cdsDocLoanRequestColumn->SetFiltered(true);
}

void TdmMSTFileClient::SetFLOPlanTypeFilter(int FileType)
{
    cdsFLOPlanType->SetFiltered(false);
    // File type 2 hides the plan types with code 0 or less. Other types see the whole list, as the
    // filter stays off and its text is emptied.
    if (FileType == 2) {
        cdsFLOPlanType->SetFilter(QStringLiteral("HistoricCode > 0"));
        cdsFLOPlanType->SetFiltered(true);
    } else {
        cdsFLOPlanType->SetFilter(QString());
    }
}

// ---- special sorts and livestock genders

void TdmMSTFileClient::SetAnSpecialSortFilter(const QString& sCategory, bool bClearFlags)
{
    // Records whether this call put a new category filter in place, because a new category needs
    // its Include flags reset even when bClearFlags is false.
    bool filterSet = false;
    // An empty category is never part of the filter: it clears it.
    if (sCategory.isEmpty() || !cdsAnSpecialSorts->Filter().contains(sCategory)) {
        cdsAnSpecialSorts->SetFiltered(false);
        if (sCategory.isEmpty()) {
            cdsAnSpecialSorts->SetFilter(QString());
        } else {
            // Only active sorts of the category pass. The Include flag is not part of the
            // condition, so changing it below does not make a row drop out of the loop.
            cdsAnSpecialSorts->SetFilter(QStringLiteral("Category = '") + sCategory + QStringLiteral("' and ") +
                                         QStringLiteral("Active") + QStringLiteral(" <> 0"));
            cdsAnSpecialSorts->SetFiltered(true);
            filterSet = true;
        }
        sLastSpSortCategory = sCategory;
    }
    // With the category already in force and no request to clear, the user's choices stay as they
    // are. An empty category also ends here, unless clearing was asked for.
    if (!bClearFlags && !filterSet)
        return;
    // The loop reaches only the rows the filter shows, so flags in other categories keep their
    // values. With an empty category no filter is on, and the flags of all rows are cleared.
    for (cdsAnSpecialSorts->First(); !cdsAnSpecialSorts->Eof(); cdsAnSpecialSorts->Next()) {
        cdsAnSpecialSorts->Edit();
        cdsAnSpecialSorts->FieldByName(includeField)->SetAsBoolean(false);
        cdsAnSpecialSorts->Post();
    }
    cdsAnSpecialSorts->First();
}

QString TdmMSTFileClient::GetAnSpecialSortName(const QString& sCategory, int iHistoricCode,
                                               const QString& sNameFieldToReturn)
{
    // Asking for a name in another category changes the filter and so also clears that category's
    // Include flags. Within the current category, the name is read without touching them.
    if (sCategory != sLastSpSortCategory)
        SetAnSpecialSortFilter(sCategory, false);
    return LookupListText(cdsAnSpecialSorts, historicCode, iHistoricCode, sNameFieldToReturn, QString());
}

void TdmMSTFileClient::SetAnSpSortIncludesFromCds(const QString& sCategory, TDataSet* cdsUsedItems)
{
    // Old choices are cleared first, so afterwards exactly the items in cdsUsedItems that the
    // category contains are marked.
    SetAnSpecialSortFilter(sCategory, true);
    for (cdsUsedItems->First(); !cdsUsedItems->Eof(); cdsUsedItems->Next()) {
        // Items of another category, or inactive ones, are hidden by the filter and skipped.
        if (!cdsAnSpecialSorts->Locate(historicCode, cdsUsedItems->FieldByName(historicCode)->AsInteger()))
            continue;
        cdsAnSpecialSorts->Edit();
        cdsAnSpecialSorts->FieldByName(includeField)->SetAsBoolean(true);
        cdsAnSpecialSorts->Post();
    }
}

QString TdmMSTFileClient::AnSpSortSelectedString()
{
    QString joined;
    for (cdsAnSpecialSorts->First(); !cdsAnSpecialSorts->Eof(); cdsAnSpecialSorts->Next()) {
        if (cdsAnSpecialSorts->FieldByName(includeField)->AsBoolean())
            joined += QStringLiteral(", ") + cdsAnSpecialSorts->FieldByName(QStringLiteral("ShortName"))->AsString();
    }
    // An empty result means that no visible row is marked.
    if (joined.isEmpty())
        return QStringLiteral("None");
    // Each name was added with ", " before it, so the first two characters are dropped: ", Corn,
    // Beans" becomes "Corn, Beans". The text is then cut at 40 characters, possibly in the middle
    // of a name.
    return joined.mid(2).left(40);
}

void TdmMSTFileClient::SetupLvstGenderList(const QString& sFemaleName, const QString& sMaleName)
{
    const auto replaceRow = [this](int code, int displayOrder, const QString& name) {
        // The old row is deleted before the new one is added, so repeated calls leave one row for
        // each code. With an empty name only the deletion happens, and that gender disappears from
        // the list.
        if (cdsLvstGender->Locate(historicCode, code))
            cdsLvstGender->Delete();
        if (name.isEmpty())
            return;
        cdsLvstGender->Append();
        cdsLvstGender->FieldByName(QStringLiteral("LivestockGender_Guid"))->SetAsString(NewSequentialGuid());
        cdsLvstGender->FieldByName(QStringLiteral("DisplayOrder"))->SetAsInteger(displayOrder);
        cdsLvstGender->FieldByName(historicCode)->SetAsInteger(code);
        cdsLvstGender->FieldByName(description)->SetAsString(name);
        cdsLvstGender->FieldByName(QStringLiteral("Active"))->SetAsBoolean(true);
        cdsLvstGender->Post();
    };
    // Females have code 0 and are shown first, males have code 1 and come second. The list must be
    // open, as the rows are edited in place.
    replaceRow(0, 1, sFemaleName);
    replaceRow(1, 2, sMaleName);
}
