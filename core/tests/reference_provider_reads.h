// The columns the program reads by name from what each provider of the
// three reference files serves.  A provider's statement is free to change
// (its selection, its order) as long as these columns still come back.
#pragma once

// One entry of the tables below, which the provider test walks from first to last. For each entry
// it opens a fresh dataset on the named provider and reports the listed columns that did not come
// back. Further columns are ignored, so a list needs just the names that are read. An entry whose
// provider is not on the server fails the test, while a provider without an entry is still opened
// there but has no columns checked. The table lengths are taken with std::size, so a new entry
// needs no other change. Both members point to string constants and own nothing.
struct ProviderReads
{
    // The part before the slash is opened as a provider and the part after it is looked up as a
    // field of that dataset, whose child definitions are then compared. For
    // "dspLvstEnt/sdsLvstProd" the test opens dspLvstEnt and checks the fields inside sdsLvstProd.
    // An entry for the outer provider does not cover its details, which is why both appear as
    // separate entries. The test uses the first two parts alone, so a deeper level could not be
    // described this way.
    const char* provider; // "dspMaster/sdsDetail" for a nested detail dataset
    // The compiler joins neighbouring string pieces without a separator, so each piece that is
    // continued on the next line must end in a blank. Without it "VersionFile " and
    // "VersionSetupData" would melt into one name that no provider has, and the test would report
    // it missing. Order and repetition make no difference, and neither type nor size of a column
    // is compared. Apart from letter case the spelling must equal the one in the database, so a
    // name such as "Sectionn" has to be changed in both places or in neither.
    const char* columns;  // blank-separated names, any letter case
};

// Lists several providers serve.
inline constexpr char kRiskRatingVarsColumns[] =
    "RiskRatingVars_GUID HistoricCode BSAccountCode AssetValueMethod VarName InputListTitle "
    "DisplayDescription RatioSource IsIncreasing DecimalPlaces Abbreviation UseInRiskRating "
    "UseInLoanDoc FileType UseInScorecard AvgType";

// Shared by dspHDBReportMain and dspAllHDBReports in the setup table, so a name added here is
// demanded of both. A column that one of them alone serves belongs in a list of its own in that
// entry. The report rows nested in dspHDBReportMain are not covered by this list; they have their
// own entry with a slash. The list of risk rating columns above works the same way for
// dspRiskRatingVars, dspDocVars and dspScorecardVars in the master lists. Being inline, these
// constants can be included from several sources without clashing.
inline constexpr char kHdbReportMainColumns[] =
    "HDBReportMain_GUID ReportType Description Active IsUserDefined DateCreated UserDateModified "
    "ORSELDateModified DisplayOrder UseInLindero UseInVelmor UseInQvn";

// Shared by the crop, farm, livestock and value-added category providers of the central options,
// which must therefore keep the same set of columns; dropping one from a single provider fails
// that entry alone. The name written "CategoryId" here appears as "CategoryID" in the dspColumns
// entry, and both match because the comparison ignores letter case. These lists are defined ahead
// of the three tables since the entries refer to them by name, and each such entry stores a
// pointer to the one shared text, not a copy of it.
inline constexpr char kCategoryColumns[] =
    "CategoryId Category SubCategoryID SubCategory SubCategoryCode ColumnDesc OrderDesc "
    "SortValueIsCalc OnlyIncludeIf IncludeWhereStr IncludeWhereTbl AutoSort SortReverse DbTable "
    "PosInTable DataType WhereOk UseRecPos SubCategoryDesc1 SubCategoryDesc2 RangeType UseLeft "
    "LeftValue UseRight RightValue";

