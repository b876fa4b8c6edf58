// The HTTP client against a loopback server: what a download writes and
// reports while it runs, how it fails (error status, a connection cut
// half-way, a target that takes no data), the headers every request
// carries, cookies kept between requests, and transfers that run on, stop
// and fail.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTest>

#include "platform/net/http_client.h"
#include "testing/loopback_http_server.h"

namespace {

// Two halves of different letters, so that blocks lost or swapped across the middle would show in
// the comparison.
const QByteArray payload = QByteArray(1000, 'x') + QByteArray(1000, 'y');

// Sets nothing but the body; the tests count on the default status being 200.
LoopbackHttpResponse body(const QByteArray& bytes)
{
    LoopbackHttpResponse response;
    response.body = bytes;
    return response;
}

class HttpClientTest : public ::testing::Test
{
protected:
    // The handler keeps its own copy, so a local response may go out of scope, and it answers
    // every request alike until the next call.
    void Serve(const LoopbackHttpResponse& response)
    {
        server.SetHandler([response](const LoopbackHttpRequest&) { return response; });
    }

    // Every test gets a new server and client, so it starts without cookies or logged requests.
    // The client, declared last, is destroyed first.
    LoopbackHttpServer server;
    HttpClient http;
};

TEST_F(HttpClientTest, GetWritesTheBodyAndReportsEveryBlock)
{
    struct Case
    {
        const char* name;
        bool chunked;
        int blockSize;
        qint64 contentLength;
    };
    // The same 2000 bytes both ways; a chunked answer announces no length, hence -1.
    const Case cases[] = {
        {"announced length, in blocks", false, 500, payload.size()},
        {"chunked, in blocks", true, 500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpResponse response = body(payload);
        response.chunked = c.chunked;
        response.blockSize = c.blockSize;
        // The pause lets blocks arrive separately. Some may still merge, so the test asks for at
        // least two reports, not for the four that 2000 / 500 would give.
        response.blockDelayMs = 5;
        Serve(response);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        QList<qint64> reported;
        const HttpResponse answer = http.Get(server.Url("/file"), target, [&](qint64 read, const HttpResponse& r) {
            // Running totals, not block sizes: they may never fall, and the last must be 2000.
            reported << read;
            EXPECT_EQ(r.chunked, c.chunked);
            EXPECT_EQ(r.contentLength, c.contentLength);
        });
        EXPECT_EQ(target.data(), payload);
        EXPECT_EQ(answer.statusCode, 200);
        ASSERT_GE(reported.size(), 2);
        EXPECT_EQ(reported.last(), payload.size());
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    }
}

TEST_F(HttpClientTest, FailuresRaiseWithTheirReason)
{
    struct Case
    {
        const char* name;
        LoopbackHttpResponse response;
        int statusCode;
        QString message; // empty: any message
    };
    LoopbackHttpResponse cut = body(payload);
    // The headers announce success before the connection drops at 300 of 2000 bytes, so the error
    // carries status 200. Its text comes from the network layer, so the row leaves the message
    // open.
    cut.cutAfter = 300;
    const Case cases[] = {
        {"not found", LoopbackHttpResponse::Status(404, "Not Found"), 404, "HTTP/1.1 404 Not Found"},
        {"server error", LoopbackHttpResponse::Status(500, "Internal Server Error"), 500,
         "HTTP/1.1 500 Internal Server Error"},
        {"connection cut half-way", cut, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.response);
        QBuffer target;
        target.open(QIODevice::WriteOnly);
        // Caught by hand because the status and message are examined, which EXPECT_THROW does not
        // allow.
        try {
            http.Get(server.Url("/file"), target);
            ADD_FAILURE() << "no error raised";
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.StatusCode(), c.statusCode);
            EXPECT_FALSE(e.Message().isEmpty());
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.Message(), c.message);
            }
        }
    }
}

TEST_F(HttpClientTest, NoServerAndAnUnwritableTargetRaise)
{
    Serve(body(payload));
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // The server answers properly here; it is the write to the read-only buffer that fails and
    // raises.
    EXPECT_THROW(http.Get(server.Url("/file"), readOnly), EHttpError);

    QBuffer target;
    target.open(QIODevice::WriteOnly);
    HttpClient other;
    // Nothing is expected to listen on port 1, so the connection is refused; the empty address
    // after it fails without any server.
    EXPECT_THROW(other.Get(QUrl("http://127.0.0.1:1/none"), target), EHttpError);
    EXPECT_THROW(other.Get(QUrl(), target), EHttpError);
}

