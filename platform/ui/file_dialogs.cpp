/*
 * Turns a request into Qt's own file dialog, runs it modally and hands back one path, or an empty
 * string when the user cancels or the folder check fails. The open and save entry points both go
 * through runDialog and differ only in the accept mode they pass. The dialog class completes the
 * typed name in accept(), before the base class looks at it, so its checks for missing or existing
 * files apply to the completed name.
 */
#include "platform/ui/file_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {
class RequestFileDialog : public QFileDialog
{
public:
    RequestFileDialog(const FileDialogRequest& request, QWidget* parent)
        : QFileDialog(parent, request.title, request.folder), m_defaultExtension(request.defaultExtension)
    { }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // A folder typed in is opened by the dialog, not given an extension.
        if (chosen.size() == 1 && !QFileInfo(chosen.first()).isDir()) {
            const QString withExtension = WithDefaultExtension(chosen.first(), m_defaultExtension);
            // With a file "Kept 2019.5" on disk, opening that name returns it unchanged; without
            // this exception "Kept 2019.5.MDB" would be looked for instead.
            const bool keepAsChosen = acceptMode() == AcceptOpen && QFileInfo::exists(chosen.first());
            if (withExtension != chosen.first() && !keepAsChosen) {
                // The dialog leaves the name alone while the user is typing
                // in it.
                QPointer<QWidget> typing = focusWidget();
                if (typing)
                    typing->clearFocus();
                // The base class reads the selection again in its own accept(), so the completed
                // name has to be in place before that call.
                selectFile(withExtension);
                QFileDialog::accept();
                // Still visible after accept() means the base class did not take the name, for
                // example because the user declined to replace a file; the focus goes back so
                // typing can continue.
                if (typing && isVisible())
                    typing->setFocus();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QString m_defaultExtension;
};
} // namespace

std::unique_ptr<QFileDialog> CreateFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode,
                                              QWidget* parent)
{
    auto dialog = std::make_unique<RequestFileDialog>(request, parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen && request.fileMustExist ? QFileDialog::ExistingFile
                                                                                 : QFileDialog::AnyFile);
    dialog->setNameFilters(QtNameFilters(request.filter));
    // Qt adds this suffix only to a name without a dot, so "Season 2024.25" depends on the
    // accept() override instead.
    dialog->setDefaultSuffix(request.defaultExtension);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    return dialog;
}

namespace {
QString runDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(request, mode, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog->selectedFiles().first();
    if (request.folderMustExist && !QFileInfo(chosen).absoluteDir().exists())
        return QString();
    return chosen;
}
} // namespace

QStringList QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A description without patterns at the end is dropped: "A|*.x|B" splits into three parts and
    // yields one filter. An empty filter yields none.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
        result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

QString WithDefaultExtension(const QString& fileName, const QString& extension)
{
    // The dot is part of the comparison, so "FarmsMDB" still becomes "FarmsMDB.MDB".
    if (fileName.isEmpty() || extension.isEmpty() ||
        fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + QLatin1Char('.') + extension;
}

QString WidgetFileDialogs::getOpenFileName(const FileDialogRequest& request)
{
    return runDialog(request, QFileDialog::AcceptOpen);
}

QString WidgetFileDialogs::getSaveFileName(const FileDialogRequest& request)
{
    return runDialog(request, QFileDialog::AcceptSave);
}
