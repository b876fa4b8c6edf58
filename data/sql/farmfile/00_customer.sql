-- Layout of a farm data file (".LDX", or a one-year extract ".DBC"): the
-- tables that are the farm file's own. The historical tables that a farm
-- file shares with the ranking database (FM_*, CP_*, LV_*, VA_*, MC_* and
-- C_N_I_Info) are not written here: the farm-file template takes their
-- definitions from the ranking template VelmorDB.MST, so both sides keep
-- the same columns in the same order, which the farm import relies on when
-- it copies a table column by column.
--
-- Storage rules as in every database file of the system: GUIDs braced
-- upper-case text, text and GUID columns COLLATE NOCASE, Booleans 0/1,
-- date-times as text "YYYY-MM-DD HH:MM:SS.zzz".

-- The farm's customer: one row. Customer_Guid is the file's own GUID, which
-- every farm-year of the file carries as FileId. Version is the structure
-- version of the file, compared with the oldest version that loads
-- (VersionLdVelmor of the master lists); FileType 1 is a farm business
-- analysis file.
CREATE TABLE CustomerInfo (
    Customer_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CustomerID    VARCHAR(30) COLLATE NOCASE,
    FirstName     VARCHAR(255) COLLATE NOCASE,
    LastName      VARCHAR(255) COLLATE NOCASE,
    BusinessName  VARCHAR(255) COLLATE NOCASE,
    City          VARCHAR(100) COLLATE NOCASE,
    State         VARCHAR(50) COLLATE NOCASE,
    Version       INTEGER,
    VersionData   INTEGER,
    FileType      INTEGER
);
