#include "ffmpeg/FfmpegLog.h"

#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>

#include <unistd.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {

/// What the library prints of its gravest kind of message, which quotes a URL.
QByteArray printedByFfmpeg()
{
    QTemporaryFile file;
    if (!file.open())
        return "no file";
    std::fflush(stderr);
    const int own = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    av_log(nullptr, AV_LOG_PANIC, "rtsp://user:word@10.0.0.2/live\n");
    std::fflush(stderr);
    dup2(own, STDERR_FILENO);
    close(own);
    file.seek(0);
    return file.readAll();
}

} // namespace

class tst_FfmpegLog final : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsPrintedOnceItIsSilent()
    {
        QVERIFY(printedByFfmpeg().contains("user:word"));
        zolens::silenceFfmpeg();
        QCOMPARE(printedByFfmpeg(), QByteArray());
    }
};

QTEST_APPLESS_MAIN(tst_FfmpegLog)
#include "tst_FfmpegLog.moc"
