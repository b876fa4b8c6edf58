// Several handlers per dataset event: identity by method and object, flags
// per handler and per list, run order, and lists changed while they run.
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include "core/multi_cast_event_handler.h"
#include "platform/dataset/client_data_set.h"

namespace {

// The listeners append one text per call here, so a test can compare who ran, with what argument
// and in which order. The tests below share it, so it is emptied before each one and again between
// the steps of a test.
QStringList calls;

// An object with event methods, told apart in the log by its name. The three pointers serve
// Meddle: list must be set before it runs, while a null victim or newcomer skips that step.
struct Listener
{
    QString name;
    TOneEventHandlerList* list = nullptr;
    Listener* victim = nullptr;
    Listener* newcomer = nullptr;

    // Logs the dataset's name, or nil for a null pointer, which shows what the list passed on.
    void First(TDataSet* ds)
    {
        calls << name + QStringLiteral(".First(") + (ds ? ds->Name() : QStringLiteral("nil")) + ")";
    }
    void Second(TDataSet*) { calls << name + QStringLiteral(".Second"); }
    void Notified(QObject* sender)
    {
        calls << name + QStringLiteral(".Notified(") + (sender ? sender->objectName() : QStringLiteral("nil")) + ")";
    }
    // Removes itself and another handler, and adds one, while the list runs.
    void Meddle(TDataSet*)
    {
        calls << name + QStringLiteral(".Meddle");
        // Removes the entry whose call is still running. The lines below go on reading this
        // object's fields, which works because the test owns the listener and only the list's
        // entry goes away.
        list->DeleteEventHandler(makeMethod(this, &Listener::Meddle));
        if (victim)
            list->DeleteEventHandler(makeMethod(victim, &Listener::Second));
        if (newcomer)
            list->AddEventHandler(makeMethod(newcomer, &Listener::Second));
    }
};

class MultiCastEvents : public ::testing::Test
{
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(MultiCastEvents, AddingAPairTwiceKeepsOneHandlerAndOnlySetsItsFlag)
{
    TClientDataSet cds(QStringLiteral("cdsCrop"));
    TAllEventHandlerList events(&cds);
    Listener a{QStringLiteral("a")};
    Listener b{QStringLiteral("b")};

    events.AddEventHandler(ehtAfterPost, makeMethod(&a, &Listener::First), true);
    // The same method on the same object makes no second entry, so the run below logs a.First
    // once.
    events.AddEventHandler(ehtAfterPost, makeMethod(&a, &Listener::First), true);
    events.AddEventHandler(ehtAfterPost, makeMethod(&b, &Listener::First), true); // same method, other object
    events.AddEventHandler(ehtAfterPost, makeMethod(&a, &Listener::Second), true);
    // With no sender given, the handlers get the dataset the list was built with, hence cdsCrop in
    // the log.
    events.ExecuteEventHandlers(ehtAfterPost, nullptr);
    EXPECT_EQ(calls, QStringList({"a.First(cdsCrop)", "b.First(cdsCrop)", "a.Second"}));

    calls.clear();
    // The pair is already known, so only its flag changes. The entry keeps its place: when it is
    // enabled again below, a.First still runs ahead of a.Second.
    events.AddEventHandler(ehtAfterPost, makeMethod(&a, &Listener::First), false);
    events.ExecuteEventHandlers(ehtAfterPost, nullptr);
    EXPECT_EQ(calls, QStringList({"b.First(cdsCrop)", "a.Second"})) << "re-adding switched the handler off, in place";

    calls.clear();
    events.EnableOneEventHandler(ehtAfterPost, makeMethod(&a, &Listener::First));
    events.DeleteEventHandler(ehtAfterPost, makeMethod(&b, &Listener::First));
    events.ExecuteEventHandlers(ehtAfterPost, nullptr);
    EXPECT_EQ(calls, QStringList({"a.First(cdsCrop)", "a.Second"}));
}

TEST_F(MultiCastEvents, ADisabledListRunsNothingAndComesBackWithTheHandlersOwnFlags)
{
    TClientDataSet cds(QStringLiteral("cdsCrop"));
    TAllEventHandlerList events(&cds);
    Listener a{QStringLiteral("a")};
    events.AddEventHandler(ehtBeforeInsert, makeMethod(&a, &Listener::First), true);
    events.AddEventHandler(ehtBeforeInsert, makeMethod(&a, &Listener::Second), true);
    // Clears this handler's own flag before the whole list is switched off, so that the later run
    // can show whether the flag was kept.
    events.DisableOneEventHandler(ehtBeforeInsert, makeMethod(&a, &Listener::Second));

    events.DisableAllEventHandlers(ehtBeforeInsert);
    events.ExecuteEventHandlers(ehtBeforeInsert, nullptr);
    EXPECT_TRUE(calls.isEmpty());

    // Switches the list back on without touching the handlers' flags: First runs again, and
    // Second, which was disabled by itself, stays silent.
    events.EnableAllEventHandlers(ehtBeforeInsert);
    events.ExecuteEventHandlers(ehtBeforeInsert, nullptr);
    EXPECT_EQ(calls, QStringList({"a.First(cdsCrop)"}));

    calls.clear();
    events.ClearEventHandlers(ehtBeforeInsert);
    events.ExecuteEventHandlers(ehtBeforeInsert, nullptr);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MultiCastEvents, SenderOrDatasetReachesTheHandlers)
{
    TClientDataSet cds(QStringLiteral("cdsCrop"));
    TAllEventHandlerList datasetEvents(&cds);
    TAllEventHandlerList notifyOnly;
    Listener a{QStringLiteral("a")};
    QObject editor;
    editor.setObjectName(QStringLiteral("edtDescription"));

    datasetEvents.AddEventHandler(ehtNotify, makeMethod(&a, &Listener::Notified), true);
    datasetEvents.AddEventHandler(ehtNotify, makeMethod(&a, &Listener::First), true);
    // Both kinds of handler sit under the notify type. Without a sender, the one taking a QObject
    // gets null and the one taking a dataset gets cdsCrop.
    datasetEvents.ExecuteEventHandlers(ehtNotify, nullptr);
    // With the editor as sender it is the other way round: the QObject handler gets the editor and
    // the dataset handler gets null.
    datasetEvents.ExecuteEventHandlers(ehtNotify, &editor);
    EXPECT_EQ(calls,
              QStringList({"a.Notified(nil)", "a.First(cdsCrop)", "a.Notified(edtDescription)", "a.First(nil)"}));

    // Without a dataset there is only the notify list; other types are ignored.
    calls.clear();
    for (TEventHandlerType type : {ehtBeforeCancel, ehtAfterPost, ehtOnNewRecord}) {
        // Adding under a type that this list does not hold has no effect and raises no error, so
        // the run on the next line logs nothing.
        notifyOnly.AddEventHandler(type, makeMethod(&a, &Listener::Notified), true);
        notifyOnly.ExecuteEventHandlers(type, &editor);
    }
    EXPECT_TRUE(calls.isEmpty());
    notifyOnly.AddEventHandler(ehtNotify, makeMethod(&a, &Listener::Notified), true);
    notifyOnly.ExecuteEventHandlers(ehtNotify, &editor);
    notifyOnly.ExecuteEventHandlers(ehtNotify, nullptr);
    EXPECT_EQ(calls, QStringList({"a.Notified(edtDescription)", "a.Notified(nil)"}));
}

TEST_F(MultiCastEvents, HandlersRemovedOrAddedWhileTheListRunsAreHandledSafely)
{
    TOneEventHandlerList list(ehtAfterPost);
    Listener meddler{QStringLiteral("m")};
    Listener victim{QStringLiteral("v")};
    Listener last{QStringLiteral("z")};
    Listener late{QStringLiteral("late")};
    meddler.list = &list;
    meddler.victim = &victim;
    meddler.newcomer = &late;

    // Meddle stands second with the victim right behind it, so the removals hit the current entry
    // and the next one. A loop that merely stepped its index from 1 to 2 would then pass over
    // z.Second, which has moved up to 1.
    list.AddEventHandler(makeMethod(&last, &Listener::First));
    list.AddEventHandler(makeMethod(&meddler, &Listener::Meddle));
    list.AddEventHandler(makeMethod(&victim, &Listener::Second));
    list.AddEventHandler(makeMethod(&last, &Listener::Second));

    // The cast gives the null a dataset pointer type, and z.First logs it as nil.
    list.ExecuteEventHandlers(static_cast<TDataSet*>(nullptr));
    // The removed handlers are not called and no remaining one is skipped
    // or called twice; the one added during the run is called in it.
    EXPECT_EQ(calls, QStringList({"z.First(nil)", "m.Meddle", "z.Second", "late.Second"}));

    // The changes outlast the run: m and v are gone, and late keeps its place at the end.
    calls.clear();
    list.ExecuteEventHandlers(static_cast<TDataSet*>(nullptr));
    EXPECT_EQ(calls, QStringList({"z.First(nil)", "z.Second", "late.Second"}));

    // A removed handler added again is a new entry at the end.
    calls.clear();
    list.AddEventHandler(makeMethod(&victim, &Listener::Second));
    list.ExecuteEventHandlers(static_cast<TDataSet*>(nullptr));
    EXPECT_EQ(calls, QStringList({"z.First(nil)", "z.Second", "late.Second", "v.Second"}));
}

} // namespace
