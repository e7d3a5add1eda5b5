/*
 * Tests the connection dialog against FakeControllers on loopback. The tests cover the search
 * broadcast and the grid of replies, the password and port queries that a chosen row sends, and
 * the five-attempt limit on unanswered queries. They also cover the direct-connection check and
 * what OK and Cancel write into AppSettings. Commands run asynchronously: a test starts one with a
 * click or a select call, then waits for isBusy to drop or for the finished signal.
 * Dialogs::answerNext queues replies so that a message box cannot block, and shownTexts records
 * every message for the checks.
 */
#include "dialogs.h"
#include "fakecontrollers.h"
#include "textcache.h"
#include "tschnittstelle.h"
#include "udplink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

class TestTSchnittstelle : public QObject
{
    Q_OBJECT

private:
    // Builds the settings, link and dialog for one test. Member order matters: the dialog is
    // constructed from references to the two members declared before it.
    struct Fixture
    {
        AppSettings settings;
        UdpLink link;
        TSchnittstelle dialog{settings, link};
        // Every fixture sets the dialog's wait step to 1, while the tests against separate
        // processes use 2.
        Fixture() { dialog.setWaitStep(1); }
        // Shows the dialog and lets its first search run out.
        void open()
        {
            dialog.show();
            // lblAnzahl is emptied when a search starts and filled when it ends, so a non-empty
            // label shows that the opening search is over.
            QTRY_VERIFY(!dialog.lblAnzahl->text().isEmpty());
        }
        // Commands return at once; this waits until the running one has ended.
        bool settle()
        {
            // Polls isBusy for up to 20 s and returns false on timeout, which the caller's QVERIFY
            // turns into a failure.
            return QTest::qWaitFor([this] { return !dialog.isBusy(); }, 20000);
        }
        // The dialog's own timers, which drive its waits.
        bool timersStopped() const
        {
            // Only direct children are counted, so timers of nested widgets are ignored. With no
            // timers at all the result is true.
            const auto timers = dialog.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            return std::none_of(timers.begin(), timers.end(), [](const QTimer *t) { return t->isActive(); });
        }
        // The four cells of a grid row, joined by "|".
        QString row(int r) const
        {
            QStringList cells;
            // Cells are read column first, as gridCell takes them; row 0 is the header row.
            for (int c = 0; c < 4; ++c)
                cells << dialog.gridCell(c, r);
            return cells.join(QLatin1Char('|'));
        }
    };

private slots:
    void initTestCase();
    void init();
    void listsOneRowPerController();
    void listsRepliesWithoutMacSeparately();
    void showsNothingFound();
    void choosingARowAsksPasswordAndPort();
    void parameterAnswerWithoutNul();
    void unansweredQueryEndsAfterFiveAttempts();
    void emptyRowSendsPortQueryWithoutMac();
    void directConnection_data();
    void directConnection();
    void cancelKeepsEverything();
    void wrongPortTakesNothing();
    void closingStopsTheRunningCommand_data();
    void closingStopsTheRunningCommand();
    void secondSearchReplacesTheRunningOne();
    void anotherRowRestartsTheQueries();
    void rowChosenDuringASearchIsIgnored();
};

// The text cache is filled once for the whole run, before any dialog needs its texts.
void TestTSchnittstelle::initTestCase()
{
    TextCache::instance().fill();
}

void TestTSchnittstelle::init()
{
    // Only the recorded texts are reset here, not the queued answers, so each test queues exactly
    // the answers it expects to use.
    Dialogs::clearShownTexts();
}

