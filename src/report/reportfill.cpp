/*
 * Copies a parsed log (sctLogInfo) into the text parameters and font colours of a report through
 * the ReportParameters interface, so the engine behind it is never named here. FillBatchReport
 * picks one of two fillers by the log's firmware version. FillEventReport covers filter, cartridge
 * and service-kit events, and FillRecordFingerprint adds the log's name and hash to any report.
 * The batch fillers work in three steps: they set the label texts, then set "--" on the value
 * fields, then overwrite those values the log actually provides. Font colours are set on every
 * build, whatever the result, so no colour is left over from the previous record.
 */
#include "reportfill.h"

#include "catalogue.h"
#include "datetime.h"
#include "logformat.h"
#include "machinetype.h"
#include "textcache.h"
#include "texts.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// A cached text of the current language.
QString cached(TextId id)
{
    // Texts come from the shared TextCache in its current language, so a change of language shows
    // up on the next fill.
    return TextCache::instance().reportText(id);
}

QString number(std::uint32_t value)
{
    return QString::number(value);
}

bool bit(std::uint32_t flags, int index)
{
    // Bit `index` counted from the least significant bit; bit(0x10000, 16) is true.
    return (flags >> index) & 1u;
}

bool isCleaningProgram(const sctLogInfo &info)
{
    // Program kinds 0 and 1 get the cleaning rows: standing time, cleaning, drying, disinfection
    // and Tab.
    return info.programKind == 0 || info.programKind == 1;
}

QString reportTitle(const sctLogInfo &info)
{
    // Test and service programs have titles of their own; every other kind, including unknown
    // ones, gets the general protocol title.
    switch (info.programKind) {
    case LogFormat::ProgramKindTest:
        return cached(TextId::SPrfprogramm);
    case LogFormat::ProgramKindService:
        return cached(TextId::SServiceprogramm);
    default:
        return cached(TextId::SProtokoll);
    }
}

QString processEndLabel(const sctLogInfo &info)
{
    // Bit 16 takes precedence over every other error bit; any other error keeps the normal end
    // label and adds the error text in brackets.
    if (bit(info.errorFlags, 16))
        return cached(TextId::SAbbruch);
    if (info.errorFlags != 0)
        return cached(TextId::Sffnungszeitpunkt) + QStringLiteral(" (") + tx(TextId::SFehler) +
               QLatin1Char(')');
    return cached(TextId::Sffnungszeitpunkt);
}

// Water quality is shown for a run without errors, and where the errors concern the water.
QString waterValue(const sctLogInfo &info)
{
    // The same test decides the "wasser" field in fillBelow222; an error flag with neither bit 9
    // nor bit 14 set gives "--".
    if (info.errorFlags == 0 || bit(info.errorFlags, 14) || bit(info.errorFlags, 9))
        return number(info.waterConductivity);
    return QStringLiteral("--");
}

QString tabResult(const sctLogInfo &info)
{
    // Bit 9 gets its own error text, even when other bits are set as well.
    if (bit(info.errorFlags, 9))
        return TextCache::instance().errorText(9); // "Keine Prozesschemie erkannt"
    if (info.errorFlags != 0)
        return QStringLiteral("--");
    return tx(TextId::SOK);
}

// The drying result: its text, and the colour of "dtTrocknung" on the page.
QString dryingResult(const sctLogInfo &info, const QString &page, ReportParameters &report)
{
    // Bit 0 of resultFlags means optimal. With no page, only the text is returned and no colour is
    // set.
    const bool optimal = info.resultFlags & 1u;
    if (!page.isEmpty())
        report.setFontColour(page, QStringLiteral("dtTrocknung"),
                             optimal ? QColor(0, 0, 0) : QColor(255, 0, 0));
    return optimal ? tx(TextId::SOptimal) : tx(TextId::SNichtOptimal);
}

void adjustLeftAxisTitle(const sctLogInfo &info, QString &title)
{
    // Trimming first means repeated builds on the same title string add at most two spaces,
    // because the title is passed in and out.
    title = title.trimmed();
    if (info.startKind == 1)
        title += QStringLiteral("  ");
}

