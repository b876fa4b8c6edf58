// The tables and columns that the program's reference-database clients and
// ranking-database code read by name, with the queries of their providers.
// The tests check the generated files against these lists, so a table or
// column the program relies on cannot go missing from the SQL unnoticed.
#pragma once

// Pairs a table with columns it must at least have; further columns in the database are no
// contradiction. The table lists and the query lists complement each other: a "select *" names
// only its table and the columns it filters or sorts by, so the remaining columns are pinned down
// here. Some tables, such as Q_MemoUsageList and Q_DefAcctMatchData, appear only in a query. A
// table may have several entries whose columns add up: DocSection is listed once with its main
// columns and again for Active, and LivestockUnits again for CountryCode. Code that reads the
// lists must not assume unique table names.
struct ExpectedTable
{
    // Spelling can differ in case between lists and queries, as in MarbelUserQuery here and
    // marbeluserquery in its query. SQLite ignores ASCII case in table and column names, so a
    // comparison made outside SQLite has to ignore it as well.
    const char* table;
    // Long lists are written as adjacent literals that the compiler joins without adding anything,
    // so each piece except the last must end in a blank. Without the blank after VersionFile in
    // the LdMasterLists entry, the names would fuse into VersionFileVersionSetupData, a column
    // that does not exist. The order of the names carries no meaning in a lookup by name, but a
    // column name containing a blank cannot be expressed in this form.
    const char* columns; // blank-separated names
};

// States how many columns a table has, without naming them. This is stricter than ExpectedTable in
// one way, since an added column breaks it, and looser in another, since a renamed column does
// not. Tables whose columns are also read by name, such as FM_GENIN, therefore appear in both
// kinds of list.
struct ExpectedColumnCount
{
    // The complete number of columns in the table, not the number of names listed for it
    // elsewhere: FM_GENIN has 42 here, though RankingTables names only two of its columns.
    const char* table;
    int columns;
};