// Sets up four fake controllers: the first answers the search twice, the third sits on another
// port, and the fourth sends an unreadable reply. ReplyCount is then 2 + 1 + 1 = 4, with nothing
// counted from the other port. The grid holds a header, two controller rows and one empty row, and
// the label names two devices because the repeated reply adds no row.
void TestTSchnittstelle::listsOneRowPerController()
{
    FakeControllers net;
    QVERIFY(net.listening());
    net.add(QStringLiteral("127.0.0.2"), "00:1A:2B:3C:4D:01").searchReplies = 2;
    auto &second = net.add(QStringLiteral("127.0.0.3"), "00:1A:2B:3C:4D:02");
    second.name = "Station 2";
    second.version = "0000CD0003";
    // Replies from another port are neither listed nor counted.
    net.add(QStringLiteral("127.0.0.4"), "00:1A:2B:3C:4D:03").port = 8002;
    // An unreadable reply from the controller's port counts but gives no row.
    net.add(QStringLiteral("127.0.0.5"), "x").searchReply = "garbage without NUL";
    QVERIFY(net.start());

    Fixture f;
    f.open();
    // The first broadcast is the search request sent when the dialog opened.
    QCOMPARE(net.broadcasts.value(0), QByteArray("0 1 A"));
    // With no command running, the link stays on the search handler.
    QCOMPARE(f.link.OnUDPRead(), QStringLiteral("SearchUDPRead"));
    QCOMPARE(f.dialog.ReplyCount, 4);
    QCOMPARE(f.dialog.QueryState, int(TSchnittstelle::Idle));
    QCOMPARE(f.dialog.lblAnzahl->text(), QStringLiteral("2 Geräte gefunden"));
    QCOMPARE(f.dialog.gridRowCount(), 4);
    QCOMPARE(f.row(0), QStringLiteral("IP|MAC|Devicename|Version"));
    QCOMPARE(f.row(1), QStringLiteral("127.0.0.2|00:1A:2B:3C:4D:01|Spuele|2.21.3"));
    QCOMPARE(f.row(2), QStringLiteral("127.0.0.3|00:1A:2B:3C:4D:02|Station 2|2.5.3"));
    QCOMPARE(f.row(3), QStringLiteral("|||"));

    // A second search starts afresh.
    net.controllers[0]->searchReplies = 0;
    QTest::mouseClick(f.dialog.btnSuchen, Qt::LeftButton);
    // The click clears the label synchronously, before any reply arrives.
    QVERIFY(f.dialog.lblAnzahl->text().isEmpty());
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.ReplyCount, 2);
    QCOMPARE(f.dialog.gridRowCount(), 3);
    QCOMPARE(f.dialog.gridCell(0, 1), QStringLiteral("127.0.0.3"));
    QCOMPARE(f.dialog.lblAnzahl->text(), QStringLiteral("1 Geräte gefunden"));
}

// Two replies that both have an empty MAC still give two list entries, plus two grid rows beside
// the header and the empty row.
void TestTSchnittstelle::listsRepliesWithoutMacSeparately()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "");
    net.add(QStringLiteral("127.0.0.3"), "");
    QVERIFY(net.start());
    Fixture f;
    f.open();
    QCOMPARE(f.dialog.ReglerList.size(), size_t(2));
    QCOMPARE(f.dialog.gridRowCount(), 4);
}

// With no controller at all, the grid keeps only its header and the empty last row.
void TestTSchnittstelle::showsNothingFound()
{
    Fixture f;
    f.open();
    QCOMPARE(f.dialog.lblAnzahl->text(), QStringLiteral("0 Geräte gefunden"));
    QCOMPARE(f.dialog.gridRowCount(), 2);
    QCOMPARE(f.row(1), QStringLiteral("|||"));
}

