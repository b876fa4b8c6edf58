// The full client of the master lists "LdLists.MST" that every program of
// the suite shares: besides the lists of the main program's client it holds
// every list of the file (loan, tax, family-living, document, import,
// commercial real estate, market channel and risk-rating lists, the
// data-import templates and update data).  The administration program's
// database update and the web edition's local-database check use it; the
// main program itself uses the smaller TdmVmMstFileClient.  Read-only.
//
//     TdmMSTFileClient lists(server->GetLocalRemoteServer(), server, nullptr, nullptr, 0, QString());
//     if (!lists.LoadData(QString())) ... lists.LoadDataErrMsg ...
//     int local = lists.cdsLdMasterLists->FieldByName("VersionLdPlusLocalDb")->AsInteger();
//     lists.GetUpdateScripts(3, current, local);
//
// Lists not named below are reached by name (DataSetByName("cdsBt")).
#pragma once

#include <QBuffer>
#include <QString>
#include <memory>

#include "core/hdb_report_vars_helper_class.h"
#include "core/reference_list_client.h"
#include "core/risk_report_vars_helper_class.h"

class TdmMSTFileClient : public ReferenceListClient
{
public:
    TdmMSTFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                     TBaseIncomeList* Income, TBaseExpenseList* Expense, int FileType, const QString& CustomerGUID);
    ~TdmMSTFileClient() override;

    static QString GetServerInterface() { return QStringLiteral("IdmLdMSTFileServer"); }
    // Opens every list that is not opened on demand; False with the reason
    // in LoadDataErrMsg when one cannot be opened.
    bool LoadData(const QString& sUniqueID) override;

    // The list of that name ("cdsBt"), nullptr when there is none.
    TClientDataSet* DataSetByName(const QString& name) const;

    // As the main program's client: only a chain of steps from VersionBegin
    // to VersionEnd; UpdateScriptsErrMsg says why not.
    bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd);
    // The update data of one type within the range, in UpdateOrder.
    bool GetUpdateData(int ScriptType, int VersionBegin, int VersionEnd);

    QString GetHDBReportTypeName(int ReportType);
    QString GetCropTypeDescription(int Code);
    QString GetDocSectionName(int SectionCode);
    QString GetVaddDescription(int Code);
    // The long description, as the callers print it.
    QString GetVaddShortDesc(int Code);
    QString GetLaborCatDesc(int Code);
    QString GetMktChEntDesc(int Code, bool bShortName);
    QString GetMktChOvhdExpAllocDesc(int Code);
    QString GetFileContentTypeDesc(int ContentType);
    QString GetImportCategoryDesc(int Code);
    QString GetLdQifCatDesc(int Code);
    QString GetBsImpLoanActionDesc(int Code);
    QString GetCropTenureDescription(int iCropTenure);
    int GetIndustrySector(int NAICSCode);

    // The industry figures of one industry code; True when exactly one row
    // came back.
    bool FindRMAData(const QString& NAICSCode);
    void CloseRMAData();
    bool OpenRMAData();

    // 0 for a blank ZIP code or one not in the list.
    int GetCountyFIPSCodeByZip(const QString& ZipCode);
    bool GetTenantOrgIdsWithMarbelGroupCode(int iGroupCode, QString& sTenantId, QString& sOrganizationId);
    int GetMarbelGroupCodeWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId);

    // The stored bytes of a form ("Name_03" for the third loan; nothing for
    // ten loans or more) and of the newest release's planning template.
    void GetFSAFormData(const QString& FormName, int LoanCount, QBuffer& PDFStream);
    void GetTrenvoMWTemplate(QBuffer& AStream, int FileType);

    QString GetXMLSchema(const QString& TransformName);
    QString GetXMLTransform(const QString& TransformName);
    int GetXMLTransformVersion(const QString& TransformName);
    // The field map of the transform found last.
    QString GetXMLFieldMap(const QString& XMLDataSetName, const QString& XMLFieldName);

    void SetDocLoanRequestColumnFilter(int SectionCode);
    void SetFLOPlanTypeFilter(int FileType);

    // Special sorts of one category, their Include flags (in memory only)
    // and the text of the included ones.
    void SetAnSpecialSortFilter(const QString& sCategory, bool bClearFlags);
    QString GetAnSpecialSortName(const QString& sCategory, int iHistoricCode, const QString& sNameFieldToReturn);
    void SetAnSpSortIncludesFromCds(const QString& sCategory, TDataSet* cdsUsedItems);
    QString AnSpSortSelectedString();
    // The two gender rows of the livestock gender list, named for the
    // enterprise (an empty name drops its row).
    void SetupLvstGenderList(const QString& sFemaleName, const QString& sMaleName);

    TClientDataSet* cdsLdMasterLists = nullptr;
    TClientDataSet* cdsUpdateScripts = nullptr;
    TClientDataSet* cdsUpdateData = nullptr;
    TClientDataSet* cdsHDBReportVars = nullptr;
    TClientDataSet* cdsRRVars = nullptr;
    TClientDataSet* cdsDocVars = nullptr;
    TClientDataSet* cdsScorecardVars = nullptr;
    TClientDataSet* cdsAnSpecialSorts = nullptr;
    TClientDataSet* cdsLvstGender = nullptr;
    TClientDataSet* cdsMarbel_Groups = nullptr;
    TClientDataSet* cdsDocLoanRequestColumn = nullptr;
    TClientDataSet* cdsFLOPlanType = nullptr;
    TClientDataSet* cdsRMAData = nullptr;
    TClientDataSet* cdsRMAIndustry = nullptr;
    TClientDataSet* cdsRMASector = nullptr;
    TClientDataSet* cdsFSAForms = nullptr;
    TClientDataSet* cdsXMLTransforms = nullptr;
    TClientDataSet* cdsXMLFieldMaps = nullptr;
    TClientDataSet* cdsFileContentTypes = nullptr;
    TClientDataSet* cdsZipCodes = nullptr;
    TClientDataSet* cdsGeneric = nullptr;

    std::unique_ptr<THDBReportVarsHelperClass> HDBReportVarsInfo;
    std::unique_ptr<TRiskReportVarsHelperClass> RiskReportVarsInfo;
    std::unique_ptr<TRiskReportVarsHelperClass> DocVarsInfo;
    std::unique_ptr<TRiskReportVarsHelperClass> ScorecardVarsInfo;
    QString UpdateScriptsErrMsg;

private:
    QString lookup(const char* dataSet, const char* keyField, int key, const QString& fallback);
    bool findXMLTransform(const QString& TransformName);

    // The datasets LoadData opens, in its order.
    std::vector<TClientDataSet*> m_loaded;
    QString sLastSpSortCategory;
};