// Master lists "LdLists.MST".
inline const ExpectedTable MasterListTables[] = {
    {"LdMasterLists",
     "LdMasterLists_GUID Version ErrorFileURL SendFileURL VersionSetup VersionFile "
     "VersionSetupData VersionFileData VersionVelmor VersionLdVelmor VersionFileComm "
     "VersionFileDataComm VersionFileConsumer VersionFiledDataConsumer VersionLdPlusLocalDb "
     "FLO_MW FLO_MW_COMM"},
    {"LoanCalcPaymentFrequency", "LoanCalcPaymentFrequency_GUID Description Frequency"},
    {"GovtCropLoanOrIncome", "GovtCropLoanOrIncome_Guid LoanOrIncome Description"},
    {"MonthTable", "MonthTable_Guid BegMonth MonthName EndMonth"},
    {"GovtCropLoanLiqOptions", "GovtCropLoanLiqOptions_GUID LiquidationOption FullName ShortName Active"},
    {"RiskRatingVars",
     "RiskRatingVars_GUID HistoricCode BSAccountCode AssetValueMethod VarName InputListTitle "
     "DisplayDescription RatioSource IsIncreasing DecimalPlaces Abbreviation UseInRiskRating "
     "UseInLoanDoc FileType UseInScorecard AvgType"},
    {"YesOrNo", "YesOrNo_Guid Description DisplayOrder YesOrNo GrainWasForfeited HistoricCode"},
    {"BusinessType", "BusinessType_Guid BusinessTypeCode Description IndividualTax PartnershipTax CorporateTax"},
    {"FamilyLivingDetail",
     "FamilyLivingDetail_Guid HistoricCode DisplayOrder Description ShortName AllowDetail "
     "UseInAN UseInAP UseInFLO UseInLRB"},
    {"UpdateScripts", "UpdateScripts_Guid ScriptType VersionBegin VersionEnd ScriptOrder Script"},
    {"BreedFinish", "BreedFinish_Guid BreedFinishFlag Description"},
    {"TaxAccountingMethod", "TaxAccountingMethod_Guid AccountingMethod Description"},
    {"CornBarley", "CornBarley_Guid Description BarleyEquivalent ConvFactor UnitCode UnitName UnitWeight"},
    {"RiskRatingVarSource", "RiskRatingVarSource_Guid RatioSource RatioSourceDescription"},
    {"CropType", "CropType_Guid DisplayOrder HistoricCode Description Active"},
    {"LandTenure", "LandTenure_Guid DisplayOrder HistoricCode Description Active"},
    {"TillageSystem", "TillageSystem_Guid DisplayOrder HistoricCode Description Active"},
    {"RowWidth", "RowWidth_Guid DisplayOrder HistoricCode Description Active"},
    {"RoundupReady", "RoundupReady_Guid DisplayOrder HistoricCode Description Active"},
    {"Bt", "Bt_Guid DisplayOrder HistoricCode Description Active"},
    {"OrganicSystem", "OrganicSystem_Guid DisplayOrder HistoricCode Description Active"},
    {"Manure", "Manure_Guid DisplayOrder HistoricCode Description Active"},
    {"LookupHDBReportType", "LookupHDBReportType_Guid ReportType Description"},
    {"HDBReportVars",
     "HDBReportVars_GUID DisplayOrder ReportType HistoricCode BSAccountCode AssetValueMethod "
     "LvstProductCode DBFieldName InputListTitle DisplayDescription DatasetCode VarName "
     "DecimalPlaces IsPercent DataType SummaryType FormulaVars FormulaText ShowZero "
     "UseInVelmorGrid SortAscending DefaultItem DivideMe DivisorCode UseInHdbGraphs "
     "HdbGraphAxisLabel ColTitle1 ColTitle2 ColTitle3 IsDollars"},
    {"RenterLandlord", "RenterLandlord_Guid DisplayOrder HistoricCode Description Active"},
    {"AnSpecialSorts", "ANSpecialSorts_GUID Category DisplayOrder HistoricCode FullName ShortName Active Include"},
    {"LivestockGender", "LivestockGender_Guid DisplayOrder HistoricCode Description Active"},
    {"ContractLivestock", "ContractLivestock_Guid DisplayOrder HistoricCode Description Active"},
    {"FSAOperationType", "FSAOperationType_Guid HistoricCode Description"},
    {"FSAMaritalStatus", "FSAMaritalStatus_Guid HistoricCode Description"},
    {"FSALoanType", "FSALoanType_Guid HistoricCode Description"},
    {"FSAIntRateType", "FSAIntRateType_Guid HistoricCode Description"},
    {"ValueAddedEnt", "ValueAddedEnt_Guid DisplayOrder HistoricCode Description ShortDesc Category Active"},
    {"DocSection", "DocSection_Guid SectionCode Description"},
    {"DocLoanRequestColumn", "DocLoanRequestColumn_Guid ColumnType Description SectionCode DBFieldName"},
    {"DocLoanRequestJustify", "DocLoanRequestJustify_Guid Alignment Description"},
    {"DocAttachmentSection", "DocAttachmentSection_Guid SectionCode Description"},
    {"tFRB_G",
     "PubYear Sector IndCd Region Sectionn SizeCd StmtCnt Unqualified Reviewed Compiled "
     "TaxRtrn Other Cash Artrade Inv Aocurra Totcurra Fixeda Intang Aononcurra Totala Notespy "
     "Currmat Aptrade Aptax Aocurrl Totcurrl Ltd Deftax Aononcurrl Netwrth Totallnw Sales "
     "Grproft Opexp Opproft Aoexp Proftbtax CurrH CurrM CurrL QuickH QuickM QuickL SalesarH "
     "SalesarM SalesarL CosinvH CosinvM CosinvL CosapH CosapM CosapL SaleswcapH SaleswcapM "
     "SaleswcapL EbitintH EbitintM EbitintL CflowcdebtH CflowcdebtM CflowcdebtL FixedwrthH "
     "FixedwrthM FixedwrthL DebtwrthH DebtwrthM DebtwrthL PbttnwH PbttnwM PbttnwL PbttotassH "
     "PbttotassM PbttotassL SalesfixedH SalesfixedM SalesfixedL SalestotassH SalestotassM "
     "SalestotassL DdasalesH DdasalesM DdasalesL OffcompsalesH OffcompsalesM OffcompsalesL "
     "SalesarDH SalesarDM SalesarDL CosinvDH CosinvDM CosinvDL CosapDH CosapDM CosapDL "
     "QuickCnt EbitintCnt CflowcdebtCnt PbttnwCnt DdasalesCnt OffcompsalesCnt DllrSales "
     "DllrAssets"},
    {"tIndus", "IndCd Sector Naics IndTitle IndDescr"},
    {"tSector", "Sector Title ShortTitle Abbr"},
    {"FSAForms", "FSAForms_GUID FormName Description FormData"},
    {"NoAnswerYesNo", "NoAnswerYesNo_Guid DisplayOrder HistoricCode Description"},
    {"UpdateData",
     "UpdateData_Guid ScriptType VersionBegin VersionEnd UpdateOrder TableName EmptyTable "
     "ReplaceExistingRecords LookupFieldName CSVData"},
    {"LivestockProductType", "LivestockProductType_Guid HistoricCode Description"},
    {"XMLTransforms", "XMLTransforms_Guid Description Version XMLTransformData XMLSchema"},
    {"XMLFieldMaps", "XMLFieldMaps_Guid XMLTransforms_Guid XMLDatasetName XMLFieldName DBFieldName"},
    {"LookupFLOCOPType", "LookupFLOCOPType_Guid HistoricCode Description"},
    {"ImportCategories", "ImportCategories_Guid HistoricCode Description Active"},
    {"ImportPurchSaleCodes", "ImportPurchSaleCodes_Guid HistoricCode Description Active"},
    {"ImportFamLivingDet",
     "FamilyLivingDetail_Guid HistoricCode Description ShortName DisplayOrder AllowDetail "
     "UseInAN UseInAP UseInFLO UseInLRB"},
    {"Q_CategoryTypes", "Q_CaterotyTypes_Guid DisplayOrder HistoricCode Description"},
    {"Q_ClassActionTypes", "Q_ClassActionTypes_Guid DisplayOrder HistoricCode Description"},
    {"TaxStatementType", "TaxStatementType_Guid TypeCode DisplayOrder Description"},
    {"TaxActivityCodes", "TaxActivityCodes_Guid NAICSCode Description TypeOfFarmByIncome"},
    {"LookupBSAssetValueMethod", "LookupBSAssetValueMethod_Guid DisplayOrder AssetValueMethod Description"},
    {"TaxBusinessActivityCodes", "TaxBusinessActivityCodes_Guid NAICSCode Description"},
    {"CREPropertyType", "CREPropertyType_Guid DisplayOrder HistoricCode Description"},
    {"CRERentStatus", "CRERentStatus_Guid DisplayOrder HistoricCode Description"},
    {"CRERentUnit", "CRERentUnit_Guid DisplayOrder HistoricCode Description"},
    {"ScorecardApproval", "ScorecardApproval_Guid DisplayOrder HistoricCode Description"},
    {"LdFileContentTypes", "LdFileContentTypes_Guid ContentType Description"},
    {"FLOPlanType", "FLOPlanType_Guid DisplayOrder HistoricCode Description Active"},
    {"Marbel_Groups",
     "Marbel_Groups_Guid DisplayOrder GroupCode Description Active Ldplus_TenantId "
     "Ldplus_OrganizationId"},
    {"ImportLoanAction", "ImportLoanAction_Guid HistoricCode Description"},
    {"MktCh_Enterprise",
     "MktCh_Enterprise_Guid DisplayOrder HistoricCode Description ShortDesc EnterpriseType "
     "Active"},
    {"MktCh_EntType", "MktCh_EntType_Guid DisplayOrder HistoricCode Description Active"},
    {"LaborCategory",
     "LaborCategory_Guid DisplayOrder HistoricCode Description ShortDesc UseInSorvik "
     "UseInMktChannel"},
    {"MktCh_OvhdExpAllocOpt", "MktCh_OvhdExpAllocOpt_Guid DisplayOrder HistoricCode Description Active"},
    {"ZipCodes", "ZipCode CountyFipsCode"},
    {"DocSection", "Active"},
};

