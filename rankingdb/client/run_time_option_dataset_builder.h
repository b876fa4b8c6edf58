// What defines and fills the run-time report-option datasets of the ranking
// client (criteria lists, net-return bands, categories, special sorts,
// report columns, item lists) once a database is open.  The open database
// file object calls the installed builder from ScanDatabaseForStuff and then
// marks the datasets built; with no builder installed nothing is built and
// they stay marked unbuilt.
#pragma once

class TVmLocalDatabaseFile;

class RunTimeOptionDatasetBuilder
{
public:
    virtual ~RunTimeOptionDatasetBuilder() = default;

    // Builds every run-time dataset of database.VelmorFileTables() from
    // the open database and the reference clients, in the order the
    // datasets depend on each other.
    virtual void BuildRunTimeDatasets(TVmLocalDatabaseFile& database) = 0;
};
