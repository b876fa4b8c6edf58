-- The setup database's one LdGeneral row. Version must equal VersionSetup of
-- the master lists' newest row, or the program refuses the database. No
-- password is stored here; the lock columns start free.
INSERT INTO LdGeneral (
    Version, DataVersion, Password, InstalledStateFIPSCode, NWIntRate, LaborValuePerHour, MaxLaborHours,
    MgtValuePctProduction, CustomSignaturePage, CoverPage, BSCOAVersion, TaxCOAVersion, InUseByDesc, InUseByMachineID,
    APFLOIncShock, APFLOExpShock, APFLOIntRateShock, LRBIncShock, LRBExpShock, LRBIntRateShock,
    UseCropAlloc, UseLvstAlloc, CountryCode, AccuAccountIsActive, AccuAccountURL, SorvikIncludeCashDiscrepancy,
    VaultIsActive, VaultURL, InstalledUniformRegion, LdP_AgBSTrendRpt, LdP_AgBSTrendAvg, LdP_AgBSTrendDesc,
    LdP_CommBSTrendRpt, LdP_CommBSTrendAvg, LdP_CommBSTrendDesc)
VALUES (
    162, 98, NULL, '27', 5.0, 18.50, 3000,
    5.0, '', '', 4, 3, '', 0,
    -10.0, 10.0, 2.0, -10.0, 10.0, 2.0,
    1, 1, 0, 0, '', 0,
    0, '', 0, '{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 1, 'Balance Sheet Trend',
    '{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C02}', 1, 'Commercial Balance Sheet Trend');
