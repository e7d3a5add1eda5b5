/*
 * Builds a fixed-size settings dialog with read-only rows for the working directory, printer and
 * device address, plus check boxes for automatic download and the PDF archive and the archive's
 * folder. The dialog edits the referenced AppSettings in place. showEvent copies the values into
 * the widgets. The printer and controller buttons write their results back at once through the
 * Actions callbacks. btnOKClick takes over the check boxes and archive folder, calls the save
 * callback and accepts. All texts come from retranslateUi, which the constructor calls last and
 * changeEvent repeats on a language change.
 */
#include "tsettings.h"

#include "dialogs.h"
#include "texts.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TSettings::TSettings(AppSettings &settings, Actions actions, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("TSettings"));
    auto *grid = new QGridLayout;
    // Creates one row in grid row r: a caption, a read-only field and a "..." button. It hands the
    // new widgets back through the pointer references, so the members are set before retranslateUi
    // uses them.
    const auto row = [&](int r, QLabel *&caption, QLineEdit *&edit, QPushButton *&button,
                         const char *editName, const char *buttonName) {
        caption = new QLabel(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setReadOnly(true);
        edit->setMinimumWidth(220);
        button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setFixedWidth(30);
        grid->addWidget(caption, r, 0, Qt::AlignRight);
        grid->addWidget(edit, r, 1);
        grid->addWidget(button, r, 2);
    };
    row(0, lblVerzeichnis, edtVerzeichnisname, btnVerzeichnis, "edtVerzeichnisname", "btnVerzeichnis");
    row(1, lblPrinter, edtPrinter, btnDrucker, "edtPrinter", "btnDrucker");
    row(2, lblGeraet, edtIPAddress, btnSchnittstelle, "edtIPAddress", "btnSchnittstelle");
    chkAutoDownload = new QCheckBox(this);
    chkAutoDownload->setObjectName(QStringLiteral("chkAutoDownload"));
    grid->addWidget(chkAutoDownload, 3, 1, 1, 2);
    // The PDF archive: on or off, and its folder.
    chkPdfArchive = new QCheckBox(this);
    chkPdfArchive->setObjectName(QStringLiteral("chkPdfArchive"));
    edtPdfArchive = new QLineEdit(this);
    edtPdfArchive->setObjectName(QStringLiteral("edtPdfArchive"));
    edtPdfArchive->setReadOnly(true);
    btnPdfArchive = new QPushButton(QStringLiteral("..."), this);
    btnPdfArchive->setObjectName(QStringLiteral("btnPdfArchive"));
    btnPdfArchive->setFixedWidth(30);
    grid->addWidget(chkPdfArchive, 4, 0, Qt::AlignRight);
    grid->addWidget(edtPdfArchive, 4, 1);
    grid->addWidget(btnPdfArchive, 4, 2);
    // Only the folder field changes here; the settings take the folder over only in btnOKClick. An
    // empty result leaves the field as it was.
    connect(btnPdfArchive, &QPushButton::clicked, this, [this] {
        const QString folder = Dialogs::existingDirectory(this, QString(), edtPdfArchive->text());
        if (!folder.isEmpty())
            edtPdfArchive->setText(QDir::toNativeSeparators(folder));
    });
    // The working directory comes only from the settings file.
    btnVerzeichnis->setEnabled(false);
    // The controller is chosen in the connection dialog of the device link.
    btnSchnittstelle->setEnabled(static_cast<bool>(m_actions.chooseController));

    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnDrucker, &QPushButton::clicked, this, &TSettings::btnDruckerClick);
    connect(btnSchnittstelle, &QPushButton::clicked, this, &TSettings::btnSchnittstelleClick);
    connect(btnOK, &QPushButton::clicked, this, &TSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after every widget exists, because retranslateUi dereferences all of them.
    retranslateUi();
}