void setDashes(ReportParameters &report, std::initializer_list<const char *> names)
{
    // Each name gets "--" as its default, so a field that later code does not set still shows a
    // dash rather than stale or empty text.
    for (const char *name : names)
        report.setParam(QString::fromLatin1(name), QStringLiteral("--"));
}

// The start and end labels that both batch reports share.
void setTimeLabels(const sctLogInfo &info, ReportParameters &r)
{
    r.setParam(QStringLiteral("txtStartzeitpunkt"), cached(TextId::SStartzeitpunkt));
    r.setParam(QStringLiteral("txtDatumStart"), cached(TextId::SDatum));
    r.setParam(QStringLiteral("txtZeitStart"), cached(TextId::SZeit));
    r.setParam(QStringLiteral("txtUserStart"), cached(TextId::SGestartetVonUserAdmin));
    r.setParam(QStringLiteral("txtTuer"), cached(TextId::STrVerriegeltProgrammstart));
    r.setParam(QStringLiteral("txtProzessende"), processEndLabel(info));
    r.setParam(QStringLiteral("txtDatumStop"), cached(TextId::SDatum));
    r.setParam(QStringLiteral("txtZeitStop"), cached(TextId::SZeit));
}

// Device, cycle, version, start, axis title and end: shared by both batch reports.
void setIdentityAndTimes(const sctLogInfo &info, ReportParameters &r, QString &leftAxisTitle,
                         bool withDuration)
{
    // The start values overwrite the dashes set before this call. The unlock user and the duration
    // are only written when their conditions hold, so otherwise the dash stays.
    r.setParam(QStringLiteral("geraetnr"), deviceNumberText(info.deviceNumber, info.machineType));
    r.setParam(QStringLiteral("zyklusnr"), number(info.cycleNumber));
    r.setParam(QStringLiteral("version"), info.versionText);
    r.setParam(QStringLiteral("datum"), Formats::formatDate(info.startTime));
    r.setParam(QStringLiteral("zeit"), Formats::formatTime(info.startTime));
    r.setParam(QStringLiteral("name_start"), info.startUser);
    adjustLeftAxisTitle(info, leftAxisTitle);
    r.setParam(QStringLiteral("datum_tuer"), Formats::formatDate(info.endTime));
    r.setParam(QStringLiteral("zeit_tuer"), Formats::formatTime(info.endTime));
    if (withDuration)
        r.setParam(QStringLiteral("Prozessdauer"), number(info.processMinutes));
    if (info.unlockSeen)
        r.setParam(QStringLiteral("name_tuer"), info.releaseUser);
}

// With errors the standing time and its label are emptied and the abort user shown.
void setErrorConsequences(const sctLogInfo &info, ReportParameters &r)
{
    // Runs after the dashes, so with errors the standing time and its label end up empty rather
    // than showing "--".
    if (info.errorFlags == 0)
        return;
    r.setParam(QStringLiteral("Standzeit"), QString());
    r.setParam(QStringLiteral("txtStandzeit"), QString());
    if (!info.abortUser.isEmpty())
        r.setParam(QStringLiteral("name_abbruch"), info.abortUser);
}

void setErrorPart(const sctLogInfo &info, ReportParameters &r)
{
    // Without errors the "Fehler" field holds the success sentence instead, and "txtFehler" is
    // left as it is.
    if (info.errorFlags != 0) {
        r.setParam(QStringLiteral("txtFehler"), cached(TextId::SFehlermeldungen));
        r.setParam(QStringLiteral("Fehler"), ErrorListText(info));
    } else {
        r.setParam(QStringLiteral("Fehler"), tx(TextId::SReinigungUndDesinfektionWurde));
    }
}

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// The controller's A0 as the record prints it: marked when it exceeds the
// curve's, with a sign that survives a black-and-white print.
QString controllerA0Text(const sctLogInfo &info)
{
    // The sign is part of the text, so the warning still shows on a monochrome print where red
    // cannot be told apart.
    return a0ExceedsCurve(info) ? QStringLiteral("\u26a0 ") + number(info.a0Value) : number(info.a0Value);
}

