#include "stream/StreamUrl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using zolens::StreamUrl;

Q_DECLARE_METATYPE(zolens::StreamUrl::Kind)
Q_DECLARE_METATYPE(zolens::StreamUrl::Transport)

class tst_StreamUrl : public QObject
{
    Q_OBJECT

private slots:
    void acceptsLiveProtocols_data();
    void acceptsLiveProtocols();
    void refusesEverythingElse_data();
    void refusesEverythingElse();
    void acceptsAVideoFileByPathAndByUrl();
    void refusesPipesAndDirectories();
    void takesTheTransportOutOfTheQuery_data();
    void takesTheTransportOutOfTheQuery();
    void encodesWhatWasTypedPlainly_data();
    void encodesWhatWasTypedPlainly();
    void hidesCredentials_data();
    void hidesCredentials();
    void neverMixesNetworkAndFiles();
};

void tst_StreamUrl::acceptsLiveProtocols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<StreamUrl::Kind>("kind");
    QTest::newRow("rtsp") << "rtsp://10.0.0.1/live" << StreamUrl::Kind::Rtsp;
    QTest::newRow("upper case") << "RTSP://10.0.0.1/live" << StreamUrl::Kind::Rtsp;
    QTest::newRow("blanks around") << "  rtsp://10.0.0.1/live\n" << StreamUrl::Kind::Rtsp;
    QTest::newRow("rtsps") << "rtsps://10.0.0.1:322/live" << StreamUrl::Kind::Rtsp;
    QTest::newRow("IPv6") << "rtsp://[::1]:8554/live" << StreamUrl::Kind::Rtsp;
    QTest::newRow("rtp") << "rtp://127.0.0.1:5004" << StreamUrl::Kind::Transport;
    QTest::newRow("udp") << "udp://239.0.0.1:5000" << StreamUrl::Kind::Transport;
    QTest::newRow("tcp") << "tcp://127.0.0.1:5000" << StreamUrl::Kind::Transport;
    QTest::newRow("http") << "http://10.0.0.1/video.mjpg" << StreamUrl::Kind::Http;
    QTest::newRow("https") << "https://10.0.0.1/live.m3u8" << StreamUrl::Kind::Http;
}

void tst_StreamUrl::acceptsLiveProtocols()
{
    QFETCH(QString, text);
    QFETCH(StreamUrl::Kind, kind);
    QCOMPARE(StreamUrl(text).kind(), kind);
    QVERIFY(StreamUrl(text).isAllowed());
}

void tst_StreamUrl::refusesEverythingElse_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"",
                             "   ",
                             "rtsp",
                             "rtsp://",
                             "rtsp:///path",
                             "localhost:8554/h264",
                             "10.0.0.1/live",
                             "concat:/etc/passwd|/etc/hosts",
                             "concat://a|b",
                             "subfile,,start,0,end,9,,:/etc/passwd",
                             "data:video/mp4;base64,AAAA",
                             "data://text/plain,x",
                             "pipe:0",
                             "pipe://0",
                             "/dev/zero",
                             "file:///etc",
                             "file:///no/such/file.mp4",
                             "ftp://10.0.0.1/a.mp4",
                             "gopher://10.0.0.1/",
                             "crypto://x/y",
                             "lavfi://testsrc",
                             "rtsp://u:p@ss@host/",
                             "rtsp://host:notaport/",
                             "rtsp://host:99999/"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void tst_StreamUrl::refusesEverythingElse()
{
    QFETCH(QString, text);
    const StreamUrl url(text);
    QVERIFY(!url.isAllowed());
    QCOMPARE(url.protocols(), QByteArray("none"));
    QCOMPARE(url.containers(), QByteArray("none"));
}

void tst_StreamUrl::acceptsAVideoFileByPathAndByUrl()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8("a b ü:#?.mp4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));

    QCOMPARE(StreamUrl(path).location(), "file:" + QFile::encodeName(path));
    const QString asUrl = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    QCOMPARE(StreamUrl(asUrl).location(), "file:" + QFile::encodeName(path));
    QCOMPARE(StreamUrl(asUrl).kind(), StreamUrl::Kind::File);
}

void tst_StreamUrl::refusesPipesAndDirectories()
{
    const QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!StreamUrl(pipe).isAllowed());
    QVERIFY(!StreamUrl(folder.path()).isAllowed());
}

