#include "camera/SelectDeviceDialog.h"

#include <zolens/CWFactory.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString urlKey = QStringLiteral("cww/rtspurl");

} // namespace

class tst_SelectDeviceDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Orvo"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orvo"));
    }

    void init()
    {
        QSettings().clear();
        makeDialog({});
    }

    void cleanup() { dialog.reset(); }

    void theThreeKindsOfSourceHaveATabEach()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select video source"));
        QCOMPARE(tabs()->count(), 3);
        QCOMPARE(tabs()->tabText(0), QStringLiteral("USB"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("Wi-Fi"));
        QCOMPARE(tabs()->tabText(2), QStringLiteral("RTSP Stream"));
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    void camerasAreListedWithTypeAndIndex()
    {
        const auto devices = CWFactory::videoDeviceList();
        QCOMPARE(usbList()->count(), static_cast<int>(devices.size()));
        const auto& last = devices.back();
        const QListWidgetItem* item = usbList()->item(usbList()->count() - 1);
        QCOMPARE(item->text(), QString::fromStdString(last.name));
        QCOMPARE(item->data(Qt::UserRole).toString(),
                 QStringLiteral("%1#%2").arg(last.type).arg(last.index));
        QCOMPARE(usbList()->currentRow(), 0);
        QVERIFY(button("pushButtonOpenCamera")->isEnabled());
    }

    void openTellsTheSelectedCameraAndCloses()
    {
        usbList()->setCurrentRow(usbList()->count() - 1);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openUsbDevice);
        QTest::mouseClick(button("pushButtonOpenCamera"), Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened[0], QVariantList({simulatedType(), 0}));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
    }

    void aDoubleClickOpens()
    {
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openUsbDevice);
        const QRect row = usbList()->visualItemRect(usbList()->item(usbList()->count() - 1));
        QTest::mouseClick(usbList()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(usbList()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened[0], QVariantList({simulatedType(), 0}));
        QVERIFY(!dialog->isVisible());
    }

    void anOpenCameraIsGreyAndCannotBeSelected()
    {
        QList<QPair<int, int>> all;
        for (const auto& device : CWFactory::videoDeviceList())
            all << qMakePair(device.type, device.index);
        makeDialog(all);
        QVERIFY(!usbList()->item(0)->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!usbList()->item(0)->flags().testFlag(Qt::ItemIsSelectable));
        QCOMPARE(usbList()->currentRow(), 0);
        QVERIFY(usbList()->selectedItems().isEmpty());
    }

    void openWithoutSelectionClosesWithoutOpening()
    {
        usbList()->clear();
        button("pushButtonOpenCamera")->setEnabled(true);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openUsbDevice);
        QTest::mouseClick(button("pushButtonOpenCamera"), Qt::LeftButton);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!dialog->isVisible());
    }

    void openFollowsTheSelection()
    {
        usbList()->clearSelection();
        QVERIFY(!button("pushButtonOpenCamera")->isEnabled());
        usbList()->setCurrentRow(-1);
        usbList()->setCurrentRow(0);
        QVERIFY(button("pushButtonOpenCamera")->isEnabled());
    }

    void refreshListsAnew()
    {
        const int count = usbList()->count();
        usbList()->clear();
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(QStringLiteral("%1 devices found.").arg(count)));
        QTest::mouseClick(button("pushButtonRefresh"), Qt::LeftButton);
        QCOMPARE(usbList()->count(), count);
    }

    void onlyACompleteAddressCanBeConnected_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("possible");
        QTest::newRow("complete") << QStringLiteral("192.168.0.17") << true;
        QTest::newRow("octet too large") << QStringLiteral("192.168.0.256") << false;
        QTest::newRow("words") << QStringLiteral("microscope") << false;
        QTest::newRow("IPv6") << QStringLiteral("::1") << false;
    }

    void onlyACompleteAddressCanBeConnected()
    {
        QFETCH(QString, address);
        QFETCH(bool, possible);
        tabs()->setCurrentIndex(1);
        QTest::keyClicks(edit("lineEditTarnlinkAddress"), address);
        QCOMPARE(button("pushButtonTarnlinkConnect")->isEnabled(), possible);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openNetworkDevice);
        QTest::keyClick(edit("lineEditTarnlinkAddress"), Qt::Key_Return);
        QCOMPARE(opened.count(), possible ? 1 : 0);
        if (possible)
            QCOMPARE(opened[0], QVariantList({7, address}));
        QCOMPARE(dialog->isVisible(), !possible);
    }

    void connectStartsEnabledAndIgnoresAnEmptyField()
    {
        tabs()->setCurrentIndex(1);
        QVERIFY(button("pushButtonTarnlinkConnect")->isEnabled());
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openNetworkDevice);
        QTest::mouseClick(button("pushButtonTarnlinkConnect"), Qt::LeftButton);
        QCOMPARE(opened.count(), 0);
        QVERIFY(dialog->isVisible());
    }

    void aBoxInTheListFillsTheAddress()
    {
        tabs()->setCurrentIndex(1);
        auto* list = boxList();
        auto* item = new QListWidgetItem(QStringLiteral("Box 10.0.0.9"));
        item->setData(Qt::UserRole, QStringLiteral("10.0.0.9"));
        list->addItem(item);
        list->setCurrentItem(item);
        QCOMPARE(edit("lineEditTarnlinkAddress")->text(), QStringLiteral("10.0.0.9"));
    }

    void aDoubleClickOnABoxConnectsOnlyToAnAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("possible");
        QTest::newRow("valid") << QStringLiteral("10.0.0.9") << true;
        QTest::newRow("invalid") << QStringLiteral("10.0.0.999") << false;
    }

    void aDoubleClickOnABoxConnectsOnlyToAnAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, possible);
        tabs()->setCurrentIndex(1);
        auto* item = new QListWidgetItem(QStringLiteral("Box"));
        item->setData(Qt::UserRole, address);
        boxList()->addItem(item);
        QSignalSpy opened(dialog.get(), &SelectDeviceDialog::openNetworkDevice);
        const QPoint place = boxList()->visualItemRect(item).center();
        QTest::mouseClick(boxList()->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(boxList()->viewport(), Qt::LeftButton, {}, place);
        QCOMPARE(opened.count(), possible ? 1 : 0);
        QCOMPARE(dialog->isVisible(), !possible);
    }

    void boxesAreLookedForOnlyWhileTheirTabShows()
    {
        const auto* timer = scanTimer();
        QVERIFY(!timer->isActive());
        tabs()->setCurrentIndex(1);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QTest::ignoreMessage(QtDebugMsg, "0 tarnlink devices found.");
        QTest::qWait(1200);
        tabs()->setCurrentIndex(0);
        QVERIFY(!timer->isActive());
    }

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

private:
    void makeDialog(const QList<QPair<int, int>>& opened)
    {
        dialog = std::make_unique<SelectDeviceDialog>(opened, nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    static int simulatedType() { return 3; }
    QTabWidget* tabs() const { return dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget")); }
    QListWidget* usbList() const
    {
        return dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
    }
    QListWidget* boxList() const
    {
        return dialog->findChild<QListWidget*>(QStringLiteral("listWidgetTarnlink"));
    }
    QPushButton* button(const char* name) const
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QTimer* scanTimer() const { return dialog->findChild<QTimer*>(QStringLiteral("scanTimer")); }

    std::unique_ptr<SelectDeviceDialog> dialog;
};

QTEST_MAIN(tst_SelectDeviceDialog)
#include "tst_SelectDeviceDialog.moc"
