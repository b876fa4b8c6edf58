// The layout of a farm data file in its SQLite form, and the empty farm file
// every generated one starts from.
//
// The historical tables a farm file shares with the ranking database are
// defined once, by the ranking template: the empty farm file copies their
// CREATE statements (and indexes) from VelmorDB.MST, so an update script
// that adds a column to a ranking table gives the farm files that column too
// and the farm import's column-count check holds. The farm file's own tables
// (its HdbMainData, CustomerInfo, the trend tables, analyses, balance sheets
// and module tables) are SQL text under data/sql/farmfile.
//
//     QString error;
//     if (!buildFarmFileTemplate(path, rankingTemplateIn(VM_PROGRAM_DIR), &error))
//         qWarning() << error;
#pragma once

#include <QString>
#include <QStringList>

// The tables taken from the ranking template, parents before children.
QStringList farmFileRankingTables();
// The folder of the farm file's own SQL text.
QString farmFileSqlFolder();
// VelmorDB.MST in a program folder.
QString rankingTemplateIn(const QString& programFolder);

// Builds an empty farm file at targetPath (replacing one that is there only
// when the build succeeds). False with a message naming the file and
// statement that failed, or the ranking table that is missing.
bool buildFarmFileTemplate(const QString& targetPath, const QString& rankingTemplatePath, QString* errorMessage);