// Setup database "LdSetup.MST".
inline const ExpectedTable SetupTables[] = {
    {"crops",
     "Crops_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified Description "
     "ShortDesc UnitCode EquivalentType EquivalentValue UnitWeight BuWeight PastureCrop Active "
     "FeedFlag GrainEquivValue HayEquivValue SilageEquivValue PastureEquivValue "
     "OtherEquiv1Value OtherEquiv2Value FeedWgtConvFact ANOutputUnitCode IsModifiable"},
    {"FeedEquivalents",
     "FeedEquivalents_Guid RegionNumber HistoricCode EquivalentName UnitCode UnitName "
     "UnitWeight BarleyEquivalent Active ModifyName ModifyParams UserDateModified "
     "ORSELDateModified"},
    {"Income",
     "Income_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified BudDisplayOrder "
     "LrbDisplayOrder FloDisplayOrder ApDisplayOrder AnDisplayOrder Description ShortDesc "
     "FarmIncome Taxable ModifyName ModifyParams UseInLrb UseInFlo UseInAn UseInAP Active "
     "FLOCOP COPDistType"},
    {"Expense",
     "Expense_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified "
     "BudDisplayOrder LrbDisplayOrder FloDisplayOrder ApDisplayOrder AnDisplayOrder "
     "Description ShortDesc FarmExpense Taxable ModifyName ModifyParams PlanCropBud "
     "PlanFinishBud PlanBreedBud PlanLrbRoe PlanFloRoe AnWholeFarmCrop AnWholeFarmLvst "
     "AnWholeFarmMktCh AnWholeFarmRoe AnxCropDirect AnxCropAllocDirect AnxCropAllocOvhd "
     "AnxLvstDirect AnxLvstAllocDirect AnxLvstAllocOvhd AnxMktChDirect AnxMktChAllocDirect "
     "AnxMktChAllocOvhd APCrop APLvst APRelOp Active FLOCOP COPDistType"},
    {"LvstEnterprise",
     "LvstEnterprise_Guid HistoricCode RegionNumber UserDateModified ORSELDateModified "
     "Description ShortDesc BreedFinish EntCategory EntCategoryContractee BudgetUnitDesc "
     "FemaleUnitDesc PrimeProdDesc MonthsCoveredByBudget MonthsToAI FinishFemaleDesc "
     "FinishCastMaleDesc LvstDist_Guid Active LvstAnOtherInfo_Guid "
     "LvstAnOtherInfoContractee_Guid PrimaryProductCode"},
    {"LvstProducts",
     "LvstProducts_Guid LvstEnterprise_Guid DisplayOrder HistoricCode ProductName "
     "ProductionAct ProductType SumProductionTo PurchaseUnit PurchasePriceUnit SaleUnit "
     "SalePriceUnit OtherUnitDesc MonthsOnFarm"},
    {"LdGeneral",
     "LdGeneral_GUID Version DataVersion Password InstalledStateFIPSCode NWIntRate "
     "LaborValuePerHour MaxLaborHours MgtValuePctProduction CustomSignaturePage CoverPage "
     "BSCOAVersion TaxCOAVersion InUseByDesc InUseByMachineID APFLOIncShock APFLOExpShock "
     "APFLOIntRateShock LRBIncShock LRBExpShock LRBIntRateShock UseCropAlloc UseLvstAlloc "
     "CountryCode AccuAccountIsActive AccuAccountURL SorvikIncludeCashDiscrepancy "
     "VaultIsActive VaultURL InstalledUniformRegion LdP_AgBSTrendRpt LdP_AgBSTrendAvg "
     "LdP_AgBSTrendDesc LdP_CommBSTrendRpt LdP_CommBSTrendAvg LdP_CommBSTrendDesc"},
    {"CropUnits", "CropUnits_Guid UnitCode UnitName UnitWeight Active"},
    {"LivestockUnits", "LivestockUnits_Guid UnitCode UnitName UnitWeight Active"},
    {"StateInfo", "StateInfo_Guid StateFIPSCode Name Abbreviation RegionNumber CountryCode"},
    {"BSAccounts",
     "BSAccounts_Guid BSType AccountType SectionCode BSAccountCode DisplayOrder InputTitle "
     "OutputTitle OutputAbbr InputListTitle UseInBS RMAFieldName SummaryFieldName "
     "FrontPageDetail DetailScheduleLetter AssetValueMethod InvChangeCategory "
     "InvChangeIncomeItem InvChangeExpenseItem DepreciationCategory DetailTypeCode "
     "UseInCollateral UseInDepreciation UseInLRBDepreciation ShowInAPFLODepreciation "
     "EditInAPFLODepreciation UseInAn UseInDeferredLiabilities DefaultCollateralPct "
     "DefaultDepreciationPct UserDateModified ORSELDateModified"},
    {"HDBReportMain",
     "HDBReportMain_GUID ReportType Description Active IsUserDefined DateCreated "
     "UserDateModified ORSELDateModified DisplayOrder UseInLindero UseInVelmor UseInQvn"},
    {"HDBReportRows",
     "HDBReportRows_GUID HDBReportMain_GUID DisplayOrder HistoricCode DisplayDescription "
     "FontStyle"},
    {"OutputTitles", "OutputTitles_Guid FileType BusinessType HistoricCode Description Abbreviation"},
    {"CountyInfo", "CountyInfo_Guid StateFIPSCode StateAbbreviation CountyFIPSCode Name StateCountyDesc"},
    {"ScorecardRanges",
     "ScorecardRanges_Guid DisplayOrder HistoricCode Description IsIncreasing IsPercent Active "
     "GreenLimit RedLimit UserDateModified ORSELDateModified RegionNumber AssetValueMethod "
     "MinValue MaxValue CountryCode FileType"},
    {"ScorecardYearData", "ScorecardYearData_Guid ScorecardRanges_Guid Year Value"},
    {"LivestockUnits", "CountryCode"},
    {"LookupBSType", "BSType"},
    {"LvstAnOthInput", "LvstAnOtherInfo_Guid DisplayOrder HistoricCode Description"},
    {"LvstAnOthOutput",
     "LvstAnOtherInfo_Guid DisplayOrder HistoricCode Description AvailableInVelmorGrid UsageCode "
     "AnxFormula DecimalPoints VelmorSortAscending DefaultVelmorGridItem VelmorTitle1 VelmorTitle2 "
     "VelmorTitle3"},
};