TEST_F(HttpClientTest, RequestsCarryTheClientHeadersAndKeepCookies)
{
    int calls = 0;
    server.SetHandler([&](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response = body("ok");
        // Only the first answer sets the cookie, so its presence in the second request shows that
        // the client stored it.
        if (calls++ == 0)
            response.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc123; Path=/")));
        return response;
    });
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    http.Get(server.Url("/first"), target);
    http.Head(server.Url("/second"));

    // An assertion, because the lines below index both requests and must not run with fewer.
    ASSERT_EQ(server.Requests().size(), 2);
    const LoopbackHttpRequest& first = server.Requests()[0];
    EXPECT_EQ(first.headers.value("accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(first.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_FALSE(first.headers.contains("cookie"));
    const LoopbackHttpRequest& second = server.Requests()[1];
    EXPECT_EQ(second.method, "HEAD");
    // The name and value alone go back to the server; the Path attribute stays with the client.
    EXPECT_EQ(second.headers.value("cookie"), "session=abc123");
}

TEST_F(HttpClientTest, HeadAnswersTheLengthAndPostAnswersAnyStatus)
{
    Serve(body(payload));
    EXPECT_EQ(http.Head(server.Url("/file")).contentLength, payload.size());

    Serve(LoopbackHttpResponse::Status(404, "Not Found"));
    EXPECT_THROW(http.Head(server.Url("/file")), EHttpError);

    LoopbackHttpResponse failing = LoopbackHttpResponse::Status(500, "Internal Server Error");
    failing.body = "<fault/>";
    Serve(failing);
    // The same kind of failing status that makes Head raise is returned by Post together with its
    // body, which is what lets a SOAP fault be read.
    const HttpResponse answer = http.Post(server.Url("/soap"), "<call/>", {{"SOAPAction", "\"x#y\""}});
    EXPECT_EQ(answer.statusCode, 500);
    EXPECT_EQ(answer.body, "<fault/>");
    EXPECT_EQ(server.Requests().last().body, "<call/>");
    EXPECT_EQ(server.Requests().last().headers.value("soapaction"), "\"x#y\"");
}

// A transfer that runs on: waits for its end.
struct TransferRun
{
    // The callbacks hold this object's address, so it must not move. They are attached after the
    // request has started, which loses nothing because signals arrive only once Wait runs the
    // event loop.
    TransferRun(HttpClient& http, const QUrl& url)
    {
        target.open(QIODevice::WriteOnly);
        transfer = http.StartGet(url, target);
        transfer->onBlock = [this](qint64 read) {
            blocks << read;
            if (onBlock)
                onBlock(read);
        };
        transfer->onFinished = [this](const HttpTransferResult& r) {
            result = r;
            finished = true;
        };
    }
    bool Wait()
    {
        // Keeps the event loop running and gives up with false after ten seconds, so a transfer
        // that hangs fails the test instead of blocking it.
        return QTest::qWaitFor([this] { return finished; }, 10000);
    }

    // Declared before the transfer, which refers to it, so that the transfer is destroyed first.
    QBuffer target;
    std::unique_ptr<HttpTransfer> transfer;
    QList<qint64> blocks;
    // An extra hook run after the block was recorded; a test may set it once the transfer has
    // started.
    std::function<void(qint64)> onBlock;
    HttpTransferResult result;
    bool finished = false;
};

TEST_F(HttpClientTest, TransfersReportBlocksStopAndFail)
{
    LoopbackHttpResponse slow = body(payload);
    // Ten blocks of 200 bytes, 10 ms apart, leave most of the body unsent when the first block
    // triggers a stop.
    slow.blockSize = 200;
    slow.blockDelayMs = 10;
    LoopbackHttpResponse cut = slow;
    cut.cutAfter = 600;

    struct Case
    {
        const char* name;
        LoopbackHttpResponse response;
        bool stopAtFirstBlock;
        // The 404 row uses -1 as well, since its body is shorter than the payload.
        qint64 bytes; // -1: fewer than the payload
        bool aborted;
        bool error;
        int status;
    };
    const Case cases[] = {
        {"complete", slow, false, payload.size(), false, false, 200},
        {"stopped at the first block", slow, true, -1, true, false, 200},
        {"connection cut", cut, false, -1, false, true, 200},
        {"not found", LoopbackHttpResponse::Status(404, "Not Found"), false, -1, false, true, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.response);
        TransferRun run(http, server.Url("/file"));
        // Stops from inside the block callback, so the transfer finishes while that callback is
        // still running.
        if (c.stopAtFirstBlock)
            run.onBlock = [&](qint64) { run.transfer->Abort(); };
        ASSERT_TRUE(run.Wait());
        EXPECT_FALSE(run.transfer->Running());
        EXPECT_EQ(run.result.aborted, c.aborted);
        // A stop by the caller is no error: the row expects aborted set and the error text empty.
        EXPECT_EQ(!run.result.error.isEmpty(), c.error) << run.result.error.toStdString();
        EXPECT_EQ(run.result.response.statusCode, c.status);
        if (c.bytes >= 0) {
            EXPECT_EQ(run.result.bytesReceived, c.bytes);
            EXPECT_EQ(run.target.data(), payload);
            EXPECT_EQ(run.blocks.last(), c.bytes);
        } else {
            EXPECT_LT(run.result.bytesReceived, payload.size());
        }
        if (c.stopAtFirstBlock) {
            // Whatever had arrived by the time of the stop is neither written nor reported.
            EXPECT_EQ(run.blocks.size(), 1);
        }
    }
}

} // namespace