// Choosing a row fills the address at once, then queries that controller's password and port; each
// request starts with the controller's MAC.
void TestTSchnittstelle::choosingARowAsksPasswordAndPort()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    auto &second = net.add(QStringLiteral("127.0.0.3"), "M2");
    // Built with an explicit length so that the embedded NUL survives; the edit must show only the
    // part before it.
    second.passwordAnswer = QByteArray("0 7 secret\0ignored", 18);
    second.portAnswer = QByteArray("0 7 9000\0", 9);
    QVERIFY(net.start());
    Fixture f;
    f.open();
    // A click on the second row, as the operator does it.
    const QRect cell = f.dialog.sgRegler->visualRect(f.dialog.sgRegler->model()->index(1, 2));
    // A real mouse click on the row's cell, so the grid's own selection handling starts the
    // queries rather than a direct call.
    QTest::mouseClick(f.dialog.sgRegler->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.3"));
    QVERIFY(f.dialog.isBusy());
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("secret"));
    QCOMPARE(f.dialog.edtPort->text(), QStringLiteral("9000"));
    // After the search request, exactly one password request and one port request went out, since
    // both were answered the first time.
    QCOMPARE(net.broadcasts.mid(1), (QList<QByteArray>{"M2 6 R UDP Pass", "M2 6 R UDP Port"}));
    QVERIFY(Dialogs::shownTexts().isEmpty());

    // The arrow keys choose a row as well.
    f.dialog.activateWindow();
    f.dialog.sgRegler->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QTest::keyClick(f.dialog.sgRegler, Qt::Key_Up);
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.2"));
    // The first controller's password comes from the fake's default answer.
    QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("5829"));
    QTest::keyClick(f.dialog.sgRegler, Qt::Key_Down);
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.3"));
    QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("secret"));
    // Seven broadcasts in all: the search, then one password request and one port request for each
    // of the three row choices.
    QCOMPARE(net.broadcasts.size(), 7);

    QTest::mouseClick(f.dialog.btnOK, Qt::LeftButton);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.settings.deviceIp, QStringLiteral("127.0.0.3"));
    QCOMPARE(f.settings.devicePassword, QStringLiteral("secret"));
    QCOMPARE(f.settings.devicePort, 9000);
    // useBroadcast stays false because the local network mode was in use.
    QCOMPARE(f.settings.useBroadcast, false);
}

// Answers that lack a closing NUL are still read in full.
void TestTSchnittstelle::parameterAnswerWithoutNul()
{
    FakeControllers net;
    auto &c = net.add(QStringLiteral("127.0.0.2"), "M1");
    c.passwordAnswer = "0 7 pw";
    c.portAnswer = "0 7 1234";
    QVERIFY(net.start());
    Fixture f;
    f.open();
    f.dialog.sgReglerSelectCell(0, 1);
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("pw"));
    QCOMPARE(f.dialog.edtPort->text(), QStringLiteral("1234"));
    // One request each: the answers ended the queries.
    QCOMPARE(net.broadcasts.size(), 3);
}

// The chosen controller never answers the password query. After five attempts one no-answer
// message is shown, and the port query still runs and is answered at its first attempt.
void TestTSchnittstelle::unansweredQueryEndsAfterFiveAttempts()
{
    FakeControllers net;
    auto &c = net.add(QStringLiteral("127.0.0.2"), "M1");
    c.passwordAnswer.clear();
    QVERIFY(net.start());
    Fixture f;
    f.settings.devicePassword = QStringLiteral("old");
    f.open();
    Dialogs::answerNext({QMessageBox::Ok});
    // Text typed into the edit while the query waits neither ends the
    // attempts nor makes them endless.
    QTimer::singleShot(5, &f.dialog, [&] { f.dialog.edtPasswort->setText(QStringLiteral("typed")); });
    f.dialog.sgReglerSelectCell(1, 1);
    QVERIFY(f.settle());
    QCOMPARE(net.broadcasts.count("M1 6 R UDP Pass"), 5);
    QCOMPARE(net.broadcasts.count("M1 6 R UDP Port"), 1);
    QCOMPARE(f.dialog.Tries, 0); // of the port query, which was answered
    QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Keine Antwort vom Gerät.")});
    QCOMPARE(f.dialog.edtPort->text(), QStringLiteral("4711"));
    // OK with an empty password edit leaves the old stored password in place, while the answered
    // port is taken.
    f.dialog.edtPasswort->clear();
    f.dialog.btnOKClick();
    QCOMPARE(f.settings.devicePassword, QStringLiteral("old"));
    QCOMPARE(f.settings.devicePort, 4711);
}