// Central options "VmCentralOpts.MST".
#define VM_CATEGORY_COLUMNS                                                                                            \
    "CategoryId Category SubCategoryID SubCategory SubCategoryCode ColumnDesc OrderDesc SortValueIsCalc "              \
    "OnlyIncludeIf IncludeWhereStr IncludeWhereTbl AutoSort SortReverse DbTable PosInTable DataType "                  \
    "WhereOk UseRecPos SubCategoryDesc1 SubCategoryDesc2 RangeType UseLeft LeftValue UseRight RightValue"
// The four category tables share one layout of 25 columns through VM_CATEGORY_COLUMNS, so a change
// to the macro changes the expectation for all four at once. A column that only one of them has
// needs an entry of its own, as DocSection has among the master lists. The macro is undefined
// right after the array so that its name does not reach the files that include this header. Each
// table here is also read by one query in CentralOptionQueries.
inline const ExpectedTable CentralOptionTables[] = {
    {"AssociationNames", "ID AssociationCode AssociationName LdPlus_TenantId LdPlus_OrganizationId"},
    {"Columns", "CategoryID CategoryDesc Farm Crop Lvst UseInVelmor UseInQvn"},
    {"FarmCategories", VM_CATEGORY_COLUMNS},
    {"CropCategories", VM_CATEGORY_COLUMNS},
    {"LivestockCategories", VM_CATEGORY_COLUMNS},
    {"ValueAddedCategories", VM_CATEGORY_COLUMNS},
    {"FarmReports", "ID ReportId ReportDesc AvailableForSummary"},
    {"Livestock", "HistoricCode Range1 Range2 Range3 Range4"},
    {"MarbelUserQuery", "id"},
    {"ThermoChartResults", ""},
};
#undef VM_CATEGORY_COLUMNS

