#include "platform/system/network_share.h"

#include <QThread>

namespace {

// Connecting a share without a drive letter has no unprivileged counterpart
// here, so both calls answer what Windows answers for an unsupported request.
class LinuxNetworkShare final : public INetworkShare
{
public:
    int AddConnection(const QString&, const QString&, const QString&) override { return NetShareErrorNotSupported; }

    int CancelConnection(const QString&, bool) override { return NetShareErrorNotSupported; }

    QString SystemErrorMessage(int Code) const override
    {
        // The texts Windows gives for the codes this implementation can answer.
        switch (Code) {
        case NetShareNoError:
            return QStringLiteral("The operation completed successfully.");
        case NetShareErrorNotSupported:
            return QStringLiteral("The request is not supported.");
        default:
            return QStringLiteral("System error %1.").arg(Code);
        }
    }

    void WaitMilliseconds(int Milliseconds) override { QThread::msleep(static_cast<unsigned long>(Milliseconds)); }
};

} // namespace

std::unique_ptr<INetworkShare> CreateSystemNetworkShare()
{
    return std::make_unique<LinuxNetworkShare>();
}