// With one controller answering, row 2 is the empty row. Choosing it clears the address and sends
// only port queries, each with an empty MAC, which is why every request starts with a space. The
// five unanswered attempts end in the no-answer message.
void TestTSchnittstelle::emptyRowSendsPortQueryWithoutMac()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    Fixture f;
    f.open();
    f.dialog.edtIPAdresse->setText(QStringLiteral("127.0.0.9"));
    Dialogs::answerNext({QMessageBox::Ok});
    f.dialog.sgReglerSelectCell(0, 2);
    QVERIFY(f.settle());
    QCOMPARE(f.dialog.edtIPAdresse->text(), QString());
    QCOMPARE(net.broadcasts.mid(1), QList<QByteArray>(5, " 6 R UDP Port"));
    QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Keine Antwort vom Gerät.")});
}

// Each row gives the number of search replies per fake controller and whether a direct connection
// is accepted. One reply allows it, and so does no reply at all once the port query has failed.
// Two replies, whether from one controller or from two, refuse it.
void TestTSchnittstelle::directConnection_data()
{
    QTest::addColumn<QList<int>>("repliesPerController");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("messages");
    const QString noAnswer = QStringLiteral("Keine Antwort vom Gerät.");
    QTest::newRow("one controller") << QList<int>{1} << true << QStringList();
    QTest::newRow("none: allowed after the port query failed")
        << QList<int>{} << true << QStringList{noAnswer};
    QTest::newRow("one controller answering twice")
        << QList<int>{2} << false << QStringList{QStringLiteral("Direktverbindung nicht möglich.")};
    QTest::newRow("two controllers") << QList<int>{1, 1} << false
                                     << QStringList{QStringLiteral("Direktverbindung nicht möglich.")};
}

void TestTSchnittstelle::directConnection()
{
    QFETCH(QList<int>, repliesPerController);
    QFETCH(bool, allowed);
    QFETCH(QStringList, messages);
    FakeControllers net;
    // Controller i sits at the loopback address ending in i + 2, with MAC "M" followed by i + 1,
    // and answers the search the given number of times.
    for (int i = 0; i < repliesPerController.size(); ++i)
        net.add(QStringLiteral("127.0.0.%1").arg(i + 2), "M" + QByteArray::number(i + 1)).searchReplies =
            repliesPerController[i];
    QVERIFY(net.start());
    Fixture f;
    f.open();
    // The height with the list panel shown, for comparison after the mode switch.
    const int localHeight = f.dialog.height();
    Dialogs::answerNext({QMessageBox::Ok});
    // Index 1 is the direct-connection mode, and the select call runs the handler as a user's
    // choice would.
    f.dialog.cbVerbindungsart->setCurrentIndex(1);
    f.dialog.cbVerbindungsartSelect();
    // The list stays disabled while its selection is handled.
    QVERIFY(!f.dialog.cbVerbindungsart->isEnabled());
    QVERIFY(!f.dialog.btnOK->isEnabled());
    QVERIFY(f.settle());
    QCOMPARE(Dialogs::shownTexts(), messages);
    QCOMPARE(f.dialog.Direct, allowed);
    QCOMPARE(f.dialog.btnOK->isEnabled(), allowed);
    QVERIFY(f.dialog.cbVerbindungsart->isEnabled());
    QVERIFY(f.dialog.pnlList->isHidden());
    // The list panel is hidden in direct mode, so the dialog becomes shorter.
    QVERIFY(f.dialog.height() < localHeight);
    if (allowed && !repliesPerController.isEmpty()) {
        // With one controller, its answered password and port fill the edits.
        QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("5829"));
        QCOMPARE(f.dialog.edtPort->text(), QStringLiteral("4711"));
    }
    if (allowed) {
        f.dialog.btnOKClick();
        // OK in direct mode stores useBroadcast as true.
        QCOMPARE(f.settings.useBroadcast, true);
        return;
    }
    // Back to the local network: the list returns and "OK" is possible again.
    f.dialog.cbVerbindungsart->setCurrentIndex(0);
    f.dialog.cbVerbindungsartSelect();
    QVERIFY(f.dialog.btnOK->isEnabled());
    QVERIFY(!f.dialog.pnlList->isHidden());
    QCOMPARE(f.dialog.height(), localHeight);
    QCOMPARE(f.dialog.Direct, false);
}