void tst_StreamUrl::takesTheTransportOutOfTheQuery_data()
{
    using Transport = StreamUrl::Transport;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("none") << "rtsp://h/p" << Transport::PreferTcp << QByteArray("rtsp://h/p");
    QTest::newRow("tcp") << "rtsp://h/p?tcp" << Transport::Tcp << QByteArray("rtsp://h/p");
    QTest::newRow("udp") << "rtsp://h/p?udp" << Transport::Udp << QByteArray("rtsp://h/p");
    QTest::newRow("by name") << "rtsp://h/p?rtsp_transport=udp" << Transport::Udp
                             << QByteArray("rtsp://h/p");
    QTest::newRow("among others") << "rtsp://h/p?a=1&udp&b=2%203" << Transport::Udp
                                  << QByteArray("rtsp://h/p?a=1&b=2%203");
    QTest::newRow("other queries") << "rtsp://h/p?channel=1&subtype=0" << Transport::PreferTcp
                                   << QByteArray("rtsp://h/p?channel=1&subtype=0");
    QTest::newRow("http keeps it")
        << "http://h/p?udp" << Transport::PreferTcp << QByteArray("http://h/p?udp");
}

void tst_StreamUrl::takesTheTransportOutOfTheQuery()
{
    QFETCH(QString, text);
    QFETCH(StreamUrl::Transport, transport);
    QFETCH(QByteArray, location);
    QCOMPARE(StreamUrl(text).transport(), transport);
    QCOMPARE(StreamUrl(text).location(), location);
}

void tst_StreamUrl::encodesWhatWasTypedPlainly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("encoded stays")
        << "rtsp://us%20er:p%40ss%3Aw%2Frd@h/p" << QByteArray("rtsp://us%20er:p%40ss%3Aw%2Frd@h/p");
    QTest::newRow("blank") << "rtsp://u:p w@h/a b" << QByteArray("rtsp://u:p%20w@h/a%20b");
    QTest::newRow("percent sign") << "rtsp://u:5%@h/p" << QByteArray("rtsp://u:5%25@h/p");
}

void tst_StreamUrl::encodesWhatWasTypedPlainly()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, location);
    QCOMPARE(StreamUrl(text).location(), location);
}

void tst_StreamUrl::hidesCredentials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "rtsp://h:8554/p?a=1"
                           << "rtsp://h:8554/p?a=1";
    QTest::newRow("user info") << "rtsp://user:secret@h/p"
                               << "rtsp://h/p";
    QTest::newRow("user only") << "rtsp://secret@h/p"
                               << "rtsp://h/p";
    QTest::newRow("@ in the password") << "rtsp://user:sec@secret@h/p"
                                       << "rtsp://h/p";
    QTest::newRow("slash in the password") << "rtsp://user:12/secret@h/p"
                                           << "rtsp://h/p";
    QTest::newRow("hash in the password") << "rtsp://user:1#secret@h/p"
                                          << "rtsp://h/p";
    QTest::newRow("refused scheme") << "ftp://user:secret@h/p"
                                    << "ftp://h/p";
    QTest::newRow("in the query") << "http://h/p?usr=secret&pwd=secret&size=2"
                                  << "http://h/p?usr=***&pwd=***&size=2";
    QTest::newRow("in the path") << "rtsp://h/user=secret&password=secret&channel=1"
                                 << "rtsp://h/user=***&password=***&channel=1";
    QTest::newRow("token") << "https://h/l.m3u8?access_token=secret"
                           << "https://h/l.m3u8?access_token=***";
}

void tst_StreamUrl::hidesCredentials()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(StreamUrl(text).displayName(), shown);
}

void tst_StreamUrl::neverMixesNetworkAndFiles()
{
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("v.mp4")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(StreamUrl(file.fileName()).protocols(), QByteArray("file"));
    for (const char* text : {"rtsp://h/p", "http://h/p", "udp://h:1", "https://h/p"}) {
        const QList<QByteArray> protocols =
            StreamUrl(QString::fromLatin1(text)).protocols().split(',');
        QVERIFY(!protocols.contains("file"));
        QVERIFY(!protocols.contains("data"));
        QVERIFY(!protocols.contains("concat"));
    }
}

QTEST_APPLESS_MAIN(tst_StreamUrl)
#include "tst_StreamUrl.moc"
