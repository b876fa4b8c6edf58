// TfrmDovrinCoverPg, the cover page of a farm's multiple-benchmark file: the
// rich-text template "CoverPage.RTF" of the program folder with its merge
// fields filled for the farm, printed on one Letter page (portrait, 25.4 mm
// margins, 8 pt text 165.1 mm wide) into a PDF.
//
// A merge field is its name in angle brackets: <FarmName>, <FarmID>,
// <CustomReportTitle>, <DataSourceStatement> and <Year>.  Merged values are
// escaped, so a farm name cannot change the document around it.
//
//     TfrmDovrinCoverPg cover(programDir);
//     QBuffer stream;
//     if (cover.Execute(&database, farm, false, true, year, stream)) ... one page in stream ...
#pragma once

#include <QByteArray>
#include <QString>

class QBuffer;
class TVmLocalDatabaseFile;
struct TFarmToLightRec;

inline const QString kCoverPageTemplate = QStringLiteral("CoverPage.RTF");

struct BenchCoverValues
{
    QString Year;
    QString FarmName;
    QString FarmID;
    QString CustomReportTitle;
    QString DataSourceStatement;
};

// The template with every merge field replaced by its escaped value.
QByteArray MergeCoverTemplate(QByteArray rtf, const BenchCoverValues& Values);
// The merged template as a PDF; its page count answered (0 when it could
// not be drawn).
int RenderCoverPage(const QByteArray& MergedRtf, QByteArray& Pdf);

class TfrmDovrinCoverPg
{
public:
    explicit TfrmDovrinCoverPg(const QString& ProgramDir);

    // Writes the cover page of the farm into Stream; True when exactly one
    // page was produced.  No template: False and nothing written.  The
    // dialogs of the original are not shown here (the batch never asks for
    // them).
    bool Execute(TVmLocalDatabaseFile* Database, const TFarmToLightRec& Farm, bool ShowDialogs, bool AllowPrintToFile,
                 int Year, QBuffer& Stream);

private:
    QString m_programDir;
};
