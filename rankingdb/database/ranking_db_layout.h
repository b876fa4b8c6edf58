// The tables of a ranking database as the program relies on them: every
// table it reads or writes, the key of each and, for the farm tables, the
// parent row each hangs below (a farm-year, or an enterprise of one).  The
// columns themselves come with the database (the template and its update
// scripts); what the program checks here is that a file it opens has every
// table, so a damaged or foreign file is refused when it is opened rather
// than failing later in the middle of an import or a report.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TSqlConnection;

struct RankingTable
{
    QString name;
    QString keyColumn;    // empty for the Version table
    QString parentTable;  // HdbMainData, an enterprise table, or empty
    QString parentColumn; // the column naming the parent row
};

// Every table, in this order: Version, FileInfo, HdbMainData, the whole-farm
// tables, the four enterprise tables, their detail tables, Cp_Price and the
// four saved-option tables.
const std::vector<RankingTable>& RankingDbTables();
// The table of that name (any letter case); nullptr when it is not one.
const RankingTable* FindRankingTable(const QString& name);
// The farm tables: every table below HdbMainData, first-level tables first.
std::vector<RankingTable> RankingFarmTables();

// The tables of the layout the open database lacks, in layout order.
// Raises ESqlError when the catalogue cannot be read (not a database).
QStringList MissingRankingTables(TSqlConnection& connection);
