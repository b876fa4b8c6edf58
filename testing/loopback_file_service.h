// The scripted file service of FakeFileServer served over HTTP on
// 127.0.0.1, so that a client with the program's own HTTP transport runs end
// to end: each POST is read as the transport sends it, answered from the
// fake's queues (its errors as the service's error answers) and recorded
// by the fake.  It can also stop answering, as a service that goes away
// during a start-up does.
//
//     FakeFileServer answers;               // queue answers on it as usual
//     LoopbackFileService service(answers);
//     vars.SetQvnplusFileServerURL(service.Address());
//     InstallQvnpHttpTransport();
#pragma once

#include <QString>

#include "testing/loopback_http_server.h"

class FakeFileServer;

class LoopbackFileService
{
public:
    explicit LoopbackFileService(FakeFileServer& answers);

    // "http://127.0.0.1:<port>".
    QString Address() const;
    // After that many more requests every request gets its connection cut.
    void StopAnsweringAfter(int requests) { m_answersLeft = requests; }
    LoopbackHttpServer& Http() { return m_http; }

private:
    LoopbackHttpResponse answer(const LoopbackHttpRequest& request);

    FakeFileServer& m_answers;
    LoopbackHttpServer m_http;
    int m_answersLeft = -1;
};