// Master lists "LdLists.MST".
inline const ProviderReads MasterListReads[] = {
    {"dspLdMasterLists",
     "LdMasterLists_GUID Version ErrorFileURL SendFileURL VersionSetup VersionFile "
     "VersionSetupData VersionFileData VersionVelmor VersionLdVelmor VersionFileComm "
     "VersionFileDataComm VersionFileConsumer VersionFiledDataConsumer VersionLdPlusLocalDb FLO_MW "
     "FLO_MW_COMM"},
    {"dspPaymentFrequency", "LoanCalcPaymentFrequency_GUID Description Frequency"},
    {"dspGovtCropLoanOrIncome", "GovtCropLoanOrIncome_Guid LoanOrIncome Description"},
    {"dspMonthTable", "MonthTable_Guid BegMonth MonthName EndMonth"},
    {"dspGovtCropLiquidOptions", "GovtCropLoanLiqOptions_GUID LiquidationOption FullName ShortName Active"},
    {"dspRiskRatingVars", kRiskRatingVarsColumns},
    {"dspYesOrNo", "YesOrNo_Guid Description DisplayOrder YesOrNo GrainWasForfeited HistoricCode"},
    {"dspBusinessType", "BusinessType_Guid BusinessTypeCode Description IndividualTax PartnershipTax CorporateTax"},
    {"dspFamilyLivingDetail",
     "FamilyLivingDetail_Guid HistoricCode DisplayOrder Description ShortName AllowDetail UseInAN "
     "UseInAP UseInFLO UseInLRB"},
    {"dspUpdateScripts", "UpdateScripts_Guid ScriptType VersionBegin VersionEnd ScriptOrder Script"},
    {"dspBreedFinish", "BreedFinish_Guid BreedFinishFlag Description"},
    {"dspTaxAccountingMethod", "TaxAccountingMethod_Guid AccountingMethod Description"},
    {"dspCornBarley", "CornBarley_Guid Description BarleyEquivalent ConvFactor UnitCode UnitName UnitWeight"},
    {"dspDocVars", kRiskRatingVarsColumns},
    {"dspRRVarSource", "RiskRatingVarSource_Guid RatioSource RatioSourceDescription"},
    {"dspCropType", "CropType_Guid DisplayOrder HistoricCode Description Active"},
    {"dspLandTenure", "LandTenure_Guid DisplayOrder HistoricCode Description Active"},
    {"dspTillageSystem", "TillageSystem_Guid DisplayOrder HistoricCode Description Active"},
    {"dspRowWidth", "RowWidth_Guid DisplayOrder HistoricCode Description Active"},
    {"dspRoundupReady", "RoundupReady_Guid DisplayOrder HistoricCode Description Active"},
    {"dspBt", "Bt_Guid DisplayOrder HistoricCode Description Active"},
    {"dspOrganicSystem", "OrganicSystem_Guid DisplayOrder HistoricCode Description Active"},
    {"dspManure", "Manure_Guid DisplayOrder HistoricCode Description Active"},
    {"dspLookupHDBReportType", "LookupHDBReportType_Guid ReportType Description"},
    {"dspHDBReportVars",
     "HDBReportVars_GUID DisplayOrder ReportType HistoricCode BSAccountCode AssetValueMethod "
     "LvstProductCode DBFieldName InputListTitle DisplayDescription DatasetCode VarName "
     "DecimalPlaces IsPercent DataType SummaryType FormulaVars FormulaText ShowZero "
     "UseInVelmorGrid SortAscending DefaultItem DivideMe DivisorCode UseInHdbGraphs "
     "HdbGraphAxisLabel ColTitle1 ColTitle2 ColTitle3 IsDollars"},
    {"dspRenterLandlord", "RenterLandlord_Guid DisplayOrder HistoricCode Description Active"},
    {"dspAnSpecialSorts", "ANSpecialSorts_GUID Category DisplayOrder HistoricCode FullName ShortName Active Include"},
    {"dspLvstGender", "LivestockGender_Guid DisplayOrder HistoricCode Description Active"},
    {"dspContractLvst", "ContractLivestock_Guid DisplayOrder HistoricCode Description Active"},
    {"dspFSAOperation", "FSAOperationType_Guid HistoricCode Description"},
    {"dspFSAMaritalStatus", "FSAMaritalStatus_Guid HistoricCode Description"},
    {"dspFSALoanType", "FSALoanType_Guid HistoricCode Description"},
    {"dspFSAIntRateType", "FSAIntRateType_Guid HistoricCode Description"},
    {"dspVaddEnt", "ValueAddedEnt_Guid DisplayOrder HistoricCode Description ShortDesc Category Active"},
    {"dspDocSection", "DocSection_Guid SectionCode Description Active"},
    {"dspDocLoanRequestColumn", "DocLoanRequestColumn_Guid ColumnType Description SectionCode DBFieldName"},
    {"dspDocLoanRequestJustify", "DocLoanRequestJustify_Guid Alignment Description"},
    {"dspDocAttachmentSection", "DocAttachmentSection_Guid SectionCode Description"},
    {"dspRMAData",
     "PubYear Sector IndCd Region Sectionn SizeCd StmtCnt Unqualified Reviewed Compiled TaxRtrn "
     "Other Cash Artrade Inv Aocurra Totcurra Fixeda Intang Aononcurra Totala Notespy Currmat "
     "Aptrade Aptax Aocurrl Totcurrl Ltd Deftax Aononcurrl Netwrth Totallnw Sales Grproft Opexp "
     "Opproft Aoexp Proftbtax CurrH CurrM CurrL QuickH QuickM QuickL SalesarH SalesarM SalesarL "
     "CosinvH CosinvM CosinvL CosapH CosapM CosapL SaleswcapH SaleswcapM SaleswcapL EbitintH "
     "EbitintM EbitintL CflowcdebtH CflowcdebtM CflowcdebtL FixedwrthH FixedwrthM FixedwrthL "
     "DebtwrthH DebtwrthM DebtwrthL PbttnwH PbttnwM PbttnwL PbttotassH PbttotassM PbttotassL "
     "SalesfixedH SalesfixedM SalesfixedL SalestotassH SalestotassM SalestotassL DdasalesH "
     "DdasalesM DdasalesL OffcompsalesH OffcompsalesM OffcompsalesL SalesarDH SalesarDM SalesarDL "
     "CosinvDH CosinvDM CosinvDL CosapDH CosapDM CosapDL QuickCnt EbitintCnt CflowcdebtCnt "
     "PbttnwCnt DdasalesCnt OffcompsalesCnt DllrSales DllrAssets"},
    {"dspRMAIndustry", "IndCd Sector Naics IndTitle IndDescr"},
    {"dspRMASector", "Sector Title ShortTitle Abbr"},
    {"dspFSAForms", "FSAForms_GUID FormName Description FormData"},
    {"dspNoAnswerYesNo", "NoAnswerYesNo_Guid DisplayOrder HistoricCode Description"},
    {"dspUpdateData",
     "UpdateData_Guid ScriptType VersionBegin VersionEnd UpdateOrder TableName EmptyTable "
     "ReplaceExistingRecords LookupFieldName CSVData"},
    {"dspLivestockProductType", "LivestockProductType_Guid HistoricCode Description"},
    {"dspXMLTransforms", "XMLTransforms_Guid Description Version XMLTransformData XMLSchema"},
    {"dspXMLTransforms/sdsXMLFieldMaps",
     "XMLFieldMaps_Guid XMLTransforms_Guid XMLDatasetName XMLFieldName DBFieldName"},
    {"dspLookupFLOCOPDistType", "LookupFLOCOPType_Guid HistoricCode Description"},
    {"dspImportCategories", "ImportCategories_Guid HistoricCode Description Active"},
    {"dspImportPurchSaleCodes", "ImportPurchSaleCodes_Guid HistoricCode Description Active"},
    {"dspImportFamLivingDet",
     "FamilyLivingDetail_Guid HistoricCode Description ShortName DisplayOrder AllowDetail UseInAN "
     "UseInAP UseInFLO UseInLRB"},
    {"dspQ_CategoryTypes", "Q_CaterotyTypes_Guid DisplayOrder HistoricCode Description"},
    {"dspQ_ClassActionTypes", "Q_ClassActionTypes_Guid DisplayOrder HistoricCode Description"},
    {"dspTaxStatementType", "TaxStatementType_Guid TypeCode DisplayOrder Description"},
    {"dspTaxActivityCodes", "TaxActivityCodes_Guid NAICSCode Description TypeOfFarmByIncome"},
    {"dspLookupBSAssetValueMethod", "LookupBSAssetValueMethod_Guid DisplayOrder AssetValueMethod Description"},
    {"dspTaxBusinessActivityCodes", "TaxBusinessActivityCodes_Guid NAICSCode Description"},
    {"dspZipCodes", "ZipCode CountyFipsCode"},
    {"dspCREPropertyType", "CREPropertyType_Guid DisplayOrder HistoricCode Description"},
    {"dspCRERentStatus", "CRERentStatus_Guid DisplayOrder HistoricCode Description"},
    {"dspCRERentUnit", "CRERentUnit_Guid DisplayOrder HistoricCode Description"},
    {"dspScorecardVars", kRiskRatingVarsColumns},
    {"dspScorecardApproval", "ScorecardApproval_Guid DisplayOrder HistoricCode Description"},
    {"dspFileContentTypes", "LdFileContentTypes_Guid ContentType Description"},
    {"dspFLOPlanType", "FLOPlanType_Guid DisplayOrder HistoricCode Description Active"},
    {"dspMarbel_Groups",
     "Marbel_Groups_Guid DisplayOrder GroupCode Description Active Ldplus_TenantId "
     "Ldplus_OrganizationId"},
    {"dspImportLoanAction", "ImportLoanAction_Guid HistoricCode Description"},
    {"dspMktChEnterprise",
     "MktCh_Enterprise_Guid DisplayOrder HistoricCode Description ShortDesc EnterpriseType Active"},
    {"dspMktChEntType", "MktCh_EntType_Guid DisplayOrder HistoricCode Description Active"},
    {"dspLaborCategory",
     "LaborCategory_Guid DisplayOrder HistoricCode Description ShortDesc UseInSorvik "
     "UseInMktChannel"},
    {"dspMktChOvhdExpAllocOpt", "MktCh_OvhdExpAllocOpt_Guid DisplayOrder HistoricCode Description Active"},
};

