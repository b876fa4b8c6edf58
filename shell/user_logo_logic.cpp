/*
 * Reads, replaces and erases the one bitmap file named by m_file, keeping no image between calls,
 * so that each call looks at the disk anew.
 */
#include "shell/user_logo_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

bool UserLogoLogic::Exists() const
{
    return QFileInfo::exists(m_file);
}

UserLogoLogic::Logo UserLogoLogic::Read(QImage& Image) const
{
    Image = QImage();
    if (!Exists())
        return Logo::None;
    QImageReader reader(m_file, "bmp");
    // The format is fixed as BMP and not guessed from the content, so a PNG saved under this name
    // reads as Invalid.
    reader.setDecideFormatFromContent(false);
    if (!reader.read(&Image)) {
        Image = QImage();
        return Logo::Invalid;
    }
    return Logo::Valid;
}

bool UserLogoLogic::LoadFrom(const QString& Source, QString* Error) const
{
    QFile source(Source);
    if (!source.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = source.errorString();
        return false;
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // Written whole under another name and then renamed, so a failed copy
    // leaves the old logo.
    QSaveFile target(m_file);
    // The first step that fails skips the rest; without a commit the temporary file is discarded.
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit()) {
        if (Error)
            *Error = target.errorString();
        return false;
    }
    return true;
}

bool UserLogoLogic::Clear() const
{
    // A logo that is already missing counts as erased.
    return !Exists() || QFile::remove(m_file);
}