QString curveA0Text(const sctLogInfo &info)
{
    // The curve's A0 is rounded to the nearest whole number, so 2999.6 prints as 3000.
    return QCoreApplication::translate("Record", "A0 aus Kurve: %1")
        .arg(QString::number(std::llround(info.a0FromCurve)));
}

void fillBelow222(const sctLogInfo &info, const QString &page, ReportParameters &r, QString &leftAxisTitle)
{
    // Report for firmware below 222: it has fixed fields, and its layout does not shift rows.
    const bool cleaning = isCleaningProgram(info);
    r.setParam(QStringLiteral("txtProtokoll"), reportTitle(info));
    r.setParam(QStringLiteral("txtChargeFreigegeben"), cached(TextId::SChargeFreigegeben));
    r.setParam(QStringLiteral("txtChargeNichtFreigegeben"), cached(TextId::SChargeNICHTFreigegeben));
    r.setParam(QStringLiteral("txtDatumUnterschrift"), cached(TextId::SDatumUnterschrift));
    // Only machine types 0 and 1 get a device label here. For other types the label field is not
    // set.
    if (info.machineType == 0 || info.machineType == 1) {
        r.setParam(QStringLiteral("txtGeraetNr"),
                   cached(info.machineType == 0 ? TextId::SKT390 : TextId::SKT390Injection) +
                       QLatin1Char(' ') + cached(TextId::SGerteNr));
    }
    r.setParam(QStringLiteral("txtZyklus"), cached(TextId::SChargeNrZyklus));
    r.setParam(QStringLiteral("txtVersion"), cached(TextId::SVersion));
    setTimeLabels(info, r);
    r.setParam(QStringLiteral("txtUserAbbruch"), cached(TextId::SAbgebrochenVonUserAdmin));
    r.setParam(QStringLiteral("txtUserStop"), cached(TextId::SBeendetGeffnetVonUserA));
    r.setParam(QStringLiteral("txtWasser"), cached(TextId::SWasserbeschaffenheitSCm));
    // The label carries the set-point speed in place of %upm%; the measured speed goes into
    // "drehzahl" at the end.
    r.setParam(QStringLiteral("txtDrehzahl"),
               cached(TextId::SUmdrehungenSprharmSollUp)
                   .replace(QStringLiteral("%upm%"), number(info.sprayArmTargetRpm)));

    if (cleaning) {
        r.setParam(QStringLiteral("txtStandzeit"), cached(TextId::SStandzeitNachProzessendeTr));
        // The set points 20 min, A0 3000 and 20 min are written into the labels as fixed text. The
        // same limits of 20 minutes are used below to judge the measured durations.
        r.setParam(QStringLiteral("txtReinigungDauer"),
                   cached(TextId::SReinigungsphase52CMin)
                       .replace(QStringLiteral("%sollrein%"), QStringLiteral("20")));
        r.setParam(QStringLiteral("txtTrocknung"), cached(TextId::STrocknung));
        r.setParam(QStringLiteral("txtDesinfektion"),
                   cached(TextId::SDesinfektionA0WertSoll300)
                       .replace(QStringLiteral("%sollA0%"), QStringLiteral("3000")));
        r.setParam(QStringLiteral("txtDesinfektionDauer"),
                   cached(TextId::SDesinfektionsphaseSollXM)
                       .replace(QStringLiteral("%solldesi%"), QStringLiteral("20")));
        r.setParam(QStringLiteral("txtTab"), cached(TextId::STab));
        r.setParam(QStringLiteral("txtReinigung"), cached(TextId::SReinigung));
    }

    // Dashes come after the labels and before the values. Any field the log does not fill keeps
    // "--".
    setDashes(r, {"geraetnr", "zyklusnr", "version", "datum", "zeit", "name_start", "datum_tuer", "zeit_tuer",
                  "name_abbruch", "name_tuer", "wasser", "drehzahl"});
    if (cleaning)
        setDashes(r, {"Standzeit", "ReinigungDauer", "trocknung", "Desinfektion", "DesinfektionDauer", "Tab",
                      "Reinigung"});

    // Event durations are not shown on this report, hence false.
    setIdentityAndTimes(info, r, leftAxisTitle, false);
    setErrorConsequences(info, r);
    if (info.errorFlags == 0 || bit(info.errorFlags, 14) || bit(info.errorFlags, 9))
        r.setParam(QStringLiteral("wasser"), number(info.waterConductivity));

    if (cleaning) {
        // The standing time is written after setErrorConsequences. With errors and a seen unlock
        // it therefore shows the minutes again.
        if (info.unlockSeen)
            r.setParam(QStringLiteral("Standzeit"), number(info.standingMinutes));
        if (info.errorFlags == 0)
            r.setParam(QStringLiteral("ReinigungDauer"), number(info.cleaningMinutes));
        r.setParam(QStringLiteral("trocknung"), dryingResult(info, page, r));
        // The component keeps its colour from build to build: set it every time.
        const bool marked = info.errorFlags == 0 && a0ExceedsCurve(info);
        // With errors the disinfection field stays black, even if the A0 would exceed the curve.
        if (!page.isEmpty())
            r.setFontColour(page, QStringLiteral("dtDesinfektion"), marked ? Red : Black);
        if (info.errorFlags != 0) {
            r.setParam(QStringLiteral("Reinigung"), QStringLiteral("--"));
        } else {
            r.setParam(QStringLiteral("Desinfektion"), controllerA0Text(info));
            r.setParam(QStringLiteral("DesinfektionKurve"), curveA0Text(info));
            // 21 minutes or more prints just the number; 20 prints as "20 (<error text>)".
            r.setParam(QStringLiteral("DesinfektionDauer"), info.disinfectionMinutes > 20
                                                                ? number(info.disinfectionMinutes)
                                                                : number(info.disinfectionMinutes) +
                                                                      QStringLiteral(" (") +
                                                                      tx(TextId::SFehler) + QLatin1Char(')'));
            // The cleaning phase needs more than 20 minutes: 21 gives the OK text, 20 gives the
            // error text.
            r.setParam(QStringLiteral("Reinigung"),
                       info.cleaningMinutes > 20 ? tx(TextId::SOK) : tx(TextId::SFehler));
        }
        r.setParam(QStringLiteral("Tab"), tabResult(info));
    }
    setErrorPart(info, r);
    r.setParam(QStringLiteral("drehzahl"), number(info.sprayArmRpm));
}

