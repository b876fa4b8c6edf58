/*
 * Registers handlers per event type and calls them in turn when the event is run. A call enters
 * through TAllEventHandlerList, which looks up the list for the type and passes the work on;
 * TOneEventHandlerList finds handlers by code and object and loops over them; TOneEventHandler
 * holds the bound function. A running counter ties adding, deleting and running together: while it
 * is above zero, entries are marked instead of erased, and the outermost run sweeps them out when
 * it ends.
 */
#include "core/multi_cast_event_handler.h"

#include <algorithm>

// ---- TOneEventHandler

TOneEventHandler::TOneEventHandler(const TDataSetNotifyMethod& AEvent)
    : m_code(AEvent.Code), m_data(AEvent.Data), m_dataSetMethod(AEvent.Invoke)
{ }

TOneEventHandler::TOneEventHandler(const TNotifyMethod& AEvent)
    : m_code(AEvent.Code), m_data(AEvent.Data), m_notifyMethod(AEvent.Invoke)
{ }

// Each constructor fills one of the two functions, so the tests pick the one this handler was
// registered with. An empty function is passed over, because calling an empty std::function throws
// std::bad_function_call.
void TOneEventHandler::Call(TDataSet* DataSet) const
{
    if (m_dataSetMethod)
        m_dataSetMethod(DataSet);
    else if (m_notifyMethod)
        m_notifyMethod(nullptr);
}

void TOneEventHandler::Call(QObject* Sender) const
{
    if (m_notifyMethod)
        m_notifyMethod(Sender);
    else if (m_dataSetMethod)
        m_dataSetMethod(nullptr);
}

// ---- TOneEventHandlerList

TOneEventHandlerList::TOneEventHandlerList(TEventHandlerType EventHandlerType) : m_type(EventHandlerType)
{ }

// Entries marked Removed do not count as present. A pair deleted during a run can therefore be
// added again in that run: it gets a fresh entry at the end, while the marked one waits for the
// sweep.
TOneEventHandler* TOneEventHandlerList::find(const TMethodCode& code, const void* data) const
{
    for (const auto& handler : m_handlers) {
        if (!handler->Removed && handler->Matches(code, data))
            return handler.get();
    }
    return nullptr;
}

template <class Method>
void TOneEventHandlerList::add(const Method& AEvent)
{
    // A pair that is already there keeps its place in the order and its flag. push_back may
    // reallocate the vector during a run, but the handlers live on the heap behind unique_ptr, so
    // a pointer to one stays valid.
    if (!find(AEvent.Code, AEvent.Data))
        m_handlers.push_back(std::make_unique<TOneEventHandler>(AEvent));
}

void TOneEventHandlerList::AddEventHandler(const TDataSetNotifyMethod& AEvent)
{
    add(AEvent);
}

void TOneEventHandlerList::AddEventHandler(const TNotifyMethod& AEvent)
{
    add(AEvent);
}

void TOneEventHandlerList::remove(const TMethodCode& code, const void* data)
{
    TOneEventHandler* handler = find(code, data);
    if (!handler)
        return;
    // A handler may also delete itself: with the mark, its std::function is not destroyed while it
    // is executing.
    if (m_running > 0) {
        // Erasing now would shift the entries under the running loop.
        handler->Removed = true;
        return;
    }
    m_handlers.erase(std::find_if(m_handlers.begin(), m_handlers.end(),
                                  [handler](const auto& entry) { return entry.get() == handler; }));
}

void TOneEventHandlerList::DeleteEventHandler(const TDataSetNotifyMethod& AEvent)
{
    remove(AEvent.Code, AEvent.Data);
}

void TOneEventHandlerList::DeleteEventHandler(const TNotifyMethod& AEvent)
{
    remove(AEvent.Code, AEvent.Data);
}

void TOneEventHandlerList::EnableEventHandler(const TDataSetNotifyMethod& AEvent, bool State)
{
    if (TOneEventHandler* handler = find(AEvent.Code, AEvent.Data))
        handler->SetEnabled(State);
}

void TOneEventHandlerList::EnableEventHandler(const TNotifyMethod& AEvent, bool State)
{
    if (TOneEventHandler* handler = find(AEvent.Code, AEvent.Data))
        handler->SetEnabled(State);
}

void TOneEventHandlerList::ClearEventHandlers()
{
    if (m_running > 0) {
        // Handlers added later in the same run carry no mark and survive the sweep.
        for (const auto& handler : m_handlers)
            handler->Removed = true;
        return;
    }
    m_handlers.clear();
}