// Ranking database template "VelmorDB.MST": the columns read by name and,
// for the farm-data tables, the column count the farm import compares.
inline const ExpectedTable RankingTables[] = {
    {"Version", "CurrentVersion DateCreated"},
    {"FileInfo",
     "FileInfo_Guid FileId FbmFarmId FileName FileDateModified CustomerID FirstName LastName City "
     "StateDesc"},
    {"HdbMainData",
     "HdbMainDataId FileId TenantId OrganizationId BranchId BranchState PrimaryBankerUserId PrimaryBankerName "
     "AnalystName FbmFarmId MarbelId MarbelIdYear Dataset LdSourceId LdSourceDateModified AnalysisType Year "
     "State County ClientFirstLastName ClientAddrCityState DeleteData"},
    {"Cp_Price", "HistoricCode ValuePerUnit"},
    {"FM_GENIN", "SpecialSortList SorvikBsValuationMethod"},
    {"LV_GENIN",
     "TotalHiredLaborExp Combined LivestockHistoricCode DuplicateCount SpecialSortList DeleteEnterprise "
     "LV_GENIN_Guid PerHeadOrUnitDivisor"},
    {"CP_GENIN",
     "SpecialSortList DeleteEnterprise CoverCrop GrownAfterCoverCrop CombinedGroupGuid "
     "CombinedWithCoverCrop CP_GENIN_Guid"},
    {"VA_GENIN", "DeleteEnterprise VA_GENIN_Guid"},
    {"MC_GENIN", "MktChHistoricCode DuplicateCount"},
    {"FM_FMINC", "HistoricCode IsOrganic TypeOfSale"},
    {"LV_FDEXP", "FeedCode IsOrganic LV_GENIN_Guid"},
    {"C_N_I_Info", "RatioValutationMethod NAICSSector ProfitBeforeTax DebtToEquity"},
    {"ReportControlOptions",
     "ReportControlOptions_Guid FarmNetVariableCode EntNetVariableCode NumSubGroups MinimumFarms "
     "ProfitValueMethodCode SolvencyValueMethodCode BScccTreatmentCode IncludeCorpBS ReportTitle1 ReportTitle2 "
     "GroupRepairs FooterText UseOurCopyright CopyrightText StatusBarContentCode ShowNameInPopUpBox "
     "HighlightAllEntAsOne UseCropAveForThermo RankReportTitle RankReportDataSource ShowMedianNotAverage "
     "CoverPage"},
    {"RankOpts",
     "RankOpts_Guid ReportDescription ReportType ReportYear EnterpriseCode IsOrganic TenureIndex NormalField "
     "EstablishedField IrrigatedField DoubleCropField LvstDividerIndex LvstContractCode LvstGenderCode "
     "LvstShareCode SortMethod SortItemCode HighlightCode HighlightMarbelIdYear HighlightMarbelId ShowIDs "
     "ShowHighLow HighLowPercent UseDefaultPrice ReportItems OrganicNoAnswer OrganicYes OrganicNo DropZeroCols "
     "ShowAllExpenses"},
    {"SummOpts",
     "SummOpts_Guid ReportDescription ReportType SortReports MinID MaxID ColumnNumber ShowAverage "
     "UseDefaultPrice GroupTenures ReportList AnalystNames GroupOrgGuids BranchGuids LocationList YearList "
     "TypeList SizeList NetList GrossList AssetList RatioList AgeList YrsFarmingList FmBusTypeList "
     "SpecialSortsToInclude SpecialSortsToExclude PracticeList TillagePracticeList RowWidthList GMOtechList "
     "OrganicTransList ManureList CoverCropList GrownAfterCcList PreviousCropCode LvstGenderList "
     "LvstShareList ShockColCodes CurrRepDataSource CnI_MarketOrCost"},
    {"ErrorCheckOpts",
     "ErrorCheckOpts_Guid ReportDescription ReportType Farm_General Farm_DeferredLiab "
     "Farm_LaborAndLaborManagement Crop_NoYieldOrValue Crop_DollarValueOnCrpEtc Crop_GovtPymtOnNonProgCrops "
     "Crop_Rent Crop_RealEstateTaxes Crop_ExcessiveMachCostPerAcre Crop_SpecificExp Crop_NegativeExp "
     "Crop_CoverCropInfo Lvst_DairyHfrPurchSaleWgts Lvst_DairySpecificItems Lvst_BeefCowCalfSaleWgts "
     "Lvst_OrganicCertification Lvst_FeedQuantities Lvst_NegativeExp"},
};

