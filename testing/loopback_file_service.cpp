/*
 * Turns HTTP requests into calls on the fake and its answers back into JSON. The path names the
 * method, the body its arguments, and an Exception raised on the way returns as a 500 carrying its
 * message.
 */
#include "testing/loopback_file_service.h"

#include "core/qvnp_file_server_wire.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "testing/fake_file_server.h"

LoopbackFileService::LoopbackFileService(FakeFileServer& answers) : m_answers(answers)
{
    m_http.SetHandler([this](const LoopbackHttpRequest& request) { return answer(request); });
}

QString LoopbackFileService::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_http.Port());
}

LoopbackHttpResponse LoopbackFileService::answer(const LoopbackHttpRequest& request)
{
    // A negative count means no limit. After StopAnsweringAfter(2) two requests are answered,
    // unknown paths included, and the third is cut.
    if (m_answersLeft == 0) {
        LoopbackHttpResponse cut;
        cut.body = QByteArray(64, ' ');
        // The head still announces 64 bytes, so the client sees a body that broke off, not an
        // empty one.
        cut.cutAfter = 0;
        return cut;
    }
    if (m_answersLeft > 0)
        --m_answersLeft;
    const TQvnpMethodInfo* method = FindQvnpMethod(QvnpMethodFromPath(QString::fromUtf8(request.path)));
    if (request.method != "POST" || !method)
        return LoopbackHttpResponse::Status(404, "Not Found");
    LoopbackHttpResponse response;
    response.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    try {
        response.body = QvnpEncodeAnswer(*method, m_answers.Serve(QvnpDecodeRequest(*method, request.body)));
    } catch (const Exception& error) {
        response.status = 500;
        response.reason = "Internal Server Error";
        response.body = QvnpEncodeError(error.Message());
    }
    return response;
}
