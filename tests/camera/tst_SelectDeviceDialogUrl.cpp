#include "ShownDialog.h"

#include <QSettings>
#include <QtTest>

namespace {

const QString urlKey = QStringLiteral("cww/rtspurl");

} // namespace

/// The choice of a source by its URL.
class tst_SelectDeviceDialogUrl final : public QObject, protected ShownDialog
{
    Q_OBJECT

private slots:
    void init() { makeFirstDialog(); }

    void cleanup() { dialog.reset(); }

    void anAcceptedUrlIsRememberedForTheNextTime()
    {
        tabs()->setCurrentIndex(2);
        const QString url = QStringLiteral("rtsp://user:word@127.0.0.1:8554/live");
        QTest::keyClicks(edit("lineEditRtspUrl"), url);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openNetworkDevice);
        QTest::mouseClick(button("pushButtonRTSPConnect"), Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened[0], QVariantList({8, url}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QSettings().value(urlKey).toString(), url);
        makeDialog({});
        QCOMPARE(edit("lineEditRtspUrl")->text(), url);
    }

    void theUrlIsStoredBetweenTheSignalAndTheEnd()
    {
        tabs()->setCurrentIndex(2);
        QTest::keyClicks(edit("lineEditRtspUrl"), QStringLiteral("rtsp://127.0.0.1/live"));
        QList<bool> stored;
        const auto look = [&stored] { stored << QSettings().contains(urlKey); };
        connect(dialog.get(), &SelectDeviceDialog::openNetworkDevice, this, look);
        connect(dialog.get(), &QDialog::accepted, this, look);
        QTest::mouseClick(button("pushButtonRTSPConnect"), Qt::LeftButton);
        QCOMPARE(stored, QList<bool>({false, true}));
    }

    void aUrlThatIsNoneDoesNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("bad port") << QStringLiteral("rtsp://127.0.0.1:port/");
    }

    void aUrlThatIsNoneDoesNothing()
    {
        QFETCH(QString, url);
        tabs()->setCurrentIndex(2);
        QTest::keyClicks(edit("lineEditRtspUrl"), url);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openNetworkDevice);
        QTest::mouseClick(button("pushButtonRTSPConnect"), Qt::LeftButton);
        QCOMPARE(opened.count(), 0);
        QVERIFY(dialog->isVisible());
        QVERIFY(!QSettings().contains(urlKey));
    }
};

QTEST_MAIN(tst_SelectDeviceDialogUrl)
#include "tst_SelectDeviceDialogUrl.moc"