// Counts describe a finished ranking database, so an update script that adds or drops a column in
// one of these tables calls for a new number here. For the first six tables, HdbMainData to
// ErrorCheckOpts, the count equals the number of names in RankingTables: FileInfo lists 10 names
// and has 10 columns. A new column there belongs in both places. For the other tables the names
// are a subset or absent, as with FM_BEGBS, which is checked by count alone. Version and Cp_Price
// are listed by name but have no count.
inline const ExpectedColumnCount RankingColumnCounts[] = {
    {"HdbMainData", 22},   {"FileInfo", 10},      {"ReportControlOptions", 23},
    {"RankOpts", 30},      {"SummOpts", 41},      {"ErrorCheckOpts", 21},
    {"FM_GENIN", 42},      {"FM_BEGBS", 112},     {"FM_ENDBS", 112},
    {"FM_FMINC", 9},       {"FM_FMEXP", 5},       {"FM_NF_IE", 5},
    {"FM_HHOLD", 40},      {"FM_CAPAD", 103},     {"FM_PRFLQ", 146},
    {"FM_STMTS", 59},      {"FM_GUIDE", 51},      {"CP_GENIN", 58},
    {"CP_DIREX", 5},       {"CP_OVHEX", 4},       {"LV_GENIN", 152},
    {"LV_DIREX", 4},       {"LV_FDEXP", 6},       {"LV_OVHEX", 4},
    {"LV_OTH_I", 4},       {"LV_OTH_O", 6},       {"VA_GENIN", 27},
    {"VA_DIREX", 4},       {"VA_OVHEX", 4},       {"C_N_I_Info", 82},
    {"CP_DIREX_Flat", 76}, {"CP_OVHEX_Flat", 76}, {"MC_GENIN", 39},
    {"MC_DIREX", 4},       {"MC_OVHEX", 4},       {"MC_DIREX_Flat", 78},
    {"MC_OVHEX_Flat", 78},
};

