// The main window's controls, their layout and the commands of the grid,
// the preview and printing.
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "dbarchive.h"
#include "dialogs.h"
#include "gridcolours.h"
#include "languagemanager.h"
#include "printerselection.h"
#include "records.h"
#include "refresh.h"
#include "reportfill.h"
#include "reportpdf.h"
#include "reportpreview.h"
#include "texts.h"
#include "thaupt.h"
#include "tinfo.h"
#include "tsettings.h"
#include "udplink.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// An icon drawn from one of our SVG files at the sizes the toolbar uses; no
// image plugin needed.
QIcon svgIcon(const QString &name)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QIcon icon;
    for (int size : {24, 48, 96}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

void THaupt::buildActions()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(48, 48));
    // One action per command. The toolbar button shows the action's icon
    // text; where the menu item has a caption of its own, the action's text.
    const auto action = [this](const char *name, const char *icon, void (THaupt::*handler)()) {
        auto *a = new QAction(icon ? svgIcon(QString::fromLatin1(icon)) : QIcon(), QString(), this);
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    actExit = action("mnuExit", "exit", nullptr);
    connect(actExit, &QAction::triggered, this, [this] {
        closeWithoutSave = false;
        close();
    });
    actPrint = action("mnuPrint", "print", &THaupt::mnuPrintClick);
    actPrint->setShortcut(QKeySequence::Print);
    actImportDrive = action("tbnImport", "import_drive", &THaupt::tbnImportClick);
    actImportFolder = action("tbtnImportFolder", "import_folder", &THaupt::tbtnImportFolderClick);
    actDownloadNew = action("mnuDownloadNew", "download", &THaupt::tbDownloadClick);
    actDownloadAll = action("mnuDownloadAll", "download", &THaupt::tbDownloadAllClick);
    actSettings = action("tbSettings", "settings", &THaupt::tbSettingsClick);
    actDelete = action("tbDelete", "delete", &THaupt::tbDeleteClick);
    actFilter = action("tbFilter", "filter", &THaupt::tbFilterClick);
    actSavePdf = action("mnuSavePdf", nullptr, &THaupt::mnuSavePdfClick);
    actJournal = action("mnuVerlauf", nullptr, &THaupt::mnuVerlaufClick);
    actOverview = action("mnuUebersicht", nullptr, &THaupt::mnuUebersichtClick);
    actSavePdf->setShortcut(QKeySequence::Save);
    actExport = action("mnuExport", nullptr, &THaupt::mnuExportClick);
    actImportDatabase = action("mnuImport", nullptr, &THaupt::mnuImportClick);
    actDeleteAll = action("mnuLoeschen", nullptr, &THaupt::mnuLoeschenClick);
    actPrinterSettings = action("mnuPrinterSettings", nullptr, &THaupt::mnuPrinterSettingsClick);
    actPrinterSettings->setVisible(false);
    actHelp = action("mnuHelp", nullptr, nullptr);
    connect(actHelp, &QAction::triggered, this, [this] {
        TInfo info(this);
        info.exec();
    });

    // The toolbar, left to right. Its buttons carry the names of the form;
    // an action used by the menu too carries the menu item's name.
    const std::pair<QAction *, const char *> buttons[] = {
        {actExit, "tbExit"},
        {actPrint, "tbPrint"},
        {actImportDrive, "tbnImport"},
        {actImportFolder, "tbtnImportFolder"},
        {actDownloadNew, "tbDownload"},
        {actDownloadAll, "tbDownloadAll"},
        {actSettings, "tbSettings"},
        {actDelete, "tbDelete"},
        {actFilter, "tbFilter"},
    };
    for (const auto &[a, name] : buttons) {
        ToolBar1->addAction(a);
        if (QWidget *button = ToolBar1->widgetForAction(a))
            button->setObjectName(QString::fromLatin1(name));
    }

    // Captions come from retranslateUi, here and after every language switch.
    QMenu *mnuDatei = menuBar()->addMenu(QString());
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    mnuDownload = mnuDatei->addMenu(QString());
    mnuDownload->setObjectName(QStringLiteral("mnuDownload"));
    mnuDownload->addAction(actDownloadAll);
    mnuDownload->addAction(actDownloadNew);
    QMenu *datenbank = mnuDatei->addMenu(QString());
    datenbank->setObjectName(QStringLiteral("Datenbank1"));
    datenbank->addAction(actExport);
    datenbank->addAction(actImportDatabase);
    datenbank->addAction(actDeleteAll);
    mnuSprache = mnuDatei->addMenu(QString());
    mnuSprache->setObjectName(QStringLiteral("mnuSprache"));
    mnuDatei->addAction(actSavePdf);
    mnuDatei->addAction(actOverview);
    mnuDatei->addAction(actJournal);
    mnuDatei->addAction(actPrinterSettings);
    mnuDatei->addAction(actPrint);
    mnuDatei->addAction(actExit);
    menuBar()->addAction(actHelp);
}

