/*
 * Holds the single table of the program's user texts and looks texts up in it by TextId. Each
 * entry ties an identifier to its German source text, recorded with QT_TRANSLATE_NOOP3 under the
 * context "Prjconst" so that the translation tools extract it. tx passes source and disambiguation
 * to QCoreApplication::translate at call time, so its result follows whichever translator is
 * installed at that moment. Lookups use a binary search over the table, which must therefore stay
 * sorted by ascending TextId. The static_assert ties the table's length to Count. sourceText,
 * identifier and all read the same table without translating.
 */
#include "texts.h"

#include <QCoreApplication>

#include <algorithm>

namespace Texts {
namespace {

// One row of the text table. Rows are brace-initialised in the table, so the member order id,
// identifier, text must stay as it is for each row to fill the right fields.
struct Entry
{
    // The sort key of the table. entry() finds rows by comparing ids, so rows must appear in
    // ascending id order, each id once.
    TextId id;
    // The identifier's name with a leading underscore, a string literal that lives for the whole
    // run; identifier() hands out this pointer unchanged. It is only a label and its wording need
    // not match the text: _Sffnungszeitpunkt carries the source text "Prozessende", and
    // _SFilterwechsel carries "Filterreinigung".
    const char *identifier;
    // Filled by QT_TRANSLATE_NOOP3, which expands to {source, disambiguation}.
    struct
    {
        // The German text, used as the key for translation lookup and returned as the result
        // whenever no installed translation covers it. Several texts carry placeholders between
        // percent signs, such as %upm% or %sollA0%, and tx returns them as they are, without
        // replacing them.
        const char *source;
        // Each row repeats its identifier here. Texts with equal wording, such as the three
        // entries reading "Information", therefore stay separate messages with separate
        // translations.
        const char *disambiguation;
    } text;
};

// Three entries share the German text "Information"; the identifier as
// disambiguation keeps every entry a message of its own for the translators.
// clang-format off
const Entry kEntries[] = {
    {TextId::SLschen, "_SLschen", QT_TRANSLATE_NOOP3("Prjconst", "Löschen", "_SLschen")},
    {TextId::SSindSieSicher, "_SSindSieSicher", QT_TRANSLATE_NOOP3("Prjconst", "Sind Sie sicher?", "_SSindSieSicher")},
    {TextId::SWollenSieWirklichDieKomplett, "_SWollenSieWirklichDieKomplett", QT_TRANSLATE_NOOP3("Prjconst", "Wollen Sie wirklich die komplette Datenbank löschen?\nDieser Vorgang kann NICHT rückgängig gemacht werden!", "_SWollenSieWirklichDieKomplett")},
    {TextId::SACHTUNG1, "_SACHTUNG1", QT_TRANSLATE_NOOP3("Prjconst", "ACHTUNG", "_SACHTUNG1")},
    {TextId::SDurch, "_SDurch", QT_TRANSLATE_NOOP3("Prjconst", "durch", "_SDurch")},
    {TextId::SLeitwertSchlusssplungSCm, "_SLeitwertSchlusssplungSCm", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert Schlussspülung [µS/cm]", "_SLeitwertSchlusssplungSCm")},
    {TextId::SReinigungsphase52CMin_abV222, "_SReinigungsphase52CMin_abV222", QT_TRANSLATE_NOOP3("Prjconst", "Reinigungsphase (52°C) [min]", "_SReinigungsphase52CMin_abV222")},
    {TextId::SUmdrehungenSprharm1Min_abV222, "_SUmdrehungenSprharm1Min_abV222", QT_TRANSLATE_NOOP3("Prjconst", "Umdrehungen Sprüharm [1/min]", "_SUmdrehungenSprharm1Min_abV222")},
    {TextId::SAktiv, "_SAktiv", QT_TRANSLATE_NOOP3("Prjconst", "aktiv", "_SAktiv")},
    {TextId::SInaktiv, "_SInaktiv", QT_TRANSLATE_NOOP3("Prjconst", "inaktiv", "_SInaktiv")},
    {TextId::SAnzahlDerLogeintrge, "_SAnzahlDerLogeintrge", QT_TRANSLATE_NOOP3("Prjconst", "Anzahl der Logeinträge: ", "_SAnzahlDerLogeintrge")},
    {TextId::SSucheDateien, "_SSucheDateien", QT_TRANSLATE_NOOP3("Prjconst", "Suche Dateien...", "_SSucheDateien")},
    {TextId::SLese, "_SLese", QT_TRANSLATE_NOOP3("Prjconst", "Lese ", "_SLese")},
    {TextId::SVon, "_SVon", QT_TRANSLATE_NOOP3("Prjconst", " von ", "_SVon")},
    {TextId::SPrfe, "_SPrfe", QT_TRANSLATE_NOOP3("Prjconst", "Prüfe ", "_SPrfe")},
    {TextId::STemperatur, "_STemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Temperatur", "_STemperatur")},
    {TextId::SLeitwert, "_SLeitwert", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert", "_SLeitwert")},
    {TextId::SLadeBlock, "_SLadeBlock", QT_TRANSLATE_NOOP3("Prjconst", "Lade Block ", "_SLadeBlock")},
    {TextId::SImportierterProzess, "_SImportierterProzess", QT_TRANSLATE_NOOP3("Prjconst", "Importierter Prozess: ", "_SImportierterProzess")},
    {TextId::SBitteWarten, "_SBitteWarten", QT_TRANSLATE_NOOP3("Prjconst", "Bitte warten...", "_SBitteWarten")},
    {TextId::SVEberwachung, "_SVEberwachung", QT_TRANSLATE_NOOP3("Prjconst", "VE-Überwachung", "_SVEberwachung")},
    {TextId::SEnthrtungsanlage, "_SEnthrtungsanlage", QT_TRANSLATE_NOOP3("Prjconst", "Enthärtungsanlage", "_SEnthrtungsanlage")},
    {TextId::SProzessdauerMin, "_SProzessdauerMin", QT_TRANSLATE_NOOP3("Prjconst", "Prozessdauer [min]", "_SProzessdauerMin")},
    {TextId::SLeitwertNachTabzugabeSCm, "_SLeitwertNachTabzugabeSCm", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert nach Tabzugabe [µS/cm]", "_SLeitwertNachTabzugabeSCm")},
    {TextId::SAlleMarkiertenEintrgeDrucken, "_SAlleMarkiertenEintrgeDrucken", QT_TRANSLATE_NOOP3("Prjconst", "Alle markierten Einträge drucken?", "_SAlleMarkiertenEintrgeDrucken")},
    {TextId::SEsKnnenNurEinzelneEintrge, "_SEsKnnenNurEinzelneEintrge", QT_TRANSLATE_NOOP3("Prjconst", "Es können nur einzelne Einträge gelöscht werden", "_SEsKnnenNurEinzelneEintrge")},
    {TextId::SDatumUnterschrift, "_SDatumUnterschrift", QT_TRANSLATE_NOOP3("Prjconst", "Datum, Uhrzeit, Unterschrift", "_SDatumUnterschrift")},
    {TextId::SVerzeichnisWhlen1, "_SVerzeichnisWhlen1", QT_TRANSLATE_NOOP3("Prjconst", "Verzeichnis wählen", "_SVerzeichnisWhlen1")},
    {TextId::SDieDatenbankWurdeErfolgreich, "_SDieDatenbankWurdeErfolgreich", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wurde erfolgreich exportiert.", "_SDieDatenbankWurdeErfolgreich")},
    {TextId::SDieDatenbankWirdKomplettber, "_SDieDatenbankWirdKomplettber", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wird komplett überschrieben!\nBitte erstellen Sie gegebenenfalls zuerst ein Backup.\nWollen Sie fortfahren?", "_SDieDatenbankWirdKomplettber")},
    {TextId::SDieDatenbankWurdeErfolgreich1, "_SDieDatenbankWurdeErfolgreich1", QT_TRANSLATE_NOOP3("Prjconst", "Die Datenbank wurde erfolgreich importiert.", "_SDieDatenbankWurdeErfolgreich1")},
    {TextId::SVEPatrone, "_SVEPatrone", QT_TRANSLATE_NOOP3("Prjconst", "VE-Patrone", "_SVEPatrone")},
    {TextId::SWechselVEPatrone, "_SWechselVEPatrone", QT_TRANSLATE_NOOP3("Prjconst", "Wechsel der VE-Patrone", "_SWechselVEPatrone")},
    {TextId::SVELeitwert, "_SVELeitwert", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert [µS/cm]", "_SVELeitwert")},
    {TextId::SGertenummer, "_SGertenummer", QT_TRANSLATE_NOOP3("Prjconst", "Gerätenummer", "_SGertenummer")},
    {TextId::SServiceKit, "_SServiceKit", QT_TRANSLATE_NOOP3("Prjconst", "Service-Kit", "_SServiceKit")},
    {TextId::SPrfprogramm, "_SPrfprogramm", QT_TRANSLATE_NOOP3("Prjconst", "Prüfprogramm", "_SPrfprogramm")},
    {TextId::SServiceprogramm, "_SServiceprogramm", QT_TRANSLATE_NOOP3("Prjconst", "Serviceprogramm", "_SServiceprogramm")},
    {TextId::SServiceOK, "_SServiceOK", QT_TRANSLATE_NOOP3("Prjconst", "Service OK", "_SServiceOK")},
    {TextId::SServiceFEHLER, "_SServiceFEHLER", QT_TRANSLATE_NOOP3("Prjconst", "Service FEHLER", "_SServiceFEHLER")},
    {TextId::SPrfungOK, "_SPrfungOK", QT_TRANSLATE_NOOP3("Prjconst", "Prüfung OK", "_SPrfungOK")},
    {TextId::SPrfungFehler, "_SPrfungFehler", QT_TRANSLATE_NOOP3("Prjconst", "Prüfung Fehler", "_SPrfungFehler")},
    {TextId::STemperaturfhlerKammer, "_STemperaturfhlerKammer", QT_TRANSLATE_NOOP3("Prjconst", "Temperaturfühler Kammer", "_STemperaturfhlerKammer")},
    {TextId::SInternerFehler, "_SInternerFehler", QT_TRANSLATE_NOOP3("Prjconst", "Interner Fehler", "_SInternerFehler")},
    {TextId::SInjektionspumpe, "_SInjektionspumpe", QT_TRANSLATE_NOOP3("Prjconst", "Injektionspumpe", "_SInjektionspumpe")},
    {TextId::SLeitwertZuHoch, "_SLeitwertZuHoch", QT_TRANSLATE_NOOP3("Prjconst", "Leitwert zu hoch", "_SLeitwertZuHoch")},
    {TextId::SSplarmDrehtNicht, "_SSplarmDrehtNicht", QT_TRANSLATE_NOOP3("Prjconst", "Spülarm dreht nicht", "_SSplarmDrehtNicht")},
    {TextId::SProzeWurdeHndischAbgebroche, "_SProzeWurdeHndischAbgebroche", QT_TRANSLATE_NOOP3("Prjconst", "Prozeß wurde händisch abgebrochen", "_SProzeWurdeHndischAbgebroche")},
    {TextId::STrverriegelungDefekt, "_STrverriegelungDefekt", QT_TRANSLATE_NOOP3("Prjconst", "Türverriegelung defekt", "_STrverriegelungDefekt")},
    {TextId::SFilterwechsel, "_SFilterwechsel", QT_TRANSLATE_NOOP3("Prjconst", "Filterreinigung", "_SFilterwechsel")},
    {TextId::SGewechseltVonUserAdmin, "_SGewechseltVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "gereinigt/gewechselt von (User / Admin)", "_SGewechseltVonUserAdmin")},
    {TextId::SReinigungsphase52CMin, "_SReinigungsphase52CMin", QT_TRANSLATE_NOOP3("Prjconst", "Reinigungsphase (52°C) (Soll > %sollrein%) [min]", "_SReinigungsphase52CMin")},
    {TextId::SDesinfektionsphaseSollXM, "_SDesinfektionsphaseSollXM", QT_TRANSLATE_NOOP3("Prjconst", "Desinfektionsphase (Soll > %solldesi%) [min]", "_SDesinfektionsphaseSollXM")},
    {TextId::SFILTERWECHSEL1, "_SFILTERWECHSEL1", QT_TRANSLATE_NOOP3("Prjconst", "FILTERWECHSEL", "_SFILTERWECHSEL1")},
    {TextId::SVersion, "_SVersion", QT_TRANSLATE_NOOP3("Prjconst", "Version", "_SVersion")},
    {TextId::SAbgebrochenVonUserAdmin, "_SAbgebrochenVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "Abgebrochen von (User / Admin)", "_SAbgebrochenVonUserAdmin")},
    {TextId::SChargeFreigegeben, "_SChargeFreigegeben", QT_TRANSLATE_NOOP3("Prjconst", "Charge freigegeben", "_SChargeFreigegeben")},
    {TextId::SChargeNICHTFreigegeben, "_SChargeNICHTFreigegeben", QT_TRANSLATE_NOOP3("Prjconst", "Charge NICHT freigegeben", "_SChargeNICHTFreigegeben")},
    {TextId::SReinigung, "_SReinigung", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung", "_SReinigung")},
    {TextId::STrocknung, "_STrocknung", QT_TRANSLATE_NOOP3("Prjconst", "Trocknung", "_STrocknung")},
    {TextId::SDesinfektionA0WertSoll300, "_SDesinfektionA0WertSoll300", QT_TRANSLATE_NOOP3("Prjconst", "Desinfektion (A0-Wert Soll > %sollA0%)", "_SDesinfektionA0WertSoll300")},
    {TextId::SFehlermeldungen, "_SFehlermeldungen", QT_TRANSLATE_NOOP3("Prjconst", "Fehlermeldungen", "_SFehlermeldungen")},
    {TextId::SUmdrehungenSprharmSollUp, "_SUmdrehungenSprharmSollUp", QT_TRANSLATE_NOOP3("Prjconst", "Umdrehungen Sprüharm (Soll > %upm%) [1/min]", "_SUmdrehungenSprharmSollUp")},
    {TextId::SberflutungsschalterAktiv, "_SberflutungsschalterAktiv", QT_TRANSLATE_NOOP3("Prjconst", "Überflutungsschalter aktiv", "_SberflutungsschalterAktiv")},
    {TextId::SStromausfall, "_SStromausfall", QT_TRANSLATE_NOOP3("Prjconst", "Stromausfall", "_SStromausfall")},
    {TextId::STreWurdeGeffnet, "_STreWurdeGeffnet", QT_TRANSLATE_NOOP3("Prjconst", "Türe wurde geöffnet", "_STreWurdeGeffnet")},
    {TextId::SKeineFrischwasserzufuhr, "_SKeineFrischwasserzufuhr", QT_TRANSLATE_NOOP3("Prjconst", "Keine Frischwasserzufuhr", "_SKeineFrischwasserzufuhr")},
    {TextId::SFrischwasserzulaufBeiGeschloss, "_SFrischwasserzulaufBeiGeschloss", QT_TRANSLATE_NOOP3("Prjconst", "Frischwasserzulauf bei geschlossenem Zulaufventil", "_SFrischwasserzulaufBeiGeschloss")},
    {TextId::SUmwlzpumpeDefekt, "_SUmwlzpumpeDefekt", QT_TRANSLATE_NOOP3("Prjconst", "Umwälzpumpe defekt", "_SUmwlzpumpeDefekt")},
    {TextId::Sbertemperatur, "_Sbertemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Übertemperatur", "_Sbertemperatur")},
    {TextId::SUntertemperatur, "_SUntertemperatur", QT_TRANSLATE_NOOP3("Prjconst", "Untertemperatur", "_SUntertemperatur")},
    {TextId::SLaugenpumpeBlockiert, "_SLaugenpumpeBlockiert", QT_TRANSLATE_NOOP3("Prjconst", "Laugenpumpe blockiert", "_SLaugenpumpeBlockiert")},
    {TextId::SKeineProzesschemieErkannt, "_SKeineProzesschemieErkannt", QT_TRANSLATE_NOOP3("Prjconst", "Keine Prozesschemie erkannt", "_SKeineProzesschemieErkannt")},
    {TextId::STemperaturfhlerHeizung, "_STemperaturfhlerHeizung", QT_TRANSLATE_NOOP3("Prjconst", "Temperaturfühler Heizung", "_STemperaturfhlerHeizung")},
    {TextId::SEreignisProtokoll, "_SEreignisProtokoll", QT_TRANSLATE_NOOP3("Prjconst", "Ereignisprotokoll", "_SEreignisProtokoll")},
    {TextId::SGerteNr, "_SGerteNr", QT_TRANSLATE_NOOP3("Prjconst", "(Geräte Nr.)", "_SGerteNr")},
    {TextId::SKT390, "_SKT390", QT_TRANSLATE_NOOP3("Prjconst", "KT390", "_SKT390")},
    {TextId::SKT390Injection, "_SKT390Injection", QT_TRANSLATE_NOOP3("Prjconst", "KT390 Injection", "_SKT390Injection")},
    {TextId::SChargeNrZyklus, "_SChargeNrZyklus", QT_TRANSLATE_NOOP3("Prjconst", "Charge Nr / Zyklus", "_SChargeNrZyklus")},
    {TextId::SStartzeitpunkt, "_SStartzeitpunkt", QT_TRANSLATE_NOOP3("Prjconst", "Startzeitpunkt", "_SStartzeitpunkt")},
    {TextId::SDatum, "_SDatum", QT_TRANSLATE_NOOP3("Prjconst", "Datum", "_SDatum")},
    {TextId::SZeit, "_SZeit", QT_TRANSLATE_NOOP3("Prjconst", "Zeit", "_SZeit")},
    {TextId::SGestartetVonUserAdmin, "_SGestartetVonUserAdmin", QT_TRANSLATE_NOOP3("Prjconst", "Gestartet von (User)", "_SGestartetVonUserAdmin")},
    {TextId::STrVerriegeltProgrammstart, "_STrVerriegeltProgrammstart", QT_TRANSLATE_NOOP3("Prjconst", "Tür verriegelt / Programmstart", "_STrVerriegeltProgrammstart")},
    {TextId::Sffnungszeitpunkt, "_Sffnungszeitpunkt", QT_TRANSLATE_NOOP3("Prjconst", "Prozessende", "_Sffnungszeitpunkt")},
    {TextId::SAbbruch, "_SAbbruch", QT_TRANSLATE_NOOP3("Prjconst", "Abbruchzeitpunkt", "_SAbbruch")},
    {TextId::SBeendetGeffnetVonUserA, "_SBeendetGeffnetVonUserA", QT_TRANSLATE_NOOP3("Prjconst", "Entriegelt von (User / Admin)", "_SBeendetGeffnetVonUserA")},
    {TextId::SStandzeitNachProzessendeTr, "_SStandzeitNachProzessendeTr", QT_TRANSLATE_NOOP3("Prjconst", "Standzeit nach Prozessende - Türöffnung [min]", "_SStandzeitNachProzessendeTr")},
    {TextId::SWasserbeschaffenheitSCm, "_SWasserbeschaffenheitSCm", QT_TRANSLATE_NOOP3("Prjconst", "Wasserbeschaffenheit [µS/cm]", "_SWasserbeschaffenheitSCm")},
    {TextId::STab, "_STab", QT_TRANSLATE_NOOP3("Prjconst", "Tab", "_STab")},
    {TextId::SBitteWhlenSieEinProtokollA, "_SBitteWhlenSieEinProtokollA", QT_TRANSLATE_NOOP3("Prjconst", "Bitte wählen Sie ein Protokoll aus.", "_SBitteWhlenSieEinProtokollA")},
    {TextId::SDieLogdateienWurdenImportiert, "_SDieLogdateienWurdenImportiert", QT_TRANSLATE_NOOP3("Prjconst", "Die Logdateien wurden importiert.", "_SDieLogdateienWurdenImportiert")},
    {TextId::SInformation1, "_SInformation1", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation1")},
    {TextId::SEsWurdenKeineLogdateienImpor, "_SEsWurdenKeineLogdateienImpor", QT_TRANSLATE_NOOP3("Prjconst", "Es wurden keine Logdateien importiert.", "_SEsWurdenKeineLogdateienImpor")},
    {TextId::SInformation2, "_SInformation2", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation2")},
    {TextId::SKeineAntwortVomGeraet, "_SKeineAntwortVomGeraet", QT_TRANSLATE_NOOP3("Prjconst", "Keine Antwort vom Gerät.", "_SKeineAntwortVomGeraet")},
    {TextId::SDirektverbindungNichtMoeglich, "_SDirektverbindungNichtMoeglich", QT_TRANSLATE_NOOP3("Prjconst", "Direktverbindung nicht möglich.", "_SDirektverbindungNichtMoeglich")},
    {TextId::SEsIstEinFehlerAufgetreten, "_SEsIstEinFehlerAufgetreten", QT_TRANSLATE_NOOP3("Prjconst", "Es ist ein Fehler aufgetreten!", "_SEsIstEinFehlerAufgetreten")},
    {TextId::SStart, "_SStart", QT_TRANSLATE_NOOP3("Prjconst", "Start", "_SStart")},
    {TextId::SZyklusnummer, "_SZyklusnummer", QT_TRANSLATE_NOOP3("Prjconst", "Zyklusnummer", "_SZyklusnummer")},
    {TextId::SDruckdatum, "_SDruckdatum", QT_TRANSLATE_NOOP3("Prjconst", "Druckdatum", "_SDruckdatum")},
    {TextId::SReinigungDesinfektion, "_SReinigungDesinfektion", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung/Desinfektion", "_SReinigungDesinfektion")},
    {TextId::SOptimal, "_SOptimal", QT_TRANSLATE_NOOP3("Prjconst", "Optimal", "_SOptimal")},
    {TextId::SNichtOptimal, "_SNichtOptimal", QT_TRANSLATE_NOOP3("Prjconst", "Nicht optimal", "_SNichtOptimal")},
    {TextId::SReinigungUndDesinfektionWurde, "_SReinigungUndDesinfektionWurde", QT_TRANSLATE_NOOP3("Prjconst", "Reinigung und Desinfektion wurde erfolgreich durchgeführt!", "_SReinigungUndDesinfektionWurde")},
    {TextId::SProtokoll, "_SProtokoll", QT_TRANSLATE_NOOP3("Prjconst", "Chargenprotokoll", "_SProtokoll")},
    {TextId::SVerzeichnisWhlen, "_SVerzeichnisWhlen", QT_TRANSLATE_NOOP3("Prjconst", "Verzeichnis wählen...", "_SVerzeichnisWhlen")},
    {TextId::SAchtung, "_SAchtung", QT_TRANSLATE_NOOP3("Prjconst", "Achtung!", "_SAchtung")},
    {TextId::SSieHabenDenPfadGendert, "_SSieHabenDenPfadGendert", QT_TRANSLATE_NOOP3("Prjconst", "Sie haben den Pfad geändert.", "_SSieHabenDenPfadGendert")},
    {TextId::SWollenSieBereitsVorhandeneLo, "_SWollenSieBereitsVorhandeneLo", QT_TRANSLATE_NOOP3("Prjconst", "Wollen Sie bereits vorhandene Logdateien in das neue Verzeichnis verschieben?", "_SWollenSieBereitsVorhandeneLo")},
    {TextId::SGerteGefunden, "_SGerteGefunden", QT_TRANSLATE_NOOP3("Prjconst", " Geräte gefunden", "_SGerteGefunden")},
    {TextId::SDevicename, "_SDevicename", QT_TRANSLATE_NOOP3("Prjconst", "Devicename", "_SDevicename")},
    {TextId::SKeineAntwortVomGert, "_SKeineAntwortVomGert", QT_TRANSLATE_NOOP3("Prjconst", "Keine Antwort vom Gerät", "_SKeineAntwortVomGert")},
    {TextId::SBitteRichtenSieDenDruckerEi, "_SBitteRichtenSieDenDruckerEi", QT_TRANSLATE_NOOP3("Prjconst", "Bitte richten Sie den Drucker ein.", "_SBitteRichtenSieDenDruckerEi")},
    {TextId::SInformation, "_SInformation", QT_TRANSLATE_NOOP3("Prjconst", "Information", "_SInformation")},
    {TextId::SDieLogdateiIstFehlerhaft, "_SDieLogdateiIstFehlerhaft", QT_TRANSLATE_NOOP3("Prjconst", "Die Logdatei ist fehlerhaft", "_SDieLogdateiIstFehlerhaft")},
    {TextId::SFehler, "_SFehler", QT_TRANSLATE_NOOP3("Prjconst", "Fehler", "_SFehler")},
    {TextId::SDieDateiWurdeNichtGefunden, "_SDieDateiWurdeNichtGefunden", QT_TRANSLATE_NOOP3("Prjconst", "Die Datei wurde nicht gefunden!", "_SDieDateiWurdeNichtGefunden")},
    {TextId::SOK, "_SOK", QT_TRANSLATE_NOOP3("Prjconst", "OK", "_SOK")},
    {TextId::SFEHLER2, "_SFEHLER2", QT_TRANSLATE_NOOP3("Prjconst", "FEHLER", "_SFEHLER2")},
    {TextId::SGut, "_SGut", QT_TRANSLATE_NOOP3("Prjconst", "Gut", "_SGut")},
    {TextId::SSchlecht, "_SSchlecht", QT_TRANSLATE_NOOP3("Prjconst", "Schlecht", "_SSchlecht")},
};
// clang-format on

static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == Count, "the text table has one entry per identifier");

// Finds a row by binary search. lower_bound returns the first row whose id is not less than the
// one sought, and that is the row itself exactly when the table is sorted and holds the id.
const Entry &entry(TextId id)
{
    // The comparator takes the row on the left and the bare id on the right, the argument order
    // lower_bound uses, so no Entry has to be built just to hold the key.
    const auto *it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                                      [](const Entry &e, TextId value) { return e.id < value; });
    // Stops on an id that is missing from the table, or on a table that has fallen out of order,
    // since either makes lower_bound land on the wrong row or at the end.
    Q_ASSERT(it != std::end(kEntries) && it->id == id);
    // The reference stays valid for the whole run, since kEntries is a namespace-scope constant.
    return *it;
}

} // namespace

// Translates on every call and caches nothing itself. TextCache keeps copies of the texts that are
// read repeatedly.
QString tx(TextId id)
{
    const Entry &e = entry(id);
    // Context has to name the same context "Prjconst" that the table's macros record, or no
    // translation matches and the German source comes back. The disambiguation picks one message
    // among those with the same source text in that context. Example: SInformation1 and
    // SInformation2 both have the source "Information" but are looked up separately.
    return QCoreApplication::translate(Context, e.text.source, e.text.disambiguation);
}

QString sourceText(TextId id)
{
    // The untranslated German text, whatever translator is installed. It is decoded as UTF-8, as
    // translate also does, so umlauts and µ come through intact.
    return QString::fromUtf8(entry(id).text.source);
}

const char *identifier(TextId id)
{
    // A pointer into the table that stays valid for the whole run. The caller must not free it.
    return entry(id).identifier;
}

// Every identifier in table order, which by the sort rule is ascending id order.
const std::array<TextId, Count> &all()
{
    // Built by the immediately invoked lambda on the first call. C++ runs this initialisation once
    // even under concurrent first calls, and every later call returns the same array.
    static const std::array<TextId, Count> ids = [] {
        std::array<TextId, Count> result{};
        // The static_assert makes the table exactly Count rows long, so index i stays within
        // kEntries for every i below Count.
        for (int i = 0; i < Count; ++i)
            result[size_t(i)] = kEntries[i].id;
        return result;
    }();
    return ids;
}

} // namespace Texts
