/*
 * Finds controllers with a UDP broadcast, lists them in a grid, asks the chosen one for its
 * password and port, and on OK writes address, password, port and connection kind into the
 * settings. Each operator action runs as a command: beginCommand stops the previous one, then
 * search or queryParameter sends a broadcast and arms the single-shot timer with a Step. stepEnded
 * reacts to that step, and proceed runs the stored continuation, which chains search, password
 * query and port query until endCommand emits finished. Replies come through SearchUDPRead, where
 * QueryState decides whether a datagram is a search reply or a parameter answer. Closing calls
 * FormClose, which stops the command and drops the link handler.
 */
#include "tschnittstelle.h"

#include "controller.h"
#include "dialogs.h"
#include "text1252.h"
#include "texts.h"
#include "udplink.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace {

// The window frame the dialog heights of the layout include.
constexpr int FrameHeight = 25;
// Wide enough for a whole address and MAC in the grid.
constexpr int Width = 480;

QLabel *label(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}

} // namespace

TSchnittstelle::TSchnittstelle(AppSettings &settings, UdpLink &link, QWidget *parent)
    : QDialog(parent), IdUDPServer1(link), m_settings(settings)
{
    setObjectName(QStringLiteral("TSchnittstelle"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_lblVerbindungsart = label(QString(), this, 8, 14);
    cbVerbindungsart = new QComboBox(this);
    cbVerbindungsart->setObjectName(QStringLiteral("cbVerbindungsart"));
    // Both texts are set in retranslateUi; index 0 is the local network and index 1 the direct
    // connection, as cbVerbindungsartSelect and FormShow expect.
    cbVerbindungsart->addItems({QString(), QString()});
    cbVerbindungsart->setGeometry(104, 10, 180, 24);

    pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    pnlList->setGeometry(0, 44, Width, 190);
    // The one row is the empty row that always follows the listed controllers.
    sgRegler = new QTableWidget(1, 4, pnlList);
    sgRegler->setObjectName(QStringLiteral("sgRegler"));
    sgRegler->setGeometry(8, 0, Width - 16, 152);
    sgRegler->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgRegler->setSelectionMode(QAbstractItemView::SingleSelection);
    sgRegler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgRegler->verticalHeader()->hide();
    sgRegler->verticalHeader()->setDefaultSectionSize(20);
    sgRegler->horizontalHeader()->setHighlightSections(false);
    sgRegler->horizontalHeader()->setStretchLastSection(true);
    // The widths add up to 448 of the grid's 464 pixels; the last column stretches over the rest.
    const int widths[] = {108, 128, 150, 62};
    for (int c = 0; c < 4; ++c)
        sgRegler->setColumnWidth(c, widths[c]);
    btnSuchen = new QPushButton(pnlList);
    btnSuchen->setObjectName(QStringLiteral("btnSuchen"));
    btnSuchen->setGeometry(8, 160, 75, 25);
    lblAnzahl = new QLabel(pnlList);
    lblAnzahl->setObjectName(QStringLiteral("lblAnzahl"));
    lblAnzahl->setGeometry(96, 164, 290, 18);

    pnlEinstellungenLokal = new QWidget(this);
    pnlEinstellungenLokal->setObjectName(QStringLiteral("pnlEinstellungenLokal"));
    pnlEinstellungenLokal->setGeometry(0, 240, Width, 92);
    // The caption is passed by reference so that the member pointer for each label is set here.
    const auto edit = [this](QLabel *&caption, const char *name, int y) {
        caption = label(QString(), pnlEinstellungenLokal, 8, y + 4);
        auto *e = new QLineEdit(pnlEinstellungenLokal);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(104, y, 180, 24);
        return e;
    };
    edtIPAdresse = edit(m_lblIPAdresse, "edtIPAdresse", 0);
    edtPasswort = edit(m_lblPasswort, "edtPasswort", 30);
    edtPort = edit(m_lblPort, "edtPort", 60);

    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_timer = new QTimer(this);
    // Each step re-arms the timer itself, with the wait that step needs.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TSchnittstelle::stepEnded);
    retranslateUi();
    // The dialog starts in the local layout; FormShow only sets the list's index, so the layout
    // follows the stored kind only after the operator picks one.
    layoutFor(false);

    connect(btnSuchen, &QPushButton::clicked, this, &TSchnittstelle::SearchRegler);
    connect(cbVerbindungsart, &QComboBox::activated, this, &TSchnittstelle::cbVerbindungsartSelect);
    connect(btnOK, &QPushButton::clicked, this, &TSchnittstelle::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click takes a row; so does moving with the keys, but not a change
    // of the current cell that the program makes while it fills the grid.
    connect(sgRegler, &QTableWidget::cellClicked, this,
            [this](int row, int column) { sgReglerSelectCell(column, row + 1); });
    connect(sgRegler, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Programmatic cell changes are filtered out by m_filling; a pressed mouse button means
        // cellClicked already handles the change; row plus one turns the table row into a grid
        // row, whose row 0 is the header.
        if (!m_filling && row >= 0 && QApplication::mouseButtons() == Qt::NoButton && sgRegler->hasFocus())
            sgReglerSelectCell(column, row + 1);
    });
}

TSchnittstelle::~TSchnittstelle()
{
    // Only an open dialog still has a command and a link handler to remove.
    if (m_open)
        FormClose();
}

void TSchnittstelle::retranslateUi()
{
    setWindowTitle(tr("Schnittstelle"));
    m_lblVerbindungsart->setText(tr("Verbindungsart:"));
    m_lblVerbindungsart->adjustSize();
    // A longer caption in another language pushes the list to its right.
    cbVerbindungsart->move(std::max(104, m_lblVerbindungsart->geometry().right() + 8), cbVerbindungsart->y());
    cbVerbindungsart->setItemText(0, tr("Lokales Netzwerk"));
    cbVerbindungsart->setItemText(1, tr("Direktverbindung"));
    btnSuchen->setText(tr("Suchen"));
    m_lblIPAdresse->setText(tr("IP-Adresse"));
    m_lblPasswort->setText(tr("Passwort"));
    m_lblPort->setText(tr("Port"));
    for (QLabel *l : {m_lblIPAdresse, m_lblPasswort, m_lblPort})
        l->adjustSize();
    btnOK->setText(tr("OK"));
    btnCancel->setText(tr("Abbrechen"));
    sgRegler->setHorizontalHeaderLabels(
        {QStringLiteral("IP"), QStringLiteral("MAC"), tx(TextId::SDevicename), tx(TextId::SVersion)});
}

void TSchnittstelle::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TSchnittstelle::layoutFor(bool direct)
{
    // Both heights include the 25-pixel frame; the direct layout leaves 105 pixels, enough for the
    // buttons at 70 to 95.
    const int height = direct ? 130 : 400;
    const int buttonTop = direct ? 70 : 340;
    pnlList->setVisible(!direct);
    pnlEinstellungenLokal->setVisible(!direct);
    btnOK->setGeometry(Width - 170, buttonTop, 75, 25);
    btnCancel->setGeometry(Width - 87, buttonTop, 75, 25);
    setFixedSize(Width, height - FrameHeight);
}

int TSchnittstelle::gridRowCount() const
{
    // Row 0 is the header, so three controllers give four table rows and a count of five.
    return sgRegler->rowCount() + 1;
}

QString TSchnittstelle::gridCell(int column, int row) const
{
    // Rows from 1 map to table row minus one; a cell without an item, such as one in the trailing
    // empty row, reads as an empty string.
    const QTableWidgetItem *item = row >= 1 ? sgRegler->item(row - 1, column) : nullptr;
    if (row == 0)
        return sgRegler->horizontalHeaderItem(column) ? sgRegler->horizontalHeaderItem(column)->text()
                                                      : QString();
    return item ? item->text() : QString();
}

void TSchnittstelle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A second show event, for example after restoring the window, must not restart the search.
    if (m_open)
        return;
    m_open = true;
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // The search starts once the dialog is on the screen.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have closed before this zero-delay call runs.
        if (m_open)
            FormShow();
    });
}

