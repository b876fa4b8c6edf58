// The windows of the client and database tools over a small database: the
// client review's rows, footer and edition-bound buttons, the send dialog's
// OK checks, the merge dialog's source list.  With CLIENT_SHOTS=<folder>
// the windows are saved as pictures.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "platform/pdf/pdf_viewer.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/tests/client_rows_fixture.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "reporting/preview/frm_pdf_viewer.h"
#include "reporting/preview/print_options_dialog.h"
#include "shell/frm_del_farms.h"
#include "shell/frm_merge_db.h"
#include "shell/frm_merge_results.h"
#include "shell/frm_name_adjuster.h"
#include "shell/frm_name_list.h"
#include "shell/frm_send_file.h"

namespace {

// Runs the external pdftotext tool, where "-" sends the text to standard output. If the tool
// cannot be started the result is empty, and a search for a text in it fails.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets its own copy of the template database with three clients, farm numbers 101 to
// 103, each with one year, 2011. The state and the folder are members, so they outlive the
// database files and windows that a test creates.
class ClientToolsWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRankingServers();
        path = folder.copyOfTemplate(QStringLiteral("Farms.MDB"));
        // The connection is local to SetUp, so it is gone before a test opens the same file
        // through open().
        TSqlConnection db;
        db.Open(path);
        for (int n : {1, 2, 3}) {
            const ClientFileSpec file{
                .n = n, .farmId = double(100 + n), .fileName = QStringLiteral("Farm%1.LDX").arg(n)};
            addClientFile(db, file);
            addClientYear(db, file, {.year = 2011});
        }
    }

    std::unique_ptr<TVmLocalDatabaseFile> open(bool velmor)
    {
        auto file = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, velmor);
        // The ASSERT macros of googletest need a function returning void, so a failed open is only
        // recorded here and the object is still handed back.
        EXPECT_TRUE(file->OpenLocalFile(path, JetOleDbProvider, false)) << file->LastOpenError().toStdString();
        return file;
    }

    static void shoot(QWidget& window, const char* name)
    {
        const QString shots = qEnvironmentVariable("CLIENT_SHOTS");
        if (shots.isEmpty())
            return;
        window.show();
        window.grab().save(QDir(shots).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }

    RankingDbFolder folder;
    TestProgramState state;
    QString path;
};

} // namespace

TEST_F(ClientToolsWindowsTest, ClientReviewListsTheFilesWithTheEditionsButtons)
{
    // Both editions run over the same file, and only the two named buttons may differ between
    // them.
    for (const bool velmor : {true, false}) {
        SCOPED_TRACE(velmor);
        auto database = open(velmor);
        TfrmDelFarms review(state.messages, velmor, QString());
        review.Prepare(*database);
        EXPECT_EQ(review.windowTitle(), kClientReviewCaption);
        EXPECT_EQ(review.Logic()->Rows().size(), 3);
        EXPECT_EQ(review.FooterText(), "0 selected, 3 clients");
        review.Logic()->SelectAll(true);
        // The footer is read again without a new Prepare, so its count has to follow the ticks in
        // the rows.
        EXPECT_EQ(review.FooterText(), "3 selected, 3 clients");
        for (const char* name : {"btnClearNames", "btnPrintList"})
            EXPECT_EQ(!review.findChild<QPushButton*>(name)->isHidden(), velmor) << name;
        if (velmor)
            shoot(review, "client-review");
    }
    auto database = open(true);
    TfrmNameAdjuster adjuster(state.messages);
    adjuster.Prepare(kClearNamesAction, *database);
    EXPECT_EQ(adjuster.windowTitle(), kClearNamesCaption);
    shoot(adjuster, "clear-names");
    TfrmNameList list(state.messages);
    list.Prepare(true);
    EXPECT_EQ(list.ReportDesc(), kClientListTitleVelmor);
    shoot(list, "client-list");
}

// Calls the OK handler directly, without running the dialog's event loop, so the outcome has to be
// read from the messages and the result code.
TEST_F(ClientToolsWindowsTest, SendDialogKeepsItselfOpenUntilTheChecksPass)
{
    TVMProgramSettings settings;
    TfrmSendFile send(settings, state.messages);
    send.Prepare(path);
    EXPECT_TRUE(send.MessageText().startsWith("\n\n\n\n\n\n" + kSendNoticeRule));
    // No address in the settings and none typed.
    send.btnOKClick();
    // Comparing the whole list proves that the failed check gave exactly one message.
    EXPECT_EQ(state.messages.texts(), QStringList({kSendNoServer}));
    // A dialog that was never accepted keeps its initial result, so any path that reached accept()
    // would show here.
    EXPECT_NE(send.result(), QDialog::Accepted);
    shoot(send, "send-database");
}

