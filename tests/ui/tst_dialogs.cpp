/*
 * Drives the settings and about dialogs directly. The settings dialog shows and edits an
 * AppSettings object and calls back for printer setup and for saving. The about dialog is shown
 * twice to check its contents. When CORVANTA_SCREENSHOT_DIR is set, the tests also save a picture
 * of each dialog.
 */
#include "tinfo.h"
#include "tsettings.h"
#include "version.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void settingsDialog();
    void aboutDialog();
};

void TestDialogs::settingsDialog()
{
    AppSettings settings;
    settings.workDir = QStringLiteral("/a/very/long/working/directory/that/does/not/fit/into/the/edit/Corvanta");
    settings.printerName = QStringLiteral("Office");
    settings.deviceIp = QStringLiteral("127.0.0.2");
    std::optional<QString> setupAnswer;
    int saves = 0;
    // The first callback answers the printer setup, with an empty optional meaning cancelled. The
    // second counts saves and reports success. The third is left empty.
    TSettings dialog(settings, {[&] { return setupAnswer; }, [&](QString *) {
                                    ++saves;
                                    return true;
                                },
                                {}});
    dialog.show();
    QCOMPARE(dialog.edtVerzeichnisname->text(), settings.workDir);
    // The path is too long for the edit, so the tooltip carries it in full.
    QCOMPARE(dialog.edtVerzeichnisname->toolTip(), settings.workDir);
    QCOMPARE(dialog.edtPrinter->text(), QStringLiteral("Office"));
    QCOMPARE(dialog.edtIPAddress->text(), QStringLiteral("127.0.0.2"));
    QVERIFY(!dialog.btnVerzeichnis->isEnabled());

    // A cancelled printer setup changes nothing; a confirmed one holds at once.
    QTest::mouseClick(dialog.btnDrucker, Qt::LeftButton);
    QCOMPARE(settings.printerName, QStringLiteral("Office"));
    // From here on, the setup callback reports PDF as the chosen printer.
    setupAnswer = QStringLiteral("PDF");
    QTest::mouseClick(dialog.btnDrucker, Qt::LeftButton);
    QCOMPARE(settings.printerName, QStringLiteral("PDF"));
    QCOMPARE(dialog.edtPrinter->toolTip(), QStringLiteral("PDF"));

    // "Abbruch" saves nothing, but the chosen printer stays in effect.
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(saves, 0);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(settings.printerName, QStringLiteral("PDF"));

    // The same dialog object, shown again after the cancel, can still be accepted, and OK calls
    // the save callback once.
    dialog.show();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QCOMPARE(saves, 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString shot = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
    if (!shot.isEmpty()) {
        dialog.show();
        dialog.grab().save(shot + QStringLiteral("/settings.png"));
    }
}

void TestDialogs::aboutDialog()
{
    TInfo info;
    // Two passes check that the contents are still there when the dialog is shown a second time.
    for (int shown = 0; shown < 2; ++shown) {
        info.show();
        QCOMPARE(info.lblVersion->text(), VersionText());
        QVERIFY(info.Link->text().contains(QStringLiteral("https://support.corvanta.example")));
        QVERIFY(!info.imgInfo->pixmap().isNull());
        info.hide();
    }
    const QString shot = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
    if (!shot.isEmpty()) {
        info.show();
        info.grab().save(shot + QStringLiteral("/about.png"));
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
