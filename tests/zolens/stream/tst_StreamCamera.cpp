#include "BackgroundStart.h"
#include "TestPeers.h"
#include "TestVideo.h"
#include "stream/StreamCamera.h"
#include "support/ProcessUse.h"
#include "support/TimeLimits.h"
#include "support/rtspserver/RtspServer.h"
#include "zolens/FrameCollector.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using zolens::StreamCamera;

namespace {

/// Videotestsrc's ball is on black, so a picture with any structure is one that was decoded.
int brightPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 200;
    }
    return count;
}

} // namespace

class tst_StreamCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsEveryCodecAndTransport_data();
    void showsEveryCodecAndTransport();
    void fallsBackToUdpWhereTcpIsRefused();
    void logsInWithPercentEncodedCredentials_data();
    void logsInWithPercentEncodedCredentials();
    void keepsCredentialsOutOfLogsAndNames();
    void showsTheFirstFrameSoon();
    void hasOneSizeAndOnlyPropertiesOfTheLibrary();
    void appliesTheColorMode();
    void turnsThePictureWhileRunning();
    void takesTheNextFrameAsStill();
    void takesAStillWhenNoBufferIsFree();
    void givesNoStillWhileStopped();
    void dropsFramesWithoutABufferAndGoesOn_data();
    void dropsFramesWithoutABufferAndGoesOn();
    void leavesTheSinkAloneAfterStop();
    void showsPicturesFromAWebCamera();
    void leaksNothing();

private:
    RtspServer server;
    QTemporaryDir folder;
};

void tst_StreamCamera::initTestCase()
{
    QVERIFY(server.start());
}

void tst_StreamCamera::showsEveryCodecAndTransport_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    const QSize small(640, 480);
    for (const char* transport : {"", "?tcp", "?udp"}) {
        const QString query = QString::fromLatin1(transport);
        QTest::addRow("H.264 %s", transport)
            << QString(QStringLiteral("/h264") + query) << small << 20;
        QTest::addRow("H.265 %s", transport)
            << QString(QStringLiteral("/h265") + query) << small << 20;
        QTest::addRow("MJPEG %s", transport)
            << QString(QStringLiteral("/mjpeg") + query) << small << 19;
        QTest::addRow("HD %s", transport)
            << QString(QStringLiteral("/hd") + query) << QSize(1920, 1080) << 20;
    }
}

void tst_StreamCamera::showsEveryCodecAndTransport()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, format);
    FrameCollector sink;
    StreamCamera camera(server.url(path));
    QVERIFY(camera.start(&sink));
    QVERIFY(sink.waitForFrames(10, 5s));
    QCOMPARE(sink.lastFrame().size(), size);
    QCOMPARE(sink.lastFrame().format(), QImage::Format_RGB32);
    QVERIFY(brightPixels(sink.lastFrame()) > 100);
    QCOMPARE(camera.previewFormat(), format);
}

void tst_StreamCamera::fallsBackToUdpWhereTcpIsRefused()
{
    RtspServer udpServer;
    QVERIFY(udpServer.start({QStringLiteral("--udp-only")}));
    FrameCollector sink;
    StreamCamera camera(udpServer.url(QStringLiteral("/h264")));
    QVERIFY(camera.start(&sink));
    QVERIFY(sink.waitForFrames(5, 5s));
    StreamCamera tcpOnly(udpServer.url(QStringLiteral("/h264?tcp")));
    FrameCollector other;
    QVERIFY(!tcpOnly.start(&other));
}

void tst_StreamCamera::logsInWithPercentEncodedCredentials_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("basic") << QStringList();
    QTest::newRow("digest") << QStringList(QStringLiteral("--digest"));
}

void tst_StreamCamera::logsInWithPercentEncodedCredentials()
{
    QFETCH(QStringList, options);
    RtspServer guarded;
    QVERIFY(guarded.start(QStringList{QStringLiteral("--user"), QStringLiteral("us er"),
                                      QStringLiteral("--password"), QStringLiteral("p@ss:w/rd")} +
                          options));
    const auto opens = [&guarded](const char* credentials) {
        FrameCollector sink;
        StreamCamera camera(guarded.url(QStringLiteral("/h264"), QString::fromLatin1(credentials)));
        return camera.start(&sink) && sink.waitForFrames(3, 5s);
    };
    QVERIFY(opens("us%20er:p%40ss%3Aw%2Frd@"));
    QVERIFY(!opens("us%20er:wrong@"));
    QVERIFY(!opens("nobody:p%40ss%3Aw%2Frd@"));
    QVERIFY(!opens(""));
}

