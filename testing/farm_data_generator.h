// Writes a set of realistic, plainly fictitious farm data files for tests,
// benchmarks and a first look at the program: each file holds one farm's
// customer row and several years of analyses with consistent balance sheets,
// income and expenses by code, crop, livestock, value-added and
// market-channel enterprises, trend lines, balance sheets and analyses.
//
// Besides the regular files, a set holds files made to meet each decision of
// the farm-file scan and import once: a newer and an older revision of a
// regular file (same name and file GUID, in revisions/newer and
// revisions/older), a file without analyst, one not released for loading,
// one of an older file version, one with another file's farm ID, one with
// another file's GUID, one without benchmark tenant, a commercial borrower's
// file, one with two analyses of its last year, and one that is no database.
//
// The regular files 1 to 4 of a set (the second to the fifth) surely show
// the rarer features (see makeFarmProfile); file 0 is a plain farm with every
// year released.
//
// Everything, GUIDs included, comes from the seed: the same options give the
// same content. Files replace files of the same name in the output folder.
//
//     FarmDataOptions options;
//     options.outputFolder = dir;
//     options.fileCount = 20;
//     QList<GeneratedFarmFile> files;
//     QString error;
//     if (!FarmDataGenerator(options).generate(&files, &error)) ...
#pragma once

#include <QList>
#include <QString>

enum class FarmFileCase {
    Regular,
    NewerRevision,      // a regular file's last analysis changed later
    OlderRevision,      // a regular file's last analysis as it was earlier
    NoAnalystName,      // no farm-year names its analyst
    NotReleased,        // no farm-year is released for loading
    OldFileVersion,     // the file's version is below the oldest that loads
    DuplicateFarmId,    // another file's tenant, farm ID, state and county
    DuplicateFileGuid,  // another file's GUID under another farm ID
    NoTenant,           // farm-years without benchmark tenant and organization
    CommercialBorrower, // a business's statements (file type 2, analysis type 8)
    TwoAnalysesOneYear, // two released analyses of the last year
    Unreadable,         // not a database at all
};

struct FarmDataOptions
{
    int fileCount = 10; // regular files
    int yearCount = 5;  // analysed years per file
    quint64 seed = 1;
    int lastYear = 2012; // the latest analysis year
    QString outputFolder;
    QString programFolder = QStringLiteral(VM_PROGRAM_DIR); // where the reference files are
};

struct GeneratedFarmFile
{
    QString path;
    QString fileName;
    QString fileId; // CustomerInfo.Customer_Guid; empty for the unreadable file
    int fbmFarmId = 0;
    FarmFileCase fileCase = FarmFileCase::Regular;
    QString basedOn; // the regular file whose farm, ID or GUID this file shares
    int firstYear = 0;
    int lastYear = 0;
};

class FarmDataGenerator
{
public:
    explicit FarmDataGenerator(FarmDataOptions options) : m_options(std::move(options)) { }

    // Writes the set; false with a message when the options are out of range,
    // the reference files cannot be read or lack a code, or a file cannot be
    // written. files lists what was written, regular files first.
    bool generate(QList<GeneratedFarmFile>* files, QString* errorMessage);

    // A short name of a case, as the command-line tool lists it.
    static QString caseName(FarmFileCase fileCase);

private:
    FarmDataOptions m_options;
};