void THaupt::buildWindow()
{
    Q_INIT_RESOURCE(icons);
    setWindowIcon(svgIcon(QStringLiteral("app")));
    buildActions();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(10);
    DBGrid1 = new QTableView(Splitter1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model.get());
    DBGrid1->setItemDelegate(new GridColours(DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    // The preview, with room above it for the warning about a record whose
    // log changed after its intake.
    auto *previewPane = new QWidget(Splitter1);
    auto *previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    lblRecordWarning = new QLabel(previewPane);
    lblRecordWarning->setObjectName(QStringLiteral("lblRecordWarning"));
    lblRecordWarning->setWordWrap(true);
    lblRecordWarning->setMargin(8);
    lblRecordWarning->setStyleSheet(
        QStringLiteral("QLabel { background: #b00000; color: white; font-weight: bold; }"));
    lblRecordWarning->hide();
    previewLayout->addWidget(lblRecordWarning);
    sbBericht = new ReportPreview(previewPane);
    sbBericht->setObjectName(QStringLiteral("sbBericht"));
    previewLayout->addWidget(sbBericht, 1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({559, 320});
    // Above everything: the failed runs not yet acknowledged.
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    frmFailedRuns = new QFrame(central);
    frmFailedRuns->setObjectName(QStringLiteral("frmFailedRuns"));
    frmFailedRuns->setStyleSheet(
        QStringLiteral("#frmFailedRuns { background: #b00000; } QLabel { color: white; "
                       "font-weight: bold; }"));
    auto *noticeLayout = new QHBoxLayout(frmFailedRuns);
    lblFailedRuns = new QLabel(frmFailedRuns);
    lblFailedRuns->setObjectName(QStringLiteral("lblFailedRuns"));
    lblFailedRuns->setWordWrap(true);
    auto *acknowledge = new QPushButton(frmFailedRuns);
    acknowledge->setObjectName(QStringLiteral("btnAcknowledge"));
    connect(acknowledge, &QPushButton::clicked, this, &THaupt::acknowledgeFailedRuns);
    noticeLayout->addWidget(lblFailedRuns, 1);
    noticeLayout->addWidget(acknowledge, 0, Qt::AlignTop);
    frmFailedRuns->hide();
    Splitter1->setParent(central);
    centralLayout->addWidget(frmFailedRuns);
    centralLayout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    connect(m_catalogue.get(), &Catalogue::logsTakenIn, this, &THaupt::announceFailedRuns);
    connect(m_catalogue.get(), &Catalogue::logsTakenIn, this, &THaupt::archiveNewEntries);
    setMinimumSize(820, 530);

    dtpFilter = new QDateEdit(QDate(2018, 6, 1), this);
    dtpFilter->setObjectName(QStringLiteral("dtpFilter"));
    dtpFilter->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    dtpFilter->setCurrentSection(QDateTimeEdit::MonthSection);
    dtpFilter->resize(150, 27);
    dtpFilter->hide();
    // The picker sits right of the Filter button, wherever the toolbar puts
    // that button (its width follows the captions of the language, and the
    // delete button before it shows only for administrators).
    if (QWidget *filterButton = ToolBar1->widgetForAction(actFilter))
        filterButton->installEventFilter(this);

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setMaximumWidth(240);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    statusBar()->addPermanentWidget(pbProgress);
    connect(m_catalogue.get(), &Catalogue::progress, this, &THaupt::showProgress);
    connect(m_catalogue.get(), &Catalogue::refreshFinished, this, [this] {
        const std::vector<std::function<void()>> waiting = std::move(m_afterRefresh);
        m_afterRefresh.clear();
        for (const std::function<void()> &then : waiting) {
            if (then)
                then();
            endBusy();
        }
    });

    tmrCreateReport.setInterval(150);
    tmrCreateReport.setSingleShot(true);
    connect(&tmrCreateReport, &QTimer::timeout, this, &THaupt::tmrCreateReportTimer);
    connect(DBGrid1, &QTableView::clicked, this, [this] { tmrCreateReport.start(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_model->DBGrid1TitleClick(column); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &THaupt::updateActions);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &THaupt::updateActions);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        fitLastColumn();
        refitPreview();
    });
    connect(dtpFilter, &QDateEdit::dateChanged, this, &THaupt::dtpFilterChange);
    connect(m_import.get(), &TImport::importEnabledChanged, this, &THaupt::updateActions);
    // The rows change under the grid (filter, sort, refresh, deletion): the
    // entry the user chose stays current and marked when it is still in
    // view; nothing else becomes current by itself.
    connect(m_model.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keptCurrent = currentEntry();
        m_keptMarked = markedEntries();
    });
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        QItemSelectionModel *selection = DBGrid1->selectionModel();
        QItemSelection marked;
        for (EntryId id : std::as_const(m_keptMarked)) {
            const int row = m_model->rowOf(id);
            if (row >= 0)
                marked.select(m_model->index(row, 0), m_model->index(row, CatalogueModel::ColumnCount - 1));
        }
        const int current = m_model->rowOf(m_keptCurrent);
        if (current >= 0)
            selection->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::NoUpdate);
        selection->select(marked, QItemSelectionModel::ClearAndSelect);
        m_keptCurrent = NoBookmark;
        m_keptMarked.clear();
        updateActions();
    });
    retranslateUi();
}

