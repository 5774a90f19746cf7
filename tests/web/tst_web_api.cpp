// dalvimo-web's API through a real socket on loopback, against the
// simulator: what each request sends to Quorvan (nothing, unless the token
// is right, the Origin is the page's own and the request is within its
// bounds) and what it answers.

#include "sim_server.h"
#include "web/web_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kToken = QStringLiteral("t0k3n-for-the-tests-only-abcdefghijklmnop");

struct HttpReply {
    int status = 0;
    QJsonObject json;
    QByteArray body;
};

// One request, raw, on a connection of its own; the server closes it after
// its reply. The event loop runs while waiting: the server lives in this
// thread.
HttpReply exchange(quint16 port, const QByteArray &raw)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(raw);
    QByteArray data;
    for (int i = 0; i < 100 && closed.isEmpty(); ++i) {
        closed.wait(100);
        data += socket.readAll();
    }
    data += socket.readAll();
    HttpReply r;
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    r.status = data.mid(9, 3).toInt();
    r.body = headEnd < 0 ? QByteArray() : data.mid(headEnd + 4);
    r.json = QJsonDocument::fromJson(r.body).object();
    return r;
}

QByteArray request(const QByteArray &method, const QByteArray &path, quint16 port, const QByteArray &headers,
                   const QByteArray &body)
{
    QByteArray r = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    r += headers;
    if (!body.isEmpty())
        r += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

struct Rig {
    sim::SimServer sim{[] {
        sim::SimOptions o;
        o.port = 0;
        o.quiet = true;
        return o;
    }()};
    QStringList heard;
    std::unique_ptr<web::WebServer> server;

    explicit Rig(const web::Limits &limits = {})
    {
        QObject::connect(&sim, &sim::SimServer::datagramReceived, &sim,
                         [this](const QString &text, bool) { heard << text; });
        sim.start();
        ctl::Policy policy;
        policy.timeoutMs = 2000;
        server = std::make_unique<web::WebServer>(ctl::Endpoint{QHostAddress(QHostAddress::LocalHost), sim.port()},
                                                  policy, kToken, limits);
        QString error;
        if (!server->listen(QHostAddress::LocalHost, 0, &error))
            qFatal("listen: %s", qPrintable(error));
    }
    quint16 port() const { return server->port(); }
};

} // namespace

class TestWebApi : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void rateIsBounded();
    void pageNeedsNoToken();
};