void TSettings::retranslateUi()
{
    setWindowTitle(tr("Einstellungen"));
    lblVerzeichnis->setText(tr("Verzeichnis für Logdateien:"));
    lblPrinter->setText(tr("aktueller Drucker:"));
    lblGeraet->setText(tr("gewähltes Gerät:"));
    btnVerzeichnis->setToolTip(tr("Verzeichnis wählen"));
    btnDrucker->setToolTip(tr("Drucker einrichten"));
    btnSchnittstelle->setToolTip(tr("Gerät wählen"));
    chkAutoDownload->setText(tr("Neue Logs automatisch laden"));
    chkPdfArchive->setText(tr("PDF-Archiv"));
    chkPdfArchive->setToolTip(
        tr("Das Protokoll jedes neuen Eintrags wird als PDF/A-3 mit seiner Logdatei in diesem "
           "Ordner abgelegt."));
    chkAutoDownload->setToolTip(
        tr("Sobald das gewählte Gerät antwortet, werden seine neuen Logs ohne Rückfrage geladen."));
    btnOK->setText(tr("OK"));
    btnCancel->setText(tr("Abbruch"));
}

void TSettings::changeEvent(QEvent *event)
{
    // btnCancel is the last widget the constructor creates. A LanguageChange delivered before that
    // point would otherwise reach retranslateUi while some of its members are still null.
    if (event->type() == QEvent::LanguageChange && btnCancel)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TSettings::showEvent(QShowEvent *event)
{
    // The read-only rows are refreshed on every show, spontaneous or not, so they always mirror
    // m_settings, whatever changed it since the last show.
    edtVerzeichnisname->setText(m_settings.workDir);
    edtVerzeichnisname->setToolTip(m_settings.workDir);
    edtPrinter->setText(m_settings.printerName);
    edtPrinter->setToolTip(m_settings.printerName);
    edtIPAddress->setText(m_settings.deviceIp);
    // A restore from the task bar must not undo a choice not yet confirmed.
    if (!event->spontaneous()) {
        chkAutoDownload->setChecked(m_settings.autoDownload);
        chkPdfArchive->setChecked(m_settings.pdfArchive);
        // An empty pdfArchiveDir stands for the default folder Archiv inside the working
        // directory. For example, workDir C:/Daten shows C:\Daten\Archiv on Windows.
        edtPdfArchive->setText(QDir::toNativeSeparators(
            m_settings.pdfArchiveDir.isEmpty() ? QDir(m_settings.workDir).filePath(QStringLiteral("Archiv"))
                                               : m_settings.pdfArchiveDir));
    }
    QDialog::showEvent(event);
}

void TSettings::btnDruckerClick()
{
    // Without a printer callback the button does nothing.
    if (!m_actions.printerSetup)
        return;
    // A printer chosen here holds at once, whichever button closes the dialog.
    const std::optional<QString> chosen = m_actions.printerSetup();
    // A cancelled setup (nullopt) or an empty name leaves the printer and its field as they were.
    if (!chosen || chosen->isEmpty())
        return;
    m_settings.printerName = *chosen;
    edtPrinter->setText(*chosen);
    edtPrinter->setToolTip(*chosen);
}

void TSettings::btnOKClick()
{
    m_settings.autoDownload = chkAutoDownload->isChecked();
    m_settings.pdfArchive = chkPdfArchive->isChecked();
    // The default folder stays the default (it moves with the working directory).
    const QString folder = QDir::fromNativeSeparators(edtPdfArchive->text());
    // The comparison runs after cleanPath on both sides. For example, a field of C:\Daten\Archiv
    // with workDir C:/Daten is stored as an empty string, so the archive follows later changes of
    // workDir. Any other folder is stored as shown, with / separators.
    m_settings.pdfArchiveDir =
        QDir::cleanPath(folder) ==
                QDir::cleanPath(QDir(m_settings.workDir).filePath(QStringLiteral("Archiv")))
            ? QString()
            : folder;
    QString error;
    // A missing save callback counts as success. A failed save is only reported: the dialog still
    // accepts, and the values already written to m_settings stay in memory.
    if (m_actions.save && !m_actions.save(&error))
        Dialogs::inform(this, tx(TextId::SFehler), error);
    accept();
}

void TSettings::btnSchnittstelleClick()
{
    if (!m_actions.chooseController)
        return;
    // A controller chosen there holds at once, whichever button closes this dialog.
    m_actions.chooseController();
    // The callback returns nothing, so the new address is read back from m_settings.
    edtIPAddress->setText(m_settings.deviceIp);
}
