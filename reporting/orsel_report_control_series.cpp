// The output engine's series of interim PDF files, its page bitmap and the
// switch of the footer lines.
//
// Interim files live in a private folder that the series makes for itself
// (readable by this user only) inside the temporary folder, and only the
// files of this series are removed at its end, so neither other users nor
// other runs of the program can be disturbed by a series.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/general_utilities.h"
#include "platform/text/delphi_text.h"
#include "reporting/orsel_report_control.h"
#include "reporting/report_texts.h"

// Resets the series and makes its folder. Replacing an earlier QTemporaryDir deletes that folder
// with its contents, so interim files still needed must be copied out first.
void TOrselReportControl::StartPDFFileSeries()
{
    FiInterimPDFFileCount = 0;
    FsInterimPDFFileName.clear();
    FsPDFInputFile.clear();
    // FinishPDFFileSeries copies the result to this name and puts it back into FileName.
    FsFinalPDFFileName = FileName;
    FInterimFiles.clear();
    const QString parent = FEnvironment.TempFolder.isEmpty() ? QDir::tempPath() : FEnvironment.TempFolder;
    FInterimFolder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("vmpdf-XXXXXX")));
    // When the configured parent folder cannot be used, Qt's default temporary location is tried.
    if (!FInterimFolder->isValid())
        FInterimFolder = std::make_unique<QTemporaryDir>();
}

// The name depends only on folder, number and extension, which lets GetPrevInterimPDFFileName work
// out an earlier name again.
QString TOrselReportControl::InterimPDFFileName(int number) const
{
    const QString folder = FInterimFolder ? FInterimFolder->path() : QDir::tempPath();
    return QDir(folder).filePath(Format(kInterimPdfPattern, {number, FEnvironment.TempExtension}));
}

QString TOrselReportControl::GetNextInterimPDFFileName()
{
    if (!FInterimFolder)
        StartPDFFileSeries();
    // The count is also the next free number: the first file gets 0.
    const QString name = InterimPDFFileName(FiInterimPDFFileCount);
    // After a step back the number is used again, so the old file has to go and its name must not
    // be listed twice.
    QFile::remove(name);
    if (!FInterimFiles.contains(name))
        FInterimFiles << name;
    FsInterimPDFFileName = name;
    ++FiInterimPDFFileCount;
    return name;
}

QString TOrselReportControl::GetPrevInterimPDFFileName()
{
    if (FiInterimPDFFileCount < 2) {
        FiInterimPDFFileCount = 0;
        FsInterimPDFFileName.clear();
        return QString();
    }
    // The count stands one past the current file. With files 0, 1 and 2 it is 3; it drops to 1,
    // file 1 is named, and it ends at 2, so the next new file replaces file 2.
    FiInterimPDFFileCount -= 2;
    const QString name = InterimPDFFileName(FiInterimPDFFileCount);
    ++FiInterimPDFFileCount;
    FsInterimPDFFileName = name;
    return name;
}

void TOrselReportControl::SetPDFInputFile(const QString& sSourceFileName)
{
    // The current interim file takes precedence over the argument, and FileName comes last. A
    // source that does not exist leaves the input name empty.
    QString source = FsInterimPDFFileName;
    if (source.isEmpty())
        source = sSourceFileName.isEmpty() ? FileName : sSourceFileName;
    FsPDFInputFile = QFile::exists(source) ? source : QString();
}

bool TOrselReportControl::FinishPDFFileSeries()
{
    bool done = false;
    if (!FsInterimPDFFileName.isEmpty() && QFile::exists(FsInterimPDFFileName)) {
        done = CopyFileSafe(FsInterimPDFFileName, FsFinalPDFFileName, false);
        // Interim files go only after a successful copy; when it fails they and their folder stay
        // in place.
        if (done) {
            for (const QString& name : std::as_const(FInterimFiles))
                QFile::remove(name);
            FInterimFiles.clear();
            FInterimFolder.reset();
            if (FbPDFAutoLaunch)
                AnnounceFinishedFile(FsFinalPDFFileName, true);
        } else {
            ShowInformation(LdTranslate(kUnableToCreatePdf));
        }
    } else {
        ShowInformation(Format(LdTranslate(kPdfSeriesMissing), {FsFinalPDFFileName}));
    }
    FileName = FsFinalPDFFileName;
    return done;
}

std::unique_ptr<QImage> TOrselReportControl::GetBMPOutputImage() const
{
    if (ReportDest != rdBMPCanvas)
        return nullptr;
    // A deep copy, so later drawing on the page does not change the caller's image.
    return std::make_unique<QImage>(FPageBitmap.copy());
}

std::unique_ptr<QImage> TOrselReportControl::GetCroppedBMPOutputImage() const
{
    if (ReportDest != rdBMPCanvas)
        return nullptr;
    // Maximum positions of 400 and 250 give an image of 400 by 250 pixels from the top-left
    // corner. If both are 0, Qt takes the null rectangle as the whole bitmap.
    return std::make_unique<QImage>(FPageBitmap.copy(0, 0, FiBMPMaxXPos, FiBMPMaxYPos));
}

void TOrselReportControl::TurnOnFooter()
{
    // The flag keeps repeated calls from adjusting the margin twice. TurnOffFooter takes off the
    // same number of lines, so FiNumFooterLines must not change in between.
    if (FbPrintFooter)
        return;
    AdjBottomMargin(FiNumFooterLines);
    FbPrintFooter = true;
}

void TOrselReportControl::TurnOffFooter()
{
    if (!FbPrintFooter)
        return;
    AdjBottomMargin(-FiNumFooterLines);
    FbPrintFooter = false;
}