// With useBroadcast already true, the dialog opens in direct mode, yet showing it leaves the list
// panel visible. After a switch to local mode and a row choice, Cancel must leave every stored
// setting unchanged.
void TestTSchnittstelle::cancelKeepsEverything()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    Fixture f;
    f.settings.useBroadcast = true;
    const AppSettings before = f.settings;
    f.open();
    QCOMPARE(f.dialog.cbVerbindungsart->currentIndex(), 1);
    QVERIFY(!f.dialog.pnlList->isHidden()); // showing does not change the layout
    f.dialog.cbVerbindungsart->setCurrentIndex(0);
    f.dialog.cbVerbindungsartSelect();
    f.dialog.sgReglerSelectCell(0, 1);
    QVERIFY(f.settle());
    QTest::mouseClick(f.dialog.btnCancel, Qt::LeftButton);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.settings.deviceIp, before.deviceIp);
    QCOMPARE(f.settings.devicePassword, before.devicePassword);
    QCOMPARE(f.settings.devicePort, before.devicePort);
    QCOMPARE(f.settings.useBroadcast, true);
    // The edits keep their text for the next showing.
    f.open();
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.2"));
}

// A port that does not parse as a number makes OK show one message and keep the dialog open,
// writing no field to the settings. Once the port is numeric, the same OK stores both the address
// and the port.
void TestTSchnittstelle::wrongPortTakesNothing()
{
    Fixture f;
    f.open();
    f.dialog.edtIPAdresse->setText(QStringLiteral("127.0.0.7"));
    f.dialog.edtPasswort->setText(QStringLiteral("pw"));
    f.dialog.edtPort->setText(QStringLiteral("80a"));
    Dialogs::answerNext({QMessageBox::Ok});
    f.dialog.btnOKClick();
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(f.dialog.isVisible());
    // Both still hold the values AppSettings starts with.
    QCOMPARE(f.settings.deviceIp, QStringLiteral("0.0.0.0"));
    QCOMPARE(f.settings.devicePassword, QStringLiteral("5829"));
    f.dialog.edtPort->setText(QStringLiteral("8000"));
    f.dialog.btnOKClick();
    QCOMPARE(f.settings.deviceIp, QStringLiteral("127.0.0.7"));
    QCOMPARE(f.settings.devicePort, 8000);
}

// Each row names the command that is running when the dialog closes, and the request whose count
// must stop growing.
void TestTSchnittstelle::closingStopsTheRunningCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("lastRequest");
    QTest::newRow("search") << QStringLiteral("search") << QByteArray("0 1 A");
    QTest::newRow("query") << QStringLiteral("query") << QByteArray("M1 6 R UDP Pass");
    QTest::newRow("direct connection") << QStringLiteral("direct") << QByteArray("0 1 A");
}