// Queries of the master lists' and setup database's providers, as the
// program runs them; parameters are bound with a plausible value.
inline const char* const MasterListQueries[] = {
    "select * from LdMasterLists order by Version desc",
    "select * from `LoanCalcPaymentFrequency` order by Description",
    "select * from `GovtCropLoanOrIncome` order by LoanOrIncome",
    "select * from `MonthTable` order by `BegMonth`",
    "select * from GovtCropLoanLiqOptions where Active <> 0 order by LiquidationOption",
    "select * from RiskRatingVars where (UseInRiskRating <> 0) order by InputListTitle",
    "select * from YesOrNo order by DisplayOrder",
    "select * from BusinessType order by Description",
    "select * from FamilyLivingDetail order by DisplayOrder",
    "select * from UpdateScripts where (ScriptType = :ScriptType) and (VersionBegin >= :VersionBegin) and (VersionEnd <= :VersionEnd) order by ScriptOrder",
    "select * from BreedFinish",
    "select * from TaxAccountingMethod order by Description",
    "select * from CornBarley order by Description",
    "select * from RiskRatingVars where (UseInLoanDoc <> 0) order by InputListTitle",
    "select * from RiskRatingVarSource order by RatioSource",
    "select * from `CropType` where `Active` <> 0 order by `DisplayOrder`",
    "select * from `LandTenure` where `Active` <> 0 order by `DisplayOrder`",
    "select * from TillageSystem where Active <> 0 order by DisplayOrder",
    "select * from RowWidth where Active <> 0 order by DisplayOrder",
    "select * from `RoundupReady` where `Active` <> 0 order by `DisplayOrder`",
    "select * from `Bt` where `Active` <> 0 order by `DisplayOrder`",
    "select * from `OrganicSystem` where `Active` <> 0 order by `DisplayOrder`",
    "select * from Manure where Active <> 0 order by DisplayOrder",
    "select * from LookupHDBReportType order by ReportType",
    "select * from HDBReportVars order by ReportType, DisplayOrder",
    "select * from `RenterLandlord` where `Active` <> 0 order by `DisplayOrder`",
    "select * from AnSpecialSorts order by DisplayOrder",
    "select * from `LivestockGender` where `Active` <> 0 order by `DisplayOrder`",
    "select * from `ContractLivestock` where `Active` <> 0 order by `DisplayOrder`",
    "select * from FSAOperationType order by Description",
    "select * from FSAMaritalStatus order by Description",
    "select * from FSALoanType order by Description",
    "select * from FSAIntRateType order by Description",
    "select * from ValueAddedEnt where Active <> 0 order by DisplayOrder",
    "select * from DocSection where `Active` <> 0 order by Description",
    "select * from DocLoanRequestColumn order by Description",
    "select * from DocLoanRequestJustify order by Description",
    "select * from DocAttachmentSection order by Description",
    "select * from tFRB_G where IndCd = :IndCd and Sectionn = 'H' and SizeCd = 5",
    "select * from tIndus order by IndCd",
    "select * from tSector order by Sector",
    "select * from FSAForms where FormName = :FormName",
    "select * from NoAnswerYesNo order by DisplayOrder",
    "select * from UpdateData where (ScriptType = :ScriptType) and (VersionBegin >= :VersionBegin) and (VersionEnd <= :VersionEnd) order by UpdateOrder",
    "select * from LivestockProductType order by HistoricCode",
    "select * from XMLTransforms",
    "select * from XMLFieldMaps where XMLTransforms_Guid = :XMLTransforms_Guid",
    "select * from LookupFLOCOPType order by HistoricCode",
    "select * from ImportCategories where Active <> 0 order by HistoricCode",
    "select * from ImportPurchSaleCodes where Active <> 0 order by HistoricCode",
    "select * from ImportFamLivingDet where AllowDetail <> 0 and UseInAn <> 0 order by HistoricCode",
    "select * from Q_CategoryTypes order by DisplayOrder",
    "select * from Q_ClassActionTypes order by DisplayOrder",
    "select * from Q_MemoUsageList order by DisplayOrder",
    "select * from Q_DefAcctMatchData order by AccountDesc",
    "select * from TaxStatementType order by DisplayOrder",
    "select * from TaxActivityCodes order by NAICSCode",
    "select * from LookupBSAssetValueMethod order by DisplayOrder",
    "select * from TaxBusinessActivityCodes order by NAICSCode",
    "select * from ZipCodes order by ZipCode",
    "select * from CREPropertyType order by DisplayOrder",
    "select * from CRERentStatus order by DisplayOrder",
    "select * from CRERentUnit order by DisplayOrder",
    "select * from RiskRatingVars where (UseInScorecard <> 0) order by InputListTitle",
    "select * from ScorecardApproval order by DisplayOrder",
    "select * from LdFileContentTypes order by ContentType",
    "select * from FLOPlanType where `Active` <> 0 order by DisplayOrder",
    "select * from Marbel_Groups where Active <> 0 order by DisplayOrder",
    "select * from ImportLoanAction order by HistoricCode",
    "select * from MktCh_Enterprise order by DisplayOrder",
    "select * from MktCh_EntType order by DisplayOrder",
    "select * from LaborCategory order by DisplayOrder",
    "select * from MktCh_OvhdExpAllocOpt order by DisplayOrder",
};