EntryId THaupt::currentEntry() const
{
    const QModelIndex current = DBGrid1->selectionModel()->currentIndex();
    return current.isValid() ? m_model->idAt(current.row()) : NoBookmark;
}

QList<EntryId> THaupt::markedEntries() const
{
    QModelIndexList rows = DBGrid1->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<EntryId> ids;
    for (const QModelIndex &index : std::as_const(rows)) {
        const EntryId id = m_model->idAt(index.row());
        if (id != NoBookmark)
            ids << id;
    }
    return ids;
}

void THaupt::setCurrentEntry(EntryId id)
{
    const int row = m_model->rowOf(id);
    if (row >= 0)
        DBGrid1->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void THaupt::updateActions()
{
    if (!actPrint)
        return;
    const bool busy = isBusy();
    const EntryId current = currentEntry();
    // Printing needs a shown report (or marked rows, whose reports are
    // built); a missing printer is said when printing, not hidden.
    actPrint->setEnabled(!busy && m_printable);
    actSavePdf->setEnabled(!busy && m_printable && previewShown && m_shownEntry != NoBookmark);
    // Deleting acts on the grid's current entry, and only while the preview
    // (or the damaged-log message) is about that very entry.
    actDelete->setEnabled(!busy && current != NoBookmark && current == m_reportEntry);
    actImportDrive->setEnabled(!busy && m_import->importEnabled());
    for (QAction *a : {actImportFolder, actExport})
        a->setEnabled(!busy);
    // Both replace or empty the log folder that the automatic download writes into.
    for (QAction *a : {actImportDatabase, actDeleteAll})
        a->setEnabled(!busy && !m_autoActive);
    setDownloadCommandsEnabled(m_downloadsAnswered);
}

void THaupt::setDownloadCommandsEnabled(bool enabled)
{
    m_downloadsAnswered = enabled;
    const bool on = enabled && !isBusy() && !m_downloading && !m_autoFetching;
    actDownloadNew->setEnabled(on);
    actDownloadAll->setEnabled(on);
    mnuDownload->setEnabled(on);
}

void THaupt::retranslateUi()
{
    if (!ToolBar1)
        return;
    ToolBar1->setWindowTitle(tr("Werkzeugleiste"));
    // The menu's caption, the toolbar button's caption and its tooltip.
    const auto caption = [](QAction *action, const QString &text, const QString &button,
                            const QString &hint) {
        action->setText(text);
        action->setIconText(button);
        action->setToolTip(hint);
    };
    caption(actExit, tr("Beenden"), tr("Beenden"), tr("Programm beenden"));
    caption(actPrint, tr("Drucken..."), tr("Drucken"), tr("Protokoll drucken"));
    caption(actImportDrive, tr("Importieren"), tr("Importieren"),
            tr("Logdateien vom Wechseldatenträger importieren"));
    caption(actImportFolder, tr("Importieren"), tr("Importieren"),
            tr("Logdateien aus einem Ordner importieren"));
    caption(actDownloadNew, tr("neue Logs"), tr("Download Neue"), tr("Neue Logdateien vom Gerät laden"));
    caption(actDownloadAll, tr("alle Logs"), tr("Download Alle"), tr("Alle Logdateien vom Gerät laden"));
    caption(actSettings, tr("Optionen"), tr("Optionen"), tr("Einstellungen"));
    caption(actDelete, tr("Löschen"), tr("Löschen"), tr("Ausgewählten Eintrag löschen"));
    caption(actFilter, tr("Filter"), tr("Filter"), tr("Monatsfilter ein- oder ausschalten"));
    actExport->setText(tr("Exportieren..."));
    actImportDatabase->setText(tr("Importieren..."));
    actDeleteAll->setText(tr("Löschen"));
    actSavePdf->setText(tr("Als PDF speichern..."));
    actJournal->setText(tr("Verlauf…"));
    actOverview->setText(tr("Übersicht…"));
    if (auto *acknowledge = findChild<QPushButton *>(QStringLiteral("btnAcknowledge")))
        acknowledge->setText(tr("Gesehen"));
    showFailedRuns();
    actPrinterSettings->setText(tr("Drucker einrichten..."));
    actHelp->setText(tr("?"));
    const auto title = [this](const char *name, const QString &text) {
        if (auto *menu = findChild<QMenu *>(QString::fromLatin1(name)))
            menu->setTitle(text);
    };
    title("mnuDatei", tr("Datei"));
    title("mnuDownload", tr("Download"));
    title("Datenbank1", tr("Datenbank"));
    title("mnuSprache", tr("Sprache"));
    // The month names of the picker follow the language too.
    if (m_languages)
        dtpFilter->setLocale(m_languages->currentLocale());
}

void THaupt::changeEvent(QEvent *event)
{
    // Every window retranslates itself when the language manager switches.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

void THaupt::sizeColumns()
{
    // The first four columns as wide as their widest text, once: later the
    // user's widths stay, whatever the splitter, the window or the language.
    const QFontMetrics bold([this] {
        QFont f = DBGrid1->font();
        f.setBold(true);
        return f;
    }());
    const int padding = 16;
    const QString samples[] = {QStringLiteral("30.06.2018 23:59:00"), QStringLiteral("21.04.R80123"),
                               QStringLiteral("1234567"), QStringLiteral("30.06.2018")};
    for (int column = 0; column < CatalogueModel::ResultColumn; ++column) {
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        DBGrid1->setColumnWidth(
            column, std::max(bold.horizontalAdvance(samples[column]),
                             DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title)) +
                        padding);
    }
    m_columnsSized = true;
}

void THaupt::fitLastColumn()
{
    if (!m_columnsSized)
        sizeColumns();
    int used = 0;
    for (int column = 0; column < CatalogueModel::ResultColumn; ++column)
        used += DBGrid1->columnWidth(column);
    DBGrid1->setColumnWidth(CatalogueModel::ResultColumn, std::max(120, DBGrid1->width() - used - 26));
}

void THaupt::refitPreview()
{
    if (previewShown)
        sbBericht->setZoomFactor(sbBericht->zoomPageFactor());
}

void THaupt::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_reports->setProjectFile(QDir(settings.programDir).filePath(QStringLiteral("Protokoll.rav")));
    fitLastColumn();
    // Only when the program shows the window, not when the system restores
    // it, which may happen while another handler holds the link.
    if (!event->spontaneous())
        installStatusHandler();
}