void tst_StreamCamera::keepsCredentialsOutOfLogsAndNames()
{
    static QString log;
    log.clear();
    const QtMessageHandler handler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { log += text; });
    FrameCollector sink;
    StreamCamera camera(server.url(QStringLiteral("/h264"), QStringLiteral("user:secret@")));
    const bool opened = camera.start(&sink);
    camera.stop();
    StreamCamera refused(QStringLiteral("ftp://user:secret@127.0.0.1/"));
    refused.start(&sink);
    qInstallMessageHandler(handler);

    QVERIFY(opened);
    QVERIFY(log.contains(QLatin1String("rtsp://127.0.0.1")));
    QVERIFY(log.contains(QLatin1String("ftp://127.0.0.1")));
    QVERIFY(!log.contains(QLatin1String("secret")));
    const _tag_VideoDeviceInfo info = camera.deviceInfo();
    QCOMPARE(QString::fromStdString(info.name), server.url(QStringLiteral("/h264")));
    QCOMPARE(info.address, info.name);
    QCOMPARE(info.type, std::int32_t(CWDevice_NetworkStream));
}

void tst_StreamCamera::showsTheFirstFrameSoon()
{
    for (const char* path : {"/h264", "/h264?udp", "/mjpeg", "/hd"}) {
        FrameCollector sink;
        StreamCamera camera(server.url(QString::fromLatin1(path)));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(camera.start(&sink));
        qInfo("First frame of %s after %lld ms", path, timer.elapsed());
        QVERIFY(sink.count() > 0);
        QVERIFY(timer.elapsed() < 2000 + timelimits::slack);
    }
}

void tst_StreamCamera::hasOneSizeAndOnlyPropertiesOfTheLibrary()
{
    FrameCollector sink;
    StreamCamera camera(server.url(QStringLiteral("/mjpeg")));
    std::vector<QSize> sizes(3);
    camera.previewSizes(&sizes);
    QVERIFY(sizes.empty());
    QVERIFY(camera.start(&sink));

    camera.previewSizes(&sizes);
    QCOMPARE(sizes, std::vector<QSize>{QSize(640, 480)});
    std::vector<int> formats;
    camera.previewFormats(&formats);
    QCOMPARE(formats, std::vector<int>{19});
    QCOMPARE(camera.setPreviewSize(0), 0);
    QVERIFY(camera.setPreviewSize(1) != 0);
    QCOMPARE(camera.setPreviewFormat(0), 0);
    QVERIFY(camera.setPreviewFormat(-1) != 0);
    QVERIFY(!camera.hasStillCapture());
    QVERIFY(camera.isPropertySupported(CMProperty_ColorMode));
    QVERIFY(camera.isPropertySupported(CMProperty_Denoise));
    for (int id = 0; id < CMProperty_ColorMode; ++id) {
        double value = 7.0;
        QVERIFY(!camera.isPropertySupported(tagCMProperty(id)));
        QVERIFY(camera.getProperty(tagCMProperty(id), &value) != 0);
        QCOMPARE(value, 7.0);
        QVERIFY(camera.setProperty(tagCMProperty(id), 1.0) != 0);
    }
    camera.powerFrequencies(&formats);
    QVERIFY(formats.empty());
}

void tst_StreamCamera::appliesTheColorMode()
{
    FrameCollector sink;
    StreamCamera camera(server.url(QStringLiteral("/bars/h264")));
    QVERIFY(camera.start(&sink));
    QVERIFY(!sink.lastFrame().allGray());
    QCOMPARE(camera.setProperty(CMProperty_ColorMode, 1), 0);
    QTRY_VERIFY(sink.lastFrame().allGray());
    QVERIFY(camera.captureStill().allGray());
    QCOMPARE(camera.resetProperty(CMProperty_ColorMode), 0.0);
    QTRY_VERIFY(!sink.lastFrame().allGray());
}

void tst_StreamCamera::turnsThePictureWhileRunning()
{
    const QString path = folder.filePath(QStringLiteral("still.avi"));
    TestVideo video;
    video.frames = 2;
    video.encoder = "mjpeg";
    QVERIFY(video.write(path));
    FrameCollector sink;
    StreamCamera camera(path);
    QVERIFY(camera.start(&sink));
    QVERIFY(TestVideo::barPosition(sink.lastFrame()) < 160);
    camera.setMirror(true);
    QVERIFY(camera.mirror() && !camera.flip());
    QVERIFY(sink.waitForFrames(3, 5s));
    QVERIFY(TestVideo::barPosition(sink.lastFrame()) > 160);
    camera.stop();
    QVERIFY(camera.start(&sink));
    QVERIFY(sink.waitForFrames(1, 5s));
    QVERIFY(TestVideo::barPosition(sink.lastFrame()) > 160);
}

