// The program's client of the master lists "LdLists.MST": the structure
// versions databases must have and the upload addresses (all from the newest
// master-lists row), the update scripts that raise older ranking databases,
// the report-variable catalogue and small lookup lists by historic code.
// Everything here is read-only.
//
//     TdmVmMstFileClient lists(server->GetLocalRemoteServer(), server);
//     if (!lists.LoadData(QString())) ... lists.LoadDataErrMsg ...
//     int target = lists.cdsLdMasterLists->FieldByName("VersionVelmor")->AsInteger();
//     if (lists.GetUpdateScripts(2, current, target))
//         for (lists.cdsUpdateScripts->First(); !lists.cdsUpdateScripts->Eof(); lists.cdsUpdateScripts->Next()) ...
//
// After LoadData the current row of cdsLdMasterLists is the newest row and
// nothing moves it.  Lookups search the lists in memory, among the rows the
// list's filter lets through, and leave the cursor on the row found; a code
// that is not in a list gives the fallback named at each lookup.
#pragma once

#include <QString>
#include <memory>

#include "core/hdb_report_vars_helper_class.h"
#include "core/reference_list_client.h"

class MessageSink;

class TdmVmMstFileClient : public ReferenceListClient
{
public:
    // messages: where the report-variable helper's warnings go (may be null).
    TdmVmMstFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                       MessageSink* messages = nullptr);
    ~TdmVmMstFileClient() override;

    static QString GetServerInterface() { return QStringLiteral("IdmLdMSTFileServer"); }
    // Opens the lists; False with the reason in LoadDataErrMsg when one of
    // them cannot be opened.
    bool LoadData(const QString& sUniqueID) override;

    // Selects the update scripts of one type whose whole step lies within
    // VersionBegin .. VersionEnd into cdsUpdateScripts, in ScriptOrder.
    // Only a selection that leads step by step from VersionBegin to
    // VersionEnd is given: with a gap or an overlap the result is False, the
    // dataset closed and UpdateScriptsErrMsg says where the steps break.
    bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd);

    QString GetNoAnswerYesNoDesc(int Code);
    QString GetTillageSystemDesc(int Code);
    QString GetRowWidthDesc(int Code);
    QString GetManureDesc(int Code);
    QString GetVaddEntDesc(int Code);
    QString GetMktChEntDesc(int Code);
    // "Other" for a sector not in the list.
    QString GetRmaSectorDesc(int Code);
    // Empty for a type not in the list.
    QString GetHDBReportTypeName(int ReportType);
    // Empty for 0; "Code = " and the code for a code not in the list.  Only
    // the category of the special-sort property read last is searched.
    QString GetSpecialSortName(int Code);
    // The county of the first five characters of a ZIP code; 1 when the ZIP
    // code is not in the list.
    int GetCountyFIPSCodeByZip(const QString& ZipCode);
    // The benchmark group of a web-edition tenant and organization (letter
    // case ignored); 0 when no active group has both.
    int GetMarbelGroupCodeWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId);

    // Narrows the report-variable catalogue to one report type (0: all
    // rows), with VmGridVarsOnly to the variables of the grid report.
    void FilterHdbVariableList(int iReportType, bool VmGridVarsOnly);
    // The special sorts of one category (the filter stays until another
    // category is asked for).
    TClientDataSet* FarmSpecialSorts();
    TClientDataSet* CropSpecialSorts();
    TClientDataSet* LvstSpecialSorts();
    // The oldest farm-data file version that may be loaded.
    int RequiredLdFileVer() const { return FiRequiredLdFileVer; }

    // Closes every list and lets go of it and of the lookup object; the
    // message of an error on the way goes to sErrorMsg.
    void SpecialClose(QString& sErrorMsg);

    TClientDataSet* cdsUpdateScripts = nullptr;
    TClientDataSet* cdsLdMasterLists = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* cdsHdbReportVars = nullptr;
    TClientDataSet* cdsNoAnswerYesNo = nullptr;
    TClientDataSet* cdsTillageSystem = nullptr;
    TClientDataSet* cdsRowWidth = nullptr;
    TClientDataSet* cdsManure = nullptr;
    TClientDataSet* cdsVaddEnt = nullptr;
    TClientDataSet* cdsAnSpecialSorts = nullptr;
    TClientDataSet* cdsLookupHDBReportType = nullptr;
    TClientDataSet* cdsZipCodes = nullptr;
    TClientDataSet* cdsRMASector = nullptr;
    TClientDataSet* cdsMarbel_Groups = nullptr;
    TClientDataSet* cdsMktChEnterprise = nullptr;
    std::unique_ptr<THDBReportVarsHelperClass> HDBReportVarsInfo;
    // Why the last GetUpdateScripts answered False.
    QString UpdateScriptsErrMsg;

private:
    void applyFilter(TClientDataSet* DataSet, const QString& FilterText);
    std::vector<TClientDataSet*> lists() const;

    int FiRequiredLdFileVer = 0;
};

// Opens an update-scripts dataset (parameters ScriptType, VersionBegin,
// VersionEnd) on the scripts of one type whose whole step lies within the
// range, and keeps it only when they lead step by step from VersionBegin to
// VersionEnd; otherwise False, the dataset closed and ErrMsg saying where
// the steps break.
bool SelectUpdateScriptChain(TClientDataSet* DataSet, int ScriptType, int VersionBegin, int VersionEnd,
                             QString& ErrMsg);

// The text of the key column's row among the visible rows of a list (the
// cursor moves to it), or Fallback when there is none or the list is not
// open.
QString LookupListText(TClientDataSet* DataSet, const QString& KeyField, const QVariant& Key,
                       const QString& ResultField, const QString& Fallback);
