<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Die Datei &quot;%1&quot; ist kein Katalog dieses Programms: ihre Spalten passen nicht.</source>
        <translation>The file &quot;%1&quot; is not a catalogue of this program: its columns do not match.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>The folder &quot;%1&quot; could not be deleted.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>The file &quot;%1&quot; could not be deleted.</translation>
    </message>
    <message>
        <source>Warte auf %1 …</source>
        <translation>Waiting for %1 …</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
</context>
<context>
    <name>DbArchive</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht komprimiert werden.</source>
        <translation>The file &quot;%1&quot; cannot be compressed.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; fehlt.</source>
        <translation>The catalogue file &quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>The archive &quot;%1&quot; cannot be created: %2</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The archive &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>In das Archiv &quot;%1&quot; kann nicht geschrieben werden.</source>
        <translation>The archive &quot;%1&quot; cannot be written to.</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The archive &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank bleibt erhalten.</source>
        <translation>The archive &quot;%1&quot; was not imported: %2 The existing database is kept.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares ZIP-Archiv.</source>
        <translation>The file is not a readable ZIP archive.</translation>
    </message>
    <message>
        <source>Das Inhaltsverzeichnis des Archivs ist beschädigt.</source>
        <translation>The archive&apos;s table of contents is damaged.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; liegt außerhalb des Logordners.</source>
        <translation>The entry &quot;%1&quot; lies outside the log folder.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist verschlüsselt.</source>
        <translation>The entry &quot;%1&quot; is encrypted.</translation>
    </message>
    <message>
        <source>Der Ordner zum Entpacken kann nicht angelegt werden: %1</source>
        <translation>The folder for extracting cannot be created: %1</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Der Ordner für &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The folder for &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; kann nicht entpackt werden: %2</source>
        <translation>The entry &quot;%1&quot; cannot be extracted: %2</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>The entry &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist beschädigt.</source>
        <translation>The entry &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>Es enthält keinen Katalog &quot;%1&quot;.</source>
        <translation>It contains no catalogue &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist kein Katalog dieses Programms.</source>
        <translation>The entry &quot;%1&quot; is not a catalogue of this program.</translation>
    </message>
    <message>
        <source>Der Logordner &quot;%1&quot; kann nicht ersetzt werden.</source>
        <translation>The log folder &quot;%1&quot; cannot be replaced.</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank konnte nicht wiederhergestellt werden; nichts wurde gelöscht: ihre Logs liegen jetzt in &quot;%3&quot;, ihr Katalog in &quot;%4&quot;.</source>
        <translation>The archive &quot;%1&quot; was not imported: %2 The existing database could not be restored; nothing was deleted: its logs are now in &quot;%3&quot;, its catalogue in &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank konnte nicht wiederhergestellt werden; nichts wurde gelöscht: ihr Katalog liegt jetzt in &quot;%3&quot;.</source>
        <translation>The archive &quot;%1&quot; was not imported: %2 The existing database could not be restored; nothing was deleted: its catalogue is now in &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht ersetzt werden.</source>
        <translation>The catalogue file &quot;%1&quot; cannot be replaced.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Der Pfad ist ein Ordner.</source>
        <translation>The path is a folder.</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Das Journal &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The journal &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Das Journal &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The journal &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Zeile %1 ist unvollständig: ihr fehlt das Zeilenende (das Schreiben wurde unterbrochen).</source>
        <translation>Line %1 is incomplete: it lacks its line ending (writing was interrupted).</translation>
    </message>
    <message>
        <source>Zeile %1 ist kein JSON-Objekt.</source>
        <translation>Line %1 is not a JSON object.</translation>
    </message>
    <message>
        <source>Zeile %1: das Feld &quot;%2&quot; fehlt oder hat nicht die richtige Form.</source>
        <translation>Line %1: the field &quot;%2&quot; is missing or not in the right form.</translation>
    </message>
    <message>
        <source>Zeile %1 trägt die Nummer %2: davor fehlt eine Zeile, ist eine hinzugekommen oder steht eine an anderer Stelle.</source>
        <translation>Line %1 bears the number %2: before it, a line is missing, a line was added or a line was moved.</translation>
    </message>
    <message>
        <source>Zeile 1 verweist auf eine Zeile vor ihr: der Anfang des Journals fehlt oder Zeile 1 wurde verändert.</source>
        <translation>Line 1 refers to a line before it: the beginning of the journal is missing or line 1 was altered.</translation>
    </message>
    <message>
        <source>Zeile %1 wurde verändert: Zeile %2 verweist auf einen anderen Inhalt.</source>
        <translation>Line %1 was altered: line %2 refers to different content.</translation>
    </message>
    <message>
        <source>Zeile %1 stimmt nicht mit dem festgehaltenen Stand des Journals überein: sie wurde verändert.</source>
        <translation>Line %1 does not match the recorded state of the journal: it was altered.</translation>
    </message>
    <message>
        <source>Das Journal ist leer, festgehalten sind %1 Zeilen: es wurde abgeschnitten.</source>
        <translation>The journal is empty, but %1 lines are on record: it was truncated.</translation>
    </message>
    <message>
        <source>Das Journal endet nach Zeile %1, festgehalten sind %2 Zeilen: es wurde abgeschnitten.</source>
        <translation>The journal ends after line %1, but %2 lines are on record: it was truncated.</translation>
    </message>
    <message>
        <source>Das Journal &quot;%1&quot; endet mit einer unvollständigen Zeile (das Schreiben wurde unterbrochen). Es wird nicht weitergeschrieben, bis es geprüft ist.</source>
        <translation>The journal &quot;%1&quot; ends with an incomplete line (writing was interrupted). Nothing more is written to it until it has been checked.</translation>
    </message>
    <message>
        <source>Die letzte Zeile des Journals &quot;%1&quot; ist beschädigt. Es wird nicht weitergeschrieben, bis es geprüft ist.</source>
        <translation>The last line of the journal &quot;%1&quot; is damaged. Nothing more is written to it until it has been checked.</translation>
    </message>
    <message>
        <source>Ein Eintrag ins Journal braucht einen Namen.</source>
        <translation>A journal entry needs a name.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ins Journal darf kein eigenes Feld &quot;%2&quot; haben.</source>
        <translation>The journal entry &quot;%1&quot; must not have a field &quot;%2&quot; of its own.</translation>
    </message>
</context>
<context>
    <name>LanguageManager</name>
    <message>
        <source>Der Ordner &quot;%1&quot; existiert nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Sprache %1 ist nicht installiert.</source>
        <translation>The language %1 is not installed.</translation>
    </message>
    <message>
        <source>Die Sprachdatei &quot;%1&quot; kann nicht geladen werden.</source>
        <translation>The language file &quot;%1&quot; cannot be loaded.</translation>
    </message>