void TestWebApi::requests_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("headers"); // besides Host; "AUTH" stands for the right token
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("wire"); // what the simulator got, in order

    const QByteArray auth = "AUTH";
    const QByteArray alarm = R"({"time":"7:05:09","on":true,"ring":"Подъём!"})";
    // Without the token nothing reaches Quorvan, whatever else is right.
    QTest::newRow("no token, status") << QByteArray("GET") << QByteArray("/api/status") << QByteArray() << QByteArray()
                                      << 401 << QStringList();
    QTest::newRow("no token, silence") << QByteArray("POST") << QByteArray("/api/silence") << QByteArray()
                                       << QByteArray() << 401 << QStringList();
    QTest::newRow("no token, alarm set") << QByteArray("POST") << QByteArray("/api/alarm/2") << QByteArray() << alarm
                                         << 401 << QStringList();
    QTest::newRow("wrong token") << QByteArray("POST") << QByteArray("/api/silence")
                                 << QByteArray("Authorization: Bearer t0k3n-for-the-tests-only-abcdefghijklmnoq\r\n")
                                 << QByteArray() << 401 << QStringList();
    QTest::newRow("token as a cookie") << QByteArray("POST") << QByteArray("/api/silence")
                                       << QByteArray("Cookie: token=" + kToken.toLatin1() + "\r\n") << QByteArray()
                                       << 401 << QStringList();
    // With it: the window's own texts, and its reads before and after.
    QTest::newRow("status") << QByteArray("GET") << QByteArray("/api/status") << auth << QByteArray() << 200
                            << QStringList{"Gsk?", "GfaT", "GfaB", "Gfa*", "Gbd*"};
    QTest::newRow("silence") << QByteArray("POST") << QByteArray("/api/silence") << auth << QByteArray() << 200
                             << QStringList{"Sbd0"};
    QTest::newRow("alarm set") << QByteArray("POST") << QByteArray("/api/alarm/2") << auth << alarm << 200
                               << QStringList{"Gbd2", "Sbd2|7:5:9|1|Подъём!", "Gbd2"};
    QTest::newRow("alarm switch off") << QByteArray("POST") << QByteArray("/api/alarm/1") << auth
                                      << QByteArray(R"({"on":false})") << 200
                                      << QStringList{"Gbd1", "Sbd1|7:5:0|0|Подъём!", "Gbd1"};
    QTest::newRow("same origin") << QByteArray("POST") << QByteArray("/api/silence")
                                 << QByteArray("AUTHOrigin: http://127.0.0.1:PORT\r\n") << QByteArray() << 200
                                 << QStringList{"Sbd0"};
    // Refused before anything is sent.
    QTest::newRow("foreign origin") << QByteArray("POST") << QByteArray("/api/silence")
                                    << QByteArray("AUTHOrigin: http://127.0.0.2:8180\r\n") << QByteArray() << 403
                                    << QStringList();
    QTest::newRow("change by GET") << QByteArray("GET") << QByteArray("/api/silence") << auth << QByteArray() << 405
                                   << QStringList();
    QTest::newRow("oversized body") << QByteArray("POST") << QByteArray("/api/silence") << auth
                                    << QByteArray(5000, 'x') << 413 << QStringList();
    QTest::newRow("oversized head") << QByteArray("GET") << QByteArray("/api/status")
                                    << QByteArray("AUTHX-Pad: " + QByteArray(9000, 'p') + "\r\n") << QByteArray()
                                    << 413 << QStringList();
    QTest::newRow("chunked body") << QByteArray("POST") << QByteArray("/api/silence")
                                  << QByteArray("AUTHTransfer-Encoding: chunked\r\n") << QByteArray() << 400
                                  << QStringList();
    QTest::newRow("ring with a bar") << QByteArray("POST") << QByteArray("/api/alarm/2") << auth
                                     << QByteArray(R"({"ring":"ab|cd|ef"})") << 400 << QStringList();
    QTest::newRow("hour 25") << QByteArray("POST") << QByteArray("/api/alarm/2") << auth
                             << QByteArray(R"({"time":"25:00"})") << 400 << QStringList();
    QTest::newRow("alarm 5") << QByteArray("POST") << QByteArray("/api/alarm/5") << auth
                             << QByteArray(R"({"on":true})") << 400 << QStringList();
    QTest::newRow("level as text") << QByteArray("POST") << QByteArray("/api/brightness") << auth
                                   << QByteArray(R"({"level":"abc"})") << 400 << QStringList();
    QTest::newRow("body not an object") << QByteArray("POST") << QByteArray("/api/flag/lock") << auth
                                        << QByteArray("[true]") << 400 << QStringList();
    QTest::newRow("unknown") << QByteArray("GET") << QByteArray("/api/nothing") << auth << QByteArray() << 404
                             << QStringList();
}

void TestWebApi::requests()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QStringList, wire);

    Rig rig;
    headers.replace("AUTH", "Authorization: Bearer " + kToken.toLatin1() + "\r\n");
    headers.replace("PORT", QByteArray::number(rig.port()));
    const HttpReply reply = exchange(rig.port(), request(method, path, rig.port(), headers, body));
    QCOMPARE(reply.status, status);
    QCOMPARE(rig.heard, wire);
    if (status == 200) {
        QCOMPARE(reply.json.value(QStringLiteral("server")).toString(),
                 QStringLiteral("127.0.0.1:") + QString::number(rig.sim.port()));
    } else {
        // Failures in dalvimoctl's form.
        QVERIFY(reply.json.contains(QStringLiteral("error")));
        QVERIFY(reply.json.value(QStringLiteral("status")).isDouble());
    }
}

// The budget per peer holds, and a request refused for it sends nothing.
void TestWebApi::rateIsBounded()
{
    web::Limits limits;
    limits.requestsPerWindow = 3;
    Rig rig(limits);
    const QByteArray silence = request("POST", "/api/silence", rig.port(),
                                       "Authorization: Bearer " + kToken.toLatin1() + "\r\n", {});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(exchange(rig.port(), silence).status, 200);
    QCOMPARE(exchange(rig.port(), silence).status, 429);
    QCOMPARE(rig.heard, QStringList(3, QStringLiteral("Sbd0")));
}

// The page itself holds no secret; it shows Quorvan's texts as text only.
void TestWebApi::pageNeedsNoToken()
{
    Rig rig;
    const HttpReply reply = exchange(rig.port(), request("GET", "/", rig.port(), {}, {}));
    QCOMPARE(reply.status, 200);
    const QString page = QString::fromUtf8(reply.body);
    QVERIFY(page.contains(QStringLiteral("Заглушить будильник")));
    QVERIFY(!page.contains(QStringLiteral("innerHTML")));
    QVERIFY(!page.contains(QStringLiteral("http://")) && !page.contains(QStringLiteral("https://")));
    QVERIFY(rig.heard.isEmpty());
}

QTEST_GUILESS_MAIN(TestWebApi)
#include "tst_web_api.moc"
