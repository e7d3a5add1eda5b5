#pragma once

#include "settings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings dialog: shows the working directory, chooses the report
// printer and (with the device link) the controller, and switches the
// automatic download of new logs. It works on the main window's settings
// directly; "OK" makes them permanent at once.
class TSettings final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSettings)

public:
    struct Actions
    {
        // The printer setup dialog; the chosen device name, or nothing when cancelled.
        std::function<std::optional<QString>()> printerSetup;
        // SaveSettings of the main window.
        std::function<bool(QString *error)> save;
        // Shows the connection dialog, which changes the device settings.
        std::function<void()> chooseController;
    };

    TSettings(AppSettings &settings, Actions actions, QWidget *parent = nullptr);

    QLabel *lblVerzeichnis = nullptr;
    QLabel *lblPrinter = nullptr;
    QLabel *lblGeraet = nullptr;
    QLineEdit *edtVerzeichnisname = nullptr;
    QLineEdit *edtPrinter = nullptr;
    QLineEdit *edtIPAddress = nullptr;
    QPushButton *btnVerzeichnis = nullptr;
    QPushButton *btnDrucker = nullptr;
    QPushButton *btnSchnittstelle = nullptr;
    // Taken over by "OK" only.
    QCheckBox *chkAutoDownload = nullptr;
    QCheckBox *chkPdfArchive = nullptr;
    QLineEdit *edtPdfArchive = nullptr;
    QPushButton *btnPdfArchive = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnDruckerClick();
    void btnOKClick();
    void btnSchnittstelleClick();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslateUi();

    AppSettings &m_settings;
    Actions m_actions;
};
