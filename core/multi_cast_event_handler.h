// Several handlers on one dataset event.  A dataset event holds a single
// handler, but a client data module needs many per event (new-record
// defaults, display-order upkeep, the data-entry "modified" stamp, handlers
// of descendants and screens) and must switch single handlers or whole
// events off while it fills datasets.  A client module points each editing
// event of its datasets at one TAllEventHandlerList and runs the matching
// list; the grid dressers use a list without a dataset for their own notify
// handlers.
//
//     TAllEventHandlerList events(&cds);
//     events.AddEventHandler(ehtAfterPost, makeMethod(this, &TMyPage::RecordSaved), true);
//     cds.AfterPost = [&events](TDataSet*) { events.ExecuteEventHandlers(ehtAfterPost, nullptr); };
//
// A handler is a method of an object and is known by that pair: the same
// method of two objects is two handlers, and adding a pair that is already
// there only sets its enabled flag.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class QObject;
class TDataSet;

enum TEventHandlerType {
    ehtBeforeCancel,
    ehtBeforeDelete,
    ehtBeforeInsert,
    ehtBeforePost,
    ehtAfterCancel,
    ehtAfterDelete,
    ehtAfterInsert,
    ehtAfterPost,
    ehtOnNewRecord,
    ehtNotify,
};

// The code half of a method: which member function of which class.
struct TMethodCode
{
    std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
    const std::type_info* Type = nullptr;

    friend bool operator==(const TMethodCode& a, const TMethodCode& b)
    {
        return a.Bytes == b.Bytes && a.Type && b.Type && *a.Type == *b.Type;
    }
};

// A method that takes the dataset, bound to its object.
struct TDataSetNotifyMethod
{
    TMethodCode Code;
    const void* Data = nullptr;
    std::function<void(TDataSet*)> Invoke;
};

// A method that takes the object that sent the notification.
struct TNotifyMethod
{
    TMethodCode Code;
    const void* Data = nullptr;
    std::function<void(QObject*)> Invoke;
};

template <class Member>
TMethodCode methodCodeOf(Member member)
{
    static_assert(sizeof(Member) <= sizeof(TMethodCode::Bytes), "unexpected member pointer size");
    TMethodCode code;
    std::memcpy(code.Bytes.data(), &member, sizeof(Member));
    code.Type = &typeid(Member);
    return code;
}

template <class Obj, class Base>
TDataSetNotifyMethod makeMethod(Obj* object, void (Base::*method)(TDataSet*))
{
    Base* target = object;
    return {methodCodeOf(method), static_cast<const void*>(target),
            [target, method](TDataSet* dataSet) { (target->*method)(dataSet); }};
}

template <class Obj, class Base>
TNotifyMethod makeMethod(Obj* object, void (Base::*method)(QObject*))
{
    Base* target = object;
    return {methodCodeOf(method), static_cast<const void*>(target),
            [target, method](QObject* sender) { (target->*method)(sender); }};
}

// One registered handler.
class TOneEventHandler
{
public:
    explicit TOneEventHandler(const TDataSetNotifyMethod& AEvent);
    explicit TOneEventHandler(const TNotifyMethod& AEvent);

    const TMethodCode& EventCode() const { return m_code; }
    const void* EventData() const { return m_data; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

    bool Matches(const TMethodCode& code, const void* data) const { return m_data == data && m_code == code; }
    // A dataset method gets the dataset; a sender method gets the sender
    // (nullptr when the list was run with a dataset, and the dataset method
    // nullptr when it was run with a sender).
    void Call(TDataSet* DataSet) const;
    void Call(QObject* Sender) const;

    // Removed while its list was running: kept until the run ends, never called.
    bool Removed = false;

private:
    TMethodCode m_code;
    const void* m_data;
    std::function<void(TDataSet*)> m_dataSetMethod;
    std::function<void(QObject*)> m_notifyMethod;
    bool m_enabled = true;
};

// The handlers of one event, in the order they were added.
class TOneEventHandlerList
{
public:
    explicit TOneEventHandlerList(TEventHandlerType EventHandlerType);

    TEventHandlerType EventHandlerType() const { return m_type; }
    bool ListEnabled() const { return m_listEnabled; }
    void SetListEnabled(bool value) { m_listEnabled = value; }

    void AddEventHandler(const TDataSetNotifyMethod& AEvent);
    void AddEventHandler(const TNotifyMethod& AEvent);
    void DeleteEventHandler(const TDataSetNotifyMethod& AEvent);
    void DeleteEventHandler(const TNotifyMethod& AEvent);
    void EnableEventHandler(const TDataSetNotifyMethod& AEvent, bool State);
    void EnableEventHandler(const TNotifyMethod& AEvent, bool State);
    void ClearEventHandlers();

    // Calls every enabled handler in order while the list is enabled.  A
    // handler added during the run is called in the same run; one deleted
    // during the run is not called any more, and the others still are.
    void ExecuteEventHandlers(TDataSet* ADataSet);
    void ExecuteEventHandlers(QObject* Sender);

private:
    template <class Method>
    void add(const Method& AEvent);
    TOneEventHandler* find(const TMethodCode& code, const void* data) const;
    void remove(const TMethodCode& code, const void* data);
    template <class Arg>
    void run(Arg argument);

    TEventHandlerType m_type;
    std::vector<std::unique_ptr<TOneEventHandler>> m_handlers;
    bool m_listEnabled = true;
    int m_running = 0;
};

// All handler lists of one dataset (or the notify list alone).
class TAllEventHandlerList
{
public:
    // Ten lists, one per event type, for the dataset.
    explicit TAllEventHandlerList(TDataSet* ADataSet);
    // Only the ehtNotify list; no dataset.
    TAllEventHandlerList();

    TDataSet* DataSet() const { return m_dataSet; }

    // Each does nothing when the object has no list of that type.
    void AddEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent, bool Enabled);
    void AddEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent, bool Enabled);
    void DeleteEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent);
    void DeleteEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent);
    void ClearEventHandlers(TEventHandlerType EventHandlerType);
    void EnableOneEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent);
    void EnableOneEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent);
    void DisableOneEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent);
    void DisableOneEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent);
    // Switch the whole list; the handlers keep their own flags.
    void EnableAllEventHandlers(TEventHandlerType EventHandlerType);
    void DisableAllEventHandlers(TEventHandlerType EventHandlerType);
    // Runs the list with the sender, or with the dataset when Sender is nullptr.
    void ExecuteEventHandlers(TEventHandlerType EventHandlerType, QObject* Sender);

private:
    TOneEventHandlerList* listOf(TEventHandlerType type) const;

    std::vector<std::unique_ptr<TOneEventHandlerList>> m_lists;
    TDataSet* m_dataSet = nullptr;
};
