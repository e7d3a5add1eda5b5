#pragma once

#include "regler.h"
#include "settings.h"

#include <QDialog>
#include <functional>
#include <vector>

class Datagram;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;
class UdpLink;

// The connection dialog: finds controllers by a broadcast search, asks the
// chosen one for its block-channel port and password, and on "OK" stores
// the controller and the connection kind in the link settings. It is created
// once for the run and shown modally from the settings dialog; its edits keep
// their text from one showing to the next.
class TSchnittstelle final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSchnittstelle)

public:
    // What SearchUDPRead expects.
    enum QueryStates
    {
        Discovering = 0,
        PasswordAsked = 1,
        PortAsked = 2,
        Idle = 3
    };

    TSchnittstelle(AppSettings &settings, UdpLink &link, QWidget *parent = nullptr);
    ~TSchnittstelle() override;

    UdpLink &IdUDPServer1;

    QComboBox *cbVerbindungsart = nullptr;
    QWidget *pnlList = nullptr;
    QTableWidget *sgRegler = nullptr;
    QPushButton *btnSuchen = nullptr;
    QLabel *lblAnzahl = nullptr;
    QWidget *pnlEinstellungenLokal = nullptr;
    QLineEdit *edtIPAdresse = nullptr;
    QLineEdit *edtPasswort = nullptr;
    QLineEdit *edtPort = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    std::vector<sctRegler> ReglerList;
    int QueryState = Idle;
    // Search replies from port 8001 in the last search, duplicates and
    // unreadable ones included; it only grows within a search.
    int ReplyCount = 0;
    int Tries = 0;
    bool Direct = false;

    // The operator's commands. Each returns at once; its waits run on the
    // dialog's timer and finished() follows. A search or the switch to a
    // direct connection stops whatever command runs and starts afresh; so
    // does choosing a row, except while a search runs (the grid then holds
    // only its empty row, and the choice is ignored).
    void SearchRegler();
    void SearchUDPRead(const Datagram &datagram);
    void sgReglerSelectCell(int column, int row);
    void cbVerbindungsartSelect();
    void btnOKClick();

    // A search or a parameter query is running, or a message of a running
    // command is open.
    bool isBusy() const { return m_running; }

    // The grid's rows counted as the grid shows them: the header is row 0,
    // controllers are rows 1 to n, one empty row follows.
    int gridRowCount() const;
    QString gridCell(int column, int row) const;

    // One step of the waits (10 ms): a search lasts 100 steps, a query
    // attempt up to 100. Tests shorten it.
    void setWaitStep(int milliseconds) { m_waitStep = milliseconds; }

signals:
    // A command has run to its end: a search with its count and grid shown,
    // the queries of a chosen row, the switch to a direct connection. Not
    // sent for a command that a newer one or the dialog's closing stopped.
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    using Then = std::function<void()>;

    // What the dialog's timer is waiting for.
    enum class Step
    {
        None,
        Search,   // the end of the search's second
        Attempt,  // the answer to one query attempt
        Answered, // the turn after an answer, which ends the query
    };

    void FormShow();
    void FormClose();
    void QueryPassword(const QString &mac, Then then);
    void QueryPort(const QString &mac, Then then);
    void queryParameter(const QString &mac, int state, const char *request, QLineEdit *edit, Then then);
    void search(Then then);
    void stepEnded();
    void endSearch();
    void endQuery();
    // Stops the running command and starts counting a new one.
    void beginCommand();
    void stopCommand();
    void endCommand();
    // Runs what follows the step that has ended.
    void proceed();
    // Shows a message of the running command; false when a newer command or
    // the dialog's closing stopped it while the message was open.
    bool informInCommand(const QString &text);
    void fillGrid();
    void layoutFor(bool direct);
    void retranslateUi();

    AppSettings &m_settings;
    QLabel *m_lblVerbindungsart = nullptr;
    QLabel *m_lblIPAdresse = nullptr;
    QLabel *m_lblPasswort = nullptr;
    QLabel *m_lblPort = nullptr;
    QTimer *m_timer = nullptr;
    Step m_step = Step::None;
    Then m_then;
    QString m_request;
    quint64 m_command = 0;
    bool m_running = false;
    int m_waitStep = 10;
    bool m_filling = false;
    bool m_open = false;
};