template <class Arg>
void TOneEventHandlerList::run(Arg argument)
{
    // Read once per run: switching the list off from a handler does not stop the pass under way,
    // but a nested run started after that does nothing. A handler's own flag is read just before
    // its call.
    if (!m_listEnabled)
        return;
    // Counts nested runs, and its destructor restores the count even when a handler throws. With a
    // run inside a run the count goes 1, 2, 1, 0; marked entries are erased at 0, since at 1 the
    // outer loop still relies on its index.
    struct RunGuard
    {
        TOneEventHandlerList& list;
        explicit RunGuard(TOneEventHandlerList& l) : list(l) { ++list.m_running; }
        ~RunGuard()
        {
            if (--list.m_running == 0)
                std::erase_if(list.m_handlers, [](const auto& handler) { return handler->Removed; });
        }
    } guard(*this);
    // The size is read again at every step so that handlers added by a
    // handler run in this same pass; removed ones stay in place until the
    // outermost run ends, so indexes never shift under the loop.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        // A raw pointer is taken instead of a reference to the vector element, which would dangle
        // if the handler adds another and the vector grows.
        const TOneEventHandler* handler = m_handlers[i].get();
        if (handler->Removed || !handler->Enabled())
            continue;
        handler->Call(argument);
    }
}

void TOneEventHandlerList::ExecuteEventHandlers(TDataSet* ADataSet)
{
    run(ADataSet);
}

void TOneEventHandlerList::ExecuteEventHandlers(QObject* Sender)
{
    run(Sender);
}

// ---- TAllEventHandlerList

TAllEventHandlerList::TAllEventHandlerList(TDataSet* ADataSet) : m_dataSet(ADataSet)
{
    for (TEventHandlerType type : {ehtOnNewRecord, ehtAfterInsert, ehtAfterPost, ehtBeforeInsert, ehtBeforeCancel,
                                   ehtAfterDelete, ehtAfterCancel, ehtBeforeDelete, ehtBeforePost, ehtNotify})
        m_lists.push_back(std::make_unique<TOneEventHandlerList>(type));
}

TAllEventHandlerList::TAllEventHandlerList()
{
    m_lists.push_back(std::make_unique<TOneEventHandlerList>(ehtNotify));
}

TOneEventHandlerList* TAllEventHandlerList::listOf(TEventHandlerType type) const
{
    for (const auto& list : m_lists) {
        if (list->EventHandlerType() == type)
            return list.get();
    }
    return nullptr;
}

void TAllEventHandlerList::AddEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent,
                                           bool Enabled)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType)) {
        // A new handler starts enabled, so the second call is what makes a false Enabled take
        // effect; for a pair already there it replaces the old flag.
        list->AddEventHandler(AEvent);
        list->EnableEventHandler(AEvent, Enabled);
    }
}

void TAllEventHandlerList::AddEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent,
                                           bool Enabled)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType)) {
        list->AddEventHandler(AEvent);
        list->EnableEventHandler(AEvent, Enabled);
    }
}

void TAllEventHandlerList::DeleteEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->DeleteEventHandler(AEvent);
}

void TAllEventHandlerList::DeleteEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->DeleteEventHandler(AEvent);
}

void TAllEventHandlerList::ClearEventHandlers(TEventHandlerType EventHandlerType)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->ClearEventHandlers();
}

void TAllEventHandlerList::EnableOneEventHandler(TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->EnableEventHandler(AEvent, true);
}

void TAllEventHandlerList::EnableOneEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->EnableEventHandler(AEvent, true);
}

void TAllEventHandlerList::DisableOneEventHandler(TEventHandlerType EventHandlerType,
                                                  const TDataSetNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->EnableEventHandler(AEvent, false);
}

void TAllEventHandlerList::DisableOneEventHandler(TEventHandlerType EventHandlerType, const TNotifyMethod& AEvent)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->EnableEventHandler(AEvent, false);
}

void TAllEventHandlerList::EnableAllEventHandlers(TEventHandlerType EventHandlerType)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->SetListEnabled(true);
}

void TAllEventHandlerList::DisableAllEventHandlers(TEventHandlerType EventHandlerType)
{
    if (TOneEventHandlerList* list = listOf(EventHandlerType))
        list->SetListEnabled(false);
}

void TAllEventHandlerList::ExecuteEventHandlers(TEventHandlerType EventHandlerType, QObject* Sender)
{
    TOneEventHandlerList* list = listOf(EventHandlerType);
    if (!list)
        return;
    // The argument's type picks the overload and so which kind of method gets a real pointer.
    // Without a dataset m_dataSet is nullptr, and a null Sender then gives both kinds nullptr.
    if (Sender)
        list->ExecuteEventHandlers(Sender);
    else
        list->ExecuteEventHandlers(m_dataSet);
}
