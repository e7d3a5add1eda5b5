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

    void SearchRegler();
    void SearchUDPRead(const Datagram &datagram);
    void QueryPassword(const QString &mac);
    void QueryPort(const QString &mac);
    void sgReglerSelectCell(int column, int row);
    void cbVerbindungsartSelect();
    void btnOKClick();

    // The grid's rows counted as the grid shows them: the header is row 0,
    // controllers are rows 1 to n, one empty row follows.
    int gridRowCount() const;
    QString gridCell(int column, int row) const;

    // The pause of one step of the waits (10 ms); tests shorten it.
    void setWaitStep(int milliseconds) { m_waitStep = milliseconds; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    void FormShow();
    void FormClose();
    // Up to `steps` pauses, each followed by processing the pending window
    // messages; ends early when `finished` says so or the dialog closes.
    void wait(int steps, const std::function<bool()> &finished);
    void queryParameter(const QString &mac, int state, const char *request, QLineEdit *edit);
    void fillGrid();
    void layoutFor(bool direct);
    void retranslateUi();

    AppSettings &m_settings;
    QLabel *m_lblVerbindungsart = nullptr;
    QLabel *m_lblIPAdresse = nullptr;
    QLabel *m_lblPasswort = nullptr;
    QLabel *m_lblPort = nullptr;
    int m_waitStep = 10;
    bool m_filling = false;
    bool m_open = false;
};
