// The rules of the options dialog's User Logo page: the report logo file of
// the user ("UserLogo.bmp" in the user's data folder), shown when it is a
// readable bitmap, replaced by a copy of a chosen file, and erased.  Load
// and Clear act at once; OK and Cancel of the dialog change nothing here.
//
//     UserLogoLogic logo(settings.UserLogoFile());
//     QImage image;
//     switch (logo.Read(image)) { ... }
//     logo.LoadFrom(chosenFile, &error);
#pragma once

#include <QImage>
#include <QString>

class UserLogoLogic
{
public:
    enum class Logo { None, Valid, Invalid };

    explicit UserLogoLogic(QString LogoFile) : m_file(std::move(LogoFile)) { }

    const QString& LogoFile() const { return m_file; }
    bool Exists() const;
    // The logo as a bitmap; Invalid (and a null image) when the file is
    // not a readable bitmap.
    Logo Read(QImage& Image) const;
    // Replaces the logo with a copy of Source (the folder is made when
    // missing).  False with the reason when the copy failed; the old logo
    // then stays.
    bool LoadFrom(const QString& Source, QString* Error) const;
    // Erases the logo; False when it could not be removed.
    bool Clear() const;

private:
    QString m_file;
};