void fillFrom222(const sctLogInfo &info, const QString &page, ReportParameters &r, QString &leftAxisTitle)
{
    const bool cleaning = isCleaningProgram(info);
    r.setParam(QStringLiteral("txtProtokoll"), reportTitle(info));

    // The release block: refused (or with errors), released, or undecided.
    const QString released = cached(TextId::SChargeFreigegeben);
    const QString refused = cached(TextId::SChargeNICHTFreigegeben);
    const QString by = QLatin1Char(' ') + tx(TextId::SDurch) + QLatin1Char(' ') + info.releaseUser;
    // Any error refuses the batch, as does resultFlags bit 0x10. Both take precedence over the
    // release bit 0x08. The cross "X" marks the chosen line, and the releasing user is appended to
    // it.
    if (info.errorFlags != 0 || (info.resultFlags & 0x10)) {
        r.setParam(QStringLiteral("txtChargeFreigegeben"), released);
        r.setParam(QStringLiteral("txtChargeNichtFreigegeben"), refused + by);
        r.setParam(QStringLiteral("txtChargeFreigegebenX"), QString());
        r.setParam(QStringLiteral("txtChargeNichtFreigegebenX"), QStringLiteral("X"));
        r.setParam(QStringLiteral("txtDatumUnterschriftData"),
                   Formats::formatDateTimeShort(info.releaseTime));
    } else if (info.resultFlags & 0x08) {
        r.setParam(QStringLiteral("txtChargeFreigegeben"), released + by);
        r.setParam(QStringLiteral("txtChargeNichtFreigegeben"), refused);
        r.setParam(QStringLiteral("txtChargeFreigegebenX"), QStringLiteral("X"));
        r.setParam(QStringLiteral("txtChargeNichtFreigegebenX"), QString());
        r.setParam(QStringLiteral("txtDatumUnterschriftData"),
                   Formats::formatDateTimeShort(info.releaseTime));
    } else {
        // Neither bit is set: the batch is undecided, both lines get plain text and no date is
        // shown. The cross fields are not written in this branch.
        r.setParam(QStringLiteral("txtChargeFreigegeben"), released);
        r.setParam(QStringLiteral("txtChargeNichtFreigegeben"), refused);
        r.setParam(QStringLiteral("txtDatumUnterschriftData"), QString());
    }
    r.setParam(QStringLiteral("txtDatumUnterschrift"), cached(TextId::SDatumUnterschrift));

    // Unlike fillBelow222, every machine type gets its model line here.
    r.setParam(QStringLiteral("txtGeraetNr"), modelLine(info.machineType));
    r.setParam(QStringLiteral("txtZyklus"), cached(TextId::SChargeNrZyklus));
    r.setParam(QStringLiteral("txtVersion"), cached(TextId::SVersion));
    r.setParam(QStringLiteral("txtVEueberwachung"), tx(TextId::SVEberwachung));
    r.setParam(QStringLiteral("txtEnthaertung"), tx(TextId::SEnthrtungsanlage));
    setTimeLabels(info, r);
    r.setParam(QStringLiteral("txtProzessdauer"), tx(TextId::SProzessdauerMin));
    r.setParam(QStringLiteral("txtUserAbbruch"), cached(TextId::SAbgebrochenVonUserAdmin));
    r.setParam(QStringLiteral("txtUserStop"), cached(TextId::SBeendetGeffnetVonUserA));

    // The summary list: label n and value n form one row.
    const bool withRinse = info.rinseConductivity != 0 && info.machineType >= 2 && info.machineType <= 4;
    // Labels are numbered from 0 in the order they are added. The value rows below are added in
    // the same order, so value n sits beside label n. Example for a cleaning program without
    // rinse: 0 water, 1 Tab conductivity, 2 Tab, 3 cleaning, 4 drying, 5 speed, 6 A0. With rinse,
    // every row from Tab onward moves down by one.
    int label = 0;
    auto addLabel = [&](const QString &text) {
        r.setParam(QStringLiteral("txtZusammenfassung") + QString::number(label++), text);
    };
    addLabel(cached(TextId::SWasserbeschaffenheitSCm));
    if (cleaning) {
        r.setParam(QStringLiteral("txtStandzeit"), cached(TextId::SStandzeitNachProzessendeTr));
        addLabel(tx(TextId::SLeitwertNachTabzugabeSCm));
        if (withRinse)
            addLabel(tx(TextId::SLeitwertSchlusssplungSCm));
        addLabel(cached(TextId::STab));
        addLabel(cached(TextId::SReinigungsphase52CMin_abV222));
        addLabel(cached(TextId::STrocknung));
    }
    addLabel(cached(TextId::SUmdrehungenSprharm1Min_abV222));
    if (cleaning)
        addLabel(cached(TextId::SDesinfektionA0WertSoll300)
                     .replace(QStringLiteral("%sollA0%"), QStringLiteral("3000")));

    // The device, VE and softening states are set between two groups of dashes. Each value still
    // overwrites its own dash later.
    setDashes(r, {"geraetnr", "zyklusnr", "version"});
    r.setParam(QStringLiteral("stateVE"),
               (info.resultFlags & 0x02) ? tx(TextId::SAktiv) : tx(TextId::SInaktiv));
    r.setParam(QStringLiteral("stateEnthaertung"),
               (info.resultFlags & 0x04) ? tx(TextId::SAktiv) : tx(TextId::SInaktiv));
    setDashes(r, {"datum", "zeit", "name_start", "datum_tuer", "zeit_tuer", "name_abbruch", "name_tuer",
                  "wasser", "drehzahl"});
    if (cleaning)
        setDashes(r, {"Standzeit", "ReinigungDauer", "trocknung", "Desinfektion", "Tab", "Reinigung"});

    // Only this report has a process-duration field, hence true.
    setIdentityAndTimes(info, r, leftAxisTitle, true);
    setErrorConsequences(info, r);

    // Value rows move with the list, and a component keeps its colour from
    // build to build: every row shown gets its colour.
    int value = 0;
    // Returns the row number it used, so the caller can attach a second parameter to the same row.
    // The colour is set on every row, black unless it is marked.
    auto addValue = [&](const QString &text, bool marked = false) {
        const QString row = QString::number(value++);
        r.setParam(QStringLiteral("Zusammenfassung") + row, text);
        if (!page.isEmpty())
            r.setFontColour(page, QStringLiteral("dtZusammenfassung") + row, marked ? Red : Black);
        return row;
    };
    // Values in the same order as the labels above.
    addValue(waterValue(info));
    if (cleaning) {
        if (info.unlockSeen)
            r.setParam(QStringLiteral("Standzeit"), number(info.standingMinutes));
        addValue(number(info.tabConductivity));
        if (withRinse)
            addValue(number(info.rinseConductivity));
        addValue(tabResult(info));
        addValue(info.errorFlags == 0 ? number(info.cleaningMinutes) : QStringLiteral("--"));
        addValue(dryingResult(info, page, r));
    }
    addValue(number(info.sprayArmRpm));
    // The A0 value row is only added when there are no errors. It is red when a0ExceedsCurve
    // holds, and its curve text goes into "ZusammenfassungKurve" with the same row number.
    if (cleaning && info.errorFlags == 0) {
        const QString row = addValue(controllerA0Text(info), a0ExceedsCurve(info));
        r.setParam(QStringLiteral("ZusammenfassungKurve") + row, curveA0Text(info));
    }
    setErrorPart(info, r);
}

} // namespace

