// The driver picker: the drivers it offers, the test of a driver against the
// template with its messages, and the dialog that writes a choice into the
// settings text only when a driver is selected and "Use Selected Driver"
// pressed.
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>
#include <gtest/gtest.h>

#include "admin/admin_texts.h"
#include "admin/frm_pick_db_provider.h"
#include "platform/system/database_provider.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"

// The embedded engine comes first under its provider name, and Qt's own drivers are added to it.
// With two Qt drivers installed, for example, three names are offered.
TEST(PickDBProviderTest, TheEmbeddedEngineAndEveryQtDriverAreOffered)
{
    const QStringList names = PickDBProviderLogic::ProviderNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), JetOleDbProvider);
    EXPECT_TRUE(names.contains(QStringLiteral("QSQLITE")));
    // Which drivers exist depends on the Qt installation, so the count is taken from Qt and not
    // written down.
    EXPECT_EQ(names.size(), QSqlDatabase::drivers().size() + 1);
}

TEST(PickDBProviderTest, TheTestOpensTheTemplateThroughTheSelectedDriver)
{
    ReferenceFixture program;
    RecordingMessageSink messages;
    // The logic keeps the template's path and opens the file anew for each test, which is why the
    // same object can fail later once the file is gone.
    PickDBProviderLogic logic(messages, program.path(ReferenceFile::RankingTemplate));
    const struct
    {
        const char* selected;
        MessageKind kind;
        const char* text; // the start of the message
    } cases[] = {
        {"", MessageKind::Information, "Please select a driver."},
        {"Microsoft.Jet.OLEDB.4.0", MessageKind::Information, "Test successful."},
        {"QSQLITE", MessageKind::Information, "Test successful."},
        {"QPSQL", MessageKind::Error, "Test not successful [Unknown database provider \"QPSQL\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        // Emptied for each case, so the count of one below belongs to this driver alone.
        messages.clear();
        logic.TestDriver(QLatin1String(c.selected));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].kind, c.kind);
        // Only the start is compared, because an error's text goes on after the part given in the
        // table.
        EXPECT_TRUE(messages.shown()[0].text.startsWith(QLatin1String(c.text)))
            << messages.shown()[0].text.toStdString();
    }

    // A template that is missing fails the test too.
    program.remove(ReferenceFile::RankingTemplate);
    messages.clear();
    // This provider passed in the table above, so the missing template is the only thing that can
    // fail it now.
    logic.TestDriver(JetOleDbProvider);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Test not successful [")));
    // The reason stands between the brackets. Its wording comes from below the picker and is not
    // checked.
    EXPECT_TRUE(messages.shown()[0].text.endsWith(QStringLiteral("].")));
}

TEST(PickDBProviderTest, OnlyASelectedDriverIsWrittenAndCancelChangesNothing)
{
    RecordingMessageSink messages;
    const QStringList original = {"[Main]", "ProgramLocation=/opt/vq/"};

    // Cancelled, after "Use Selected Driver" without a selection did nothing.
    {
        // There is no template at this path, which does no harm: neither half of this test runs a
        // driver test, and the sink must still be empty at the end.
        TfrmPickDBProvider picker(messages, QStringLiteral("/nowhere/"));
        bool stillOpen = false;
        // Execute does not return until the dialog is closed, so the presses are queued beforehand
        // and run once its event loop starts.
        QTimer::singleShot(0, &picker, [&] {
            picker.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            // Noted between the two presses, since after Execute the dialog is closed in either
            // case.
            stillOpen = picker.isVisible();
            picker.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        QStringList lines = original;
        EXPECT_FALSE(picker.Execute(lines));
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(lines, original);
    }

    TfrmPickDBProvider picker(messages, QStringLiteral("/nowhere/"));
    QTimer::singleShot(0, &picker, [&] {
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lbDBProviders"));
        // An exact match is asked for, so a driver whose name merely contains this one is not
        // picked.
        const auto found = list->findItems(QStringLiteral("QSQLITE"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        picker.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    QStringList lines = original;
    EXPECT_TRUE(picker.Execute(lines));
    // The new entry goes directly below [Main] and pushes ProgramLocation down one line; the other
    // lines stay as they were.
    EXPECT_EQ(lines, QStringList({"[Main]", "DBProvider=QSQLITE", "ProgramLocation=/opt/vq/"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}
