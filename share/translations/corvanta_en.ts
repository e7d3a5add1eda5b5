<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Pfad ist ein Ordner.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prjconst</name>
    <message>
        <source>Löschen</source>
        <comment>_SLschen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sind Sie sicher?</source>
        <comment>_SSindSieSicher</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie wirklich die komplette Datenbank löschen?
Dieser Vorgang kann NICHT rückgängig gemacht werden!</source>
        <comment>_SWollenSieWirklichDieKomplett</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACHTUNG</source>
        <comment>_SACHTUNG1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>durch</source>
        <comment>_SDurch</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitwert Schlussspülung [µS/cm]</source>
        <comment>_SLeitwertSchlusssplungSCm</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) [min]</source>
        <comment>_SReinigungsphase52CMin_abV222</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm [1/min]</source>
        <comment>_SUmdrehungenSprharm1Min_abV222</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktiv</source>
        <comment>_SAktiv</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inaktiv</source>
        <comment>_SInaktiv</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl der Logeinträge: </source>
        <comment>_SAnzahlDerLogeintrge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suche Dateien...</source>
        <comment>_SSucheDateien</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lese </source>
        <comment>_SLese</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> von </source>
        <comment>_SVon</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfe </source>
        <comment>_SPrfe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperatur</source>
        <comment>_STemperatur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitwert</source>
        <comment>_SLeitwert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lade Block </source>
        <comment>_SLadeBlock</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importierter Prozess: </source>
        <comment>_SImportierterProzess</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte warten...</source>
        <comment>_SBitteWarten</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VE-Überwachung</source>
        <comment>_SVEberwachung</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enthärtungsanlage</source>
        <comment>_SEnthrtungsanlage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozessdauer [min]</source>
        <comment>_SProzessdauerMin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitwert nach Tabzugabe [µS/cm]</source>
        <comment>_SLeitwertNachTabzugabeSCm</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle markierten Einträge drucken?</source>
        <comment>_SAlleMarkiertenEintrgeDrucken</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es können nur einzelne Einträge gelöscht werden</source>
        <comment>_SEsKnnenNurEinzelneEintrge</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum, Uhrzeit, Unterschrift</source>
        <comment>_SDatumUnterschrift</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis wählen</source>
        <comment>_SVerzeichnisWhlen1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich exportiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank wird komplett überschrieben!