</context>
<context>
    <name>MonthOverview</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Zyklus</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Freigabe</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>Druckdatum</source>
        <translation>Print date</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Monatsübersicht</source>
        <translation>Monthly overview</translation>
    </message>
    <message>
        <source>Einträge je Ergebnis</source>
        <translation>Entries per result</translation>
    </message>
    <message>
        <source>Erstellt am %1. SHA-256: die ersten 8 Zeichen des Fingerabdrucks der Logdatei bei ihrer Aufnahme.</source>
        <translation>Created on %1. SHA-256: the first 8 characters of the log file&apos;s fingerprint at its intake.</translation>
    </message>
    <message>
        <source>Geprüft: Datum, Unterschrift</source>
        <translation>Checked: date, signature</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>freigegeben</source>
        <translation>released</translation>
    </message>
    <message>
        <source>nicht freigegeben</source>
        <translation>not released</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>Log verändert</source>
        <translation>Log altered</translation>
    </message>
    <message>
        <source>Log fehlt</source>
        <translation>Log missing</translation>
    </message>
    <message>
        <source>Log fehlerhaft</source>
        <translation>Log corrupt</translation>
    </message>
    <message>
        <source>Einträge gesamt: %1</source>
        <translation>Total entries: %1</translation>
    </message>
    <message>
        <source>Das Berichtsprojekt &quot;%1&quot; enthält keinen Bericht &quot;%2&quot;.</source>
        <translation>The report project &quot;%1&quot; contains no report &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Monatsübersicht %1</source>
        <translation>Monthly overview %1</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>Prjconst</name>
    <message>
        <source>Löschen</source>
        <comment>_SLschen</comment>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Sind Sie sicher?</source>
        <comment>_SSindSieSicher</comment>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich die komplette Datenbank löschen?
Dieser Vorgang kann NICHT rückgängig gemacht werden!</source>
        <comment>_SWollenSieWirklichDieKomplett</comment>
        <translation>Do you really want to delete the entire database?
This operation can NOT be undone!</translation>
    </message>
    <message>
        <source>ACHTUNG</source>
        <comment>_SACHTUNG1</comment>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>durch</source>
        <comment>_SDurch</comment>
        <translation>by</translation>
    </message>
    <message>
        <source>Leitwert Schlussspülung [µS/cm]</source>
        <comment>_SLeitwertSchlusssplungSCm</comment>
        <translation>Conductivity final rinse [µS/cm]</translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) [min]</source>
        <comment>_SReinigungsphase52CMin_abV222</comment>
        <translation>Cleaning phase (52°C) [min]</translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm [1/min]</source>
        <comment>_SUmdrehungenSprharm1Min_abV222</comment>
        <translation>Spray arm speed [1/min]</translation>
    </message>
    <message>
        <source>aktiv</source>
        <comment>_SAktiv</comment>
        <translation>active</translation>
    </message>
    <message>
        <source>inaktiv</source>
        <comment>_SInaktiv</comment>
        <translation>inactive</translation>
    </message>
    <message>
        <source>Anzahl der Logeinträge: </source>
        <comment>_SAnzahlDerLogeintrge</comment>
        <translation>Number of log entries: </translation>
    </message>
    <message>
        <source>Suche Dateien...</source>
        <comment>_SSucheDateien</comment>
        <translation>Searching for files...</translation>
    </message>
    <message>
        <source>Lese </source>
        <comment>_SLese</comment>
        <translation>Reading </translation>
    </message>
    <message>
        <source> von </source>
        <comment>_SVon</comment>
        <translation> of </translation>
    </message>
    <message>
        <source>Prüfe </source>
        <comment>_SPrfe</comment>
        <translation>Checking </translation>
    </message>
    <message>
        <source>Temperatur</source>
        <comment>_STemperatur</comment>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Leitwert</source>
        <comment>_SLeitwert</comment>
        <translation>Conductivity</translation>
    </message>
    <message>
        <source>Lade Block </source>
        <comment>_SLadeBlock</comment>
        <translation>Loading block </translation>
    </message>
    <message>
        <source>Importierter Prozess: </source>
        <comment>_SImportierterProzess</comment>
        <translation>Imported process: </translation>
    </message>
    <message>
        <source>Bitte warten...</source>
        <comment>_SBitteWarten</comment>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>VE-Überwachung</source>
        <comment>_SVEberwachung</comment>
        <translation>Demineralised water monitoring</translation>
    </message>
    <message>
        <source>Enthärtungsanlage</source>
        <comment>_SEnthrtungsanlage</comment>
        <translation>Water softener</translation>
    </message>
    <message>
        <source>Prozessdauer [min]</source>
        <comment>_SProzessdauerMin</comment>
        <translation>Process duration [min]</translation>
    </message>
    <message>
        <source>Leitwert nach Tabzugabe [µS/cm]</source>
        <comment>_SLeitwertNachTabzugabeSCm</comment>
        <translation>Conductivity after tablet dosing [µS/cm]</translation>
    </message>
    <message>
        <source>Alle markierten Einträge drucken?</source>
        <comment>_SAlleMarkiertenEintrgeDrucken</comment>
        <translation>Print all selected entries?</translation>
    </message>
    <message>
        <source>Es können nur einzelne Einträge gelöscht werden</source>
        <comment>_SEsKnnenNurEinzelneEintrge</comment>
        <translation>Only one entry at a time can be deleted</translation>
    </message>
    <message>
        <source>Datum, Uhrzeit, Unterschrift</source>
        <comment>_SDatumUnterschrift</comment>
        <translation>Date, time, signature</translation>
    </message>
    <message>
        <source>Verzeichnis wählen</source>
        <comment>_SVerzeichnisWhlen1</comment>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich exportiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich</comment>
        <translation>The database was exported successfully.</translation>
    </message>
    <message>
        <source>Die Datenbank wird komplett überschrieben!
Bitte erstellen Sie gegebenenfalls zuerst ein Backup.
Wollen Sie fortfahren?</source>
        <comment>_SDieDatenbankWirdKomplettber</comment>
        <translation>The database will be overwritten completely!