// Words starting with a colon, such as :FileType, are named parameters that need a value bound
// before the query runs; an unbound one counts as NULL in SQLite and its comparison matches no
// row. Several tables are read in more than one way, for example HDBReportMain by key and as a
// sorted list, so each form stands as its own entry. The last entry consists of two literals
// without a comma between them and is one query. Its IS NULL test is needed because comparing NULL
// with = never yields true, so such rows would otherwise be left out.
inline const char* const SetupQueries[] = {
    "select * from crops order by HistoricCode",
    "select * from FeedEquivalents order by HistoricCode",
    "select * from Income order by HistoricCode",
    "select * from Expense order by HistoricCode",
    "select * from LvstEnterprise order by HistoricCode",
    "select * from LvstProducts where LvstEnterprise_Guid = :LvstEnterprise_Guid order by DisplayOrder",
    "select * from LdGeneral",
    "select * from CropUnits order by UnitName",
    "select * from LivestockUnits order by UnitName",
    "select * from StateInfo order by Name",
    "select * from LookupBSType order by BSType",
    "select * from BSAccounts order by BSType, DisplayOrder",
    "select * from HDBReportMain where HDBReportMain_Guid = :HDBReportMain_Guid",
    "select * from HDBReportRows where HDBReportMain_Guid = :HDBReportMain_Guid order by DisplayOrder",
    "select * from HDBReportMain order by ReportType, Description",
    "select * from OutputTitles where FileType = :FileType order by HistoricCode, BusinessType",
    "select * from CountyInfo order by StateAbbreviation, Name",
    "select * from ScorecardRanges order by DisplayOrder",
    "select * from ScorecardYearData where ScorecardRanges_Guid = :ScorecardRanges_Guid order by Year Desc",
    "select * from LvstAnOthInput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder",
    "select * from LvstAnOthOutput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder",
    "select * from LivestockUnits where CountryCode = 0 order by UnitName",
    "SELECT InUseByDesc, InUseByMachineID FROM LdGeneral WHERE ((InUseByDesc = '') OR (InUseByDesc IS NULL)) "
    "AND (InUseByMachineID = 0)",
};

// None of these queries takes a parameter: the id 12000 is written into the text, so they can run
// as they stand. A query that finds no row still succeeds, so running one shows that the table and
// the columns it filters or sorts by exist, not that the table has content. The spelling
// CategoryId also matches the CategoryID column listed for Columns, because SQLite ignores case in
// names. Together the entries read each table of CentralOptionTables once, so a table added there
// for a new provider usually needs its query here.
inline const char* const CentralOptionQueries[] = {
    "select * from AssociationNames order by ID",
    "select * from Columns order by CategoryId",
    "select * from CropCategories order by CategoryId, SubCategoryId",
    "select * from FarmCategories order by CategoryId, SubCategoryId",
    "select * from FarmReports order by ID",
    "select * from LivestockCategories order by CategoryId, SubCategoryId",
    "select * from ValueAddedCategories order by CategoryId, SubCategoryId",
    "select * from Livestock order by HistoricCode",
    "select * from marbeluserquery where id = 12000",
    "select * from ThermoChartResults",
};
