// Answers of the update server's SOAP interface: any bytes read as an
// answer envelope.  What is no envelope with a body must raise Exception.
#include "platform/net/soap_rpc.h"
#include "platform/text/delphi_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const SoapRpcAnswer answer =
            ParseSoapRpcAnswer(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
        answer.values.value(QStringLiteral("return"));
    } catch (const Exception&) {
        // No envelope: refused with a reason.
    }
    return 0;
}