Bitte erstellen Sie gegebenenfalls zuerst ein Backup.
Wollen Sie fortfahren?</source>
        <comment>_SDieDatenbankWirdKomplettber</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich importiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VE-Patrone</source>
        <comment>_SVEPatrone</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wechsel der VE-Patrone</source>
        <comment>_SWechselVEPatrone</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitwert [µS/cm]</source>
        <comment>_SVELeitwert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gerätenummer</source>
        <comment>_SGertenummer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service-Kit</source>
        <comment>_SServiceKit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfprogramm</source>
        <comment>_SPrfprogramm</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serviceprogramm</source>
        <comment>_SServiceprogramm</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service OK</source>
        <comment>_SServiceOK</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service FEHLER</source>
        <comment>_SServiceFEHLER</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfung OK</source>
        <comment>_SPrfungOK</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfung Fehler</source>
        <comment>_SPrfungFehler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperaturfühler Kammer</source>
        <comment>_STemperaturfhlerKammer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interner Fehler</source>
        <comment>_SInternerFehler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Injektionspumpe</source>
        <comment>_SInjektionspumpe</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitwert zu hoch</source>
        <comment>_SLeitwertZuHoch</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spülarm dreht nicht</source>
        <comment>_SSplarmDrehtNicht</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozeß wurde händisch abgebrochen</source>
        <comment>_SProzeWurdeHndischAbgebroche</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Türverriegelung defekt</source>
        <comment>_STrverriegelungDefekt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterreinigung</source>
        <comment>_SFilterwechsel</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gereinigt/gewechselt von (User / Admin)</source>
        <comment>_SGewechseltVonUserAdmin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) (Soll &gt; %sollrein%) [min]</source>
        <comment>_SReinigungsphase52CMin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desinfektionsphase (Soll &gt; %solldesi%) [min]</source>
        <comment>_SDesinfektionsphaseSollXM</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILTERWECHSEL</source>
        <comment>_SFILTERWECHSEL1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <comment>_SVersion</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abgebrochen von (User / Admin)</source>
        <comment>_SAbgebrochenVonUserAdmin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge freigegeben</source>
        <comment>_SChargeFreigegeben</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge NICHT freigegeben</source>
        <comment>_SChargeNICHTFreigegeben</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigung</source>
        <comment>_SReinigung</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trocknung</source>
        <comment>_STrocknung</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desinfektion (A0-Wert Soll &gt; %sollA0%)</source>
        <comment>_SDesinfektionA0WertSoll300</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehlermeldungen</source>
        <comment>_SFehlermeldungen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm (Soll &gt; %upm%) [1/min]</source>
        <comment>_SUmdrehungenSprharmSollUp</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überflutungsschalter aktiv</source>
        <comment>_SberflutungsschalterAktiv</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stromausfall</source>
        <comment>_SStromausfall</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Türe wurde geöffnet</source>
        <comment>_STreWurdeGeffnet</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Frischwasserzufuhr</source>
        <comment>_SKeineFrischwasserzufuhr</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frischwasserzulauf bei geschlossenem Zulaufventil</source>
        <comment>_SFrischwasserzulaufBeiGeschloss</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umwälzpumpe defekt</source>
        <comment>_SUmwlzpumpeDefekt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übertemperatur</source>
        <comment>_Sbertemperatur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untertemperatur</source>
        <comment>_SUntertemperatur</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laugenpumpe blockiert</source>
        <comment>_SLaugenpumpeBlockiert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Prozesschemie erkannt</source>
        <comment>_SKeineProzesschemieErkannt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperaturfühler Heizung</source>
        <comment>_STemperaturfhlerHeizung</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ereignisprotokoll</source>
        <comment>_SEreignisProtokoll</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Geräte Nr.)</source>
        <comment>_SGerteNr</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KT390</source>
        <comment>_SKT390</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KT390 Injection</source>
        <comment>_SKT390Injection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Nr / Zyklus</source>
        <comment>_SChargeNrZyklus</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startzeitpunkt</source>
        <comment>_SStartzeitpunkt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datum</source>
        <comment>_SDatum</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeit</source>
        <comment>_SZeit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gestartet von (User)</source>
        <comment>_SGestartetVonUserAdmin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tür verriegelt / Programmstart</source>
        <comment>_STrVerriegeltProgrammstart</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozessende</source>
        <comment>_Sffnungszeitpunkt</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbruchzeitpunkt</source>
        <comment>_SAbbruch</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entriegelt von (User / Admin)</source>
        <comment>_SBeendetGeffnetVonUserA</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standzeit nach Prozessende - Türöffnung [min]</source>
        <comment>_SStandzeitNachProzessendeTr</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wasserbeschaffenheit [µS/cm]</source>
        <comment>_SWasserbeschaffenheitSCm</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>_STab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte wählen Sie ein Protokoll aus.</source>
        <comment>_SBitteWhlenSieEinProtokollA</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Logdateien wurden importiert.</source>
        <comment>_SDieLogdateienWurdenImportiert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation1</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurden keine Logdateien importiert.</source>
        <comment>_SEsWurdenKeineLogdateienImpor</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät.</source>
        <comment>_SKeineAntwortVomGeraet</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direktverbindung nicht möglich.</source>
        <comment>_SDirektverbindungNichtMoeglich</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten!</source>
        <comment>_SEsIstEinFehlerAufgetreten</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <comment>_SStart</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zyklusnummer</source>
        <comment>_SZyklusnummer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckdatum</source>
        <comment>_SDruckdatum</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigung/Desinfektion</source>
        <comment>_SReinigungDesinfektion</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal</source>
        <comment>_SOptimal</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht optimal</source>
        <comment>_SNichtOptimal</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigung und Desinfektion wurde erfolgreich durchgeführt!</source>
        <comment>_SReinigungUndDesinfektionWurde</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chargenprotokoll</source>
        <comment>_SProtokoll</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis wählen...</source>
        <comment>_SVerzeichnisWhlen</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Achtung!</source>
        <comment>_SAchtung</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sie haben den Pfad geändert.</source>
        <comment>_SSieHabenDenPfadGendert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wollen Sie bereits vorhandene Logdateien in das neue Verzeichnis verschieben?</source>
        <comment>_SWollenSieBereitsVorhandeneLo</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Geräte gefunden</source>
        <comment>_SGerteGefunden</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devicename</source>
        <comment>_SDevicename</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät</source>
        <comment>_SKeineAntwortVomGert</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte richten Sie den Drucker ein.</source>
        <comment>_SBitteRichtenSieDenDruckerEi</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Logdatei ist fehlerhaft</source>
        <comment>_SDieLogdateiIstFehlerhaft</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>_SFehler</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden!</source>
        <comment>_SDieDateiWurdeNichtGefunden</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <comment>_SOK</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FEHLER</source>
        <comment>_SFEHLER2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gut</source>
        <comment>_SGut</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlecht</source>
        <comment>_SSchlecht</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