Please create a backup first if necessary.
Do you want to continue?</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich importiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich1</comment>
        <translation>The database was imported successfully.</translation>
    </message>
    <message>
        <source>VE-Patrone</source>
        <comment>_SVEPatrone</comment>
        <translation>Demineralisation cartridge</translation>
    </message>
    <message>
        <source>Wechsel der VE-Patrone</source>
        <comment>_SWechselVEPatrone</comment>
        <translation>Demineralisation cartridge change</translation>
    </message>
    <message>
        <source>Leitwert [µS/cm]</source>
        <comment>_SVELeitwert</comment>
        <translation>Conductivity [µS/cm]</translation>
    </message>
    <message>
        <source>Gerätenummer</source>
        <comment>_SGertenummer</comment>
        <translation>Device number</translation>
    </message>
    <message>
        <source>Service-Kit</source>
        <comment>_SServiceKit</comment>
        <translation>Service kit</translation>
    </message>
    <message>
        <source>Prüfprogramm</source>
        <comment>_SPrfprogramm</comment>
        <translation>Test program</translation>
    </message>
    <message>
        <source>Serviceprogramm</source>
        <comment>_SServiceprogramm</comment>
        <translation>Service program</translation>
    </message>
    <message>
        <source>Service OK</source>
        <comment>_SServiceOK</comment>
        <translation>Service OK</translation>
    </message>
    <message>
        <source>Service FEHLER</source>
        <comment>_SServiceFEHLER</comment>
        <translation>Service ERROR</translation>
    </message>
    <message>
        <source>Prüfung OK</source>
        <comment>_SPrfungOK</comment>
        <translation>Test OK</translation>
    </message>
    <message>
        <source>Prüfung Fehler</source>
        <comment>_SPrfungFehler</comment>
        <translation>Test failed</translation>
    </message>
    <message>
        <source>Temperaturfühler Kammer</source>
        <comment>_STemperaturfhlerKammer</comment>
        <translation>Chamber temperature sensor</translation>
    </message>
    <message>
        <source>Interner Fehler</source>
        <comment>_SInternerFehler</comment>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Injektionspumpe</source>
        <comment>_SInjektionspumpe</comment>
        <translation>Injection pump</translation>
    </message>
    <message>
        <source>Leitwert zu hoch</source>
        <comment>_SLeitwertZuHoch</comment>
        <translation>Conductivity too high</translation>
    </message>
    <message>
        <source>Spülarm dreht nicht</source>
        <comment>_SSplarmDrehtNicht</comment>
        <translation>Spray arm not rotating</translation>
    </message>
    <message>
        <source>Prozeß wurde händisch abgebrochen</source>
        <comment>_SProzeWurdeHndischAbgebroche</comment>
        <translation>Process was cancelled manually</translation>
    </message>
    <message>
        <source>Türverriegelung defekt</source>
        <comment>_STrverriegelungDefekt</comment>
        <translation>Door lock faulty</translation>
    </message>
    <message>
        <source>Filterreinigung</source>
        <comment>_SFilterwechsel</comment>
        <translation>Filter cleaning</translation>
    </message>
    <message>
        <source>gereinigt/gewechselt von (User / Admin)</source>
        <comment>_SGewechseltVonUserAdmin</comment>
        <translation>cleaned/changed by (user / admin)</translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) (Soll &gt; %sollrein%) [min]</source>
        <comment>_SReinigungsphase52CMin</comment>
        <translation>Cleaning phase (52°C) (target &gt; %sollrein%) [min]</translation>
    </message>
    <message>
        <source>Desinfektionsphase (Soll &gt; %solldesi%) [min]</source>
        <comment>_SDesinfektionsphaseSollXM</comment>
        <translation>Disinfection phase (target &gt; %solldesi%) [min]</translation>
    </message>
    <message>
        <source>FILTERWECHSEL</source>
        <comment>_SFILTERWECHSEL1</comment>
        <translation>FILTER CHANGE</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>_SVersion</comment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Abgebrochen von (User / Admin)</source>
        <comment>_SAbgebrochenVonUserAdmin</comment>
        <translation>Cancelled by (user / admin)</translation>
    </message>
    <message>
        <source>Charge freigegeben</source>
        <comment>_SChargeFreigegeben</comment>
        <translation>Batch released</translation>
    </message>
    <message>
        <source>Charge NICHT freigegeben</source>
        <comment>_SChargeNICHTFreigegeben</comment>
        <translation>Batch NOT released</translation>
    </message>
    <message>
        <source>Reinigung</source>
        <comment>_SReinigung</comment>
        <translation>Cleaning</translation>
    </message>
    <message>
        <source>Trocknung</source>
        <comment>_STrocknung</comment>
        <translation>Drying</translation>
    </message>
    <message>
        <source>Desinfektion (A0-Wert Soll &gt; %sollA0%)</source>
        <comment>_SDesinfektionA0WertSoll300</comment>
        <translation>Disinfection (A0 value target &gt; %sollA0%)</translation>
    </message>
    <message>
        <source>Fehlermeldungen</source>
        <comment>_SFehlermeldungen</comment>
        <translation>Error messages</translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm (Soll &gt; %upm%) [1/min]</source>
        <comment>_SUmdrehungenSprharmSollUp</comment>
        <translation>Spray arm speed (target &gt; %upm%) [1/min]</translation>
    </message>
    <message>
        <source>Überflutungsschalter aktiv</source>
        <comment>_SberflutungsschalterAktiv</comment>
        <translation>Overflow switch active</translation>
    </message>
    <message>
        <source>Stromausfall</source>
        <comment>_SStromausfall</comment>
        <translation>Power failure</translation>
    </message>
    <message>
        <source>Türe wurde geöffnet</source>
        <comment>_STreWurdeGeffnet</comment>
        <translation>Door was opened</translation>
    </message>
    <message>
        <source>Keine Frischwasserzufuhr</source>
        <comment>_SKeineFrischwasserzufuhr</comment>
        <translation>No fresh water supply</translation>
    </message>
    <message>
        <source>Frischwasserzulauf bei geschlossenem Zulaufventil</source>
        <comment>_SFrischwasserzulaufBeiGeschloss</comment>
        <translation>Fresh water inflow with inlet valve closed</translation>
    </message>
    <message>
        <source>Umwälzpumpe defekt</source>
        <comment>_SUmwlzpumpeDefekt</comment>
        <translation>Circulation pump faulty</translation>
    </message>
    <message>
        <source>Übertemperatur</source>
        <comment>_Sbertemperatur</comment>
        <translation>Overtemperature</translation>
    </message>
    <message>
        <source>Untertemperatur</source>
        <comment>_SUntertemperatur</comment>
        <translation>Undertemperature</translation>
    </message>
    <message>
        <source>Laugenpumpe blockiert</source>
        <comment>_SLaugenpumpeBlockiert</comment>
        <translation>Drain pump blocked</translation>
    </message>
    <message>
        <source>Keine Prozesschemie erkannt</source>
        <comment>_SKeineProzesschemieErkannt</comment>
        <translation>No process chemical detected</translation>
    </message>
    <message>
        <source>Temperaturfühler Heizung</source>
        <comment>_STemperaturfhlerHeizung</comment>
        <translation>Heater temperature sensor</translation>
    </message>
    <message>
        <source>Ereignisprotokoll</source>
        <comment>_SEreignisProtokoll</comment>
        <translation>Event record</translation>
    </message>
    <message>
        <source>(Geräte Nr.)</source>
        <comment>_SGerteNr</comment>
        <translation>(Device no.)</translation>
    </message>
    <message>
        <source>KT390</source>
        <comment>_SKT390</comment>
        <translation>KT390</translation>
    </message>
    <message>
        <source>KT390 Injection</source>
        <comment>_SKT390Injection</comment>
        <translation>KT390 Injection</translation>
    </message>
    <message>
        <source>Charge Nr / Zyklus</source>
        <comment>_SChargeNrZyklus</comment>
        <translation>Batch no. / cycle</translation>
    </message>
    <message>
        <source>Startzeitpunkt</source>
        <comment>_SStartzeitpunkt</comment>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Datum</source>
        <comment>_SDatum</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <comment>_SZeit</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Gestartet von (User)</source>
        <comment>_SGestartetVonUserAdmin</comment>
        <translation>Started by (user)</translation>
    </message>
    <message>
        <source>Tür verriegelt / Programmstart</source>
        <comment>_STrVerriegeltProgrammstart</comment>
        <translation>Door locked / program start</translation>
    </message>
    <message>
        <source>Prozessende</source>
        <comment>_Sffnungszeitpunkt</comment>
        <translation>End of process</translation>
    </message>
    <message>
        <source>Abbruchzeitpunkt</source>
        <comment>_SAbbruch</comment>
        <translation>Cancellation time</translation>
    </message>
    <message>
        <source>Entriegelt von (User / Admin)</source>
        <comment>_SBeendetGeffnetVonUserA</comment>
        <translation>Unlocked by (user / admin)</translation>
    </message>
    <message>
        <source>Standzeit nach Prozessende - Türöffnung [min]</source>
        <comment>_SStandzeitNachProzessendeTr</comment>
        <translation>Dwell time after end of process - door opening [min]</translation>
    </message>
    <message>
        <source>Wasserbeschaffenheit [µS/cm]</source>
        <comment>_SWasserbeschaffenheitSCm</comment>
        <translation>Water quality [µS/cm]</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>_STab</comment>
        <translation>Tablet</translation>
    </message>
    <message>
        <source>Bitte wählen Sie ein Protokoll aus.</source>
        <comment>_SBitteWhlenSieEinProtokollA</comment>
        <translation>Please select a record.</translation>
    </message>
    <message>
        <source>Die Logdateien wurden importiert.</source>
        <comment>_SDieLogdateienWurdenImportiert</comment>
        <translation>The log files were imported.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation1</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Es wurden keine Logdateien importiert.</source>
        <comment>_SEsWurdenKeineLogdateienImpor</comment>
        <translation>No log files were imported.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation2</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät.</source>
        <comment>_SKeineAntwortVomGeraet</comment>
        <translation>No response from the device.</translation>
    </message>
    <message>
        <source>Direktverbindung nicht möglich.</source>
        <comment>_SDirektverbindungNichtMoeglich</comment>
        <translation>Direct connection not possible.</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten!</source>
        <comment>_SEsIstEinFehlerAufgetreten</comment>
        <translation>An error has occurred!</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>_SStart</comment>
        <translation>Start</translation>
    </message>
    <message>
        <source>Zyklusnummer</source>
        <comment>_SZyklusnummer</comment>
        <translation>Cycle number</translation>
    </message>
    <message>
        <source>Druckdatum</source>
        <comment>_SDruckdatum</comment>
        <translation>Print date</translation>
    </message>
    <message>
        <source>Reinigung/Desinfektion</source>
        <comment>_SReinigungDesinfektion</comment>
        <translation>Cleaning/disinfection</translation>
    </message>
    <message>
        <source>Optimal</source>
        <comment>_SOptimal</comment>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Nicht optimal</source>
        <comment>_SNichtOptimal</comment>
        <translation>Not optimal</translation>
    </message>
    <message>
        <source>Reinigung und Desinfektion wurde erfolgreich durchgeführt!</source>
        <comment>_SReinigungUndDesinfektionWurde</comment>
        <translation>Cleaning and disinfection were completed successfully!</translation>
    </message>
    <message>
        <source>Chargenprotokoll</source>
        <comment>_SProtokoll</comment>
        <translation>Batch record</translation>
    </message>
    <message>
        <source>Verzeichnis wählen...</source>
        <comment>_SVerzeichnisWhlen</comment>
        <translation>Select folder...</translation>
    </message>
    <message>
        <source>Achtung!</source>
        <comment>_SAchtung</comment>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Sie haben den Pfad geändert.</source>
        <comment>_SSieHabenDenPfadGendert</comment>
        <translation>You have changed the path.</translation>
    </message>
    <message>
        <source>Wollen Sie bereits vorhandene Logdateien in das neue Verzeichnis verschieben?</source>
        <comment>_SWollenSieBereitsVorhandeneLo</comment>
        <translation>Do you want to move the existing log files to the new folder?</translation>
    </message>
    <message>
        <source> Geräte gefunden</source>
        <comment>_SGerteGefunden</comment>
        <translation> devices found</translation>
    </message>
    <message>
        <source>Devicename</source>
        <comment>_SDevicename</comment>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät</source>
        <comment>_SKeineAntwortVomGert</comment>
        <translation>No response from the device</translation>
    </message>
    <message>
        <source>Bitte richten Sie den Drucker ein.</source>
        <comment>_SBitteRichtenSieDenDruckerEi</comment>
        <translation>Please set up the printer.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Die Logdatei ist fehlerhaft</source>
        <comment>_SDieLogdateiIstFehlerhaft</comment>
        <translation>The log file is corrupt</translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>_SFehler</comment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden!</source>
        <comment>_SDieDateiWurdeNichtGefunden</comment>
        <translation>The file was not found!</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>_SOK</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>FEHLER</source>
        <comment>_SFEHLER2</comment>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Gut</source>
        <comment>_SGut</comment>
        <translation>Good</translation>
    </message>
    <message>
        <source>Schlecht</source>
        <comment>_SSchlecht</comment>
        <translation>Poor</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Logdatei %1, SHA-256 %2</source>
        <translation>Log file %1, SHA-256 %2</translation>
    </message>
    <message>
        <source>A0 aus Kurve: %1</source>
        <translation>A0 from curve: %1</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am %1 verändert. Fingerabdruck bei Aufnahme: %2</source>
        <translation>WARNING: The log file was altered after its intake on %1. Fingerprint at intake: %2</translation>
    </message>
    <message>
        <source>ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme verändert. Fingerabdruck bei Aufnahme: %1</source>
        <translation>WARNING: The log file was altered after its intake. Fingerprint at intake: %1</translation>
    </message>
