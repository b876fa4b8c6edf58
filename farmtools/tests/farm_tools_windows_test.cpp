// The farm loading tool's windows over a scanned list: the grid's status
// groups with their counts, ticking a file, the footer, the notes of failed
// loads, the editions' controls.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "farmtools/frm_add_farms.h"
#include "farmtools/ld_file_list_model.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/farmfiles/farm_scanner.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "testing/temporary_home.h"

// Scans three generated farm files into the database's cdsLdFileInfo list and checks what the grid
// model and the loading window make of it. SetUp fills the list anew for each test; model and
// window then work on that same dataset, so a tick set through the model can be read back from the
// list. The last test adds a fourth file and scans again before it builds its window.
class FarmToolsWindowsTest : public FarmImportTest
{
protected:
    void SetUp() override
    {
        FarmImportTest::SetUp();
        settings = std::make_unique<TVMProgramSettings>();
        folder = farmDir.filePath(QStringLiteral("scanned/"));
        QDir().mkpath(folder);
        // A.LDX and B.LDX make up the group of files to add; C.LDX, the case without an analyst
        // name, makes the second group, so the tests expect 2 + 1 = 3 files.
        QFile::copy(generated.files.at(0).path, folder + QStringLiteral("A.LDX"));
        QFile::copy(generated.files.at(1).path, folder + QStringLiteral("B.LDX"));
        QFile::copy(generated.file(FarmFileCase::NoAnalystName).path, folder + QStringLiteral("C.LDX"));
        setVelmor(true);
        FarmScanner(*database, nullptr).Execute(folder, 0);
    }

    // Declared before settings, so the home is there before the settings are made and goes only
    // after they are destroyed.
    TemporaryHome home;
    std::unique_ptr<TVMProgramSettings> settings;
    QString folder;
};

TEST_F(FarmToolsWindowsTest, TheGridGroupsTheFilesByStatus)
{
    LdFileListModel model(*database->cdsLdFileInfo);
    // Groups in the order of their texts, each with its count.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Files to add (2)"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("No Analyst Name (1)"));
    const QModelIndex toAdd = model.index(0, 0);
    ASSERT_EQ(model.rowCount(toAdd), 2);
    EXPECT_EQ(model.index(1, LdFileListModel::ColFileName, toAdd).data().toString(), QStringLiteral("B.LDX"));
    EXPECT_EQ(model.FileCount(), 3);
    EXPECT_EQ(model.SelectedCount(), 0);

    // Ticking a file edits the list at once.
    const QModelIndex box = model.index(1, LdFileListModel::ColSelected, toAdd);
    EXPECT_TRUE(model.flags(box).testFlag(Qt::ItemIsUserCheckable));
    ASSERT_TRUE(model.setData(box, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.SelectedCount(), 1);
    TClientDataSet& list = *database->cdsLdFileInfo;
    ASSERT_TRUE(list.Locate(QStringLiteral("FileName"), QStringLiteral("B.LDX")));
    EXPECT_TRUE(list.FieldByName(QStringLiteral("Selected"))->AsBoolean());
    // The count must still be 1 after a refresh, so the tick has to live in the dataset and not
    // just in the model.
    model.Refresh();
    EXPECT_EQ(model.SelectedCount(), 1);

    // Why a file did not load shows as the tip of its result.
    model.SetNotes({{folder + QStringLiteral("B.LDX"), QStringLiteral("The file cannot be found or read.")}});
    EXPECT_EQ(model.index(1, LdFileListModel::ColLoadResults, toAdd).data(Qt::ToolTipRole).toString(),
              QStringLiteral("The file cannot be found or read."));
}

TEST_F(FarmToolsWindowsTest, TheToolShowsTheEditionsControls)
{
    settings->SetDataDir(folder);
    for (const bool velmor : {true, false}) {
        SCOPED_TRACE(velmor ? "benchmark edition" : "lender's edition");
        // Set before the window is built, so that each pass builds and prepares its window under
        // its own edition.
        setVelmor(velmor);
        TfrmAddFarms tool(*settings, state.messages);
        // With this date the lender's range is expected to start at 2010, three years earlier.
        tool.Prepare(*database, QDate(2013, 9, 1));
        // The window is never shown, so isVisible() would be false for every control;
        // isVisibleTo() tells whether the control would appear once the window did.
        EXPECT_EQ(tool.findChild<QPushButton*>(QStringLiteral("btnZipFiles"))->isVisibleTo(&tool), velmor);
        EXPECT_EQ(tool.findChild<QWidget*>(QStringLiteral("edtYearTo"))->isVisibleTo(&tool), !velmor);
        EXPECT_EQ(tool.findChild<QLabel*>(QStringLiteral("lblYearFrom"))->text(),
                  velmor ? QStringLiteral("For Analysis Year...") : QStringLiteral("From..."));
        // The scanned files end in 2012; the empty database leaves the
        // lender's range to the calendar.
        EXPECT_EQ(tool.YearFromText(), velmor ? QStringLiteral("2012") : QStringLiteral("2010"));
        EXPECT_EQ(tool.FooterText(), QStringLiteral("Selected: 0        Lindero files: 3"));
        tool.Logic()->SelectAll(true);
        EXPECT_EQ(tool.FooterText(), QStringLiteral("Selected: 3        Lindero files: 3"));
        // Clears the ticks in the list, which outlives the window; left set, they could spoil the
        // next pass, which expects to start from "Selected: 0".
        tool.Logic()->SelectAll(false);
    }
}

TEST_F(FarmToolsWindowsTest, FileAndClientNamesShowInFull)
{
    // A long name in a group that opens collapsed.
    const QString longName = QStringLiteral("Case_CommercialBorrower_WithAVeryLongName.LDX");
    QFile::copy(generated.file(FarmFileCase::CommercialBorrower).path, folder + longName);
    // SetUp scanned before this file was copied in, so a second scan is needed to bring it into
    // the list.
    FarmScanner(*database, nullptr).Execute(folder, 0);
    settings->SetDataDir(folder);
    TfrmAddFarms tool(*settings, state.messages);
    tool.Prepare(*database, QDate(2013, 9, 1));
    auto* grid = tool.findChild<QTreeView*>(QStringLiteral("GridLdFiles"));
    ASSERT_NE(grid, nullptr);
    const QFontMetrics metrics(grid->font());
    // The width must exceed that of the bare text, measured in the grid's own font, because a cell
    // also needs room for its margins.
    EXPECT_GT(grid->columnWidth(LdFileListModel::ColFileName), metrics.horizontalAdvance(longName));
    TClientDataSet& list = *database->cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString client = list.FieldByName(QStringLiteral("FarmName"))->AsString();
        EXPECT_GT(grid->columnWidth(LdFileListModel::ColClientName), metrics.horizontalAdvance(client))
            << client.toStdString();
    }
}
