/*
 * Keeps file names in memory, newest first, and mirrors them as comma text in the user's registry
 * key. The constructor reads that text back; Add and Remove change the list and have it rewritten
 * whole.
 */
#include "shell/recent_file_list.h"

#include <QLoggingCategory>

#include "platform/system/user_registry_key.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {
Q_LOGGING_CATEGORY(lcRecent, "velmorqvn.shell")
} // namespace

RecentFileList::RecentFileList(const QString& registryKeyName) : m_keyName(registryKeyName)
{
    if (m_keyName.isEmpty())
        return;
    const QString stored = UserRegistryKey(m_keyName).readString(ValueName(), QString(), SectionName());
    for (const QString& item : CommaTextToList(stored)) {
        // Drops empty items, repeats and whatever exceeds nine, so a stored text edited elsewhere
        // still gives a valid list.
        if (!item.isEmpty() && !m_items.contains(item) && m_items.size() < MaxItems)
            m_items << item;
    }
}

void RecentFileList::Add(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // Removing first avoids a duplicate: adding B to A, B, C gives B, A, C.
    m_items.removeAll(fileName);
    m_items.prepend(fileName);
    while (m_items.size() > MaxItems)
        m_items.removeLast();
    store();
}

void RecentFileList::Remove(const QString& fileName)
{
    if (m_items.removeAll(fileName) > 0)
        store();
}

void RecentFileList::store() const
{
    if (m_keyName.isEmpty())
        return;
    // A list that cannot be stored is still right for this run.
    try {
        UserRegistryKey(m_keyName).writeString(ValueName(), ListToCommaText(m_items), SectionName());
    } catch (const Exception& e) {
        qCWarning(lcRecent).noquote() << "The recent-file list was not stored:" << e.Message();
    }
}