void tst_StreamCamera::takesTheNextFrameAsStill()
{
    FrameCollector sink;
    StreamCamera camera(server.url(QStringLiteral("/h264")));
    QVERIFY(camera.start(&sink));
    const QImage still = camera.captureStill();
    QCOMPARE(still.size(), QSize(640, 480));
    QVERIFY(brightPixels(still) > 100);
}

void tst_StreamCamera::takesAStillWhenNoBufferIsFree()
{
    for (const char* path : {"/h264", "/mjpeg"}) {
        FrameCollector sink;
        StreamCamera camera(server.url(QString::fromLatin1(path)));
        QVERIFY(camera.start(&sink));
        sink.refusing = true;
        QCOMPARE(camera.captureStill().size(), QSize(640, 480));
    }
}

void tst_StreamCamera::givesNoStillWhileStopped()
{
    StreamCamera camera(server.url(QStringLiteral("/h264")));
    QVERIFY(camera.captureStill().isNull());
}

void tst_StreamCamera::dropsFramesWithoutABufferAndGoesOn_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("H.264") << "/h264";
    QTest::newRow("MJPEG") << "/mjpeg";
}

void tst_StreamCamera::dropsFramesWithoutABufferAndGoesOn()
{
    QFETCH(QString, path);
    FrameCollector sink;
    StreamCamera camera(server.url(path));
    QVERIFY(camera.start(&sink));
    sink.refusing = true;
    QTest::qWait(100);
    const int delivered = sink.count();
    const int asked = sink.asked;
    QTRY_VERIFY(sink.asked > asked + 10);
    QCOMPARE(sink.count(), delivered);
    sink.refusing = false;
    QVERIFY(sink.waitForFrames(3, 5s));
    QVERIFY(brightPixels(sink.lastFrame()) > 100);
}

void tst_StreamCamera::leavesTheSinkAloneAfterStop()
{
    FrameCollector sink;
    StreamCamera camera(server.url(QStringLiteral("/h264")));
    camera.stop();
    QVERIFY(camera.start(&sink));
    QVERIFY(sink.waitForFrames(3, 5s));
    QElapsedTimer timer;
    timer.start();
    camera.stop();
    QVERIFY(timer.elapsed() < timelimits::stop);
    const int asked = sink.asked;
    const int delivered = sink.count();
    QTest::qWait(200);
    QCOMPARE(int(sink.asked), asked);
    QCOMPARE(sink.count(), delivered);
    camera.stop();
}

void tst_StreamCamera::showsPicturesFromAWebCamera()
{
    const QString path = folder.filePath(QStringLiteral("pictures.mjpeg"));
    TestVideo video;
    video.encoder = "mjpeg";
    QVERIFY(video.write(path));
    QFile pictures(path);
    QVERIFY(pictures.open(QIODevice::ReadOnly));
    const QByteArray startOfImage("\xff\xd8", 2);
    QByteArray body;
    const QByteArray all = pictures.readAll();
    for (int begin = 0; begin >= 0;) {
        const int next = all.indexOf(startOfImage, begin + 2);
        body += "--frame\r\nContent-Type: image/jpeg\r\n\r\n" +
                all.mid(begin, next < 0 ? -1 : next - begin) + "\r\n";
        begin = next;
    }
    WebPeer web;
    web.add("/video", "multipart/x-mixed-replace; boundary=frame", body);

    FrameCollector sink;
    StreamCamera camera(web.url(QStringLiteral("/video")));
    BackgroundStart start(&camera, &sink);
    QTRY_VERIFY(sink.count() >= 20);
    QVERIFY(start.join());
    QCOMPARE(sink.lastFrame().size(), QSize(320, 240));
    QCOMPARE(camera.previewFormat(), 19);
}

void tst_StreamCamera::leaksNothing()
{
    const QString path = folder.filePath(QStringLiteral("leak.mp4"));
    QVERIFY(TestVideo().write(path));
    const QStringList sources = {server.url(QStringLiteral("/mjpeg")),
                                 server.url(QStringLiteral("/missing")), path};
    const auto openAndClose = [&sources](int times) {
        for (int i = 0; i < times; ++i) {
            FrameCollector sink;
            StreamCamera camera(sources.at(i % sources.size()));
            camera.start(&sink);
        }
    };
    openAndClose(3);
    const auto before = processuse::settledHoldings();
    openAndClose(51);
    QCOMPARE(processuse::growthSince(before), QString());
}

QTEST_GUILESS_MAIN(tst_StreamCamera)
#include "tst_StreamCamera.moc"