void TSchnittstelle::FormShow()
{
    sgRegler->setHorizontalHeaderLabels(
        {QStringLiteral("IP"), QStringLiteral("MAC"), tx(TextId::SDevicename), tx(TextId::SVersion)});
    lblAnzahl->clear();
    Direct = m_settings.useBroadcast;
    // Only showing the kind; the layout changes when the operator picks one.
    cbVerbindungsart->setCurrentIndex(Direct ? 1 : 0);
    SearchRegler();
}

void TSchnittstelle::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TSchnittstelle::FormClose()
{
    m_open = false;
    stopCommand();
    // The link outlives the dialog, so its handler must not call into it once closed.
    IdUDPServer1.clearOnUDPRead();
}

void TSchnittstelle::beginCommand()
{
    // Stopping first ensures that a pending step or continuation of the previous command cannot
    // run into the new one.
    stopCommand();
    m_running = true;
}

void TSchnittstelle::stopCommand()
{
    // A step that has not yet run belongs to the stopped command; the count
    // tells it apart after a message box has returned.
    ++m_command;
    m_timer->stop();
    m_step = Step::None;
    m_then = nullptr;
    m_running = false;
    QueryState = Idle;
    // Only the switch to a direct connection disables the list, for its
    // duration.
    cbVerbindungsart->setEnabled(true);
}

