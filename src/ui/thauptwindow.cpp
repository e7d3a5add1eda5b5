// The main window's controls, their layout and the commands of the grid,
// the preview and printing.
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "dialogs.h"
#include "tinfo.h"
#include "tsettings.h"
#include "dbarchive.h"
#include "gridcolours.h"
#include "languagemanager.h"
#include "reportfill.h"
#include "reportpdf.h"
#include "reportpreview.h"
#include "printerselection.h"
#include "texts.h"
#include "thaupt.h"
#include "udplink.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>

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

void THaupt::buildWindow()
{
    Q_INIT_RESOURCE(icons);
    setWindowIcon(svgIcon(QStringLiteral("app")));
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(48, 48));
    const auto button = [this](const char *name, bool enabled, const char *icon) {
        QAction *action = ToolBar1->addAction(svgIcon(QString::fromLatin1(icon)), QString());
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    tbExit = button("tbExit", true, "exit");
    tbPrint = button("tbPrint", false, "print");
    tbnImport = button("tbnImport", false, "import_drive");
    tbtnImportFolder = button("tbtnImportFolder", true, "import_folder");
    tbDownload = button("tbDownload", false, "download");
    tbDownloadAll = button("tbDownloadAll", false, "download");
    tbSettings = button("tbSettings", true, "settings");
    tbDelete = button("tbDelete", true, "delete");
    tbFilter = button("tbFilter", true, "filter");

    // Captions come from retranslateUi, here and after every language switch.
    const auto item = [](QMenu *menu, const char *name) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu *mnuDatei = menuBar()->addMenu(QString());
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    mnuDownload = mnuDatei->addMenu(QString());
    mnuDownload->setObjectName(QStringLiteral("mnuDownload"));
    mnuDownload->setEnabled(false);
    item(mnuDownload, "mnuDownloadAll");
    item(mnuDownload, "mnuDownloadNew");
    QMenu *datenbank = mnuDatei->addMenu(QString());
    datenbank->setObjectName(QStringLiteral("Datenbank1"));
    mnuExport = item(datenbank, "mnuExport");
    mnuImport = item(datenbank, "mnuImport");
    mnuLoeschen = item(datenbank, "mnuLoeschen");
    mnuSprache = mnuDatei->addMenu(QString());
    mnuSprache->setObjectName(QStringLiteral("mnuSprache"));
    mnuSavePdf = item(mnuDatei, "mnuSavePdf");
    mnuSavePdf->setShortcut(QKeySequence::Save);
    mnuSavePdf->setEnabled(false);
    mnuPrinterSettings = item(mnuDatei, "mnuPrinterSettings");
    mnuPrinterSettings->setVisible(false);
    mnuPrint = item(mnuDatei, "mnuPrint");
    mnuPrint->setShortcut(QKeySequence::Print);
    QAction *mnuExit = item(mnuDatei, "mnuExit");
    QAction *mnuHelp = menuBar()->addAction(QString());
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(mnuHelp, &QAction::triggered, this, [this] {
        TInfo info(this);
        info.exec();
    });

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
    sbBericht = new ReportPreview(Splitter1);
    sbBericht->setObjectName(QStringLiteral("sbBericht"));
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({559, 320});
    setCentralWidget(Splitter1);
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
    if (QWidget *filterButton = ToolBar1->widgetForAction(tbFilter))
        filterButton->installEventFilter(this);

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setMaximumWidth(240);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    statusBar()->addPermanentWidget(pbProgress);
    connect(m_catalogue.get(), &Catalogue::progress, this, &THaupt::showProgress);

    tmrCreateReport.setInterval(150);
    tmrCreateReport.setSingleShot(true);
    connect(&tmrCreateReport, &QTimer::timeout, this, &THaupt::tmrCreateReportTimer);
    connect(DBGrid1, &QTableView::clicked, this, [this] { tmrCreateReport.start(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_model->DBGrid1TitleClick(column); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const Bookmark row = m_model->bookmarkAt(current.row());
                if (row != NoBookmark)
                    m_catalogue->table().gotoBookmark(row);
            });
    connect(Splitter1, &QSplitter::splitterMoved, this, &THaupt::fitColumns);
    connect(tbExit, &QAction::triggered, this, [this] {
        closeWithoutSave = false;
        close();
    });
    connect(mnuExit, &QAction::triggered, tbExit, &QAction::trigger);
    connect(tbPrint, &QAction::triggered, this, &THaupt::mnuPrintClick);
    connect(mnuPrint, &QAction::triggered, this, &THaupt::mnuPrintClick);
    connect(mnuPrinterSettings, &QAction::triggered, this, &THaupt::mnuPrinterSettingsClick);
    connect(tbFilter, &QAction::triggered, this, &THaupt::tbFilterClick);
    connect(dtpFilter, &QDateEdit::dateChanged, this, &THaupt::dtpFilterChange);
    connect(tbnImport, &QAction::triggered, this, &THaupt::tbnImportClick);
    connect(tbDelete, &QAction::triggered, this, &THaupt::tbDeleteClick);
    connect(tbSettings, &QAction::triggered, this, &THaupt::tbSettingsClick);
    connect(mnuLoeschen, &QAction::triggered, this, &THaupt::mnuLoeschenClick);
    connect(mnuExport, &QAction::triggered, this, &THaupt::mnuExportClick);
    connect(mnuSavePdf, &QAction::triggered, this, &THaupt::mnuSavePdfClick);
    connect(mnuImport, &QAction::triggered, this, &THaupt::mnuImportClick);
    connect(tbtnImportFolder, &QAction::triggered, this, &THaupt::tbtnImportFolderClick);
    connect(tbDownload, &QAction::triggered, this, &THaupt::tbDownloadClick);
    connect(tbDownloadAll, &QAction::triggered, this, &THaupt::tbDownloadAllClick);
    connect(mnuDownload->findChild<QAction *>(QStringLiteral("mnuDownloadNew")), &QAction::triggered, this,
            &THaupt::mnuDownloadNewClick);
    connect(mnuDownload->findChild<QAction *>(QStringLiteral("mnuDownloadAll")), &QAction::triggered, this,
            &THaupt::mnuDownloadAllClick);
    connect(m_import.get(), &TImport::importEnabledChanged, tbnImport, &QAction::setEnabled);
    // Commands that change the catalogue wait while a refresh runs.
    connect(m_catalogue.get(), &Catalogue::refreshingChanged, this, [this](bool running) {
        for (QAction *a : {tbnImport, tbtnImportFolder, mnuImport, mnuLoeschen, mnuExport})
            a->setEnabled(!running && (a != tbnImport || m_import->importEnabled()));
        // Deleting waits for the report of a chosen row: the rows may have moved.
        if (running)
            tbDelete->setEnabled(false);
    });
    // After the rows change (filter, sort, refresh) the grid marks the
    // table's current row, so that what is highlighted is what a command
    // such as Löschen acts on.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        const Table &table = m_catalogue->table();
        const int row = table.eof() ? -1 : table.positionOf(table.bookmark());
        if (row >= 0)
            DBGrid1->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    retranslateUi();
}

void THaupt::retranslateUi()
{
    if (!ToolBar1)
        return;
    ToolBar1->setWindowTitle(tr("Werkzeugleiste"));
    const auto caption = [](QAction *action, const QString &text, const QString &hint) {
        action->setText(text);
        action->setToolTip(hint);
    };
    caption(tbExit, tr("Beenden"), tr("Programm beenden"));
    caption(tbPrint, tr("Drucken"), tr("Protokoll drucken"));
    caption(tbnImport, tr("Importieren"), tr("Logdateien vom Wechseldatenträger importieren"));
    caption(tbtnImportFolder, tr("Importieren"), tr("Logdateien aus einem Ordner importieren"));
    caption(tbDownload, tr("Download Neue"), tr("Neue Logdateien vom Gerät laden"));
    caption(tbDownloadAll, tr("Download Alle"), tr("Alle Logdateien vom Gerät laden"));
    caption(tbSettings, tr("Optionen"), tr("Einstellungen"));
    caption(tbDelete, tr("Löschen"), tr("Ausgewählten Eintrag löschen"));
    caption(tbFilter, tr("Filter"), tr("Monatsfilter ein- oder ausschalten"));

    const auto set = [this](const char *name, const QString &text) {
        if (auto *menu = findChild<QMenu *>(QString::fromLatin1(name)))
            menu->setTitle(text);
        else if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setText(text);
    };
    set("mnuDatei", tr("Datei"));
    set("mnuDownload", tr("Download"));
    set("mnuDownloadAll", tr("alle Logs"));
    set("mnuDownloadNew", tr("neue Logs"));
    set("Datenbank1", tr("Datenbank"));
    set("mnuExport", tr("Exportieren..."));
    set("mnuImport", tr("Importieren..."));
    set("mnuLoeschen", tr("Löschen"));
    set("mnuSprache", tr("Sprache"));
    set("mnuSavePdf", tr("Als PDF speichern..."));
    set("mnuPrinterSettings", tr("Drucker einrichten..."));
    set("mnuPrint", tr("Drucken..."));
    set("mnuExit", tr("Beenden"));
    set("mnuHelp", tr("?"));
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

void THaupt::fitColumns()
{
    // The first four columns as wide as their widest text; the result
    // column takes the rest.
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
        DBGrid1->setColumnWidth(column, std::max(bold.horizontalAdvance(samples[column]),
                                                 DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title)) +
                                            padding);
    }
    int used = 0;
    for (int column = 0; column < CatalogueModel::ResultColumn; ++column)
        used += DBGrid1->columnWidth(column);
    DBGrid1->setColumnWidth(CatalogueModel::ResultColumn, std::max(120, DBGrid1->width() - used - 26));
    refitPreview();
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
    fitColumns();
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
    const QWidget *filterButton = ToolBar1->widgetForAction(tbFilter);
    if (!filterButton)
        return;
    const QPoint topRight = filterButton->mapTo(this, QPoint(filterButton->width(), 0));
    const int top = ToolBar1->geometry().top() + (ToolBar1->height() - dtpFilter->height()) / 2;
    dtpFilter->move(topRight.x() + 1, top);
}

