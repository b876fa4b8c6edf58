/*
 * Publishes the lookup tables of the reference database, all set up in the constructor. Each
 * AddProvider call pairs a provider name with a query name, the SQL text, the provider options and
 * the update mode, and the one AddDetail call hangs a detail query under a master registered
 * before it. Filtering and sorting sit in the SQL text, so a change there alters the list that
 * clients get by default. Names are plain strings, so the compiler cannot catch a mismatch after a
 * rename.
 */
#include "core/dm_ld_mst_file_server.h"

// Every list of the master lists, in the module's order.
TdmLdMSTFileServer::TdmLdMSTFileServer()
    : ReferenceDatabaseServer(TSqlConnection::omReadOnly)
{
    // Descending order puts the highest Version in the first row, for readers that take only that
    // one. poAllowCommandText lets a client send its own SQL in place of this text, and
    // upWhereKeyOnly makes an update find its row by the key fields alone.
    AddProvider(QStringLiteral("dspLdMasterLists"), QStringLiteral("sdsLdMasterLists"),
                QStringLiteral("select * from LdMasterLists order by Version desc"),
                poAllowCommandText, upWhereKeyOnly);
    // The table is LoanCalcPaymentFrequency, although the provider and query names drop the
    // LoanCalc part.
    AddProvider(QStringLiteral("dspPaymentFrequency"), QStringLiteral("sdsPaymentFrequency"),
                QStringLiteral("select * from `LoanCalcPaymentFrequency` order by Description"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspGovtCropLoanOrIncome"), QStringLiteral("sdsGovtCropLoanOrIncome"),
                QStringLiteral("select * from `GovtCropLoanOrIncome` order by LoanOrIncome"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspMonthTable"), QStringLiteral("sdsMonthTable"),
                QStringLiteral("select *  from `MonthTable` order by `BegMonth`"),
                poAllowCommandText, upWhereKeyOnly);
    // Rows with Active = 0 are left out, and so are rows where Active is null, because a
    // comparison with null is not true: of three rows with 1, 0 and null only the first is listed.
    // A saved record that refers to a row since made inactive finds no match here. The other lists
    // with an Active test work the same way.
    AddProvider(QStringLiteral("dspGovtCropLiquidOptions"), QStringLiteral("sdsGovtCropLiquidOptions"),
                QStringLiteral("select * from GovtCropLoanLiqOptions where Active <> 0 order by LiquidationOption"),
                poAllowCommandText, upWhereKeyOnly);
    // One of three lists cut from RiskRatingVars, each by its own flag: UseInRiskRating here,
    // UseInLoanDoc in dspDocVars and UseInScorecard in dspScorecardVars. A row with two flags set
    // appears in two lists.
    AddProvider(QStringLiteral("dspRiskRatingVars"), QStringLiteral("sdsRiskRatingVars"),
                QStringLiteral("select * from RiskRatingVars where (UseInRiskRating <> 0) order by InputListTitle"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspYesOrNo"), QStringLiteral("sdsYesOrNo"),
                QStringLiteral("select * from YesOrNo order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspBusinessType"), QStringLiteral("sdsBusinessType"),
                QStringLiteral("select * from BusinessType order by Description"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFamilyLivingDetail"), QStringLiteral("sdsFamilyLivingDetail"),
                QStringLiteral("select * from FamilyLivingDetail order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    // All three parameters need values before the query is opened; a null one makes its test fail
    // and the result empty. A row is taken only when its whole version span lies inside the
    // requested one. With VersionBegin 10 and VersionEnd 20, a script for 12 to 15 or for 10 to 20
    // is returned, while one for 8 to 12 is not, since 8 >= 10 fails.
    AddProvider(QStringLiteral("dspUpdateScripts"), QStringLiteral("sdsUpdateScripts"),
                QStringLiteral("select * from UpdateScripts where (ScriptType = :ScriptType) and "
                               "(VersionBegin >= :VersionBegin) and (VersionEnd <= :VersionEnd) order by ScriptOrder"),
                poAllowCommandText, upWhereKeyOnly);
    // Without an order by the database may return the rows in any sequence, so callers must not
    // count on one. The empty TProviderOptions() leaves poAllowCommandText off, which holds
    // clients to this statement.
    AddProvider(QStringLiteral("dspBreedFinish"), QStringLiteral("sdsBreedFinish"),
                QStringLiteral("select * from BreedFinish"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspTaxAccountingMethod"), QStringLiteral("sdsTaxAccountingMethod"),
                QStringLiteral("select * from TaxAccountingMethod order by Description"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCornBarley"), QStringLiteral("sdsCornBarley"),
                QStringLiteral("select * from CornBarley order by Description"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspDocVars"), QStringLiteral("sdsDocVars"),
                QStringLiteral("select * from RiskRatingVars where (UseInLoanDoc <> 0) order by InputListTitle"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspRRVarSource"), QStringLiteral("sdsRRVarSource"),
                QStringLiteral("select * from RiskRatingVarSource order by RatioSource"),
                TProviderOptions(), upWhereKeyOnly);
    // Sorting by DisplayOrder leaves the sequence to the data, so rows can be rearranged without
    // touching this SQL. Rows that share a value come in no fixed order among themselves. The
    // backticks only quote the names.
    AddProvider(QStringLiteral("dspCropType"), QStringLiteral("sdsCropType"),
                QStringLiteral("select * from `CropType` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLandTenure"), QStringLiteral("sdsLandTenure"),
                QStringLiteral("select * from `LandTenure` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspTillageSystem"), QStringLiteral("sdsTillageSystem"),
                QStringLiteral("select * from TillageSystem where Active <> 0 order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspRowWidth"), QStringLiteral("sdsRowWidth"),
                QStringLiteral("select * from RowWidth where Active <> 0 order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspRoundupReady"), QStringLiteral("sdsRoundupReady"),
                QStringLiteral("select * from `RoundupReady` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspBt"), QStringLiteral("sdsBt"),
                QStringLiteral("select * from `Bt` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspOrganicSystem"), QStringLiteral("sdsOrganicSystem"),
                QStringLiteral("select * from `OrganicSystem` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspManure"), QStringLiteral("sdsManure"),
                QStringLiteral("select * from Manure where Active <> 0 order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLookupHDBReportType"), QStringLiteral("sdsLookupHDBReportType"),
                QStringLiteral("select * from LookupHDBReportType order by ReportType"),
                TProviderOptions(), upWhereKeyOnly);
    // ReportType leads the sort, so DisplayOrder only ranks rows within one report type: (A, 2),
    // (B, 1), (A, 1) are listed as (A, 1), (A, 2), (B, 1).
    AddProvider(QStringLiteral("dspHDBReportVars"), QStringLiteral("sdsHDBReportVars"),
                QStringLiteral("select * from HDBReportVars order by ReportType, DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    // upWhereAll makes an update match its row on the original column values and not on the key
    // alone, so a row changed in the meantime is not silently overwritten.
    AddProvider(QStringLiteral("dspRenterLandlord"), QStringLiteral("sdsRenterLandlord"),
                QStringLiteral("select * from `RenterLandlord` where `Active` <> 0 order by `DisplayOrder`"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspAnSpecialSorts"), QStringLiteral("sdsAnSpecialSorts"),
                QStringLiteral("select * from AnSpecialSorts order by DisplayOrder"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspLvstGender"), QStringLiteral("sdsLvstGender"),
                QStringLiteral("select * from `LivestockGender` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspContractLvst"), QStringLiteral("sdsContractLvst"),
                QStringLiteral("select * from `ContractLivestock` where `Active` <> 0 order by `DisplayOrder`"),
                poAllowCommandText, upWhereKeyOnly);
    // poAllowMultiRecordUpdates lets one update statement change more than one record; without it
    // the provider treats such an update as an error.
    AddProvider(QStringLiteral("dspFSAOperation"), QStringLiteral("sdsFSAOperation"),
                QStringLiteral("select *  from FSAOperationType order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFSAMaritalStatus"), QStringLiteral("sdsFSAMaritalStatus"),
                QStringLiteral("select * from FSAMaritalStatus order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFSALoanType"), QStringLiteral("sdsFSALoanType"),
                QStringLiteral("select * from FSALoanType order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFSAIntRateType"), QStringLiteral("sdsFSAIntRateType"),
                QStringLiteral("select * from FSAIntRateType order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspVaddEnt"), QStringLiteral("sdsVaddEnt"),
                QStringLiteral("select * from ValueAddedEnt where Active <> 0 order by DisplayOrder"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspDocSection"), QStringLiteral("sdsDocSection"),
                QStringLiteral("select * from DocSection where `Active` <> 0  order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspDocLoanRequestColumn"), QStringLiteral("sdsDocLoanRequestColumn"),
                QStringLiteral("select * from DocLoanRequestColumn  order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspDocLoanRequestJustify"), QStringLiteral("sdsDocLoanRequestJustify"),
                QStringLiteral("select * from DocLoanRequestJustify order by Description"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    // The query name ends in a plural s and the provider name does not, so a lookup by query name
    // needs sdsDocAttachmentSections. The cascade options tell the provider that the database
    // itself passes a master's delete or key change on to its details; they are right only where
    // the tables are declared that way.
    AddProvider(QStringLiteral("dspDocAttachmentSection"), QStringLiteral("sdsDocAttachmentSections"),
                QStringLiteral("select * from DocAttachmentSection order by Description"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates, upWhereKeyOnly);
    // Only IndCd is left to the caller. Section 'H' and size code 5 are fixed in the text, and
    // with poAllowCommandText off a client cannot ask for others. Sectionn, with its double n, is
    // a column name and has to match the table.
    AddProvider(QStringLiteral("dspRMAData"), QStringLiteral("sdsRMAData"),
                QStringLiteral("select * from tFRB_G where IndCd = :IndCd and Sectionn = 'H' and SizeCd = 5"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspRMAIndustry"), QStringLiteral("sdsRMAIndustry"),
                QStringLiteral("select * from tIndus order by IndCd"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspRMASector"), QStringLiteral("sdsRMASector"),
                QStringLiteral("select * from tSector order by Sector"),
                TProviderOptions(), upWhereAll);
    // FormName has to be set before opening, since a null parameter matches no row. If several
    // rows carry the same name, their order is open.
    AddProvider(QStringLiteral("dspFSAForms"), QStringLiteral("sdsFSAForms"),
                QStringLiteral("select * from FSAForms where FormName = :FormName"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspNoAnswerYesNo"), QStringLiteral("sdsNoAnswerYesNo"),
                QStringLiteral("select * from NoAnswerYesNo order by DisplayOrder"),
                TProviderOptions(), upWhereAll);
    // The same span test as in dspUpdateScripts, on another table and sorted by UpdateOrder. Both
    // take the same three parameters, so a change to the range rule in one makes the two lists
    // cover different versions.
    AddProvider(QStringLiteral("dspUpdateData"), QStringLiteral("sdsUpdateData"),
                QStringLiteral("select * from UpdateData where (ScriptType = :ScriptType) and "
                               "(VersionBegin >= :VersionBegin) and (VersionEnd <= :VersionEnd) order by UpdateOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLivestockProductType"), QStringLiteral("sdsLivestockProductType"),
                QStringLiteral("select * from LivestockProductType order by HistoricCode"),
                TProviderOptions(), upWhereKeyOnly);
    // Master of the detail query that follows, which refers to it by the name sdsXMLTransforms.
    AddProvider(QStringLiteral("dspXMLTransforms"), QStringLiteral("sdsXMLTransforms"),
                QStringLiteral("select * from XMLTransforms"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    // The parameter has the same name as the column it is compared with, XMLTransforms_Guid, so
    // the link depends on the master supplying a field of that name. It limits the field maps to
    // those of one transform.
    AddDetail(QStringLiteral("sdsXMLFieldMaps"), QStringLiteral("sdsXMLTransforms"),
              QStringLiteral("select * from XMLFieldMaps where XMLTransforms_Guid = :XMLTransforms_Guid"));
    // No table is named here, so the statement has to come from the client. That makes
    // poAllowCommandText essential: without it this provider would have nothing to run.
    AddProvider(QStringLiteral("dspGeneric"), QStringLiteral("sdsGeneric"),
                QString(),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereAll);
    // The table is LookupFLOCOPType, without the Dist that the provider and query names carry.
    AddProvider(QStringLiteral("dspLookupFLOCOPDistType"), QStringLiteral("sdsLookupFLOCOPDistType"),
                QStringLiteral("select * from LookupFLOCOPType order by HistoricCode"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspImportCategories"), QStringLiteral("sdsImportCategories"),
                QStringLiteral("select * from ImportCategories where Active <> 0 order by HistoricCode"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspImportPurchSaleCodes"), QStringLiteral("sdsImportPurchSaleCodes"),
                QStringLiteral("select * from ImportPurchSaleCodes where Active <> 0 order by HistoricCode"),
                poAllowCommandText, upWhereKeyOnly);
    // Both flags must be non-zero: a row with AllowDetail 1 and UseInAn 0 is dropped, and a null
    // in either flag drops it too.
    AddProvider(QStringLiteral("dspImportFamLivingDet"), QStringLiteral("sdsImportFamLivingDet"),
                QStringLiteral("select * from ImportFamLivingDet where AllowDetail <> 0 and UseInAn <> 0 "
                               "order by HistoricCode"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspQ_CategoryTypes"), QStringLiteral("sdsQ_CategoryTypes"),
                QStringLiteral("select * from Q_CategoryTypes order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspQ_ClassActionTypes"), QStringLiteral("sdsQ_ClassActionTypes"),
                QStringLiteral("select * from Q_ClassActionTypes order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspQ_MemoUsageList"), QStringLiteral("sdsQ_MemoUsageList"),
                QStringLiteral("select * from Q_MemoUsageList order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspQ_DefAcctMatchData"), QStringLiteral("sdsQ_DefAcctMatchData"),
                QStringLiteral("select * from Q_DefAcctMatchData order by AccountDesc"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspTaxStatementType"), QStringLiteral("sdsTaxStatementType"),
                QStringLiteral("select * from TaxStatementType order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    // If NAICSCode is a text column, the sort goes character by character, so 1120 comes before
    // 115. The same holds for dspTaxBusinessActivityCodes, which reads a different table.
    AddProvider(QStringLiteral("dspTaxActivityCodes"), QStringLiteral("sdsTaxActivityCodes"),
                QStringLiteral("select * from TaxActivityCodes order by NAICSCode"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLookupBSAssetValueMethod"), QStringLiteral("sdsLookupBSAssetValueMethod"),
                QStringLiteral("select * from LookupBSAssetValueMethod order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspTaxBusinessActivityCodes"), QStringLiteral("sdsTaxBusinessActivityCodes"),
                QStringLiteral("select * from TaxBusinessActivityCodes order by NAICSCode"),
                TProviderOptions(), upWhereKeyOnly);
    // By default this returns the whole table; a client that needs only a few codes can send a
    // narrower statement, which poAllowCommandText permits.
    AddProvider(QStringLiteral("dspZipCodes"), QStringLiteral("sdsZipCodes"),
                QStringLiteral("select * from ZipCodes order by ZipCode"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCREPropertyType"), QStringLiteral("sdsCREPropertyType"),
                QStringLiteral("select * from CREPropertyType order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCRERentStatus"), QStringLiteral("sdsCRERentStatus"),
                QStringLiteral("select * from CRERentStatus order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCRERentUnit"), QStringLiteral("sdsCRERentUnit"),
                QStringLiteral("select * from CRERentUnit order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspScorecardVars"), QStringLiteral("sdsScorecardVars"),
                QStringLiteral("select * from RiskRatingVars where (UseInScorecard <> 0) order by InputListTitle"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspScorecardApproval"), QStringLiteral("sdsScorecardApproval"),
                QStringLiteral("select * from ScorecardApproval order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFileContentTypes"), QStringLiteral("sdsFileContentTypes"),
                QStringLiteral("select * from LdFileContentTypes order by ContentType"),
                TProviderOptions(), upWhereKeyOnly);
    // With poAllowCommandText off, a client cannot reach the inactive rows through this provider,
    // whereas dspMarbel_Groups would accept a statement without the Active test.
    AddProvider(QStringLiteral("dspFLOPlanType"), QStringLiteral("sdsFLOPlanType"),
                QStringLiteral("select * from FLOPlanType where `Active` <> 0 order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspMarbel_Groups"), QStringLiteral("sdsMarbel_Groups"),
                QStringLiteral("select * from Marbel_Groups where Active <> 0 order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspImportLoanAction"), QStringLiteral("sdsImportLoanAction"),
                QStringLiteral("select * from ImportLoanAction order by HistoricCode"),
                poAllowCommandText, upWhereKeyOnly);
    // The table name has an underscore that the provider and query names lack; the same goes for
    // dspMktChEntType and dspMktChOvhdExpAllocOpt.
    AddProvider(QStringLiteral("dspMktChEnterprise"), QStringLiteral("sdsMktChEnterprise"),
                QStringLiteral("select * from MktCh_Enterprise order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspMktChEntType"), QStringLiteral("sdsMktChEntType"),
                QStringLiteral("select * from MktCh_EntType order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLaborCategory"), QStringLiteral("sdsLaborCategory"),
                QStringLiteral("select * from LaborCategory order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
    // Like the three lists before it, this one has no Active test, so a row can be withdrawn from
    // the default list only by deleting it.
    AddProvider(QStringLiteral("dspMktChOvhdExpAllocOpt"), QStringLiteral("sdsMktChOvhdExpAllocOpt"),
                QStringLiteral("select * from MktCh_OvhdExpAllocOpt order by DisplayOrder"),
                poAllowCommandText, upWhereKeyOnly);
}
