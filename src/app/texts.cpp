#include "texts.h"

#include <QCoreApplication>

#include <algorithm>

namespace Texts {
namespace {

struct Entry
{
    TextId id;
    const char *identifier;
    // Filled by QT_TRANSLATE_NOOP3, which expands to {source, disambiguation}.
    struct
    {
        const char *source;
        const char *disambiguation;
    } text;
};

// Three entries share the German text "Information"; the identifier as
// disambiguation keeps every entry a message of its own for the translators.
// clang-format off
const Entry kEntries[] = {
    {TextId::_SLschen, "_SLschen", QT_TRANSLATE_NOOP3("Prjconst", "Löschen", "_SLschen")},
    {TextId::_SSindSieSicher, "_SSindSieSicher", QT_TRANSLATE_NOOP3("Prjconst", "Sind Sie sicher?", "_SSindSieSicher")},
    {TextId::_SWollenSieWirklichDieKomplett, "_SWollenSieWirklichDieKomplett", QT_TRANSLATE_NOOP3("Prjconst", "Wollen Sie wirklich die komplette Datenbank löschen?\nDieser Vorgang kann NICHT rückgängig gemacht werden!", "_SWollenSieWirklichDieKomplett")},
    {TextId::_SACHTUNG1, "_SACHTUNG1", QT_TRANSLATE_NOOP3("Prjconst", "ACHTUNG", "_SACHTUNG1")},
    {TextId::_SDurch, "_SDurch", QT_TRANSLATE_NOOP3("Prjconst", "durch", "_SDurch")},
    {TextId::_SLeitwertSchlusssplungSCm, "_SLeitwertSchlusssplungSCm", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert Schlussspülung [µS/cm]", "_SLeitwertSchlusssplungSCm")},
    {TextId::_SReinigungsphase52CMin_abV222, "_SReinigungsphase52CMin_abV222", QT_TRANSLATE_NOOP3("Prjconst", "Reinigungsphase (52°C) [min]", "_SReinigungsphase52CMin_abV222")},
    {TextId::_SUmdrehungenSprharm1Min_abV222, "_SUmdrehungenSprharm1Min_abV222", QT_TRANSLATE_NOOP3("Prjconst", "Umdrehungen Sprüharm [1/min]", "_SUmdrehungenSprharm1Min_abV222")},
    {TextId::_SAktiv, "_SAktiv", QT_TRANSLATE_NOOP3("Prjconst", "aktiv", "_SAktiv")},
    {TextId::_SInaktiv, "_SInaktiv", QT_TRANSLATE_NOOP3("Prjconst", "inaktiv", "_SInaktiv")},
    {TextId::_SAnzahlDerLogeintrge, "_SAnzahlDerLogeintrge", QT_TRANSLATE_NOOP3("Prjconst", "Anzahl der Logeinträge: ", "_SAnzahlDerLogeintrge")},
    {TextId::_SSucheDateien, "_SSucheDateien", QT_TRANSLATE_NOOP3("Prjconst", "Suche Dateien...", "_SSucheDateien")},
    {TextId::_SLese, "_SLese", QT_TRANSLATE_NOOP3("Prjconst", "Lese ", "_SLese")},
    {TextId::_SVon, "_SVon", QT_TRANSLATE_NOOP3("Prjconst", " von ", "_SVon")},
    {TextId::_SPrfe, "_SPrfe", QT_TRANSLATE_NOOP3("Prjconst", "Prüfe ", "_SPrfe")},
    {TextId::_STemperatur, "_STemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Temperatur", "_STemperatur")},
    {TextId::_SLeitwert, "_SLeitwert", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert", "_SLeitwert")},
    {TextId::_SLadeBlock, "_SLadeBlock", QT_TRANSLATE_NOOP3("Prjconst", "Lade Block ", "_SLadeBlock")},
    {TextId::_SImportierterProzess, "_SImportierterProzess", QT_TRANSLATE_NOOP3("Prjconst", "Importierter Prozess: ", "_SImportierterProzess")},
    {TextId::_SBitteWarten, "_SBitteWarten", QT_TRANSLATE_NOOP3("Prjconst", "Bitte warten...", "_SBitteWarten")},
    {TextId::_SVEberwachung, "_SVEberwachung", QT_TRANSLATE_NOOP3("Prjconst", "VE-Überwachung", "_SVEberwachung")},
    {TextId::_SEnthrtungsanlage, "_SEnthrtungsanlage", QT_TRANSLATE_NOOP3("Prjconst", "Enthärtungsanlage", "_SEnthrtungsanlage")},
    {TextId::_SProzessdauerMin, "_SProzessdauerMin", QT_TRANSLATE_NOOP3("Prjconst", "Prozessdauer [min]", "_SProzessdauerMin")},
    {TextId::_SLeitwertNachTabzugabeSCm, "_SLeitwertNachTabzugabeSCm", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert nach Tabzugabe [µS/cm]", "_SLeitwertNachTabzugabeSCm")},
    {TextId::_SAlleMarkiertenEintrgeDrucken, "_SAlleMarkiertenEintrgeDrucken", QT_TRANSLATE_NOOP3("Prjconst", "Alle markierten Einträge drucken?", "_SAlleMarkiertenEintrgeDrucken")},
    {TextId::_SEsKnnenNurEinzelneEintrge, "_SEsKnnenNurEinzelneEintrge", QT_TRANSLATE_NOOP3("Prjconst", "Es können nur einzelne Einträge gelöscht werden", "_SEsKnnenNurEinzelneEintrge")},
    {TextId::_SDatumUnterschrift, "_SDatumUnterschrift", QT_TRANSLATE_NOOP3("Prjconst", "Datum, Uhrzeit, Unterschrift", "_SDatumUnterschrift")},
    {TextId::_SVerzeichnisWhlen1, "_SVerzeichnisWhlen1", QT_TRANSLATE_NOOP3("Prjconst", "Verzeichnis wählen", "_SVerzeichnisWhlen1")},
    {TextId::_SDieDatenbankWurdeErfolgreich, "_SDieDatenbankWurdeErfolgreich", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wurde erfolgreich exportiert.", "_SDieDatenbankWurdeErfolgreich")},
    {TextId::_SDieDatenbankWirdKomplettber, "_SDieDatenbankWirdKomplettber", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wird komplett überschrieben!\nBitte erstellen Sie gegebenenfalls zuerst ein Backup.\nWollen Sie fortfahren?", "_SDieDatenbankWirdKomplettber")},
    {TextId::_SDieDatenbankWurdeErfolgreich1, "_SDieDatenbankWurdeErfolgreich1", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wurde erfolgreich importiert.", "_SDieDatenbankWurdeErfolgreich1")},
    {TextId::_SVEPatrone, "_SVEPatrone", QT_TRANSLATE_NOOP3("Prjconst", "VE-Patrone", "_SVEPatrone")},
    {TextId::_SWechselVEPatrone, "_SWechselVEPatrone", QT_TRANSLATE_NOOP3("Prjconst", "Wechsel der VE-Patrone", "_SWechselVEPatrone")},
    {TextId::_SVELeitwert, "_SVELeitwert", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert [µS/cm]", "_SVELeitwert")},
    {TextId::_SGertenummer, "_SGertenummer", QT_TRANSLATE_NOOP3("Prjconst", "Gerätenummer", "_SGertenummer")},
    {TextId::_SServiceKit, "_SServiceKit", QT_TRANSLATE_NOOP3("Prjconst", "Service-Kit", "_SServiceKit")},
    {TextId::_SPrfprogramm, "_SPrfprogramm", QT_TRANSLATE_NOOP3("Prjconst", "Prüfprogramm", "_SPrfprogramm")},
    {TextId::_SServiceprogramm, "_SServiceprogramm", QT_TRANSLATE_NOOP3("Prjconst", "Serviceprogramm", "_SServiceprogramm")},
    {TextId::_SServiceOK, "_SServiceOK", QT_TRANSLATE_NOOP3("Prjconst", "Service OK", "_SServiceOK")},
    {TextId::_SServiceFEHLER, "_SServiceFEHLER", QT_TRANSLATE_NOOP3("Prjconst", "Service FEHLER", "_SServiceFEHLER")},
    {TextId::_SPrfungOK, "_SPrfungOK", QT_TRANSLATE_NOOP3("Prjconst", "Prüfung OK", "_SPrfungOK")},
    {TextId::_SPrfungFehler, "_SPrfungFehler", QT_TRANSLATE_NOOP3("Prjconst", "Prüfung Fehler", "_SPrfungFehler")},
    {TextId::_STemperaturfhlerKammer, "_STemperaturfhlerKammer", QT_TRANSLATE_NOOP3("Prjconst", "Temperaturfühler Kammer", "_STemperaturfhlerKammer")},
    {TextId::_SInternerFehler, "_SInternerFehler", QT_TRANSLATE_NOOP3("Prjconst", "Interner Fehler", "_SInternerFehler")},
    {TextId::_SInjektionspumpe, "_SInjektionspumpe", QT_TRANSLATE_NOOP3("Prjconst", "Injektionspumpe", "_SInjektionspumpe")},
    {TextId::_SLeitwertZuHoch, "_SLeitwertZuHoch", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert zu hoch", "_SLeitwertZuHoch")},
    {TextId::_SSplarmDrehtNicht, "_SSplarmDrehtNicht", QT_TRANSLATE_NOOP3("Prjconst", "Spülarm dreht nicht", "_SSplarmDrehtNicht")},
    {TextId::_SProzeWurdeHndischAbgebroche, "_SProzeWurdeHndischAbgebroche", QT_TRANSLATE_NOOP3("Prjconst", "Prozeß wurde händisch abgebrochen", "_SProzeWurdeHndischAbgebroche")},
    {TextId::_STrverriegelungDefekt, "_STrverriegelungDefekt", QT_TRANSLATE_NOOP3("Prjconst", "Türverriegelung defekt", "_STrverriegelungDefekt")},
    {TextId::_SFilterwechsel, "_SFilterwechsel", QT_TRANSLATE_NOOP3("Prjconst", "Filterreinigung", "_SFilterwechsel")},
    {TextId::_SGewechseltVonUserAdmin, "_SGewechseltVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "gereinigt/gewechselt von (User / Admin)", "_SGewechseltVonUserAdmin")},
    {TextId::_SReinigungsphase52CMin, "_SReinigungsphase52CMin", QT_TRANSLATE_NOOP3("Prjconst", "Reinigungsphase (52°C) (Soll > %sollrein%) [min]", "_SReinigungsphase52CMin")},
    {TextId::_SDesinfektionsphaseSollXM, "_SDesinfektionsphaseSollXM", QT_TRANSLATE_NOOP3("Prjconst", "Desinfektionsphase (Soll > %solldesi%) [min]", "_SDesinfektionsphaseSollXM")},
    {TextId::_SFILTERWECHSEL1, "_SFILTERWECHSEL1", QT_TRANSLATE_NOOP3("Prjconst", "FILTERWECHSEL", "_SFILTERWECHSEL1")},
    {TextId::_SVersion, "_SVersion", QT_TRANSLATE_NOOP3("Prjconst", "Version", "_SVersion")},
    {TextId::_SAbgebrochenVonUserAdmin, "_SAbgebrochenVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "Abgebrochen von (User / Admin)", "_SAbgebrochenVonUserAdmin")},
    {TextId::_SChargeFreigegeben, "_SChargeFreigegeben", QT_TRANSLATE_NOOP3("Prjconst", "Charge freigegeben", "_SChargeFreigegeben")},
    {TextId::_SChargeNICHTFreigegeben, "_SChargeNICHTFreigegeben", QT_TRANSLATE_NOOP3("Prjconst", "Charge NICHT freigegeben", "_SChargeNICHTFreigegeben")},
    {TextId::_SReinigung, "_SReinigung", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung", "_SReinigung")},
    {TextId::_STrocknung, "_STrocknung", QT_TRANSLATE_NOOP3("Prjconst", "Trocknung", "_STrocknung")},
    {TextId::_SDesinfektionA0WertSoll300, "_SDesinfektionA0WertSoll300", QT_TRANSLATE_NOOP3("Prjconst", "Desinfektion (A0-Wert Soll > %sollA0%)", "_SDesinfektionA0WertSoll300")},
    {TextId::_SFehlermeldungen, "_SFehlermeldungen", QT_TRANSLATE_NOOP3("Prjconst", "Fehlermeldungen", "_SFehlermeldungen")},
    {TextId::_SUmdrehungenSprharmSollUp, "_SUmdrehungenSprharmSollUp", QT_TRANSLATE_NOOP3("Prjconst", "Umdrehungen Sprüharm (Soll > %upm%) [1/min]", "_SUmdrehungenSprharmSollUp")},
    {TextId::_SberflutungsschalterAktiv, "_SberflutungsschalterAktiv", QT_TRANSLATE_NOOP3("Prjconst", "Überflutungsschalter aktiv", "_SberflutungsschalterAktiv")},
    {TextId::_SStromausfall, "_SStromausfall", QT_TRANSLATE_NOOP3("Prjconst", "Stromausfall", "_SStromausfall")},
    {TextId::_STreWurdeGeffnet, "_STreWurdeGeffnet", QT_TRANSLATE_NOOP3("Prjconst", "Türe wurde geöffnet", "_STreWurdeGeffnet")},
    {TextId::_SKeineFrischwasserzufuhr, "_SKeineFrischwasserzufuhr", QT_TRANSLATE_NOOP3("Prjconst", "Keine Frischwasserzufuhr", "_SKeineFrischwasserzufuhr")},
    {TextId::_SFrischwasserzulaufBeiGeschloss, "_SFrischwasserzulaufBeiGeschloss", QT_TRANSLATE_NOOP3("Prjconst", "Frischwasserzulauf bei geschlossenem Zulaufventil", "_SFrischwasserzulaufBeiGeschloss")},
    {TextId::_SUmwlzpumpeDefekt, "_SUmwlzpumpeDefekt", QT_TRANSLATE_NOOP3("Prjconst", "Umwälzpumpe defekt", "_SUmwlzpumpeDefekt")},
    {TextId::_Sbertemperatur, "_Sbertemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Übertemperatur", "_Sbertemperatur")},
    {TextId::_SUntertemperatur, "_SUntertemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Untertemperatur", "_SUntertemperatur")},
    {TextId::_SLaugenpumpeBlockiert, "_SLaugenpumpeBlockiert", QT_TRANSLATE_NOOP3("Prjconst", "Laugenpumpe blockiert", "_SLaugenpumpeBlockiert")},
    {TextId::_SKeineProzesschemieErkannt, "_SKeineProzesschemieErkannt", QT_TRANSLATE_NOOP3("Prjconst", "Keine Prozesschemie erkannt", "_SKeineProzesschemieErkannt")},
    {TextId::_STemperaturfhlerHeizung, "_STemperaturfhlerHeizung", QT_TRANSLATE_NOOP3("Prjconst", "Temperaturfühler Heizung", "_STemperaturfhlerHeizung")},
    {TextId::_SEreignisProtokoll, "_SEreignisProtokoll", QT_TRANSLATE_NOOP3("Prjconst", "Ereignisprotokoll", "_SEreignisProtokoll")},
    {TextId::_SGerteNr, "_SGerteNr", QT_TRANSLATE_NOOP3("Prjconst", "(Geräte Nr.)", "_SGerteNr")},
    {TextId::_SKT390, "_SKT390", QT_TRANSLATE_NOOP3("Prjconst", "KT390", "_SKT390")},
    {TextId::_SKT390Injection, "_SKT390Injection", QT_TRANSLATE_NOOP3("Prjconst", "KT390 Injection", "_SKT390Injection")},
    {TextId::_SChargeNrZyklus, "_SChargeNrZyklus", QT_TRANSLATE_NOOP3("Prjconst", "Charge Nr / Zyklus", "_SChargeNrZyklus")},
    {TextId::_SStartzeitpunkt, "_SStartzeitpunkt", QT_TRANSLATE_NOOP3("Prjconst", "Startzeitpunkt", "_SStartzeitpunkt")},
    {TextId::_SDatum, "_SDatum", QT_TRANSLATE_NOOP3("Prjconst", "Datum", "_SDatum")},
    {TextId::_SZeit, "_SZeit", QT_TRANSLATE_NOOP3("Prjconst", "Zeit", "_SZeit")},
    {TextId::_SGestartetVonUserAdmin, "_SGestartetVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "Gestartet von (User)", "_SGestartetVonUserAdmin")},
    {TextId::_STrVerriegeltProgrammstart, "_STrVerriegeltProgrammstart", QT_TRANSLATE_NOOP3("Prjconst", "Tür verriegelt / Programmstart", "_STrVerriegeltProgrammstart")},
    {TextId::_Sffnungszeitpunkt, "_Sffnungszeitpunkt", QT_TRANSLATE_NOOP3("Prjconst", "Prozessende", "_Sffnungszeitpunkt")},
    {TextId::_SAbbruch, "_SAbbruch", QT_TRANSLATE_NOOP3("Prjconst", "Abbruchzeitpunkt", "_SAbbruch")},
    {TextId::_SBeendetGeffnetVonUserA, "_SBeendetGeffnetVonUserA", QT_TRANSLATE_NOOP3("Prjconst", "Entriegelt von (User / Admin)", "_SBeendetGeffnetVonUserA")},
    {TextId::_SStandzeitNachProzessendeTr, "_SStandzeitNachProzessendeTr", QT_TRANSLATE_NOOP3("Prjconst", "Standzeit nach Prozessende - Türöffnung [min]", "_SStandzeitNachProzessendeTr")},
    {TextId::_SWasserbeschaffenheitSCm, "_SWasserbeschaffenheitSCm", QT_TRANSLATE_NOOP3("Prjconst", "Wasserbeschaffenheit [µS/cm]", "_SWasserbeschaffenheitSCm")},
    {TextId::_STab, "_STab", QT_TRANSLATE_NOOP3("Prjconst", "Tab", "_STab")},
    {TextId::_SBitteWhlenSieEinProtokollA, "_SBitteWhlenSieEinProtokollA", QT_TRANSLATE_NOOP3("Prjconst", "Bitte wählen Sie ein Protokoll aus.", "_SBitteWhlenSieEinProtokollA")},
    {TextId::_SDieLogdateienWurdenImportiert, "_SDieLogdateienWurdenImportiert", QT_TRANSLATE_NOOP3("Prjconst", "Die Logdateien wurden importiert.", "_SDieLogdateienWurdenImportiert")},
    {TextId::_SInformation1, "_SInformation1", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation1")},
    {TextId::_SEsWurdenKeineLogdateienImpor, "_SEsWurdenKeineLogdateienImpor", QT_TRANSLATE_NOOP3("Prjconst", "Es wurden keine Logdateien importiert.", "_SEsWurdenKeineLogdateienImpor")},
    {TextId::_SInformation2, "_SInformation2", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation2")},
    {TextId::_SKeineAntwortVomGeraet, "_SKeineAntwortVomGeraet", QT_TRANSLATE_NOOP3("Prjconst", "Keine Antwort vom Gerät.", "_SKeineAntwortVomGeraet")},
    {TextId::_SDirektverbindungNichtMoeglich, "_SDirektverbindungNichtMoeglich", QT_TRANSLATE_NOOP3("Prjconst", "Direktverbindung nicht möglich.", "_SDirektverbindungNichtMoeglich")},
    {TextId::_SEsIstEinFehlerAufgetreten, "_SEsIstEinFehlerAufgetreten", QT_TRANSLATE_NOOP3("Prjconst", "Es ist ein Fehler aufgetreten!", "_SEsIstEinFehlerAufgetreten")},
    {TextId::_SStart, "_SStart", QT_TRANSLATE_NOOP3("Prjconst", "Start", "_SStart")},
    {TextId::_SZyklusnummer, "_SZyklusnummer", QT_TRANSLATE_NOOP3("Prjconst", "Zyklusnummer", "_SZyklusnummer")},
    {TextId::_SDruckdatum, "_SDruckdatum", QT_TRANSLATE_NOOP3("Prjconst", "Druckdatum", "_SDruckdatum")},
    {TextId::_SReinigungDesinfektion, "_SReinigungDesinfektion", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung/Desinfektion", "_SReinigungDesinfektion")},
    {TextId::_SOptimal, "_SOptimal", QT_TRANSLATE_NOOP3("Prjconst", "Optimal", "_SOptimal")},
    {TextId::_SNichtOptimal, "_SNichtOptimal", QT_TRANSLATE_NOOP3("Prjconst", "Nicht optimal", "_SNichtOptimal")},
    {TextId::_SReinigungUndDesinfektionWurde, "_SReinigungUndDesinfektionWurde", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung und Desinfektion wurde erfolgreich durchgeführt!", "_SReinigungUndDesinfektionWurde")},
    {TextId::_SProtokoll, "_SProtokoll", QT_TRANSLATE_NOOP3("Prjconst", "Chargenprotokoll", "_SProtokoll")},
    {TextId::_SVerzeichnisWhlen, "_SVerzeichnisWhlen", QT_TRANSLATE_NOOP3("Prjconst", "Verzeichnis wählen...", "_SVerzeichnisWhlen")},
    {TextId::_SAchtung, "_SAchtung", QT_TRANSLATE_NOOP3("Prjconst", "Achtung!", "_SAchtung")},
    {TextId::_SSieHabenDenPfadGendert, "_SSieHabenDenPfadGendert", QT_TRANSLATE_NOOP3("Prjconst", "Sie haben den Pfad geändert.", "_SSieHabenDenPfadGendert")},
    {TextId::_SWollenSieBereitsVorhandeneLo, "_SWollenSieBereitsVorhandeneLo", QT_TRANSLATE_NOOP3("Prjconst", "Wollen Sie bereits vorhandene Logdateien in das neue Verzeichnis verschieben?", "_SWollenSieBereitsVorhandeneLo")},
    {TextId::_SGerteGefunden, "_SGerteGefunden", QT_TRANSLATE_NOOP3("Prjconst", " Geräte gefunden", "_SGerteGefunden")},
    {TextId::_SDevicename, "_SDevicename", QT_TRANSLATE_NOOP3("Prjconst", "Devicename", "_SDevicename")},
    {TextId::_SKeineAntwortVomGert, "_SKeineAntwortVomGert", QT_TRANSLATE_NOOP3("Prjconst", "Keine Antwort vom Gerät", "_SKeineAntwortVomGert")},
    {TextId::_SBitteRichtenSieDenDruckerEi, "_SBitteRichtenSieDenDruckerEi", QT_TRANSLATE_NOOP3("Prjconst", "Bitte richten Sie den Drucker ein.", "_SBitteRichtenSieDenDruckerEi")},
    {TextId::_SInformation, "_SInformation", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation")},
    {TextId::_SDieLogdateiIstFehlerhaft, "_SDieLogdateiIstFehlerhaft", QT_TRANSLATE_NOOP3("Prjconst", "Die Logdatei ist fehlerhaft", "_SDieLogdateiIstFehlerhaft")},
    {TextId::_SFehler, "_SFehler", QT_TRANSLATE_NOOP3("Prjconst", "Fehler", "_SFehler")},
    {TextId::_SDieDateiWurdeNichtGefunden, "_SDieDateiWurdeNichtGefunden", QT_TRANSLATE_NOOP3("Prjconst", "Die Datei wurde nicht gefunden!", "_SDieDateiWurdeNichtGefunden")},
    {TextId::_SOK, "_SOK", QT_TRANSLATE_NOOP3("Prjconst", "OK", "_SOK")},
    {TextId::_SFEHLER2, "_SFEHLER2", QT_TRANSLATE_NOOP3("Prjconst", "FEHLER", "_SFEHLER2")},
    {TextId::_SGut, "_SGut", QT_TRANSLATE_NOOP3("Prjconst", "Gut", "_SGut")},
    {TextId::_SSchlecht, "_SSchlecht", QT_TRANSLATE_NOOP3("Prjconst", "Schlecht", "_SSchlecht")},
};
// clang-format on

static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == Count, "the text table has one entry per identifier");

const Entry &entry(TextId id)
{
    const auto *it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                                      [](const Entry &e, TextId value) { return e.id < value; });
    Q_ASSERT(it != std::end(kEntries) && it->id == id);
    return *it;
}

} // namespace

QString tx(TextId id)
{
    const Entry &e = entry(id);
    return QCoreApplication::translate(Context, e.text.source, e.text.disambiguation);
}

QString sourceText(TextId id)
{
    return QString::fromUtf8(entry(id).text.source);
}

const char *identifier(TextId id)
{
    return entry(id).identifier;
}

const std::array<TextId, Count> &all()
{
    static const std::array<TextId, Count> ids = [] {
        std::array<TextId, Count> result{};
        for (int i = 0; i < Count; ++i)
            result[size_t(i)] = kEntries[i].id;
        return result;
    }();
    return ids;
}

} // namespace Texts