TEST_F(ClientToolsWindowsTest, MergeDialogListsEachSourceOnce)
{
    RankingFileContext context{state, nullptr, nullptr, nullptr, true};
    TVMProgramSettings settings;
    TfrmMergeDB merge(context, settings, state.messages);
    merge.SetTarget(folder.copyOfTemplate("Merged.MDB"));
    merge.AddSources({path, "/data/Other.MDB"});
    // The path is offered a second time in a separate call, so the check for duplicates has to
    // cover the sources already listed and not just those of one call. The order of first adding
    // is kept.
    merge.AddSources({path});
    EXPECT_EQ(merge.Sources(), QStringList({path, "/data/Other.MDB"}));
    shoot(merge, "merge");
    TfrmMergeResults& results = merge.Results();
    results.ClearResults();
    results.AddResult(kMergeStarted + "12/18/2026 06:30:00");
    results.AddResult("*** " + path + " ***");
    results.AddResult(kMergeSearching);
    results.AddResult(kMergeCopyingTable + "HdbMainData");
    results.Finished();
    EXPECT_TRUE(results.ResultsText().contains("   Copying table HdbMainData"));
    shoot(results, "merge-results");
    results.hide();
}

// Takes the path from preview to file without a user: the list's Preview button opens the viewer,
// the viewer's button opens the print options, and these name the output file. The runners stand
// in for the two dialogs.
TEST_F(ClientToolsWindowsTest, ClientListPreviewPrintsFromTheViewerToTheChosenFile)
{
    auto database = open(true);
    QList<ClientListRow> rows;
    for (const char* name : {"Ann Brook", "Carl Dunn"}) {
        ClientListRow row;
        row.FbmFarmId = 100 + rows.size();
        row.FirstLastName = QString::fromLatin1(name);
        row.FileName = QStringLiteral("Farm.LDX");
        rows << row;
    }
    TVMProgramSettings settings;
    settings.DatabaseDir = QFileInfo(path).absolutePath();
    struct Case
    {
        bool printFromViewer;
        bool written;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.printFromViewer);
        const QString target = QDir(settings.DatabaseDir).filePath(QStringLiteral("Clients.PDF"));
        // Removes what an earlier round may have left, so that the file's existence later speaks
        // for this round alone.
        QFile::remove(target);
        QString caption;
        int pages = 0;
        // The runner writes to locals of this loop round by reference, so it must be taken out
        // again before they go out of scope.
        SetPdfViewerDialogRunner([&](TfrmPdfViewer& viewer) {
            caption = viewer.windowTitle();
            pages = viewer.Viewer()->PageCount();
            (c.printFromViewer ? viewer.btnSaveText : viewer.btnClose)->click();
            return viewer.result();
        });
        SetPrintOptionsDialogRunner([](TfrmVelmorPrintDialog& dialog) {
            dialog.rbtnPDFFile->setChecked(true);
            // Only a bare name is typed. The file must still turn up as Clients.PDF in the
            // database's folder, so folder and extension are added on the way.
            dialog.edtFileName->setText(QStringLiteral("Clients"));
            return int(QDialog::Accepted);
        });
        TfrmNameList list(state.messages);
        // Execute does not return until the dialog ends, so the click is queued first and fires
        // once the event loop is running.
        QTimer::singleShot(0, &list, [&list] { list.findChild<QPushButton*>(QStringLiteral("btnPreview"))->click(); });
        EXPECT_TRUE(list.Execute(*database, rows, true, -1, -1));
        // Both runners are reset before the first ASSERT, which may leave the test early.
        SetPdfViewerDialogRunner(nullptr);
        SetPrintOptionsDialogRunner(nullptr);
        EXPECT_EQ(caption, kClientListTitleVelmor + kClientListResultsSuffix);
        EXPECT_EQ(pages, 1);
        ASSERT_EQ(QFile::exists(target), c.written);
        if (c.written) {
            EXPECT_TRUE(pdfText(target).contains("Carl Dunn"));
        }
    }
}