void THaupt::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (sbBericht)
        refitPreview();
}

void THaupt::placeMonthPicker()
{
    const QWidget *filterButton = ToolBar1->widgetForAction(actFilter);
    if (!filterButton)
        return;
    const QPoint topRight = filterButton->mapTo(this, QPoint(filterButton->width(), 0));
    const int top = ToolBar1->geometry().top() + (ToolBar1->height() - dtpFilter->height()) / 2;
    dtpFilter->move(topRight.x() + 1, top);
}

bool THaupt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ToolBar1->widgetForAction(actFilter) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeMonthPicker();
        return QMainWindow::eventFilter(watched, event);
    }
    // Home, End and the mouse wheel move the current row, one row per step
    // of the wheel, without building a report.
    const auto moveTo = [this](int row) {
        const int rows = m_model->rowCount();
        if (rows == 0)
            return;
        const QModelIndex target = m_model->index(std::clamp(row, 0, rows - 1), 0);
        DBGrid1->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        DBGrid1->scrollTo(target);
    };
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            moveTo(key->key() == Qt::Key_Home ? 0 : m_model->rowCount() - 1);
            return true;
        }
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta != 0) {
            const QModelIndex current = DBGrid1->selectionModel()->currentIndex();
            const int steps = std::max(1, std::abs(delta) / 120);
            const int from = current.isValid() ? current.row() : (delta < 0 ? -1 : 0);
            moveTo(delta < 0 ? from + steps : from - steps);
        }
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease) {
        // Arrow keys rebuild the report once released; other keys (Page
        // Down, Home, End) move without building one.
        tmrCreateReport.stop();
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            tmrCreateReport.start();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

ReportBuilder::Outcome THaupt::buildReportOf(EntryId id, QString *error)
{
    const std::optional<CatalogueEntry> entry = m_catalogue->entry(id);
    if (!entry)
        return ReportBuilder::Outcome::Failed;
    RecordEvidence evidence;
    evidence.expectedSha256 = entry->sha256;
    evidence.intakeDate = DateTimes::datePart(entry->intakeTime);
    const ReportBuilder::Outcome outcome =
        m_reports->BuildReport(entry->fileName, reportKindForCode(entry->resultCode), evidence, error);
    if (outcome == ReportBuilder::Outcome::Shown) {
        m_shownEntry = id;
        previewShown = m_reports->previewShown;
        m_shownCheck = m_reports->fingerprintCheck();
        m_shownSha = m_reports->foundSha256();
        m_shownFile = entry->fileName;
        showRecordCheck();
    }
    // The damaged log's message is about this entry too: it may be deleted.
    if (outcome != ReportBuilder::Outcome::Failed)
        m_reportEntry = id;
    updateActions();
    return outcome;
}

void THaupt::tmrCreateReportTimer()
{
    tmrCreateReport.stop();
    const EntryId id = currentEntry();
    if (id == NoBookmark)
        return;
    // A failing report project is not reported from here: the preview keeps
    // what it showed, and Löschen keeps its state.
    buildReportOf(id);
}

void THaupt::clearPreview()
{
    sbBericht->clear();
    m_shownEntry = NoBookmark;
    m_shownCheck = FingerprintCheck::NotTaken;
    lblRecordWarning->hide();
    m_printable = false;
    updateActions();
}

bool THaupt::PrintShownReport()
{
    if (!previewShown || m_shownEntry == NoBookmark) {
        Dialogs::inform(this, QString(), tx(TextId::SBitteWhlenSieEinProtokollA));
        return false;
    }
    // The entry is taken now: whatever happens while the printer works, the
    // print date goes to the entry whose report was printed.
    const EntryId printed = m_shownEntry;
    const QString printedFile = m_shownFile;
    const QByteArray printedSha = m_shownSha;
    // A record of a log changed after its intake is printed only when the
    // user wants it, and then with its mark.
    if (m_shownCheck == FingerprintCheck::Changed &&
        Dialogs::ask(this, tx(TextId::SACHTUNG1),
                     tr("Die Logdatei \"%1\" wurde nach ihrer Aufnahme verändert. Das Protokoll entspricht "
                        "nicht mehr dem aufgenommenen Log und wird mit einem Vermerk gedruckt.\n\n"
                        "Trotzdem drucken?")
                         .arg(printedFile)) != QMessageBox::Ok)
        return false;
    // A print that cannot happen is said so: a missing printout must not be
    // the only sign that a batch record was not printed.
    if (!m_printers->selectPrinter(settings.printerName)) {
        Dialogs::inform(this, tx(TextId::SFehler),
                        settings.printerName.isEmpty()
                            ? tr("Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt.\n\n"
                                 "Bitte richten Sie den Drucker unter \"Optionen\" ein.")
                            : tr("Der Drucker \"%1\" ist nicht verfügbar. Es wurde nichts gedruckt.\n\n"
                                 "Bitte richten Sie den Drucker unter \"Optionen\" ein.")
                                  .arg(settings.printerName));
        return false;
    }
    QString error;
    m_reports->reportStream().seek(0);
    if (!m_printers->print(&m_reports->reportStream(), &error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return false;
    }
    // Also when the month filter hides the entry now. The print goes on
    // record with the date, before the print counts as done.
    QString stampError;
    JournalAct act = recordAct(QStringLiteral("print"), printedFile, printedSha);
    act.fields.insert(QStringLiteral("printer"), settings.printerName);
    if (!recordActs({act}, true, &stampError, [this, printed](QString *why) {
            return m_catalogue->stampPrinted(printed, QDate::currentDate(), why);
        })) {
        Dialogs::inform(
            this, tx(TextId::SFehler),
            tr("Das Protokoll wurde gedruckt, aber das Druckdatum konnte nicht eingetragen werden.") +
                (stampError.isEmpty() ? QString() : QStringLiteral("\n\n") + stampError));
    }
    return true;
}

void THaupt::mnuPrintClick()
{
    // The marked entries as they are now; nothing that happens while they
    // print changes which entries these are.
    const QList<EntryId> marked = markedEntries();
    if (marked.size() >= 2) {
        const QString question = tx(TextId::SAlleMarkiertenEintrgeDrucken) + QStringLiteral(" (") +
                                 QString::number(marked.size()) + QLatin1Char(')');
        if (Dialogs::ask(this, QString(), question) != QMessageBox::Ok)
            return;
    }
    if (marked.isEmpty()) {
        PrintShownReport();
        return;
    }
    for (EntryId id : marked) {
        // An entry deleted meanwhile is passed over.
        if (!m_catalogue->entry(id))
            continue;
        // An unreadable log has said so and is skipped. A report that cannot
        // be built (the report project) or a print that failed stops the
        // run, since the next ones would fail the same way; both are said.
        QString error;
        const ReportBuilder::Outcome outcome = buildReportOf(id, &error);
        if (outcome == ReportBuilder::Outcome::Failed) {
            Dialogs::inform(this, tx(TextId::SFehler), error);
            break;
        }
        // The grid's current entry is the one whose report is shown.
        setCurrentEntry(id);
        if (outcome == ReportBuilder::Outcome::Shown && !PrintShownReport())
            break;
    }
    updateActions();
}

void THaupt::mnuPrinterSettingsClick()
{
    if (const std::optional<QString> chosen = m_printers->runPrinterSetup())
        settings.printerName = *chosen;
}

void THaupt::showProgress(qint64 current, qint64 total)
{
    if (total <= 0) {
        pbProgress->hide();
        return;
    }
    // The bar counts in thousandths, so that any total fits its int range.
    pbProgress->setRange(0, 1000);
    pbProgress->setValue(int(std::clamp<qint64>(current, 0, total) * 1000 / total));
    pbProgress->show();
}

void THaupt::tbFilterClick()
{
    if (dtpFilter->isHidden()) {
        dtpFilter->show();
        actFilter->setIcon(svgIcon(QStringLiteral("filter_on")));
        dtpFilterChange();
    } else {
        MonthFilterOff();
    }
}

void THaupt::MonthFilterOff()
{
    dtpFilter->hide();
    actFilter->setIcon(svgIcon(QStringLiteral("filter")));
    m_model->MonthFilterOff();
}

void THaupt::dtpFilterChange()
{
    if (dtpFilter->isVisible())
        m_model->ApplyMonthFilter(dtpFilter->date());
}

void THaupt::setPrintEnabled(bool enabled)
{
    m_printable = enabled;
    updateActions();
}

void THaupt::mnuSavePdfClick()
{
    if (!previewShown || m_shownEntry == NoBookmark)
        return;
    const std::optional<CatalogueEntry> entry = m_catalogue->entry(m_shownEntry);
    const QString log = entry ? entry->fileName : QStringLiteral("Protokoll");
    const QString suggested =
        QDir(settings.backupPath).filePath(QFileInfo(log).completeBaseName() + QStringLiteral(".pdf"));
    const QString path =
        Dialogs::saveFileName(this, tr("Als PDF speichern"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // An archive-grade PDF of exactly the record in the preview, on record
    // with the fingerprints of the log and of the PDF.
    QString error;
    if (!ReportEngine::writePdf(sbBericht->document(), path, &error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return;
    }
    JournalAct act = recordAct(QStringLiteral("pdf"), m_shownFile, m_shownSha);
    act.fields.insert(QStringLiteral("path"), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    act.fields.insert(QStringLiteral("pdfSha256"), QString::fromLatin1(fingerprintOfFile(path)));
    if (!recordActs({act}, false, &error))
        Dialogs::inform(this, tx(TextId::SFehler),
                        tr("Die PDF-Datei wurde geschrieben, aber nicht im Verlauf vermerkt.") +
                            QStringLiteral("\n\n") + error);
}

void THaupt::showMessage(const QString &text, const QString &caption)
{
    Dialogs::inform(this, caption, text);
}

void THaupt::tbDeleteClick()
{
    // The grid's current entry, taken now; it is deleted only while the
    // preview is about it.
    const EntryId target = currentEntry();
    if (markedEntries().size() >= 2) {
        Dialogs::inform(this, tx(TextId::SLschen), tx(TextId::SEsKnnenNurEinzelneEintrge));
    } else if (target != NoBookmark && target == m_reportEntry &&
               Dialogs::ask(this, tx(TextId::SLschen), tx(TextId::SSindSieSicher)) == QMessageBox::Ok) {
        const DeleteOutcome outcome = m_catalogue->deleteEntry(target);
        if (!m_catalogue->entry(target)) {
            // The entry is gone (even when saving the catalogue failed): the
            // preview no longer belongs to an entry, nothing to print or stamp.
            if (m_shownEntry == target)
                clearPreview();
        }
        if (!outcome.filesKept.isEmpty()) {
            Dialogs::inform(this, tx(TextId::SFehler),
                            tr("Diese Logdateien konnten nicht gelöscht werden; ihre Einträge bleiben:\n%1")
                                .arg(outcome.filesKept.join(QLatin1Char('\n'))));
        } else if (!outcome.error.isEmpty()) {
            Dialogs::inform(this, tx(TextId::SFehler), outcome.error);
        }
    }
    // Enabled again by the next report built.
    m_reportEntry = NoBookmark;
    updateActions();
}

bool THaupt::renderPreview(QIODevice *stream, QString *error)
{
    return sbBericht->render(stream, error);
}

double THaupt::zoomPageFactor() const
{
    return sbBericht->zoomPageFactor();
}

void THaupt::setZoomFactor(double factor)
{
    sbBericht->setZoomFactor(factor);
}

void THaupt::tbSettingsClick()
{
    link().clearOnUDPRead();
    // The download commands come back only once the controller answers again.
    MissedPolls = 5;
    setDownloadCommandsEnabled(false);
    TSettings dialog(settings,
                     {[this]() -> std::optional<QString> { return m_printers->runPrinterSetup(); },
                      [this](QString *error) { return SaveSettings(error); }, [this] { chooseController(); }},
                     this);
    dialog.exec();
    installStatusHandler();
}