int reportKindForCode(const QString &code)
{
    // Any code that is not one of the three event codes counts as a batch report.
    if (code == Catalogue::CodeFilter)
        return FilterReport;
    if (code == Catalogue::CodeCartridge)
        return CartridgeReport;
    if (code == Catalogue::CodeServiceKit)
        return ServiceKitReport;
    return BatchReport;
}

QString reportNameFor(int kind, std::uint16_t version)
{
    switch (kind) {
    case FilterReport:
        return QStringLiteral("ReportFilterwechsel");
    case CartridgeReport:
    case ServiceKitReport:
        return QStringLiteral("ReportVEPatrone");
    default:
        // Cartridge and service kit share one report. A batch report depends on whether the
        // firmware is below LogFormat::FirmwareWithPhaseRecord.
        return version < LogFormat::FirmwareWithPhaseRecord ? QStringLiteral("ReportOK")
                                                            : QStringLiteral("ReportOK_abV222");
    }
}

QString deviceNumberText(std::uint32_t deviceNumber, std::uint8_t machineType)
{
    // The code is inserted after the fourth digit first and the dot after the second digit second.
    // Inserting in this order keeps the first insert from moving the second position. For 21040123
    // and code X: "2104.X0123", then "21.04.X0123". Shorter numbers get each part appended
    // instead.
    QString text = QString::number(deviceNumber);
    const QString code = QLatin1Char('.') + ModelCode(machineType);
    if (text.size() >= 4)
        text.insert(4, code);
    else
        text += code;
    if (text.size() >= 2)
        text.insert(2, QLatin1Char('.'));
    else
        text += QLatin1Char('.');
    return text;
}

