// dalvimo-web's API through a real socket on loopback, against the
// simulator: what each request sends to Quorvan (nothing, unless the token
// is right, the Origin is the page's own and the request is within its
// bounds) and what it answers; a paired phone served whatever another host
// does without the token; datagrams with Quorvan's source that answer
// nothing this exchange asked, or came another way, not taken.

#include "http_exchange.h"
#include "support/sim_fixture.h"
#include "web/web_server.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <list>

namespace {

const QString kToken = QStringLiteral("t0k3n-for-the-tests-only-abcdefghijklmnop");

QByteArray authorized(const QByteArray &method, const QByteArray &path, quint16 port)
{
    return request(method, path, port, "Authorization: Bearer " + kToken.toLatin1() + "\r\n", {});
}


struct Rig {
    SimFixture sim;
    std::unique_ptr<web::WebServer> server;

    explicit Rig(const web::Limits &limits = {}, int simDelayMs = 0) : sim([simDelayMs](auto &o) { o.delayMs = simDelayMs; })
    {
        remote::Policy policy;
        policy.timeoutMs = 2000;
        server = std::make_unique<web::WebServer>(sim.endpoint(), policy, [] { return kToken.toLatin1(); }, limits);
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
    void rateIsBounded_data();
    void rateIsBounded();
    void noLockOutWithoutTheToken_data();
    void noLockOutWithoutTheToken();
    void forgedRepliesAreNotTaken_data();
    void forgedRepliesAreNotTaken();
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
    QTest::newRow("bearer in lower case") << QByteArray("POST") << QByteArray("/api/silence")
                                          << QByteArray("Authorization: bearer " + kToken.toLatin1() + "\r\n")
                                          << QByteArray() << 200 << QStringList{"Sbd0"};
    QTest::newRow("BEARER") << QByteArray("POST") << QByteArray("/api/silence")
                            << QByteArray("Authorization: BEARER  " + kToken.toLatin1() + "\r\n") << QByteArray()
                            << 200 << QStringList{"Sbd0"};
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
    QTest::newRow("ring with a tab") << QByteArray("POST") << QByteArray("/api/alarm/2") << auth
                                     << QByteArray(R"({"ring":"Подъём\tвставай"})") << 400 << QStringList();
    QTest::newRow("index with a plus") << QByteArray("GET") << QByteArray("/api/alarm/+1") << auth << QByteArray()
                                       << 400 << QStringList();
    QTest::newRow("index with a zero") << QByteArray("POST") << QByteArray("/api/alarm/01") << auth
                                       << QByteArray(R"({"on":true})") << 400 << QStringList();
    QTest::newRow("blank before a colon") << QByteArray("POST") << QByteArray("/api/silence")
                                          << QByteArray("Authorization : Bearer " + kToken.toLatin1() + "\r\n")
                                          << QByteArray() << 400 << QStringList();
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
    QCOMPARE(rig.sim.heard, wire);
    if (status == 200) {
        QCOMPARE(reply.json.value(QStringLiteral("server")).toString(), rig.sim.text());
    } else {
        // Failures in dalvimoctl's form.
        QVERIFY(reply.json.contains(QStringLiteral("error")));
        QVERIFY(reply.json.value(QStringLiteral("status")).isDouble());
    }
}

// The budget per client holds, a request refused for it sends nothing, and
// a crowd of other clients, more than the budgets kept, never frees it.
void TestWebApi::rateIsBounded_data()
{
    QTest::addColumn<int>("others"); // clients with one request each, between the first's requests

    QTest::newRow("one client") << 0;
    QTest::newRow("1,100 addresses then the first") << 1100;
}

void TestWebApi::rateIsBounded()
{
    QFETCH(int, others);
    web::Limits limits;
    limits.requestsPerWindow = 3;
    Rig rig(limits);
    const QByteArray silence = authorized("POST", "/api/silence", rig.port());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(exchange(rig.port(), silence).status, 200);
    QCOMPARE(exchange(rig.port(), silence).status, 429);
    const QByteArray guess = request("GET", "/api/status", rig.port(), "Authorization: Bearer guess\r\n", {});
    for (int i = 0; i < others; ++i) {
        const QHostAddress other(QStringLiteral("127.0.%1.%2").arg(4 + i / 250).arg(1 + i % 250));
        QCOMPARE(exchange(rig.port(), guess, other).status, 401);
    }
    QCOMPARE(exchange(rig.port(), silence).status, 429);
    QCOMPARE(rig.sim.heard, QStringList(3, QStringLiteral("Sbd0")));
}

// Another host without the token holds idle connections, or keeps opening
// new ones, each with half a request head; the paired phone (127.0.0.2) is
// served every time. The other host keeps its newest few, within its share
// and the table's size; a connection with a whole request (the phone's,
// while Quorvan has yet to answer) is never the one to give way; the idle
// ones are closed once their head time is up.
void TestWebApi::noLockOutWithoutTheToken_data()
{
    QTest::addColumn<int>("addresses"); // the other host's, from 127.0.1.1 on
    QTest::addColumn<int>("held");      // its connections, spread over its addresses
    QTest::addColumn<int>("rounds");    // each opens held more and gives up the oldest held
    QTest::addColumn<int>("headMs");
    QTest::addColumn<bool>("phoneWaits"); // they come while the phone's request waits for Quorvan
    QTest::addColumn<int>("open");        // of the other host's newest, left open

    QTest::newRow("40 idle connections from one address") << 1 << 40 << 1 << 60000 << false << 6;
    QTest::newRow("the table full from 33 addresses") << 33 << 33 << 1 << 60000 << false << 31;
    QTest::newRow("the table full while the phone waits") << 32 << 32 << 1 << 60000 << true << 31;
    QTest::newRow("churn from one address") << 1 << 8 << 20 << 60000 << false << 6;
    QTest::newRow("idle ones closed after their head time") << 1 << 4 << 1 << 300 << false << 0;
}

void TestWebApi::noLockOutWithoutTheToken()
{
    QFETCH(int, addresses);
    QFETCH(int, held);
    QFETCH(int, rounds);
    QFETCH(int, headMs);
    QFETCH(bool, phoneWaits);
    QFETCH(int, open);
    web::Limits limits;
    limits.headMs = headMs;
    limits.idleMs = 60000;
    Rig rig(limits, phoneWaits ? 300 : 0);
    std::list<QTcpSocket> idle;
    const auto hold = [&] {
        for (int i = 0; i < held; ++i) {
            QTcpSocket &s = idle.emplace_back();
            s.bind(QHostAddress(QStringLiteral("127.0.1.%1").arg(1 + i % addresses)), 0);
            s.connectToHost(QHostAddress::LocalHost, rig.port());
            QVERIFY(s.waitForConnected(5000));
            s.write("GET / HTTP/1.1\r\n");
        }
        while (int(idle.size()) > held)
            idle.pop_front();
    };
    if (phoneWaits) // Quorvan has the phone's command: its request is whole
        QObject::connect(&rig.sim, &sim::SimServer::datagramReceived, &rig.sim, hold);
    const QHostAddress phone(QStringLiteral("127.0.0.2"));
    for (int round = 0; round < rounds; ++round) {
        if (!phoneWaits)
            hold();
        QCOMPARE(exchange(rig.port(), authorized("GET", "/api/ping", rig.port()), phone).status, 200);
    }
    auto s = idle.begin();
    for (int i = 0; i < int(idle.size()) - open; ++i, ++s)
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), QAbstractSocket::UnconnectedState, 10000);
    for (; s != idle.end(); ++s)
        QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(rig.sim.heard, QStringList(rounds, QStringLiteral("ping")));
}