void TSchnittstelle::endCommand()
{
    m_running = false;
    // finished comes only from here, so a stopped command never emits it.
    emit finished();
}

void TSchnittstelle::proceed()
{
    m_step = Step::None;
    // The next step may set a new one.
    const Then then = std::move(m_then);
    // A moved-from std::function has an unspecified state; clearing it makes sure no old
    // continuation remains if the next step sets none.
    m_then = nullptr;
    if (then)
        then();
}

bool TSchnittstelle::informInCommand(const QString &text)
{
    const quint64 command = m_command;
    Dialogs::inform(this, QString(), text);
    // If a newer command or a close ran while the message was open, stopCommand has raised
    // m_command and the comparison fails.
    return command == m_command;
}

void TSchnittstelle::stepEnded()
{
    switch (m_step) {
    case Step::Search:
        endSearch();
        return;
    case Step::Attempt:
        // An attempt counts as unanswered until the answer has arrived,
        // whatever the edit holds, so that the query always ends after five
        // attempts.
        ++Tries;
        // The first send plus four resends make five attempts; with the default step of 10 ms each
        // waits 1000 ms, about five seconds in all.
        if (Tries < 5) {
            IdUDPServer1.Broadcast(m_request, ControllerLink::TextPort);
            m_timer->start(100 * m_waitStep);
            return;
        }
        // With the step cleared, a late answer still fills the edit but no longer re-arms the
        // timer while the message is open.
        m_step = Step::None;
        if (informInCommand(tx(TextId::SKeineAntwortVomGeraet)))
            proceed();
        return;
    case Step::Answered:
        proceed();
        return;
    case Step::None:
        return;
    }
}

void TSchnittstelle::SearchRegler()
{
    beginCommand();
    search([this] { endCommand(); });
}

void TSchnittstelle::search(Then then)
{
    ReplyCount = 0;
    QueryState = Discovering;
    ReglerList.clear();
    // Clearing moves the current cell; m_filling keeps that from counting as a choice.
    m_filling = true;
    sgRegler->clearContents();
    sgRegler->setRowCount(1);
    m_filling = false;
    lblAnzahl->clear();
    IdUDPServer1.setOnUDPRead(QStringLiteral("SearchUDPRead"),
                              [this](const Datagram &datagram) { SearchUDPRead(datagram); });
    IdUDPServer1.Broadcast(QString::fromLatin1(ControllerLink::DiscoveryRequest), ControllerLink::TextPort);
    m_then = std::move(then);
    m_step = Step::Search;
    // With the default step of 10 ms the search collects replies for 1000 ms before endSearch
    // runs.
    m_timer->start(100 * m_waitStep);
}

void TSchnittstelle::endSearch()
{
    QueryState = Idle;
    // The count is the number of distinct controllers, not ReplyCount.
    lblAnzahl->setText(QString::number(ReglerList.size()) + tx(TextId::SGerteGefunden));
    fillGrid();
    proceed();
}

void TSchnittstelle::fillGrid()
{
    m_filling = true;
    sgRegler->clearContents();
    // One row more than there are controllers, for the trailing empty row.
    sgRegler->setRowCount(int(ReglerList.size()) + 1);
    for (int row = 0; row < int(ReglerList.size()); ++row) {
        const sctRegler &r = ReglerList[size_t(row)];
        const QString cells[] = {r.IP, r.MAC, r.DeviceName, r.Version};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // The narrow columns cut addresses and MACs short.
            item->setToolTip(cells[column]);
            sgRegler->setItem(row, column, item);
        }
    }
    // Like a grid that always has a current cell: the first row, taken only
    // when the operator picks it.
    sgRegler->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    m_filling = false;
}