bool THaupt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ToolBar1->widgetForAction(tbFilter) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeMonthPicker();
        return QMainWindow::eventFilter(watched, event);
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

int THaupt::currentKind() const
{
    return reportKindForCode(m_catalogue->table().asString(Catalogue::Reinigung));
}

ReportBuilder::Outcome THaupt::buildCurrent(QString *error)
{
    Table &table = m_catalogue->table();
    const Bookmark entry = table.bookmark();
    if (entry == NoBookmark)
        return ReportBuilder::Outcome::Failed;
    const ReportBuilder::Outcome outcome =
        m_reports->BuildReport(table.asString(Catalogue::Dateiname), currentKind(), error);
    if (outcome == ReportBuilder::Outcome::Shown) {
        m_shownEntry = entry;
        previewShown = m_reports->previewShown;
    }
    return outcome;
}

void THaupt::tmrCreateReportTimer()
{
    tmrCreateReport.stop();
    if (m_catalogue->table().eof())
        return;
    // A failing report project is not reported from here: the preview keeps what it showed.
    buildCurrent();
    tbDelete->setEnabled(true);
}

bool THaupt::PrintShownReport()
{
    if (!previewShown) {
        Dialogs::inform(this, QString(), tx(TextId::_SBitteWhlenSieEinProtokollA));
        return false;
    }
    // A print that cannot happen is said so: a missing printout must not be
    // the only sign that a batch record was not printed.
    if (!m_printers->selectPrinter(settings.printerName)) {
        Dialogs::inform(this, tx(TextId::_SFehler),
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
        Dialogs::inform(this, tx(TextId::_SFehler), error);
        return false;
    }
    // The print date goes to the entry whose report was printed, also when
    // the month filter hides it now; the filter is back on afterwards.
    Table &table = m_catalogue->table();
    const bool hiddenByFilter = !table.gotoBookmark(m_shownEntry) && table.isFiltered();
    if (hiddenByFilter)
        table.setFiltered(false);
    QString stampError;
    bool stamped = table.gotoBookmark(m_shownEntry) && table.edit();
    if (stamped) {
        const DateTime today = DateTimes::fromDateAndTime(QDate::currentDate(), QTime(0, 0));
        stamped = table.setValue(Catalogue::Druckdatum, Formats::formatDateTimeShort(today)) && table.post(&stampError);
        if (!stamped && table.isEditing())
            table.cancel();
    }
    if (hiddenByFilter) {
        table.setFiltered(true);
        m_catalogue->ShowEntryCount();
    }
    if (!stamped) {
        Dialogs::inform(this, tx(TextId::_SFehler),
                        tr("Das Protokoll wurde gedruckt, aber das Druckdatum konnte nicht eingetragen werden.") +
                            (stampError.isEmpty() ? QString() : QStringLiteral("\n\n") + stampError));
    }
    return true;
}

void THaupt::mnuPrintClick()
{
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.size() >= 2) {
        const QString question = tx(TextId::_SAlleMarkiertenEintrgeDrucken) + QStringLiteral(" (") +
                                 QString::number(selected.size()) + QLatin1Char(')');
        if (Dialogs::ask(this, QString(), question) != QMessageBox::Ok)
            return;
    }
    if (selected.isEmpty()) {
        PrintShownReport();
        return;
    }
    QList<Bookmark> rows;
    for (const QModelIndex &index : selected)
        rows << m_model->bookmarkAt(index.row());
    for (Bookmark row : rows) {
        if (!m_catalogue->table().gotoBookmark(row))
            continue;
        // An unreadable log has said so and is skipped. A report that cannot
        // be built (the report project) or a print that failed stops the
        // run, since the next ones would fail the same way; both are said.
        QString error;
        const ReportBuilder::Outcome outcome = buildCurrent(&error);
        if (outcome == ReportBuilder::Outcome::Failed) {
            Dialogs::inform(this, tx(TextId::_SFehler), error);
            break;
        }
        if (outcome == ReportBuilder::Outcome::Shown && !PrintShownReport())
            break;
    }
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
        tbFilter->setIcon(svgIcon(QStringLiteral("filter_on")));
        dtpFilterChange();
    } else {
        MonthFilterOff();
    }
}