// Before Quorvan answers GET /api/alarm/1, a datagram with its source
// reaches the exchange's port: the same bytes a forger elsewhere would
// send, here from Quorvan's own socket (no raw socket, no root). Sent to
// another local address, from another port, or answering another command,
// none is taken; the real answer is.
void TestWebApi::forgedRepliesAreNotTaken_data()
{
    QTest::addColumn<QString>("to");    // the destination address; the port is the exchange's
    QTest::addColumn<bool>("samePort"); // from Quorvan's port, or another of its address
    QTest::addColumn<QByteArray>("reply");

    const QByteArray alarm1 = "Gbd1|1|6:30:00|1|Fake ring|0|0|0|0";
    QTest::newRow("to another local address") << "127.0.0.3" << true << alarm1;
    QTest::newRow("from another port") << "127.0.0.1" << false << alarm1;
    QTest::newRow("answering another command") << "127.0.0.1" << true << QByteArray("Gbd2|2|6:30:00|1|Fake ring|0|0|0|0");
}

void TestWebApi::forgedRepliesAreNotTaken()
{
    QFETCH(QString, to);
    QFETCH(bool, samePort);
    QFETCH(QByteArray, reply);
    QUdpSocket quorvan;
    QUdpSocket otherPort;
    QVERIFY(quorvan.bind(QHostAddress::LocalHost, 0) && otherPort.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&quorvan, &QUdpSocket::readyRead, &quorvan, [&] {
        while (quorvan.hasPendingDatagrams()) {
            const QNetworkDatagram d = quorvan.receiveDatagram();
            (samePort ? quorvan : otherPort).writeDatagram(reply, QHostAddress(to), quint16(d.senderPort()));
            quorvan.writeDatagram("Gbd1|1|7:05:00|1|Real ring|0|0|0|0", d.senderAddress(), quint16(d.senderPort()));
        }
    });
    web::WebServer server({QHostAddress(QHostAddress::LocalHost).toIPv4Address(), quorvan.localPort()}, remote::Policy{},
                          [] { return kToken.toLatin1(); });
    QString error;
    QVERIFY2(server.listen(QHostAddress::LocalHost, 0, &error), qPrintable(error));
    const HttpReply r = exchange(server.port(), authorized("GET", "/api/alarm/1", server.port()));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.json.value(QStringLiteral("alarm")).toObject().value(QStringLiteral("ring")).toString(),
             QStringLiteral("Real ring"));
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
    // Its script is a file of its own: the policy runs no inline script.
    QVERIFY(reply.head.contains("script-src 'self';"));
    QVERIFY(!page.contains(QStringLiteral("<script>")));
    const HttpReply script = exchange(rig.port(), request("GET", "/app.js", rig.port(), {}, {}));
    QCOMPARE(script.status, 200);
    QVERIFY(script.body.contains("Bearer ") && !script.body.contains("innerHTML"));
    QVERIFY(rig.sim.heard.isEmpty());
}

QTEST_GUILESS_MAIN(TestWebApi)
#include "tst_web_api.moc"
