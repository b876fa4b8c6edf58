#include "admin/pick_db_provider_logic.h"

#include <QSqlDatabase>

#include "admin/admin_texts.h"
#include "platform/system/database_provider.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"

PickDBProviderLogic::PickDBProviderLogic(MessageSink& messages, QString templateFile)
    : m_messages(messages), m_templateFile(std::move(templateFile))
{ }

QStringList PickDBProviderLogic::ProviderNames()
{
    return QStringList{JetOleDbProvider} + QSqlDatabase::drivers();
}

void PickDBProviderLogic::TestDriver(const QString& selected)
{
    if (selected.isEmpty()) {
        m_messages.information(kSelectADriver);
        return;
    }
    QString reason;
    if (ProbeDatabaseProvider(selected, m_templateFile, &reason))
        m_messages.information(kDriverTestSuccessful);
    else
        m_messages.error(Format(kDriverTestNotSuccessful, {reason}));
}