// Setup database "LdSetup.MST"; a name after "/" is the nested detail dataset of the provider before it.
inline const ProviderReads SetupReads[] = {
    {"dspCrop",
     "Crops_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified Description "
     "ShortDesc UnitCode EquivalentType EquivalentValue UnitWeight BuWeight PastureCrop Active "
     "FeedFlag GrainEquivValue HayEquivValue SilageEquivValue PastureEquivValue OtherEquiv1Value "
     "OtherEquiv2Value FeedWgtConvFact ANOutputUnitCode IsModifiable"},
    {"dspFeedEq",
     "FeedEquivalents_Guid RegionNumber HistoricCode EquivalentName UnitCode UnitName UnitWeight "
     "BarleyEquivalent Active ModifyName ModifyParams UserDateModified ORSELDateModified"},
    {"dspIncome",
     "Income_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified BudDisplayOrder "
     "LrbDisplayOrder FloDisplayOrder ApDisplayOrder AnDisplayOrder Description ShortDesc "
     "FarmIncome Taxable ModifyName ModifyParams UseInLrb UseInFlo UseInAn UseInAP Active FLOCOP "
     "COPDistType"},
    {"dspExpense",
     "Expense_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified BudDisplayOrder "
     "LrbDisplayOrder FloDisplayOrder ApDisplayOrder AnDisplayOrder Description ShortDesc "
     "FarmExpense Taxable ModifyName ModifyParams PlanCropBud PlanFinishBud PlanBreedBud "
     "PlanLrbRoe PlanFloRoe AnWholeFarmCrop AnWholeFarmLvst AnWholeFarmMktCh AnWholeFarmRoe "
     "AnxCropDirect AnxCropAllocDirect AnxCropAllocOvhd AnxLvstDirect AnxLvstAllocDirect "
     "AnxLvstAllocOvhd AnxMktChDirect AnxMktChAllocDirect AnxMktChAllocOvhd APCrop APLvst APRelOp "
     "Active FLOCOP COPDistType"},
    {"dspLvstEnt",
     "LvstEnterprise_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified Description "
     "ShortDesc BreedFinish EntCategory EntCategoryContractee BudgetUnitDesc FemaleUnitDesc "
     "PrimeProdDesc MonthsCoveredByBudget MonthsToAI FinishFemaleDesc FinishCastMaleDesc "
     "LvstDist_Guid Active LvstAnOtherInfo_Guid LvstAnOtherInfoContractee_Guid PrimaryProductCode"},
    {"dspLvstEnt/sdsLvstProd",
     "LvstProducts_Guid LvstEnterprise_Guid DisplayOrder HistoricCode ProductName ProductionAct "
     "ProductType SumProductionTo PurchaseUnit PurchasePriceUnit SaleUnit SalePriceUnit "
     "OtherUnitDesc MonthsOnFarm"},
    {"dspLdGeneral",
     "LdGeneral_GUID Version DataVersion Password InstalledStateFIPSCode NWIntRate "
     "LaborValuePerHour MaxLaborHours MgtValuePctProduction CustomSignaturePage CoverPage "
     "BSCOAVersion TaxCOAVersion InUseByDesc InUseByMachineID APFLOIncShock APFLOExpShock "
     "APFLOIntRateShock LRBIncShock LRBExpShock LRBIntRateShock UseCropAlloc UseLvstAlloc "
     "CountryCode AccuAccountIsActive AccuAccountURL SorvikIncludeCashDiscrepancy VaultIsActive "
     "VaultURL InstalledUniformRegion LdP_AgBSTrendRpt LdP_AgBSTrendAvg LdP_AgBSTrendDesc "
     "LdP_CommBSTrendRpt LdP_CommBSTrendAvg LdP_CommBSTrendDesc"},
    {"dspCropUnits", "CropUnits_Guid UnitCode UnitName UnitWeight Active"},
    {"dspLvstUnits", "LivestockUnits_Guid UnitCode UnitName UnitWeight Active CountryCode"},
    {"dspStates", "StateInfo_Guid StateFIPSCode Name Abbreviation RegionNumber CountryCode"},
    {"dspFileType", "BSType"},
    {"dspAllBSAccounts",
     "BSAccounts_Guid BSType AccountType SectionCode BSAccountCode DisplayOrder InputTitle "
     "OutputTitle OutputAbbr InputListTitle UseInBS RMAFieldName SummaryFieldName FrontPageDetail "
     "DetailScheduleLetter AssetValueMethod InvChangeCategory InvChangeIncomeItem "
     "InvChangeExpenseItem DepreciationCategory DetailTypeCode UseInCollateral UseInDepreciation "
     "UseInLRBDepreciation ShowInAPFLODepreciation EditInAPFLODepreciation UseInAn "
     "UseInDeferredLiabilities DefaultCollateralPct DefaultDepreciationPct UserDateModified "
     "ORSELDateModified"},
    {"dspHDBReportMain", kHdbReportMainColumns},
    {"dspHDBReportMain/sdsHDBReportRows",
     "HDBReportRows_GUID HDBReportMain_GUID DisplayOrder HistoricCode DisplayDescription FontStyle"},
    {"dspAllHDBReports", kHdbReportMainColumns},
    {"dspOutputTitles", "OutputTitles_Guid FileType BusinessType HistoricCode Description Abbreviation"},
    {"dspCountyInfo", "CountyInfo_Guid StateFIPSCode StateAbbreviation CountyFIPSCode Name StateCountyDesc"},
    {"dspScorecardRanges",
     "ScorecardRanges_Guid DisplayOrder HistoricCode Description IsIncreasing IsPercent Active "
     "GreenLimit RedLimit UserDateModified ORSELDateModified RegionNumber AssetValueMethod "
     "MinValue MaxValue CountryCode FileType"},
    {"dspScorecardRanges/sdsScorecardYearData", "ScorecardYearData_Guid ScorecardRanges_Guid Year Value"},
    {"dspLvstAnOtherInput", "LvstAnOtherInfo_Guid DisplayOrder HistoricCode Description"},
    {"dspLvstAnOtherOutput",
     "LvstAnOtherInfo_Guid DisplayOrder HistoricCode Description AvailableInVelmorGrid UsageCode "
     "AnxFormula DecimalPoints VelmorSortAscending DefaultVelmorGridItem VelmorTitle1 VelmorTitle2 "
     "VelmorTitle3"},
};

// Central options "VmCentralOpts.MST".
inline const ProviderReads CentralOptionReads[] = {
    {"dspAssociationNames", "ID AssociationCode AssociationName LdPlus_TenantId LdPlus_OrganizationId"},
    {"dspColumns", "CategoryID CategoryDesc Farm Crop Lvst UseInVelmor UseInQvn"},
    {"dspCropCategories", kCategoryColumns},
    {"dspFarmCategories", kCategoryColumns},
    {"dspFarmReports", "ID ReportId ReportDesc AvailableForSummary"},
    {"dspLivestockCategories", kCategoryColumns},
    {"dspValueAddedCategories", kCategoryColumns},
    {"dspLvstEntSizes", "HistoricCode Range1 Range2 Range3 Range4"},
    {"dspMarbelUserQuery", "id"},
};