</context>
<context>
    <name>RecordArchive</name>
    <message>
        <source>Die PDF-Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The PDF file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>der Ordner lässt sich nicht anlegen.</source>
        <translation>the folder cannot be created.</translation>
    </message>
    <message>
        <source>die Daten lassen sich nicht auf den Datenträger schreiben.</source>
        <translation>the data cannot be written to the storage medium.</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht umbenennen.</source>
        <translation>the file cannot be renamed.</translation>
    </message>
    <message>
        <source>%1: die Logdatei fehlt oder lässt sich nicht lesen.</source>
        <translation>%1: the log file is missing or cannot be read.</translation>
    </message>
    <message>
        <source>%1: die Logdatei wurde nach ihrer Aufnahme verändert (SHA-256 jetzt %2, bei Aufnahme %3); es wird kein PDF archiviert.</source>
        <translation>%1: the log file was altered after its intake (SHA-256 now %2, at intake %3); no PDF is archived.</translation>
    </message>
    <message>
        <source>%1: die Logdatei ist fehlerhaft.</source>
        <translation>%1: the log file is corrupt.</translation>
    </message>
    <message>
        <source>Logdatei, aus der dieses Protokoll erstellt wurde (SHA-256 %1)</source>
        <translation>Log file from which this record was created (SHA-256 %1)</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Das Archiv enthält kein Journal, sein Katalog nennt aber eines.</source>
        <translation>The archive contains no journal, but its catalogue names one.</translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>Das Berichtsdokument kann nicht geschrieben werden: %1</source>
        <translation>The report document cannot be written: %1</translation>
    </message>
    <message>
        <source>Das Berichtsdokument kann nicht gelesen werden: %1</source>
        <translation>The report document cannot be read: %1</translation>
    </message>
    <message>
        <source>Der Datenstrom enthält kein Berichtsdokument.</source>
        <translation>The data stream contains no report document.</translation>
    </message>
    <message>
        <source>Das Berichtsdokument hat die nicht unterstützte Version %1.</source>
        <translation>The report document has the unsupported version %1.</translation>
    </message>
    <message>
        <source>Das Berichtsdokument ist unvollständig oder beschädigt.</source>
        <translation>The report document is incomplete or damaged.</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;, Bericht &quot;%2&quot;</source>
        <translation>Report project &quot;%1&quot;, report &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: das Programm stellt die Datenverbindung &quot;%2&quot; nicht bereit.</source>
        <translation>%1: the program does not provide the data connection &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: die Datenverbindung &quot;%2&quot; hat keine Spalte &quot;%3&quot;.</source>
        <translation>%1: the data connection &quot;%2&quot; has no column &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;: %2: %3.</source>
        <translation>Report project &quot;%1&quot;: %2: %3.</translation>
    </message>
    <message>
        <source>ungültiger Wert für &quot;%1&quot;, erwartet: %2</source>
        <translation>invalid value for &quot;%1&quot;, expected: %2</translation>
    </message>
    <message>
        <source>unbekannte Eigenschaft &quot;%1&quot;</source>
        <translation>unknown property &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ein Text</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>eine Zahl von %1 bis %2</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>true oder false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>eine Farbe wie &quot;#1a2b3c&quot;</source>
        <translation>a colour such as &quot;#1a2b3c&quot;</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;name&quot; fehlt</source>
        <translation>the property &quot;name&quot; is missing</translation>
    </message>
    <message>
        <source>ein nicht leerer Name ohne Punkt</source>
        <translation>a non-empty name without a dot</translation>
    </message>
    <message>
        <source>ein Objekt mit family, size, bold, italic</source>
        <translation>an object with family, size, bold, italic</translation>
    </message>
    <message>
        <source>, Schrift</source>
        <translation>, font</translation>
    </message>
    <message>
        <source>&quot;left&quot;, &quot;center&quot; oder &quot;right&quot;</source>
        <translation>&quot;left&quot;, &quot;center&quot; or &quot;right&quot;</translation>
    </message>
    <message>
        <source>&quot;top&quot;, &quot;middle&quot; oder &quot;bottom&quot;</source>
        <translation>&quot;top&quot;, &quot;middle&quot; or &quot;bottom&quot;</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;: Syntaxfehler in Zeile %2, Spalte %3 (%4).</source>
        <translation>Report project &quot;%1&quot;: syntax error in line %2, column %3 (%4).</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>die Datei ist kein Berichtsprojekt (&quot;format&quot; muss &quot;%1&quot; sein)</source>
        <translation>the file is not a report project (&quot;format&quot; must be &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>die Formatversion %1 wird nicht unterstützt (erwartet: %2)</source>
        <translation>the format version %1 is not supported (expected: %2)</translation>
    </message>
    <message>
        <source>eine Liste von Namen</source>
        <translation>a list of names</translation>
    </message>
    <message>
        <source>die Datenverbindung &quot;%1&quot; ist doppelt angegeben</source>
        <translation>the data connection &quot;%1&quot; is given twice</translation>
    </message>
    <message>
        <source>das Projekt enthält keinen Bericht (&quot;reports&quot;)</source>
        <translation>the project contains no report (&quot;reports&quot;)</translation>
    </message>
    <message>
        <source>ein Objekt mit Stilen nach Namen</source>
        <translation>an object with styles by name</translation>
    </message>
    <message>
        <source>Stil &quot;%1&quot;</source>
        <translation>style &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ein Stil muss ein Objekt sein</source>
        <translation>a style must be an object</translation>
    </message>
    <message>
        <source>Bericht %1</source>
        <translation>report %1</translation>
    </message>
    <message>
        <source>ein Bericht muss ein Objekt sein</source>
        <translation>a report must be an object</translation>
    </message>
    <message>
        <source>Bericht &quot;%1&quot;</source>
        <translation>report &quot;%1&quot;</translation>
    </message>
    <message>
        <source>der Name &quot;%1&quot; ist doppelt vergeben</source>
        <translation>the name &quot;%1&quot; is used twice</translation>
    </message>
    <message>
        <source>der Bericht hat keine Seite (&quot;pages&quot;)</source>
        <translation>the report has no page (&quot;pages&quot;)</translation>
    </message>
    <message>
        <source>Seite %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>eine Seite muss ein Objekt sein</source>
        <translation>a page must be an object</translation>
    </message>
    <message>
        <source>Seite &quot;%1&quot;</source>
        <translation>page &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;A4&quot;, &quot;A5&quot;, &quot;Letter&quot; oder [Breite, Höhe] in mm</source>
        <translation>&quot;A4&quot;, &quot;A5&quot;, &quot;Letter&quot; or [width, height] in mm</translation>
    </message>
    <message>
        <source>&quot;portrait&quot; oder &quot;landscape&quot;</source>
        <translation>&quot;portrait&quot; or &quot;landscape&quot;</translation>
    </message>
    <message>
        <source>eine Zahl oder [links, oben, rechts, unten] in mm</source>
        <translation>a number or [left, top, right, bottom] in mm</translation>
    </message>
    <message>
        <source>eine Liste von Seiten wie &quot;Bericht.Seite&quot;</source>
        <translation>a list of pages such as &quot;Report.Page&quot;</translation>
    </message>
    <message>
        <source>eine Liste von Komponenten</source>
        <translation>a list of components</translation>
    </message>
    <message>
        <source>Komponente %1</source>
        <translation>component %1</translation>
    </message>
    <message>
        <source>eine Komponente muss ein Objekt sein</source>
        <translation>a component must be an object</translation>
    </message>
    <message>
        <source>Komponente &quot;%1&quot;</source>
        <translation>component &quot;%1&quot;</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;type&quot; fehlt</source>
        <translation>the property &quot;type&quot; is missing</translation>
    </message>
    <message>
        <source>unbekannter Komponententyp &quot;%1&quot; (bekannt: text, dataText, line, box, image, graphic)</source>
        <translation>unknown component type &quot;%1&quot; (known: text, dataText, line, box, image, graphic)</translation>
    </message>
    <message>
        <source>den Stil &quot;%1&quot; gibt es nicht</source>
        <translation>the style &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>[x1, y1, x2, y2] in mm</source>
        <translation>[x1, y1, x2, y2] in mm</translation>
    </message>
    <message>
        <source>eine Zahl über 0</source>
        <translation>a number above 0</translation>
    </message>
    <message>
        <source>[x, y, Breite, Höhe] in mm</source>
        <translation>[x, y, width, height] in mm</translation>
    </message>
    <message>
        <source>[x, y, Breite, Höhe] in mm mit positiver Breite und Höhe</source>
        <translation>[x, y, width, height] in mm with positive width and height</translation>
    </message>
    <message>
        <source>eine Zahl nicht unter der Höhe aus &quot;rect&quot;</source>
        <translation>a number not below the height from &quot;rect&quot;</translation>
    </message>
    <message>
        <source>ein Datentext braucht genau eine der Eigenschaften &quot;param&quot; und &quot;field&quot;</source>
        <translation>a data text needs exactly one of the properties &quot;param&quot; and &quot;field&quot;</translation>
    </message>
    <message>
        <source>ein Parametername</source>
        <translation>a parameter name</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;field&quot; fehlt</source>
        <translation>the property &quot;field&quot; is missing</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;file&quot; fehlt</source>
        <translation>the property &quot;file&quot; is missing</translation>
    </message>
    <message>
        <source>&quot;Verbindung.Spalte&quot;</source>
        <translation>&quot;connection.column&quot;</translation>
    </message>
    <message>
        <source>die Datenverbindung &quot;%1&quot; ist unter &quot;connections&quot; nicht angegeben</source>
        <translation>the data connection &quot;%1&quot; is not listed under &quot;connections&quot;</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>the image file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; ist weder ein SVG- noch ein PNG-Bild</source>
        <translation>the image file &quot;%1&quot; is neither an SVG nor a PNG image</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; ist beschädigt</source>
        <translation>the image file &quot;%1&quot; is damaged</translation>
    </message>
    <message>
        <source>die eingebundene Seite &quot;%1&quot; gibt es nicht</source>
        <translation>the included page &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>die Seite bindet sich über &quot;%1&quot; selbst ein</source>
        <translation>the page includes itself through &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Die PDF-Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The PDF file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>das Berichtsdokument hat keine Seiten.</source>
        <translation>the report document has no pages.</translation>
    </message>
    <message>
        <source>die PDF-Ausgabe lässt sich nicht beginnen.</source>
        <translation>the PDF output cannot be started.</translation>
    </message>
    <message>
        <source>Es ist keine Berichtsprojektdatei angegeben.</source>
        <translation>No report project file is given.</translation>
    </message>
    <message>
        <source>Die Berichtsprojektdatei &quot;%1&quot; existiert nicht.</source>
        <translation>The report project file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Berichtsprojektdatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The report project file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Es ist kein Berichtsprojekt geöffnet.</source>
        <translation>No report project is open.</translation>
    </message>
    <message>
        <source>Im Berichtsprojekt &quot;%1&quot; ist kein Bericht ausgewählt.</source>
        <translation>No report is selected in the report project &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Das Berichtsdokument kann nicht geschrieben werden: kein Datenstrom.</source>
        <translation>The report document cannot be written: no data stream.</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Der Bericht kann nicht auf &quot;%1&quot; gedruckt werden: %2</source>
        <translation>The report cannot be printed on &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>das Berichtsdokument hat keine Seiten.</source>
        <translation>the report document has no pages.</translation>
    </message>
    <message>
        <source>der Drucker lässt sich nicht öffnen.</source>
        <translation>the printer cannot be opened.</translation>
    </message>
    <message>
        <source>die nächste Seite lässt sich nicht beginnen.</source>
        <translation>the next page cannot be started.</translation>
    </message>
    <message>
        <source>der Druckauftrag lässt sich nicht abschließen.</source>
        <translation>the print job cannot be completed.</translation>
    </message>
</context>
<context>
    <name>THaupt</name>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Protokoll drucken</source>
        <translation>Print the record</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Logdateien vom Wechseldatenträger importieren</source>
        <translation>Import log files from a removable drive</translation>
    </message>
    <message>
        <source>Logdateien aus einem Ordner importieren</source>
        <translation>Import log files from a folder</translation>
    </message>
    <message>
        <source>Download Neue</source>
        <translation>Download New</translation>
    </message>
    <message>
        <source>Neue Logdateien vom Gerät laden</source>
        <translation>Download new log files from the device</translation>
    </message>
    <message>
        <source>Download Alle</source>
        <translation>Download All</translation>
    </message>
    <message>
        <source>Alle Logdateien vom Gerät laden</source>
        <translation>Download all log files from the device</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Ausgewählten Eintrag löschen</source>
        <translation>Delete the selected entry</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Monatsfilter ein- oder ausschalten</source>
        <translation>Turn the month filter on or off</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>alle Logs</source>
        <translation>all logs</translation>
    </message>
    <message>
        <source>neue Logs</source>
        <translation>new logs</translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Exportieren...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Importieren...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Als PDF speichern...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Drucken...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Als PDF speichern</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Die Datenbank wurde importiert. Das Programm muss neu gestartet werden und wird jetzt beendet.

Bitte starten Sie das Programm neu.</source>
        <translation>The database was imported. The program has to be restarted and will close now.

Please start the program again.</translation>
    </message>
    <message>
        <source>Drucker einrichten...</source>
        <translation>Printer setup...</translation>
    </message>
    <message>
        <source>Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt.

Bitte richten Sie den Drucker unter &quot;Optionen&quot; ein.</source>
        <translation>No printer has been set up. Nothing was printed.

Please set up the printer under &quot;Options&quot;.</translation>
    </message>
    <message>
        <source>Der Drucker &quot;%1&quot; ist nicht verfügbar. Es wurde nichts gedruckt.

Bitte richten Sie den Drucker unter &quot;Optionen&quot; ein.</source>
        <translation>The printer &quot;%1&quot; is not available. Nothing was printed.

Please set up the printer under &quot;Options&quot;.</translation>
    </message>
    <message>
        <source>Diese Logs konnten nicht gespeichert werden:
%1</source>
        <translation>These logs could not be saved:
%1</translation>
    </message>
    <message>
        <source>Das Protokoll wurde gedruckt, aber das Druckdatum konnte nicht eingetragen werden.</source>
        <translation>The record was printed, but its print date could not be entered.</translation>
    </message>
    <message>
        <source>Diese Logdateien konnten nicht gelöscht werden; ihre Einträge bleiben:
%1</source>
        <translation>These log files could not be deleted; their entries remain:
%1</translation>
    </message>
    <message>
        <source>Achtung: Die Logdatei &quot;%1&quot; wurde nach ihrer Aufnahme am %2 verändert. Dieses Protokoll entspricht nicht dem aufgenommenen Log.</source>
        <translation>Warning: The log file &quot;%1&quot; was altered after its intake on %2. This record does not match the log as it was taken in.</translation>
    </message>
    <message>
        <source>Der Verlauf &quot;%1&quot; ist nicht mehr vollständig oder wurde verändert:
%2

Das Programm arbeitet weiter; neue Vorgänge werden weiter aufgezeichnet.</source>
        <translation>The history &quot;%1&quot; is no longer complete or has been altered:
%2

The program carries on; new operations are still recorded.</translation>
    </message>
    <message>
        <source>Verlauf…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Die Logdatei &quot;%1&quot; wurde nach ihrer Aufnahme verändert. Das Protokoll entspricht nicht mehr dem aufgenommenen Log und wird mit einem Vermerk gedruckt.

Trotzdem drucken?</source>
        <translation>The log file &quot;%1&quot; was altered after its intake. The record no longer matches the log as it was taken in and will be printed with a note saying so.

Print anyway?</translation>
    </message>
    <message>
        <source>Die PDF-Datei wurde geschrieben, aber nicht im Verlauf vermerkt.</source>
        <translation>The PDF file was written, but not noted in the history.</translation>
    </message>
    <message>
        <source>Diese Logdateien wurden nach ihrer Aufnahme verändert; das Archiv enthält sie so, wie sie jetzt sind, und der Verlauf vermerkt es:
%1</source>
        <translation>These log files were altered after their intake; the archive contains them as they are now, and the history notes it:
%1</translation>
    </message>
    <message>
        <source>Der Verlauf des Archivs wurde neben dem eigenen abgelegt (&quot;%1&quot;), ist aber nicht vollständig oder wurde verändert:
%2</source>
        <translation>The archive&apos;s history was placed beside the program&apos;s own (&quot;%1&quot;), but it is not complete or has been altered:
%2</translation>
    </message>
    <message>
        <source>PDF-Archiv: %1 Protokolle abgelegt.</source>
        <translation>PDF archive: %1 records stored.</translation>
    </message>
    <message>
        <source>Nicht abgelegt: %1</source>
        <translation>Not stored: %1</translation>
    </message>
    <message>
        <source>Automatischer Download nicht möglich: Der Netzwerkanschluss lässt sich nicht öffnen.</source>
        <translation>Automatic download not possible: The network port cannot be opened.</translation>
    </message>
    <message>
        <source>Neue Logs werden geladen (%1 fertig): %2</source>
        <translation>Downloading new logs (%1 done): %2</translation>
    </message>
    <message>
        <source>Automatischer Download um %1 fehlgeschlagen; neuer Versuch folgt.</source>
        <translation>Automatic download at %1 failed; it will be tried again.</translation>
    </message>
    <message>
        <source>Neue Logs geladen: %1 (%2)</source>
        <translation>New logs downloaded: %1 (%2)</translation>
    </message>
    <message>
        <source>Diese Logs konnten nicht gespeichert werden: %1</source>
        <translation>These logs could not be saved: %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagener Lauf</source>
        <translation>Failed run</translation>
    </message>
    <message>
        <source>Fehlgeschlagene Läufe: Die Instrumente dieser Chargen dürfen nicht verwendet werden.</source>
        <translation>Failed runs: The instruments of these batches must not be used.</translation>
    </message>
    <message>
        <source>%1, Gerät %2, Zyklus %3: %4</source>
        <translation>%1, device %2, cycle %3: %4</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Übersicht…</source>
        <translation>Overview…</translation>
    </message>
    <message>
        <source>Gesehen</source>
        <translation>Seen</translation>
    </message>
</context>
<context>
    <name>TImportLAN</name>
    <message>
        <source>Logs importieren...</source>
        <translation>Importing logs...</translation>
    </message>
</context>
<context>
    <name>TInfo</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Die Support-Seite im Browser öffnen</source>
        <translation>Open the support page in the browser</translation>
    </message>
</context>
<context>
    <name>TSchnittstelle</name>
    <message>
        <source>Schnittstelle</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Verbindungsart:</source>
        <translation>Connection type:</translation>
    </message>
    <message>
        <source>Lokales Netzwerk</source>
        <translation>Local network</translation>
    </message>
    <message>
        <source>Direktverbindung</source>
        <translation>Direct connection</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gültige Zahl.</source>
        <translation>&quot;%1&quot; is not a valid number.</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Verzeichnis für Logdateien:</source>
        <translation>Folder for log files:</translation>
    </message>
    <message>
        <source>aktueller Drucker:</source>
        <translation>Current printer:</translation>
    </message>
    <message>
        <source>gewähltes Gerät:</source>
        <translation>Selected device:</translation>
    </message>
    <message>
        <source>Verzeichnis wählen</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>Drucker einrichten</source>
        <translation>Set up printer</translation>
    </message>
    <message>
        <source>Gerät wählen</source>
        <translation>Select device</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Neue Logs automatisch laden</source>
        <translation>Download new logs automatically</translation>
    </message>
    <message>
        <source>PDF-Archiv</source>
        <translation>PDF archive</translation>
    </message>
    <message>
        <source>Das Protokoll jedes neuen Eintrags wird als PDF/A-3 mit seiner Logdatei in diesem Ordner abgelegt.</source>
        <translation>The record of every new entry is stored in this folder as PDF/A-3 together with its log file.</translation>
    </message>
    <message>
        <source>Sobald das gewählte Gerät antwortet, werden seine neuen Logs ohne Rückfrage geladen.</source>
        <translation>As soon as the selected device answers, its new logs are downloaded without asking.</translation>
    </message>
</context>
<context>
    <name>TUebersicht</name>
    <message>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Monat:</source>
        <translation>Month:</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Als PDF speichern...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Übersicht %1.pdf</source>
        <translation>Overview %1.pdf</translation>
    </message>
    <message>
        <source>Als PDF speichern</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Einträge: %1</source>
        <translation>Entries: %1</translation>
    </message>
    <message>
        <source>Der Drucker &quot;%1&quot; ist nicht verfügbar. Es wurde nichts gedruckt.</source>
        <translation>The printer &quot;%1&quot; is not available. Nothing was printed.</translation>
    </message>
</context>
<context>
    <name>TVerlauf</name>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Eintrag (Logdatei):</source>
        <translation>Entry (log file):</translation>
    </message>
    <message>
        <source>alle Einträge</source>
        <translation>all entries</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Vorgang</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>Einzelheiten</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Der Verlauf ist vollständig und unverändert. Vorgänge: %1</source>
        <translation>The history is complete and unaltered. Operations: %1</translation>
    </message>
    <message>
        <source>Der Verlauf ist unterbrochen: %1</source>
        <translation>The history is broken: %1</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Intake</translation>
    </message>
    <message>
        <source>Druck</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>Alle gelöscht</source>
        <translation>All deleted</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abweichung</source>
        <translation>Mismatch</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>&quot;and&quot;, &quot;or&quot; oder das Ende des Ausdrucks</source>
        <translation>&quot;and&quot;, &quot;or&quot; or the end of the expression</translation>
    </message>
    <message>
        <source>Fehler im Filterausdruck an Stelle %1: %2</source>
        <translation>Error in the filter expression at position %1: %2</translation>
    </message>
    <message>
        <source>Dem Text fehlt das schließende Anführungszeichen.</source>
        <translation>The text lacks its closing quotation mark.</translation>
    </message>
    <message>
        <source>Die Zahl %1 ist zu groß.</source>
        <translation>The number %1 is too large.</translation>
    </message>
    <message>
        <source>das Ende des Ausdrucks</source>
        <translation>the end of the expression</translation>
    </message>
    <message>
        <source>%1 erwartet, gefunden: %2.</source>
        <translation>%1 expected, found: %2.</translation>
    </message>
    <message>
        <source>Der Ausdruck ist zu tief verschachtelt (mehr als %1 Klammerebenen).</source>
        <translation>The expression is nested too deeply (more than %1 levels of parentheses).</translation>
    </message>
    <message>
        <source>&quot;and&quot;, &quot;or&quot; oder &quot;)&quot;</source>
        <translation>&quot;and&quot;, &quot;or&quot; or &quot;)&quot;</translation>
    </message>
    <message>
        <source>Ein Spaltenname</source>
        <translation>A column name</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; gibt es nicht.</source>
        <translation>The column &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Funktion &quot;%1&quot; gibt es nicht; bekannt sind Year und Month.</source>
        <translation>The function &quot;%1&quot; does not exist; Year and Month are known.</translation>
    </message>
    <message>
        <source>Year und Month brauchen eine Datumsspalte; &quot;%1&quot; ist keine.</source>
        <translation>Year and Month need a date column; &quot;%1&quot; is not one.</translation>
    </message>
    <message>
        <source>&quot;)&quot;</source>
        <translation>&quot;)&quot;</translation>
    </message>
    <message>
        <source>Ein Spaltenname, Year(...), Month(...) oder &quot;(&quot;</source>
        <translation>A column name, Year(...), Month(...) or &quot;(&quot;</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; enthält Texte; der Wert gehört in einfache Anführungszeichen.</source>
        <translation>The column &quot;%1&quot; holds texts; the value belongs in single quotation marks.</translation>
    </message>
    <message>
        <source>Year und Month werden mit einer Zahl verglichen, nicht mit einem Text.</source>
        <translation>Year and Month are compared with a number, not with a text.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; enthält Zahlen; ein Text passt nicht dazu.</source>
        <translation>The column &quot;%1&quot; holds numbers; a text does not match them.</translation>
    </message>
    <message>
        <source>Der Ausdruck enthält zu viele Werte (mehr als %1).</source>
        <translation>The expression contains too many values (more than %1).</translation>
    </message>
    <message>
        <source>Ein Text in einfachen Anführungszeichen</source>
        <translation>A text in single quotation marks</translation>
    </message>
    <message>
        <source>Eine ganze Zahl</source>
        <translation>A whole number</translation>
    </message>
    <message>
        <source>&quot;=&quot; oder &quot;IN&quot;</source>
        <translation>&quot;=&quot; or &quot;IN&quot;</translation>
    </message>
    <message>
        <source>&quot;(&quot;</source>
        <translation>&quot;(&quot;</translation>
    </message>
    <message>
        <source>&quot;,&quot; oder &quot;)&quot;</source>
        <translation>&quot;,&quot; or &quot;)&quot;</translation>
    </message>
    <message>
        <source>Die Spalten einer geöffneten Tabelle lassen sich nicht ändern.</source>
        <translation>The columns of an open table cannot be changed.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>The column &quot;%1&quot; cannot be created: %2</translation>
    </message>
    <message>
        <source>Den Index &quot;%1&quot; gibt es nicht.</source>
        <translation>The index &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Der Index &quot;%1&quot; nennt Spalten, die es in der Tabelle nicht gibt: %2</source>
        <translation>The index &quot;%1&quot; names columns that the table does not have: %2</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht angelegt werden: %1</source>
        <translation>The table cannot be created: %1</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Katalogdatei dieses Programms.</source>
        <translation>The file &quot;%1&quot; is not a catalogue file of this program.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; ist beschädigt und kann nicht gelesen werden.</source>
        <translation>The catalogue file &quot;%1&quot; is damaged and cannot be read.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The catalogue file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; gibt es nicht.</source>
        <translation>The catalogue file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; stammt von einer neueren Programmversion und kann nicht gelesen werden.</source>
        <translation>The catalogue file &quot;%1&quot; comes from a newer version of the program and cannot be read.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht gespeichert werden: %2</source>
        <translation>The catalogue file &quot;%1&quot; cannot be saved: %2</translation>
    </message>
    <message>
        <source>Den Ordner &quot;%1&quot; gibt es nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>An ihrer Stelle steht ein Ordner.</source>
        <translation>There is a folder in its place.</translation>
    </message>
    <message>
        <source>Jede Spalte braucht einen Namen.</source>
        <translation>Every column needs a name.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; hat eine negative Länge.</source>
        <translation>The column &quot;%1&quot; has a negative length.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; ist doppelt definiert.</source>
        <translation>The column &quot;%1&quot; is defined twice.</translation>
    </message>
    <message>
        <source>Es wird keine Zeile bearbeitet.</source>
        <translation>No row is being edited.</translation>
    </message>
    <message>
        <source>Die Zeile kann nicht gespeichert werden: %1</source>
        <translation>The row cannot be saved: %1</translation>
    </message>
    <message>
        <source>Die Zeile gibt es nicht mehr.</source>
        <translation>The row no longer exists.</translation>
    </message>
    <message>
        <source>Der Wert passt nicht in die Spalte &quot;%1&quot;.</source>
        <translation>The value does not fit into the column &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Tabelle ist nicht geöffnet.</source>
        <translation>The table is not open.</translation>
    </message>
    <message>
        <source>Die Zeilen können nicht gespeichert werden: %1</source>
        <translation>The rows cannot be saved: %1</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht kopiert werden: %1</source>
        <translation>The table cannot be copied: %1</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht geändert werden: %1</source>
        <translation>The table cannot be changed: %1</translation>
    </message>
    <message>
        <source>Es gibt sie nicht.</source>
        <translation>It does not exist.</translation>
    </message>
</context>
<context>
    <name>WorkDirLock</name>
    <message>
        <source>ein anderes Programm</source>
        <translation>another program</translation>
    </message>
    <message>
        <source>%1 auf %2 (Prozess %3) seit %4</source>
        <translation>%1 on %2 (process %3) since %4</translation>
    </message>
    <message>
        <source>Die Sperrdatei &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>The lock file &quot;%1&quot; cannot be created: %2</translation>
    </message>
    <message>
        <source>Das Arbeitsverzeichnis wird gerade von einem anderen Programm benutzt (Sperrdatei &quot;%1&quot;).</source>
        <translation>The working directory is in use by another program (lock file &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>Das Arbeitsverzeichnis wird gerade von %1 auf %2 (Prozess %3) seit %4 benutzt.</source>
        <translation>The working directory has been in use by %1 on %2 (process %3) since %4.</translation>
    </message>
</context>
</TS>