// The window's close button while a command waits: the command stops with
// the dialog, nothing more is sent or shown, and the receive slot is empty.
void TestTSchnittstelle::closingStopsTheRunningCommand()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, lastRequest);
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1").passwordAnswer.clear();
    QVERIFY(net.start());
    Fixture f;
    f.open();
    // After the opening search, the link dispatches to the search handler.
    QCOMPARE(f.link.OnUDPRead(), QStringLiteral("SearchUDPRead"));
    QSignalSpy finished(&f.dialog, &TSchnittstelle::finished);
    // Answered only so that a message that should not come cannot block.
    Dialogs::answerNext({QMessageBox::Ok});
    if (command == QLatin1String("search")) {
        QTest::mouseClick(f.dialog.btnSuchen, Qt::LeftButton);
    } else if (command == QLatin1String("query")) {
        f.dialog.sgReglerSelectCell(0, 1);
    } else {
        f.dialog.cbVerbindungsart->setCurrentIndex(1);
        f.dialog.cbVerbindungsartSelect();
    }
    QVERIFY(f.dialog.isBusy());
    f.dialog.close();
    QVERIFY(!f.dialog.isVisible());
    QVERIFY(!f.dialog.isBusy());
    QVERIFY(f.timersStopped());
    // Closing the dialog empties the link's receive handler.
    QCOMPARE(f.link.OnUDPRead(), QString());
    QVERIFY(f.dialog.cbVerbindungsart->isEnabled());
    // Long enough for three more attempts of a query that had gone on.
    QTest::qWait(300);
    // The search request counts twice: once for the opening search and once for the interrupted
    // command, since the direct check sends it too. A stopped query sent its password request only
    // once.
    QCOMPARE(net.broadcasts.count(lastRequest), lastRequest == "0 1 A" ? 2 : 1);
    // The port query, which would follow the password query, never started.
    QCOMPARE(net.broadcasts.count("M1 6 R UDP Port"), 0);
    QVERIFY(finished.isEmpty());
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// A search started while one runs takes its place: one end, with the
// results of the second.
void TestTSchnittstelle::secondSearchReplacesTheRunningOne()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    Fixture f;
    f.open();
    QSignalSpy finished(&f.dialog, &TSchnittstelle::finished);
    QTest::mouseClick(f.dialog.btnSuchen, Qt::LeftButton);
    QTest::mouseClick(f.dialog.btnSuchen, Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    // Long enough for the first search to have ended a second time.
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    // No timer of the replaced search is left running.
    QVERIFY(f.timersStopped());
    QCOMPARE(net.broadcasts.count("0 1 A"), 3);
    QCOMPARE(f.dialog.lblAnzahl->text(), QStringLiteral("1 Geräte gefunden"));
    QCOMPARE(f.dialog.gridRowCount(), 3);
}

// Another row chosen while the first row's query waits: the first query
// stops without its message, the new row's queries run to their end.
void TestTSchnittstelle::anotherRowRestartsTheQueries()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1").passwordAnswer.clear();
    auto &second = net.add(QStringLiteral("127.0.0.3"), "M2");
    second.passwordAnswer = QByteArray("0 7 secret\0", 11);
    QVERIFY(net.start());
    Fixture f;
    f.open();
    QCOMPARE(f.dialog.gridCell(1, 1), QStringLiteral("M1"));
    QSignalSpy finished(&f.dialog, &TSchnittstelle::finished);
    Dialogs::answerNext({QMessageBox::Ok});
    f.dialog.sgReglerSelectCell(0, 1);
    f.dialog.sgReglerSelectCell(0, 2);
    QVERIFY(finished.wait(20000));
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.3"));
    QCOMPARE(f.dialog.edtPasswort->text(), QStringLiteral("secret"));
    // The port edit shows the second controller's default port answer.
    QCOMPARE(f.dialog.edtPort->text(), QStringLiteral("4711"));
    QCOMPARE(net.broadcasts.mid(1),
             (QList<QByteArray>{"M1 6 R UDP Pass", "M2 6 R UDP Pass", "M2 6 R UDP Port"}));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// While a search runs the grid holds only its empty row: choosing it neither
// stops the search nor sends a query.
void TestTSchnittstelle::rowChosenDuringASearchIsIgnored()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    Fixture f;
    f.open();
    f.dialog.edtIPAdresse->setText(QStringLiteral("127.0.0.9"));
    QSignalSpy finished(&f.dialog, &TSchnittstelle::finished);
    Dialogs::answerNext({QMessageBox::Ok});
    QTest::mouseClick(f.dialog.btnSuchen, Qt::LeftButton);
    // Here row 1 is the empty row, because the grid was cleared when the search began.
    f.dialog.sgReglerSelectCell(0, 1);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(f.dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.9"));
    QCOMPARE(f.dialog.lblAnzahl->text(), QStringLiteral("1 Geräte gefunden"));
    QCOMPARE(net.broadcasts, (QList<QByteArray>{"0 1 A", "0 1 A"}));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

QTEST_MAIN(TestTSchnittstelle)
#include "tst_tschnittstelle.moc"