QString modelLine(std::uint8_t machineType)
{
    return ModelName(machineType) + QLatin1Char(' ') + cached(TextId::SGerteNr);
}

QString ErrorListText(const sctLogInfo &info)
{
    // The controller's error numbers for bits 0 to 17; the others are 999.
    static constexpr int Numbers[18] = {301, 201, 202, 203, 302, 305, 303, 304, 204,
                                        205, 306, 307, 308, 206, 207, 208, 209, 309};
    static const char *const InternalSuffixes[5] = {" COMM", " M1", " M2", " L1", " L2"};
    const QString error = tx(TextId::SFehler);
    QString text;
    // Each of the 32 bits that is set adds one line. With no bits set the result is empty.
    for (int i = 0; i < 32; ++i) {
        if (!bit(info.errorFlags, i))
            continue;
        // Bits 18 to 26 get the number 999 and the error text of their own bit. For example, bit 2
        // gives error 202 with text 2.
        if (i <= 26) {
            text += error + QString::number(i < 18 ? Numbers[i] : 999) + QStringLiteral(": ") +
                    TextCache::instance().errorText(i);
            // From log version 107, the lines for bits 9 and 14 also show the conductivity
            // measured for them.
            if (info.version >= 107 && i == 9)
                text += QStringLiteral(" (") + number(info.tabConductivity) + QStringLiteral(" µS/cm)");
            if (info.version >= 107 && i == 14)
                text += QStringLiteral(" (") + number(info.checkConductivity) + QStringLiteral(" µS/cm)");
        } else {
            // Bits 27 to 31 all print error 308 with the text of bit 12. The suffix index i - 27
            // runs from 0 to 4, within the five suffixes.
            text += error + QStringLiteral("308: ") + TextCache::instance().errorText(12) +
                    QLatin1String(InternalSuffixes[i - 27]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void FillBatchReport(const sctLogInfo &info, const QString &page, ReportParameters &report,
                     QString &leftAxisTitle)
{
    // Version 222 and above go to the layout with the summary list.
    if (info.version < LogFormat::FirmwareWithPhaseRecord)
        fillBelow222(info, page, report, leftAxisTitle);
    else
        fillFrom222(info, page, report, leftAxisTitle);
}

void FillEventReport(int kind, const sctLogInfo &info, ReportParameters &r)
{
    const QString device = deviceNumberText(info.deviceNumber, info.machineType);
    // The filter report uses its own parameter names with the "Filter" prefix and returns early.
    // Only "version" and the "txt" labels are shared in name with the other reports.
    if (kind == FilterReport) {
        r.setParam(QStringLiteral("txtFilterProtokoll"), cached(TextId::SEreignisProtokoll));
        r.setParam(QStringLiteral("txtFilterGeraetNr"), modelLine(info.machineType));
        r.setParam(QStringLiteral("txtVersion"), cached(TextId::SVersion));
        r.setParam(QStringLiteral("txtFilterZyklus"), cached(TextId::SChargeNrZyklus));
        r.setParam(QStringLiteral("txtFilterFilterwechsel"), cached(TextId::SFilterwechsel));
        r.setParam(QStringLiteral("txtFilterDatum"), cached(TextId::SDatum));
        r.setParam(QStringLiteral("txtFilterZeit"), cached(TextId::SZeit));
        r.setParam(QStringLiteral("txtFilterUser"), cached(TextId::SGewechseltVonUserAdmin));
        r.setParam(QStringLiteral("FilterGeraetNr"), device);
        r.setParam(QStringLiteral("FilterZyklusnr"), number(info.cycleNumber));
        r.setParam(QStringLiteral("version"), info.versionText);
        r.setParam(QStringLiteral("FilterDatum"), Formats::formatDate(info.filterTime));
        r.setParam(QStringLiteral("FilterZeit"), Formats::formatTime(info.filterTime));
        r.setParam(QStringLiteral("FilterUser"), info.filterUser);
        return;
    }
    // A cartridge change and a service kit fill the same fields; only the event text, time, user
    // and conductivity differ.
    const bool cartridge = kind == CartridgeReport;
    r.setParam(QStringLiteral("txtEreignisProtokoll"), cached(TextId::SEreignisProtokoll));
    r.setParam(QStringLiteral("txtGeraetNr"), modelLine(info.machineType));
    r.setParam(QStringLiteral("txtVersion"), cached(TextId::SVersion));
    r.setParam(QStringLiteral("txtZyklus"), cached(TextId::SChargeNrZyklus));
    r.setParam(QStringLiteral("txtEreignis"),
               cached(cartridge ? TextId::SWechselVEPatrone : TextId::SServiceKit));
    r.setParam(QStringLiteral("txtDatum"), cached(TextId::SDatum));
    r.setParam(QStringLiteral("txtZeit"), cached(TextId::SZeit));
    r.setParam(QStringLiteral("txtUser"), cached(TextId::SGewechseltVonUserAdmin));
    // For a service kit the conductivity label and value are set to empty strings, not left unset.
    r.setParam(QStringLiteral("txtLeitwert"), cartridge ? cached(TextId::SVELeitwert) : QString());
    r.setParam(QStringLiteral("GeraetNr"), device);
    r.setParam(QStringLiteral("Zyklusnr"), number(info.cycleNumber));
    r.setParam(QStringLiteral("version"), info.versionText);
    // Each event type has its own time stamp in the log.
    const DateTime when = cartridge ? info.cartridgeTime : info.serviceKitTime;
    r.setParam(QStringLiteral("Datum"), Formats::formatDate(when));
    r.setParam(QStringLiteral("Zeit"), Formats::formatTime(when));
    r.setParam(QStringLiteral("User"), cartridge ? info.cartridgeUser : info.serviceKitUser);
    r.setParam(QStringLiteral("Leitwert"), cartridge ? number(info.cartridgeConductivity) : QString());
}

bool a0ExceedsCurve(const sctLogInfo &info)
{
    // True when the controller's A0 is more than 10 % above the curve's. With a curve of 3000,
    // 3301 is marked (33010 > 33000) and 3300 is not.
    return info.a0Value * 10.0 > info.a0FromCurve * 11.0;
}

QString groupedHex(const QByteArray &hex)
{
    QString text;
    // One space per group of four is enough room. A 64-digit SHA-256 gives 16 groups and 15
    // spaces, within the 80 reserved.
    text.reserve(hex.size() + hex.size() / 4);
    // A last group of fewer than four digits is kept as it is: "1a2b3c" gives "1a2b 3c".
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 4));
    }
    return text;
}

void FillRecordFingerprint(const RecordFingerprint &f, ReportParameters &r)
{
    r.setParam(QStringLiteral("txtLogdatei"), QCoreApplication::translate("Record", "Logdatei"));
    r.setParam(QStringLiteral("logdatei"), f.fileName);
    r.setParam(QStringLiteral("txtFingerabdruck"), QCoreApplication::translate("Record", "SHA-256"));
    r.setParam(QStringLiteral("fingerabdruck"), groupedHex(f.sha256));
    // No warning is set when no intake hash exists or when it matches; this function never writes
    // "fingerabdruckWarnung" in those cases.
    if (f.intakeSha256.isEmpty() || f.intakeSha256 == f.sha256)
        return;
    const QString taken = groupedHex(f.intakeSha256);
    // An invalid intake date selects the sentence without a date. A valid date is turned into a
    // DateTime at midnight, because Formats::formatDate takes a DateTime.
    const QString warning =
        f.intakeDate.isValid()
            ? QCoreApplication::translate("Record", "ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am %1 "
                                                    "verändert. Fingerabdruck bei Aufnahme: %2")
                  .arg(Formats::formatDate(DateTimes::fromDateAndTime(f.intakeDate, QTime(0, 0))), taken)
            : QCoreApplication::translate(
                  "Record",
                  "ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme verändert. Fingerabdruck bei Aufnahme: %1")
                  .arg(taken);
    // The warning shows the intake hash grouped like the current one, so the two can be compared
    // digit group by digit group.
    r.setParam(QStringLiteral("fingerabdruckWarnung"), warning);
}
