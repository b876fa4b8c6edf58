// Data packets as datasets receive them: the binary form of files and
// copies, and the JSON form the web edition's file service sends.  A packet
// that is no packet must raise EDatabaseError; every row of one that loads
// can be read and written back.
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/field.h"

namespace {

void readEveryRow(TClientDataSet& data)
{
    for (data.First(); !data.Eof(); data.Next()) {
        for (int i = 0; i < data.FieldCount(); ++i)
            data.Fields()[i]->AsString();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray packet(reinterpret_cast<const char*>(bytes), qsizetype(size));
    TClientDataSet data;
    try {
        if (packet.startsWith('{')) {
            const QJsonDocument json = QJsonDocument::fromJson(packet);
            if (!json.isObject())
                return 0;
            data.SetJsonData(json.object());
            readEveryRow(data);
            data.JsonData();
        } else {
            data.SetData(packet);
            readEveryRow(data);
            data.Data();
        }
    } catch (const Exception&) {
        // Refused as no packet, or a packet whose content cannot be written
        // in the other form: both are answers, not faults.
    }
    return 0;
}