void THaupt::MonthFilterOff()
{
    dtpFilter->hide();
    tbFilter->setIcon(svgIcon(QStringLiteral("filter")));
    m_model->MonthFilterOff();
}

void THaupt::dtpFilterChange()
{
    if (dtpFilter->isVisible())
        m_model->ApplyMonthFilter(dtpFilter->date());
}

void THaupt::tbnImportClick()
{
    MonthFilterOff();
    const ImportOutcome outcome = importFromDrives(*m_import, *m_catalogue);
    Dialogs::inform(this, outcome.title, outcome.message);
}

void THaupt::tbtnImportFolderClick()
{
    MonthFilterOff();
    const QString folder = Dialogs::existingDirectory(this, QString(), settings.importPath);
    if (folder.isEmpty())
        return;
    settings.importPath = QDir::toNativeSeparators(folder);
    const ImportOutcome outcome = importFromFolder(*m_import, *m_catalogue, folder);
    Dialogs::inform(this, outcome.title, outcome.message);
}

void THaupt::setPrintEnabled(bool enabled)
{
    tbPrint->setEnabled(enabled);
    mnuPrint->setEnabled(enabled);
    mnuSavePdf->setEnabled(enabled);
}

void THaupt::mnuSavePdfClick()
{
    if (!previewShown || m_shownEntry == NoBookmark)
        return;
    // Named after the log, without moving the current row.
    const Table &table = m_catalogue->table();
    const int position = table.positionOf(m_shownEntry);
    const QString log = position >= 0 ? table.valueAt(position, table.fieldIndex(Catalogue::Dateiname)).toString()
                                       : QStringLiteral("Protokoll");
    const QString suggested =
        QDir(settings.backupPath).filePath(QFileInfo(log).completeBaseName() + QStringLiteral(".pdf"));
    const QString path = Dialogs::saveFileName(this, tr("Als PDF speichern"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // An archive-grade PDF of exactly the record in the preview.
    QString error;
    if (!ReportEngine::writePdf(sbBericht->document(), path, &error))
        Dialogs::inform(this, tx(TextId::_SFehler), error);
}

void THaupt::showMessage(const QString &text, const QString &caption)
{
    Dialogs::inform(this, caption, text);
}

void THaupt::tbDeleteClick()
{
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.size() >= 2) {
        Dialogs::inform(this, tx(TextId::_SLschen), tx(TextId::_SEsKnnenNurEinzelneEintrge));
    } else if (!m_catalogue->table().eof() &&
               Dialogs::ask(this, tx(TextId::_SLschen), tx(TextId::_SSindSieSicher)) == QMessageBox::Ok) {
        QString error;
        const Bookmark target = m_catalogue->table().bookmark();
        // The row, then its log, then the catalogue file: the file on disk stays whole.
        const bool deleted = m_catalogue->deleteCurrentEntry(&error);
        if (!m_catalogue->table().bookmarkValid(target)) {
            // The row is gone (even when saving the catalogue failed): the
            // preview no longer belongs to an entry, nothing to print or stamp.
            sbBericht->clear();
            m_shownEntry = NoBookmark;
            setPrintEnabled(false);
        }
        if (!deleted && !error.isEmpty())
            Dialogs::inform(this, tx(TextId::_SFehler), error);
    }
    tbDelete->setEnabled(false);
}

void THaupt::mnuLoeschenClick()
{
    if (Dialogs::ask(this, tx(TextId::_SACHTUNG1), tx(TextId::_SWollenSieWirklichDieKomplett)) != QMessageBox::Ok)
        return;
    m_catalogue->DeleteAllLogs(false);
    sbBericht->clear();
    m_shownEntry = NoBookmark;
    QString error;
    if (!SaveSettings(&error) || !LoadSettings(&error))
        Dialogs::inform(this, tx(TextId::_SFehler), error);
    setPrintEnabled(false);
    tbDelete->setEnabled(false);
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

namespace {

// Long archive work keeps the window painting, without taking commands meanwhile.
DbArchive::Hooks archiveHooks(std::function<void(int, int)> progress)
{
    DbArchive::Hooks hooks;
    hooks.pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    hooks.progress = std::move(progress);
    return hooks;
}

} // namespace

void THaupt::mnuExportClick()
{
    const QDateTime started = QDateTime::currentDateTime();
    const QString folder = Dialogs::existingDirectory(this, tx(TextId::_SVerzeichnisWhlen1), settings.backupPath);
    if (folder.isEmpty())
        return;
    settings.backupPath = QDir::toNativeSeparators(folder);
    QString error;
    if (!SaveSettings(&error)) {
        Dialogs::inform(this, tx(TextId::_SFehler), error);
        return;
    }
    const DbArchive::Hooks hooks = archiveHooks([this](int current, int total) { showProgress(current, total); });
    const bool exported = DbArchive::exportDatabase(settings.workDir, folder, started, nullptr, &error, hooks);
    showProgress(0, 0);
    m_catalogue->ShowEntryCount();
    if (!exported) {
        Dialogs::inform(this, tx(TextId::_SFehler), error);
        return;
    }
    Dialogs::inform(this, tx(TextId::_SInformation), tx(TextId::_SDieDatenbankWurdeErfolgreich));
}

void THaupt::mnuImportClick()
{
    const QString archive =
        Dialogs::openFileName(this, QString(), settings.backupPath, QStringLiteral("Zip (*.zip)"));
    if (archive.isEmpty() || !QFileInfo::exists(archive))
        return;
    if (Dialogs::ask(this, tx(TextId::_SAchtung), tx(TextId::_SDieDatenbankWirdKomplettber)) != QMessageBox::Ok)
        return;
    QString error;
    if (!SaveSettings(&error)) {
        Dialogs::inform(this, tx(TextId::_SFehler), error);
        return;
    }
    const DbArchive::Hooks hooks = archiveHooks([this](int current, int total) { showProgress(current, total); });
    // The archive is checked whole before anything is replaced; a refused
    // archive leaves the database as it was.
    const bool imported = DbArchive::importDatabase(settings.workDir, archive, &error, hooks);
    showProgress(0, 0);
    if (!imported) {
        Dialogs::inform(this, tx(TextId::_SFehler), error);
        return;
    }
    Dialogs::inform(this, tx(TextId::_SInformation),
                    tr("Die Datenbank wurde importiert. Das Programm muss neu gestartet werden und wird "
                       "jetzt beendet.\n\nBitte starten Sie das Programm neu."));
    closeWithoutSave = true;
    close();
}

void THaupt::tbSettingsClick()
{
    link().clearOnUDPRead();
    // The download commands come back only once the controller answers again.
    MissedPolls = 5;
    setDownloadCommandsEnabled(false);
    TSettings dialog(settings,
                     {[this]() -> std::optional<QString> {
                          return m_printers->runPrinterSetup();
                      },
                      [this](QString *error) { return SaveSettings(error); },
                      [this] { chooseController(); }},
                     this);
    dialog.exec();
    installStatusHandler();
}
