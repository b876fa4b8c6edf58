// File dialog helpers: filters in the desktop's "description|patterns"
// form, default extensions, and the dialog itself: what it lists and the
// name it hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "platform/ui/file_dialogs.h"

namespace {

// Leaves the three check flags at false; a test that needs one sets it on the returned copy.
FileDialogRequest databaseRequest(const QString& folder)
{
    FileDialogRequest request;
    request.title = QStringLiteral("New Database");
    request.folder = folder;
    request.filter = QStringLiteral("Ranking databases|*.MDB");
    request.defaultExtension = QStringLiteral("MDB");
    return request;
}

// Creates an empty file, which the QFile destructor closes; the result tells whether it could be
// opened. An existing file would be emptied.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The names the dialog's file list shows in folder, once the list has
// been read.
QStringList listedNames(QFileDialog& dialog, const QString& folder, int expected)
{
    // The dialog's file model reads folders in the background, so the list is polled for up to
    // five seconds while events are processed.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {};
    QStringList names;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        // Each pass reads the whole list anew, so names from the pass before must go or they would
        // be counted twice.
        names.clear();
        const QModelIndex parent = model->index(folder);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // The model keeps filtered files as disabled rows.
            if (model->flags(index) & Qt::ItemIsEnabled)
                names << index.data().toString();
        }
        // With too few names the loop runs into the time limit and returns what it has, so the
        // caller's comparison fails and shows them.
        if (names.size() >= expected)
            break;
        QThread::msleep(20);
    }
    // The sort is by character code, capitals before small letters, which is why "south.mdb" comes
    // after "Season 2023.24.Mdb" in the expected list.
    names.sort();
    return names;
}

} // namespace

TEST(FileDialogsTest, FiltersShowTheirPatternsAsWritten)
{
    const QStringList filters = QtNameFilters(QStringLiteral("Ranking databases|*.MDB|All files|*.*"));
    EXPECT_EQ(filters, QStringList({QStringLiteral("Ranking databases (*.MDB)"), QStringLiteral("All files (*.*)")}));
}

TEST(FileDialogsTest, DefaultExtensionUnlessTheNameEndsInIt)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // The ".24" of a season and the ".old" of a copy are part of the name, not extensions to be
    // replaced. An empty name stays empty instead of becoming ".MDB".
    const Case cases[] = {
        {"/data/Farms", "/data/Farms.MDB"},
        {"/data/Farms.mdb", "/data/Farms.mdb"},
        {"/data/Season 2023.24", "/data/Season 2023.24.MDB"},
        {"/data/Farms.old", "/data/Farms.old.MDB"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExtension(QString::fromLatin1(c.name), QStringLiteral("MDB")),
                  QString::fromLatin1(c.expected));
}

TEST(FileDialogsTest, TheDialogListsDatabasesInAnyLetterCase)
{
    QTemporaryDir dir;
    // Three names match "*.MDB" in some letter case; "notes.txt" and the season without an
    // extension must be left out.
    for (const char* name : {"North.MDB", "south.mdb", "Season 2023.24.Mdb", "notes.txt", "Season 2023.24"})
        ASSERT_TRUE(touch(dir.filePath(QString::fromLatin1(name))));
    const auto dialog = CreateFileDialog(databaseRequest(dir.path()), QFileDialog::AcceptOpen);
    dialog->show();
    EXPECT_EQ(
        listedNames(*dialog, dir.path(), 3),
        QStringList({QStringLiteral("North.MDB"), QStringLiteral("Season 2023.24.Mdb"), QStringLiteral("south.mdb")}));
    // The type box and the name field are found by the object names Qt gives them inside its own
    // dialog; a native dialog would have no such children.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), QStringLiteral("Ranking databases (*.MDB)"));
}

TEST(FileDialogsTest, TheDialogHandsBackTheNameWithItsExtension)
{
    QTemporaryDir dir;
    // These two files serve the Open cases: one exists exactly as typed, the other only once
    // ".MDB" is added.
    ASSERT_TRUE(touch(dir.filePath(QStringLiteral("Kept 2019.5"))));
    ASSERT_TRUE(touch(dir.filePath(QStringLiteral("Season 2023.24.MDB"))));
    struct Case
    {
        QFileDialog::AcceptMode mode;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {QFileDialog::AcceptSave, "Season 2024.25", "Season 2024.25.MDB"},
        {QFileDialog::AcceptSave, "Fresh", "Fresh.MDB"},
        {QFileDialog::AcceptSave, "Lower.mdb", "Lower.mdb"},
        {QFileDialog::AcceptOpen, "Season 2023.24", "Season 2023.24.MDB"},
        // A file that exists as typed is what the user opens.
        {QFileDialog::AcceptOpen, "Kept 2019.5", "Kept 2019.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialogRequest request = databaseRequest(dir.path());
        // In the Open cases the dialog accepts only an existing file, so "Season 2023.24" passes
        // only if the extension is added before that check.
        request.fileMustExist = c.mode == QFileDialog::AcceptOpen;
        const auto dialog = CreateFileDialog(request, c.mode);
        dialog->show();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed by the user: the name field has the focus.
        dialog->activateWindow();
        // The window has to become active first, as hasFocus() is true only for a widget in the
        // active window.
        QCoreApplication::processEvents();
        name->setFocus();
        ASSERT_TRUE(name->hasFocus());
        // Set while the field has the focus, so accept() has to complete the name under the same
        // conditions as when a user is typing.
        name->setText(QString::fromLatin1(c.typed));
        // A box the dialog should not show ("file not found", "replace?")
        // is closed, so the case fails instead of waiting.
        QTimer unexpectedBox;
        unexpectedBox.setSingleShot(true);
        // A message box runs its own event loop inside accept(), so the timer still fires there.
        // Closing the box lets accept() return without accepting, and the result check below
        // fails.
        QObject::connect(&unexpectedBox, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        // Started before accept(), which would not return while a box is open. In a case that goes
        // well the timer is destroyed at the end of the pass, before it fires.
        unexpectedBox.start(3000);
        // As the dialog's own Save or Open button does.
        static_cast<QDialog*>(dialog.get())->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Joining the names makes a second selected file show up as a mismatch, and the full path
        // also checks that the folder is the one requested.
        EXPECT_EQ(dialog->selectedFiles().join(QLatin1Char('|')).toStdString(),
                  dir.filePath(QString::fromLatin1(c.expected)).toStdString());
    }
}