void TSchnittstelle::SearchUDPRead(const Datagram &datagram)
{
    switch (QueryState) {
    case Discovering: {
        // Only replies from the text port count.
        if (datagram.PeerPort != ControllerLink::TextPort)
            return;
        // Counted before parsing and the duplicate check, so two replies carrying the same MAC
        // give ReplyCount 2 but one entry, and the direct connection is then refused.
        ++ReplyCount;
        sctRegler regler;
        if (!ParseReglerReply(datagram.bytes(), datagram.PeerIP, regler))
            return;
        // Entries without a MAC are never treated as duplicates.
        if (!regler.MAC.isEmpty()) {
            for (const sctRegler &known : ReglerList)
                if (known.MAC == regler.MAC)
                    return;
        }
        ReglerList.push_back(regler);
        return;
    }
    case PasswordAsked:
    case PortAsked: {
        const auto value = ControllerLink::parameterAnswer(datagram);
        if (!value)
            return;
        QLineEdit *edit = QueryState == PasswordAsked ? edtPasswort : edtPort;
        // queryParameter cleared the edit, so this is the first answer's text.
        edit->setText(edit->text() + Text1252::decode(*value));
        // Idle makes any later answer to the same query be ignored.
        QueryState = Idle;
        // The answer ends the attempt at once; the query goes on from the
        // timer's next turn rather than inside the link's delivery.
        if (m_step == Step::Attempt) {
            m_step = Step::Answered;
            m_timer->start(0);
        }
        return;
    }
    default:
        return;
    }
}

void TSchnittstelle::queryParameter(const QString &mac, int state, const char *request, QLineEdit *edit,
                                    Then then)
{
    QueryState = state;
    edit->clear();
    Tries = 0;
    // The request is the MAC followed by the query text.
    m_request = mac + QString::fromLatin1(request);
    m_then = std::move(then);
    m_step = Step::Attempt;
    IdUDPServer1.Broadcast(m_request, ControllerLink::TextPort);
    m_timer->start(100 * m_waitStep);
}

void TSchnittstelle::QueryPassword(const QString &mac, Then then)
{
    // An empty MAC, as in the empty row, skips the password query and goes straight to what
    // follows; QueryPort sends even with an empty MAC.
    if (mac.isEmpty()) {
        then();
        return;
    }
    queryParameter(mac, PasswordAsked, ControllerLink::PasswordQuery, edtPasswort, std::move(then));
}

void TSchnittstelle::QueryPort(const QString &mac, Then then)
{
    queryParameter(mac, PortAsked, ControllerLink::PortQuery, edtPort, std::move(then));
}

void TSchnittstelle::sgReglerSelectCell(int /*column*/, int row)
{
    if (m_step == Step::Search)
        return;
    beginCommand();
    // row uses grid numbering, so 1 is the first controller.
    edtIPAdresse->setText(gridCell(0, row));
    const QString mac = gridCell(1, row);
    // The port query follows the password query, and finished follows the port query.
    QueryPassword(mac, [this, mac] { QueryPort(mac, [this] { endCommand(); }); });
}

void TSchnittstelle::cbVerbindungsartSelect()
{
    if (cbVerbindungsart->currentIndex() == 0) {
        // Nothing to wait for; a search or query that runs goes on.
        layoutFor(false);
        Direct = false;
        btnOK->setEnabled(true);
        return;
    }
    beginCommand();
    cbVerbindungsart->setEnabled(false);
    layoutFor(true);
    btnOK->setEnabled(false);
    search([this] {
        // With no reply, gridCell reads the empty row: the password query is skipped and the port
        // query is sent with an empty MAC before Direct is set.
        if (ReplyCount <= 1) {
            const QString mac = gridCell(1, 1);
            QueryPassword(mac, [this, mac] {
                QueryPort(mac, [this] {
                    Direct = true;
                    btnOK->setEnabled(true);
                    cbVerbindungsart->setEnabled(true);
                    endCommand();
                });
            });
            return;
        }
        Direct = false;
        // If the command was stopped meanwhile, stopCommand has already enabled the list again,
        // and no finished is sent.
        if (!informInCommand(tx(TextId::SDirektverbindungNichtMoeglich)))
            return;
        cbVerbindungsart->setEnabled(true);
        endCommand();
    });
}

void TSchnittstelle::btnOKClick()
{
    // The port is checked before anything is taken, so that a wrong port
    // leaves every setting as it was and the dialog open.
    bool portOk = true;
    // An empty port reads as 0 but is not stored; text such as "80a" fails the check and keeps the
    // dialog open.
    const int port = edtPort->text().isEmpty() ? 0 : edtPort->text().toInt(&portOk, 10);
    if (!portOk) {
        Dialogs::inform(this, QString(), tr("\"%1\" ist keine gültige Zahl.").arg(edtPort->text()));
        return;
    }
    // Empty edits leave the stored values as they were.
    if (!edtIPAdresse->text().isEmpty())
        m_settings.deviceIp = edtIPAdresse->text();
    if (!edtPasswort->text().isEmpty())
        m_settings.devicePassword = edtPasswort->text();
    if (!edtPort->text().isEmpty())
        m_settings.devicePort = port;
    // The connection kind is always stored, also when false.
    m_settings.useBroadcast = Direct;
    accept();
}
