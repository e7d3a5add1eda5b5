<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="de">
<context>
    <name>AtomicFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Die Datei &quot;%1&quot; ist kein Katalog dieses Programms: ihre Spalten passen nicht.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;est pas un catalogue de ce programme&#xa0;: ses colonnes ne correspondent pas.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gelöscht werden.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Warte auf %1 …</source>
        <translation>En attente de %1 …</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>DbArchive</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht komprimiert werden.</source>
        <translation>Impossible de compresser le fichier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; fehlt.</source>
        <translation>Le fichier catalogue «&#xa0;%1&#xa0;» est manquant.</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>Impossible de créer l&apos;archive «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>Impossible de créer l&apos;archive «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>In das Archiv &quot;%1&quot; kann nicht geschrieben werden.</source>
        <translation>Impossible d&apos;écrire dans l&apos;archive «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire l&apos;archive «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank bleibt erhalten.</source>
        <translation>L&apos;archive «&#xa0;%1&#xa0;» n&apos;a pas été importée&#xa0;: %2 La base de données existante est conservée.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares ZIP-Archiv.</source>
        <translation>Le fichier n&apos;est pas une archive ZIP lisible.</translation>
    </message>
    <message>
        <source>Das Inhaltsverzeichnis des Archivs ist beschädigt.</source>
        <translation>Le répertoire de l&apos;archive est endommagé.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; liegt außerhalb des Logordners.</source>
        <translation>L&apos;entrée «&#xa0;%1&#xa0;» se trouve en dehors du dossier des journaux.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist verschlüsselt.</source>
        <translation>L&apos;entrée «&#xa0;%1&#xa0;» est chiffrée.</translation>
    </message>
    <message>
        <source>Der Ordner zum Entpacken kann nicht angelegt werden: %1</source>
        <translation>Impossible de créer le dossier d&apos;extraction&#xa0;: %1</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Der Ordner für &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>Impossible de créer le dossier pour «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; kann nicht entpackt werden: %2</source>
        <translation>Impossible d&apos;extraire l&apos;entrée «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>Impossible de lire l&apos;entrée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist beschädigt.</source>
        <translation>L&apos;entrée «&#xa0;%1&#xa0;» est endommagée.</translation>
    </message>
    <message>
        <source>Es enthält keinen Katalog &quot;%1&quot;.</source>
        <translation>Elle ne contient pas de catalogue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ist kein Katalog dieses Programms.</source>
        <translation>L&apos;entrée «&#xa0;%1&#xa0;» n&apos;est pas un catalogue de ce programme.</translation>
    </message>
    <message>
        <source>Der Logordner &quot;%1&quot; kann nicht ersetzt werden.</source>
        <translation>Impossible de remplacer le dossier des journaux «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank konnte nicht wiederhergestellt werden; nichts wurde gelöscht: ihre Logs liegen jetzt in &quot;%3&quot;, ihr Katalog in &quot;%4&quot;.</source>
        <translation>L&apos;archive «&#xa0;%1&#xa0;» n&apos;a pas été importée&#xa0;: %2 La base de données existante n&apos;a pas pu être rétablie&#xa0;; rien n&apos;a été supprimé&#xa0;: ses journaux se trouvent maintenant dans «&#xa0;%3&#xa0;», son catalogue dans «&#xa0;%4&#xa0;».</translation>
    </message>
    <message>
        <source>Das Archiv &quot;%1&quot; wurde nicht importiert: %2 Die bisherige Datenbank konnte nicht wiederhergestellt werden; nichts wurde gelöscht: ihr Katalog liegt jetzt in &quot;%3&quot;.</source>
        <translation>L&apos;archive «&#xa0;%1&#xa0;» n&apos;a pas été importée&#xa0;: %2 La base de données existante n&apos;a pas pu être rétablie&#xa0;; rien n&apos;a été supprimé&#xa0;: son catalogue se trouve maintenant dans «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht ersetzt werden.</source>
        <translation>Impossible de remplacer le fichier catalogue «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Der Pfad ist ein Ordner.</source>
        <translation>Le chemin est un dossier.</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Das Journal &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Impossible de lire le registre «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Das Journal &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire le registre «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Zeile %1 ist unvollständig: ihr fehlt das Zeilenende (das Schreiben wurde unterbrochen).</source>
        <translation>La ligne %1 est incomplète&#xa0;: il lui manque la fin de ligne (l&apos;écriture a été interrompue).</translation>
    </message>
    <message>
        <source>Zeile %1 ist kein JSON-Objekt.</source>
        <translation>La ligne %1 n&apos;est pas un objet JSON.</translation>
    </message>
    <message>
        <source>Zeile %1: das Feld &quot;%2&quot; fehlt oder hat nicht die richtige Form.</source>
        <translation>Ligne %1&#xa0;: le champ «&#xa0;%2&#xa0;» est manquant ou n&apos;a pas la bonne forme.</translation>
    </message>
    <message>
        <source>Zeile %1 trägt die Nummer %2: davor fehlt eine Zeile, ist eine hinzugekommen oder steht eine an anderer Stelle.</source>
        <translation>La ligne %1 porte le numéro %2&#xa0;: avant elle, une ligne manque, une ligne a été ajoutée ou une ligne a été déplacée.</translation>
    </message>
    <message>
        <source>Zeile 1 verweist auf eine Zeile vor ihr: der Anfang des Journals fehlt oder Zeile 1 wurde verändert.</source>
        <translation>La ligne 1 renvoie à une ligne qui la précède&#xa0;: le début du registre manque ou la ligne 1 a été modifiée.</translation>
    </message>
    <message>
        <source>Zeile %1 wurde verändert: Zeile %2 verweist auf einen anderen Inhalt.</source>
        <translation>La ligne %1 a été modifiée&#xa0;: la ligne %2 renvoie à un autre contenu.</translation>
    </message>
    <message>
        <source>Zeile %1 stimmt nicht mit dem festgehaltenen Stand des Journals überein: sie wurde verändert.</source>
        <translation>La ligne %1 ne correspond pas à l&apos;état consigné du registre&#xa0;: elle a été modifiée.</translation>
    </message>
    <message>
        <source>Das Journal ist leer, festgehalten sind %1 Zeilen: es wurde abgeschnitten.</source>
        <translation>Le registre est vide alors que %1 lignes sont consignées&#xa0;: il a été tronqué.</translation>
    </message>
    <message>
        <source>Das Journal endet nach Zeile %1, festgehalten sind %2 Zeilen: es wurde abgeschnitten.</source>
        <translation>Le registre s&apos;arrête après la ligne %1 alors que %2 lignes sont consignées&#xa0;: il a été tronqué.</translation>
    </message>
    <message>
        <source>Das Journal &quot;%1&quot; endet mit einer unvollständigen Zeile (das Schreiben wurde unterbrochen). Es wird nicht weitergeschrieben, bis es geprüft ist.</source>
        <translation>Le registre «&#xa0;%1&#xa0;» se termine par une ligne incomplète (l&apos;écriture a été interrompue). Rien n&apos;y sera plus écrit tant qu&apos;il n&apos;aura pas été vérifié.</translation>
    </message>
    <message>
        <source>Die letzte Zeile des Journals &quot;%1&quot; ist beschädigt. Es wird nicht weitergeschrieben, bis es geprüft ist.</source>
        <translation>La dernière ligne du registre «&#xa0;%1&#xa0;» est endommagée. Rien n&apos;y sera plus écrit tant qu&apos;il n&apos;aura pas été vérifié.</translation>
    </message>
    <message>
        <source>Ein Eintrag ins Journal braucht einen Namen.</source>
        <translation>Une entrée du registre doit avoir un nom.</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; ins Journal darf kein eigenes Feld &quot;%2&quot; haben.</source>
        <translation>L&apos;entrée «&#xa0;%1&#xa0;» du registre ne doit pas avoir de champ «&#xa0;%2&#xa0;» propre.</translation>
    </message>
</context>
<context>
    <name>LanguageManager</name>
    <message>
        <source>Der Ordner &quot;%1&quot; existiert nicht.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Die Sprache %1 ist nicht installiert.</source>
        <translation>La langue %1 n&apos;est pas installée.</translation>
    </message>
    <message>
        <source>Die Sprachdatei &quot;%1&quot; kann nicht geladen werden.</source>
        <translation>Impossible de charger le fichier de langue «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>MonthOverview</name>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Zyklus</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Freigabe</source>
        <translation>Libération</translation>
    </message>
    <message>
        <source>Druckdatum</source>
        <translation>Imprimé le</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Monatsübersicht</source>
        <translation>Vue d&apos;ensemble du mois</translation>
    </message>
    <message>
        <source>Einträge je Ergebnis</source>
        <translation>Entrées par résultat</translation>
    </message>
    <message>
        <source>Erstellt am %1. SHA-256: die ersten 8 Zeichen des Fingerabdrucks der Logdatei bei ihrer Aufnahme.</source>
        <translation>Établie le %1. SHA-256&#xa0;: les 8 premiers caractères de l&apos;empreinte du fichier journal lors de son intégration.</translation>
    </message>
    <message>
        <source>Geprüft: Datum, Unterschrift</source>
        <translation>Vérifié&#xa0;: date, signature</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>freigegeben</source>
        <translation>libéré</translation>
    </message>
    <message>
        <source>nicht freigegeben</source>
        <translation>non libéré</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>en attente</translation>
    </message>
    <message>
        <source>Log verändert</source>
        <translation>Journal modifié</translation>
    </message>
    <message>
        <source>Log fehlt</source>
        <translation>Journal manquant</translation>
    </message>
    <message>
        <source>Log fehlerhaft</source>
        <translation>Journal corrompu</translation>
    </message>
    <message>
        <source>Einträge gesamt: %1</source>
        <translation>Nombre total d&apos;entrées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Das Berichtsprojekt &quot;%1&quot; enthält keinen Bericht &quot;%2&quot;.</source>
        <translation>Le projet de rapport «&#xa0;%1&#xa0;» ne contient aucun rapport «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Monatsübersicht %1</source>
        <translation>Vue d&apos;ensemble du mois %1</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire le fichier «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Prjconst</name>
    <message>
        <source>Löschen</source>
        <comment>_SLschen</comment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Sind Sie sicher?</source>
        <comment>_SSindSieSicher</comment>
        <translation>Êtes-vous sûr&#xa0;?</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich die komplette Datenbank löschen?
Dieser Vorgang kann NICHT rückgängig gemacht werden!</source>
        <comment>_SWollenSieWirklichDieKomplett</comment>
        <translation>Voulez-vous vraiment supprimer toute la base de données&#xa0;?
Cette opération ne peut PAS être annulée&#xa0;!</translation>
    </message>
    <message>
        <source>ACHTUNG</source>
        <comment>_SACHTUNG1</comment>
        <translation>ATTENTION</translation>
    </message>
    <message>
        <source>durch</source>
        <comment>_SDurch</comment>
        <translation>par</translation>
    </message>
    <message>
        <source>Leitwert Schlussspülung [µS/cm]</source>
        <comment>_SLeitwertSchlusssplungSCm</comment>
        <translation>Conductivité rinçage final [µS/cm]</translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) [min]</source>
        <comment>_SReinigungsphase52CMin_abV222</comment>
        <translation>Phase de nettoyage (52°C) [min]</translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm [1/min]</source>
        <comment>_SUmdrehungenSprharm1Min_abV222</comment>
        <translation>Vitesse du bras d&apos;aspersion [1/min]</translation>
    </message>
    <message>
        <source>aktiv</source>
        <comment>_SAktiv</comment>
        <translation>actif</translation>
    </message>
    <message>
        <source>inaktiv</source>
        <comment>_SInaktiv</comment>
        <translation>inactif</translation>
    </message>
    <message>
        <source>Anzahl der Logeinträge: </source>
        <comment>_SAnzahlDerLogeintrge</comment>
        <translation>Nombre d&apos;entrées du journal&#xa0;: </translation>
    </message>
    <message>
        <source>Suche Dateien...</source>
        <comment>_SSucheDateien</comment>
        <translation>Recherche de fichiers...</translation>
    </message>
    <message>
        <source>Lese </source>
        <comment>_SLese</comment>
        <translation>Lecture </translation>
    </message>
    <message>
        <source> von </source>
        <comment>_SVon</comment>
        <translation> sur </translation>
    </message>
    <message>
        <source>Prüfe </source>
        <comment>_SPrfe</comment>
        <translation>Vérification </translation>
    </message>
    <message>
        <source>Temperatur</source>
        <comment>_STemperatur</comment>
        <translation>Température</translation>
    </message>
    <message>
        <source>Leitwert</source>
        <comment>_SLeitwert</comment>
        <translation>Conductivité</translation>
    </message>
    <message>
        <source>Lade Block </source>
        <comment>_SLadeBlock</comment>
        <translation>Chargement du bloc </translation>
    </message>
    <message>
        <source>Importierter Prozess: </source>
        <comment>_SImportierterProzess</comment>
        <translation>Processus importé&#xa0;: </translation>
    </message>
    <message>
        <source>Bitte warten...</source>
        <comment>_SBitteWarten</comment>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>VE-Überwachung</source>
        <comment>_SVEberwachung</comment>
        <translation>Surveillance de l&apos;eau déminéralisée</translation>
    </message>
    <message>
        <source>Enthärtungsanlage</source>
        <comment>_SEnthrtungsanlage</comment>
        <translation>Adoucisseur d&apos;eau</translation>
    </message>
    <message>
        <source>Prozessdauer [min]</source>
        <comment>_SProzessdauerMin</comment>
        <translation>Durée du processus [min]</translation>
    </message>
    <message>
        <source>Leitwert nach Tabzugabe [µS/cm]</source>
        <comment>_SLeitwertNachTabzugabeSCm</comment>
        <translation>Conductivité après dosage de la pastille [µS/cm]</translation>
    </message>
    <message>
        <source>Alle markierten Einträge drucken?</source>
        <comment>_SAlleMarkiertenEintrgeDrucken</comment>
        <translation>Imprimer toutes les entrées sélectionnées&#xa0;?</translation>
    </message>
    <message>
        <source>Es können nur einzelne Einträge gelöscht werden</source>
        <comment>_SEsKnnenNurEinzelneEintrge</comment>
        <translation>Les entrées ne peuvent être supprimées qu&apos;une à la fois</translation>
    </message>
    <message>
        <source>Datum, Uhrzeit, Unterschrift</source>
        <comment>_SDatumUnterschrift</comment>
        <translation>Date, heure, signature</translation>
    </message>
    <message>
        <source>Verzeichnis wählen</source>
        <comment>_SVerzeichnisWhlen1</comment>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich exportiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich</comment>
        <translation>La base de données a été exportée avec succès.</translation>
    </message>
    <message>
        <source>Die Datenbank wird komplett überschrieben!
Bitte erstellen Sie gegebenenfalls zuerst ein Backup.
Wollen Sie fortfahren?</source>
        <comment>_SDieDatenbankWirdKomplettber</comment>
        <translation>La base de données sera entièrement écrasée&#xa0;!
Veuillez d&apos;abord créer une sauvegarde si nécessaire.
Voulez-vous continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich importiert.</source>
        <comment>_SDieDatenbankWurdeErfolgreich1</comment>
        <translation>La base de données a été importée avec succès.</translation>
    </message>
    <message>
        <source>VE-Patrone</source>
        <comment>_SVEPatrone</comment>
        <translation>Cartouche de déminéralisation</translation>
    </message>
    <message>
        <source>Wechsel der VE-Patrone</source>
        <comment>_SWechselVEPatrone</comment>
        <translation>Remplacement de la cartouche de déminéralisation</translation>
    </message>
    <message>
        <source>Leitwert [µS/cm]</source>
        <comment>_SVELeitwert</comment>
        <translation>Conductivité [µS/cm]</translation>
    </message>
    <message>
        <source>Gerätenummer</source>
        <comment>_SGertenummer</comment>
        <translation>N° d&apos;appareil</translation>
    </message>
    <message>
        <source>Service-Kit</source>
        <comment>_SServiceKit</comment>
        <translation>Kit de maintenance</translation>
    </message>
    <message>
        <source>Prüfprogramm</source>
        <comment>_SPrfprogramm</comment>
        <translation>Programme de test</translation>
    </message>
    <message>
        <source>Serviceprogramm</source>
        <comment>_SServiceprogramm</comment>
        <translation>Programme de maintenance</translation>
    </message>
    <message>
        <source>Service OK</source>
        <comment>_SServiceOK</comment>
        <translation>Maintenance OK</translation>
    </message>
    <message>
        <source>Service FEHLER</source>
        <comment>_SServiceFEHLER</comment>
        <translation>Maintenance ERREUR</translation>
    </message>
    <message>
        <source>Prüfung OK</source>
        <comment>_SPrfungOK</comment>
        <translation>Test OK</translation>
    </message>
    <message>
        <source>Prüfung Fehler</source>
        <comment>_SPrfungFehler</comment>
        <translation>Test échoué</translation>
    </message>
    <message>
        <source>Temperaturfühler Kammer</source>
        <comment>_STemperaturfhlerKammer</comment>
        <translation>Sonde de température de la cuve</translation>
    </message>
    <message>
        <source>Interner Fehler</source>
        <comment>_SInternerFehler</comment>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>Injektionspumpe</source>
        <comment>_SInjektionspumpe</comment>
        <translation>Pompe d&apos;injection</translation>
    </message>
    <message>
        <source>Leitwert zu hoch</source>
        <comment>_SLeitwertZuHoch</comment>
        <translation>Conductivité trop élevée</translation>
    </message>
    <message>
        <source>Spülarm dreht nicht</source>
        <comment>_SSplarmDrehtNicht</comment>
        <translation>Le bras d&apos;aspersion ne tourne pas</translation>
    </message>
    <message>
        <source>Prozeß wurde händisch abgebrochen</source>
        <comment>_SProzeWurdeHndischAbgebroche</comment>
        <translation>Processus interrompu manuellement</translation>
    </message>
    <message>
        <source>Türverriegelung defekt</source>
        <comment>_STrverriegelungDefekt</comment>
        <translation>Verrouillage de porte défectueux</translation>
    </message>
    <message>
        <source>Filterreinigung</source>
        <comment>_SFilterwechsel</comment>
        <translation>Nettoyage du filtre</translation>
    </message>
    <message>
        <source>gereinigt/gewechselt von (User / Admin)</source>
        <comment>_SGewechseltVonUserAdmin</comment>
        <translation>nettoyé/remplacé par (util. / admin)</translation>
    </message>
    <message>
        <source>Reinigungsphase (52°C) (Soll &gt; %sollrein%) [min]</source>
        <comment>_SReinigungsphase52CMin</comment>
        <translation>Phase de nettoyage (52°C) (consigne &gt; %sollrein%) [min]</translation>
    </message>
    <message>
        <source>Desinfektionsphase (Soll &gt; %solldesi%) [min]</source>
        <comment>_SDesinfektionsphaseSollXM</comment>
        <translation>Phase de désinfection (consigne &gt; %solldesi%) [min]</translation>
    </message>
    <message>
        <source>FILTERWECHSEL</source>
        <comment>_SFILTERWECHSEL1</comment>
        <translation>CHANGEMENT DE FILTRE</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>_SVersion</comment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Abgebrochen von (User / Admin)</source>
        <comment>_SAbgebrochenVonUserAdmin</comment>
        <translation>Interrompu par (util. / admin)</translation>
    </message>
    <message>
        <source>Charge freigegeben</source>
        <comment>_SChargeFreigegeben</comment>
        <translation>Lot libéré</translation>
    </message>
    <message>
        <source>Charge NICHT freigegeben</source>
        <comment>_SChargeNICHTFreigegeben</comment>
        <translation>Lot NON libéré</translation>
    </message>
    <message>
        <source>Reinigung</source>
        <comment>_SReinigung</comment>
        <translation>Nettoyage</translation>
    </message>
    <message>
        <source>Trocknung</source>
        <comment>_STrocknung</comment>
        <translation>Séchage</translation>
    </message>
    <message>
        <source>Desinfektion (A0-Wert Soll &gt; %sollA0%)</source>
        <comment>_SDesinfektionA0WertSoll300</comment>
        <translation>Désinfection (valeur A0 consigne &gt; %sollA0%)</translation>
    </message>
    <message>
        <source>Fehlermeldungen</source>
        <comment>_SFehlermeldungen</comment>
        <translation>Messages d&apos;erreur</translation>
    </message>
    <message>
        <source>Umdrehungen Sprüharm (Soll &gt; %upm%) [1/min]</source>
        <comment>_SUmdrehungenSprharmSollUp</comment>
        <translation>Vitesse du bras d&apos;aspersion (consigne &gt; %upm%) [1/min]</translation>
    </message>
    <message>
        <source>Überflutungsschalter aktiv</source>
        <comment>_SberflutungsschalterAktiv</comment>
        <translation>Interrupteur anti-débordement activé</translation>
    </message>
    <message>
        <source>Stromausfall</source>
        <comment>_SStromausfall</comment>
        <translation>Panne de courant</translation>
    </message>
    <message>
        <source>Türe wurde geöffnet</source>
        <comment>_STreWurdeGeffnet</comment>
        <translation>La porte a été ouverte</translation>
    </message>
    <message>
        <source>Keine Frischwasserzufuhr</source>
        <comment>_SKeineFrischwasserzufuhr</comment>
        <translation>Pas d&apos;arrivée d&apos;eau fraîche</translation>
    </message>
    <message>
        <source>Frischwasserzulauf bei geschlossenem Zulaufventil</source>
        <comment>_SFrischwasserzulaufBeiGeschloss</comment>
        <translation>Arrivée d&apos;eau fraîche avec vanne d&apos;admission fermée</translation>
    </message>
    <message>
        <source>Umwälzpumpe defekt</source>
        <comment>_SUmwlzpumpeDefekt</comment>
        <translation>Pompe de circulation défectueuse</translation>
    </message>
    <message>
        <source>Übertemperatur</source>
        <comment>_Sbertemperatur</comment>
        <translation>Surtempérature</translation>
    </message>
    <message>
        <source>Untertemperatur</source>
        <comment>_SUntertemperatur</comment>
        <translation>Sous-température</translation>
    </message>
    <message>
        <source>Laugenpumpe blockiert</source>
        <comment>_SLaugenpumpeBlockiert</comment>
        <translation>Pompe de vidange bloquée</translation>
    </message>
    <message>
        <source>Keine Prozesschemie erkannt</source>
        <comment>_SKeineProzesschemieErkannt</comment>
        <translation>Aucun produit chimique détecté</translation>
    </message>
    <message>
        <source>Temperaturfühler Heizung</source>
        <comment>_STemperaturfhlerHeizung</comment>
        <translation>Sonde de température du chauffage</translation>
    </message>
    <message>
        <source>Ereignisprotokoll</source>
        <comment>_SEreignisProtokoll</comment>
        <translation>Procès-verbal d&apos;événement</translation>
    </message>
    <message>
        <source>(Geräte Nr.)</source>
        <comment>_SGerteNr</comment>
        <translation>(N° d&apos;appareil)</translation>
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
        <translation>N° de lot / cycle</translation>
    </message>
    <message>
        <source>Startzeitpunkt</source>
        <comment>_SStartzeitpunkt</comment>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Datum</source>
        <comment>_SDatum</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <comment>_SZeit</comment>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Gestartet von (User)</source>
        <comment>_SGestartetVonUserAdmin</comment>
        <translation>Démarré par (util.)</translation>
    </message>
    <message>
        <source>Tür verriegelt / Programmstart</source>
        <comment>_STrVerriegeltProgrammstart</comment>
        <translation>Porte verrouillée / démarrage du programme</translation>
    </message>
    <message>
        <source>Prozessende</source>
        <comment>_Sffnungszeitpunkt</comment>
        <translation>Fin du processus</translation>
    </message>
    <message>
        <source>Abbruchzeitpunkt</source>
        <comment>_SAbbruch</comment>
        <translation>Heure d&apos;interruption</translation>
    </message>
    <message>
        <source>Entriegelt von (User / Admin)</source>
        <comment>_SBeendetGeffnetVonUserA</comment>
        <translation>Déverrouillé par (util. / admin)</translation>
    </message>
    <message>
        <source>Standzeit nach Prozessende - Türöffnung [min]</source>
        <comment>_SStandzeitNachProzessendeTr</comment>
        <translation>Temps d&apos;attente après la fin du processus - ouverture de la porte [min]</translation>
    </message>
    <message>
        <source>Wasserbeschaffenheit [µS/cm]</source>
        <comment>_SWasserbeschaffenheitSCm</comment>
        <translation>Qualité de l&apos;eau [µS/cm]</translation>
    </message>
    <message>
        <source>Tab</source>
        <comment>_STab</comment>
        <translation>Pastille</translation>
    </message>
    <message>
        <source>Bitte wählen Sie ein Protokoll aus.</source>
        <comment>_SBitteWhlenSieEinProtokollA</comment>
        <translation>Veuillez sélectionner un procès-verbal.</translation>
    </message>
    <message>
        <source>Die Logdateien wurden importiert.</source>
        <comment>_SDieLogdateienWurdenImportiert</comment>
        <translation>Les fichiers journaux ont été importés.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation1</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Es wurden keine Logdateien importiert.</source>
        <comment>_SEsWurdenKeineLogdateienImpor</comment>
        <translation>Aucun fichier journal n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation2</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät.</source>
        <comment>_SKeineAntwortVomGeraet</comment>
        <translation>Pas de réponse de l&apos;appareil.</translation>
    </message>
    <message>
        <source>Direktverbindung nicht möglich.</source>
        <comment>_SDirektverbindungNichtMoeglich</comment>
        <translation>Connexion directe impossible.</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten!</source>
        <comment>_SEsIstEinFehlerAufgetreten</comment>
        <translation>Une erreur s&apos;est produite&#xa0;!</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>_SStart</comment>
        <translation>Début</translation>
    </message>
    <message>
        <source>Zyklusnummer</source>
        <comment>_SZyklusnummer</comment>
        <translation>N° de cycle</translation>
    </message>
    <message>
        <source>Druckdatum</source>
        <comment>_SDruckdatum</comment>
        <translation>Imprimé le</translation>
    </message>
    <message>
        <source>Reinigung/Desinfektion</source>
        <comment>_SReinigungDesinfektion</comment>
        <translation>Nettoyage/désinfection</translation>
    </message>
    <message>
        <source>Optimal</source>
        <comment>_SOptimal</comment>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Nicht optimal</source>
        <comment>_SNichtOptimal</comment>
        <translation>Non optimal</translation>
    </message>
    <message>
        <source>Reinigung und Desinfektion wurde erfolgreich durchgeführt!</source>
        <comment>_SReinigungUndDesinfektionWurde</comment>
        <translation>Le nettoyage et la désinfection ont été effectués avec succès&#xa0;!</translation>
    </message>
    <message>
        <source>Chargenprotokoll</source>
        <comment>_SProtokoll</comment>
        <translation>Procès-verbal de lot</translation>
    </message>
    <message>
        <source>Verzeichnis wählen...</source>
        <comment>_SVerzeichnisWhlen</comment>
        <translation>Choisir un dossier...</translation>
    </message>
    <message>
        <source>Achtung!</source>
        <comment>_SAchtung</comment>
        <translation>Attention&#xa0;!</translation>
    </message>
    <message>
        <source>Sie haben den Pfad geändert.</source>
        <comment>_SSieHabenDenPfadGendert</comment>
        <translation>Vous avez modifié le chemin.</translation>
    </message>
    <message>
        <source>Wollen Sie bereits vorhandene Logdateien in das neue Verzeichnis verschieben?</source>
        <comment>_SWollenSieBereitsVorhandeneLo</comment>
        <translation>Voulez-vous déplacer les fichiers journaux existants vers le nouveau dossier&#xa0;?</translation>
    </message>
    <message>
        <source> Geräte gefunden</source>
        <comment>_SGerteGefunden</comment>
        <translation> appareils trouvés</translation>
    </message>
    <message>
        <source>Devicename</source>
        <comment>_SDevicename</comment>
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Keine Antwort vom Gerät</source>
        <comment>_SKeineAntwortVomGert</comment>
        <translation>Pas de réponse de l&apos;appareil</translation>
    </message>
    <message>
        <source>Bitte richten Sie den Drucker ein.</source>
        <comment>_SBitteRichtenSieDenDruckerEi</comment>
        <translation>Veuillez configurer l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>_SInformation</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Die Logdatei ist fehlerhaft</source>
        <comment>_SDieLogdateiIstFehlerhaft</comment>
        <translation>Le fichier journal est corrompu</translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>_SFehler</comment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden!</source>
        <comment>_SDieDateiWurdeNichtGefunden</comment>
        <translation>Le fichier est introuvable&#xa0;!</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>_SOK</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>FEHLER</source>
        <comment>_SFEHLER2</comment>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>Gut</source>
        <comment>_SGut</comment>
        <translation>Bon</translation>
    </message>
    <message>
        <source>Schlecht</source>
        <comment>_SSchlecht</comment>
        <translation>Mauvais</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>Logdatei %1, SHA-256 %2</source>
        <translation>Fichier journal %1, SHA-256 %2</translation>
    </message>
    <message>
        <source>A0 aus Kurve: %1</source>
        <translation>A0 d&apos;après la courbe&#xa0;: %1</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am %1 verändert. Fingerabdruck bei Aufnahme: %2</source>
        <translation>ATTENTION&#xa0;: le fichier journal a été modifié après son intégration le %1. Empreinte lors de l&apos;intégration&#xa0;: %2</translation>
    </message>
    <message>
        <source>ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme verändert. Fingerabdruck bei Aufnahme: %1</source>
        <translation>ATTENTION&#xa0;: le fichier journal a été modifié après son intégration. Empreinte lors de l&apos;intégration&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>RecordArchive</name>
    <message>
        <source>Die PDF-Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire le fichier PDF «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>der Ordner lässt sich nicht anlegen.</source>
        <translation>impossible de créer le dossier.</translation>
    </message>
    <message>
        <source>die Daten lassen sich nicht auf den Datenträger schreiben.</source>
        <translation>impossible d&apos;écrire les données sur le support de stockage.</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht umbenennen.</source>
        <translation>impossible de renommer le fichier.</translation>
    </message>
    <message>
        <source>%1: die Logdatei fehlt oder lässt sich nicht lesen.</source>
        <translation>%1&#xa0;: le fichier journal est manquant ou illisible.</translation>
    </message>
    <message>
        <source>%1: die Logdatei wurde nach ihrer Aufnahme verändert (SHA-256 jetzt %2, bei Aufnahme %3); es wird kein PDF archiviert.</source>
        <translation>%1&#xa0;: le fichier journal a été modifié après son intégration (SHA-256 actuel %2, lors de l&apos;intégration %3)&#xa0;; aucun PDF n&apos;est archivé.</translation>
    </message>
    <message>
        <source>%1: die Logdatei ist fehlerhaft.</source>
        <translation>%1&#xa0;: le fichier journal est corrompu.</translation>
    </message>
    <message>
        <source>Logdatei, aus der dieses Protokoll erstellt wurde (SHA-256 %1)</source>
        <translation>Fichier journal à partir duquel ce procès-verbal a été établi (SHA-256 %1)</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Das Archiv enthält kein Journal, sein Katalog nennt aber eines.</source>
        <translation>L&apos;archive ne contient pas de registre, mais son catalogue en mentionne un.</translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>Das Berichtsdokument kann nicht geschrieben werden: %1</source>
        <translation>Impossible d&apos;écrire le document du rapport&#xa0;: %1</translation>
    </message>
    <message>
        <source>Das Berichtsdokument kann nicht gelesen werden: %1</source>
        <translation>Impossible de lire le document du rapport&#xa0;: %1</translation>
    </message>
    <message>
        <source>Der Datenstrom enthält kein Berichtsdokument.</source>
        <translation>Le flux de données ne contient aucun document de rapport.</translation>
    </message>
    <message>
        <source>Das Berichtsdokument hat die nicht unterstützte Version %1.</source>
        <translation>Le document du rapport est dans la version %1, qui n&apos;est pas prise en charge.</translation>
    </message>
    <message>
        <source>Das Berichtsdokument ist unvollständig oder beschädigt.</source>
        <translation>Le document du rapport est incomplet ou endommagé.</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;, Bericht &quot;%2&quot;</source>
        <translation>Projet de rapport «&#xa0;%1&#xa0;», rapport «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1: das Programm stellt die Datenverbindung &quot;%2&quot; nicht bereit.</source>
        <translation>%1&#xa0;: le programme ne fournit pas la connexion de données «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1: die Datenverbindung &quot;%2&quot; hat keine Spalte &quot;%3&quot;.</source>
        <translation>%1&#xa0;: la connexion de données «&#xa0;%2&#xa0;» n&apos;a pas de colonne «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;: %2: %3.</source>
        <translation>Projet de rapport «&#xa0;%1&#xa0;»&#xa0;: %2&#xa0;: %3.</translation>
    </message>
    <message>
        <source>ungültiger Wert für &quot;%1&quot;, erwartet: %2</source>
        <translation>valeur non valide pour &quot;%1&quot;, attendu&#xa0;: %2</translation>
    </message>
    <message>
        <source>unbekannte Eigenschaft &quot;%1&quot;</source>
        <translation>propriété inconnue &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ein Text</source>
        <translation>un texte</translation>
    </message>
    <message>
        <source>eine Zahl von %1 bis %2</source>
        <translation>un nombre de %1 à %2</translation>
    </message>
    <message>
        <source>true oder false</source>
        <translation>true ou false</translation>
    </message>
    <message>
        <source>eine Farbe wie &quot;#1a2b3c&quot;</source>
        <translation>une couleur comme &quot;#1a2b3c&quot;</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;name&quot; fehlt</source>
        <translation>la propriété &quot;name&quot; est manquante</translation>
    </message>
    <message>
        <source>ein nicht leerer Name ohne Punkt</source>
        <translation>un nom non vide sans point</translation>
    </message>
    <message>
        <source>ein Objekt mit family, size, bold, italic</source>
        <translation>un objet avec family, size, bold, italic</translation>
    </message>
    <message>
        <source>, Schrift</source>
        <translation>, police</translation>
    </message>
    <message>
        <source>&quot;left&quot;, &quot;center&quot; oder &quot;right&quot;</source>
        <translation>&quot;left&quot;, &quot;center&quot; ou &quot;right&quot;</translation>
    </message>
    <message>
        <source>&quot;top&quot;, &quot;middle&quot; oder &quot;bottom&quot;</source>
        <translation>&quot;top&quot;, &quot;middle&quot; ou &quot;bottom&quot;</translation>
    </message>
    <message>
        <source>Berichtsprojekt &quot;%1&quot;: Syntaxfehler in Zeile %2, Spalte %3 (%4).</source>
        <translation>Projet de rapport «&#xa0;%1&#xa0;»&#xa0;: erreur de syntaxe à la ligne %2, colonne %3 (%4).</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>die Datei ist kein Berichtsprojekt (&quot;format&quot; muss &quot;%1&quot; sein)</source>
        <translation>le fichier n&apos;est pas un projet de rapport (&quot;format&quot; doit valoir &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>die Formatversion %1 wird nicht unterstützt (erwartet: %2)</source>
        <translation>la version de format %1 n&apos;est pas prise en charge (attendu&#xa0;: %2)</translation>
    </message>
    <message>
        <source>eine Liste von Namen</source>
        <translation>une liste de noms</translation>
    </message>
    <message>
        <source>die Datenverbindung &quot;%1&quot; ist doppelt angegeben</source>
        <translation>la connexion de données &quot;%1&quot; est indiquée deux fois</translation>
    </message>
    <message>
        <source>das Projekt enthält keinen Bericht (&quot;reports&quot;)</source>
        <translation>le projet ne contient aucun rapport (&quot;reports&quot;)</translation>
    </message>
    <message>
        <source>ein Objekt mit Stilen nach Namen</source>
        <translation>un objet contenant des styles par nom</translation>
    </message>
    <message>
        <source>Stil &quot;%1&quot;</source>
        <translation>style &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ein Stil muss ein Objekt sein</source>
        <translation>un style doit être un objet</translation>
    </message>
    <message>
        <source>Bericht %1</source>
        <translation>rapport %1</translation>
    </message>
    <message>
        <source>ein Bericht muss ein Objekt sein</source>
        <translation>un rapport doit être un objet</translation>
    </message>
    <message>
        <source>Bericht &quot;%1&quot;</source>
        <translation>rapport &quot;%1&quot;</translation>
    </message>
    <message>
        <source>der Name &quot;%1&quot; ist doppelt vergeben</source>
        <translation>le nom &quot;%1&quot; est utilisé deux fois</translation>
    </message>
    <message>
        <source>der Bericht hat keine Seite (&quot;pages&quot;)</source>
        <translation>le rapport n&apos;a aucune page (&quot;pages&quot;)</translation>
    </message>
    <message>
        <source>Seite %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>eine Seite muss ein Objekt sein</source>
        <translation>une page doit être un objet</translation>
    </message>
    <message>
        <source>Seite &quot;%1&quot;</source>
        <translation>page &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;A4&quot;, &quot;A5&quot;, &quot;Letter&quot; oder [Breite, Höhe] in mm</source>
        <translation>&quot;A4&quot;, &quot;A5&quot;, &quot;Letter&quot; ou [largeur, hauteur] en mm</translation>
    </message>
    <message>
        <source>&quot;portrait&quot; oder &quot;landscape&quot;</source>
        <translation>&quot;portrait&quot; ou &quot;landscape&quot;</translation>
    </message>
    <message>
        <source>eine Zahl oder [links, oben, rechts, unten] in mm</source>
        <translation>un nombre ou [gauche, haut, droite, bas] en mm</translation>
    </message>
    <message>
        <source>eine Liste von Seiten wie &quot;Bericht.Seite&quot;</source>
        <translation>une liste de pages comme &quot;Rapport.Page&quot;</translation>
    </message>
    <message>
        <source>eine Liste von Komponenten</source>
        <translation>une liste de composants</translation>
    </message>
    <message>
        <source>Komponente %1</source>
        <translation>composant %1</translation>
    </message>
    <message>
        <source>eine Komponente muss ein Objekt sein</source>
        <translation>un composant doit être un objet</translation>
    </message>
    <message>
        <source>Komponente &quot;%1&quot;</source>
        <translation>composant &quot;%1&quot;</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;type&quot; fehlt</source>
        <translation>la propriété &quot;type&quot; est manquante</translation>
    </message>
    <message>
        <source>unbekannter Komponententyp &quot;%1&quot; (bekannt: text, dataText, line, box, image, graphic)</source>
        <translation>type de composant inconnu &quot;%1&quot; (connus&#xa0;: text, dataText, line, box, image, graphic)</translation>
    </message>
    <message>
        <source>den Stil &quot;%1&quot; gibt es nicht</source>
        <translation>le style &quot;%1&quot; n&apos;existe pas</translation>
    </message>
    <message>
        <source>[x1, y1, x2, y2] in mm</source>
        <translation>[x1, y1, x2, y2] en mm</translation>
    </message>
    <message>
        <source>eine Zahl über 0</source>
        <translation>un nombre supérieur à 0</translation>
    </message>
    <message>
        <source>[x, y, Breite, Höhe] in mm</source>
        <translation>[x, y, largeur, hauteur] en mm</translation>
    </message>
    <message>
        <source>[x, y, Breite, Höhe] in mm mit positiver Breite und Höhe</source>
        <translation>[x, y, largeur, hauteur] en mm avec une largeur et une hauteur positives</translation>
    </message>
    <message>
        <source>eine Zahl nicht unter der Höhe aus &quot;rect&quot;</source>
        <translation>un nombre non inférieur à la hauteur de &quot;rect&quot;</translation>
    </message>
    <message>
        <source>ein Datentext braucht genau eine der Eigenschaften &quot;param&quot; und &quot;field&quot;</source>
        <translation>un texte de données requiert exactement une des propriétés &quot;param&quot; et &quot;field&quot;</translation>
    </message>
    <message>
        <source>ein Parametername</source>
        <translation>un nom de paramètre</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;field&quot; fehlt</source>
        <translation>la propriété &quot;field&quot; est manquante</translation>
    </message>
    <message>
        <source>die Eigenschaft &quot;file&quot; fehlt</source>
        <translation>la propriété &quot;file&quot; est manquante</translation>
    </message>
    <message>
        <source>&quot;Verbindung.Spalte&quot;</source>
        <translation>&quot;connexion.colonne&quot;</translation>
    </message>
    <message>
        <source>die Datenverbindung &quot;%1&quot; ist unter &quot;connections&quot; nicht angegeben</source>
        <translation>la connexion de données &quot;%1&quot; n&apos;est pas indiquée sous &quot;connections&quot;</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>impossible de lire le fichier image «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; ist weder ein SVG- noch ein PNG-Bild</source>
        <translation>le fichier image «&#xa0;%1&#xa0;» n&apos;est ni une image SVG ni une image PNG</translation>
    </message>
    <message>
        <source>die Bilddatei &quot;%1&quot; ist beschädigt</source>
        <translation>le fichier image «&#xa0;%1&#xa0;» est endommagé</translation>
    </message>
    <message>
        <source>die eingebundene Seite &quot;%1&quot; gibt es nicht</source>
        <translation>la page incluse &quot;%1&quot; n&apos;existe pas</translation>
    </message>
    <message>
        <source>die Seite bindet sich über &quot;%1&quot; selbst ein</source>
        <translation>la page s&apos;inclut elle-même via &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Die PDF-Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>Impossible d&apos;écrire le fichier PDF «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>das Berichtsdokument hat keine Seiten.</source>
        <translation>le document du rapport n&apos;a aucune page.</translation>
    </message>
    <message>
        <source>die PDF-Ausgabe lässt sich nicht beginnen.</source>
        <translation>impossible de démarrer la sortie PDF.</translation>
    </message>
    <message>
        <source>Es ist keine Berichtsprojektdatei angegeben.</source>
        <translation>Aucun fichier de projet de rapport n&apos;est indiqué.</translation>
    </message>
    <message>
        <source>Die Berichtsprojektdatei &quot;%1&quot; existiert nicht.</source>
        <translation>Le fichier de projet de rapport «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Die Berichtsprojektdatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Impossible de lire le fichier de projet de rapport «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Es ist kein Berichtsprojekt geöffnet.</source>
        <translation>Aucun projet de rapport n&apos;est ouvert.</translation>
    </message>
    <message>
        <source>Im Berichtsprojekt &quot;%1&quot; ist kein Bericht ausgewählt.</source>
        <translation>Aucun rapport n&apos;est sélectionné dans le projet de rapport «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Das Berichtsdokument kann nicht geschrieben werden: kein Datenstrom.</source>
        <translation>Impossible d&apos;écrire le document du rapport&#xa0;: aucun flux de données.</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Der Bericht kann nicht auf &quot;%1&quot; gedruckt werden: %2</source>
        <translation>Impossible d&apos;imprimer le rapport sur «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>das Berichtsdokument hat keine Seiten.</source>
        <translation>le document du rapport n&apos;a aucune page.</translation>
    </message>
    <message>
        <source>der Drucker lässt sich nicht öffnen.</source>
        <translation>impossible d&apos;ouvrir l&apos;imprimante.</translation>
    </message>
    <message>
        <source>die nächste Seite lässt sich nicht beginnen.</source>
        <translation>impossible de commencer la page suivante.</translation>
    </message>
    <message>
        <source>der Druckauftrag lässt sich nicht abschließen.</source>
        <translation>impossible de terminer la tâche d&apos;impression.</translation>
    </message>
</context>
<context>
    <name>THaupt</name>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Protokoll drucken</source>
        <translation>Imprimer le procès-verbal</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Logdateien vom Wechseldatenträger importieren</source>
        <translation>Importer les fichiers journaux depuis un support amovible</translation>
    </message>
    <message>
        <source>Logdateien aus einem Ordner importieren</source>
        <translation>Importer les fichiers journaux depuis un dossier</translation>
    </message>
    <message>
        <source>Download Neue</source>
        <translation>Télécharger nouveaux</translation>
    </message>
    <message>
        <source>Neue Logdateien vom Gerät laden</source>
        <translation>Télécharger les nouveaux fichiers journaux de l&apos;appareil</translation>
    </message>
    <message>
        <source>Download Alle</source>
        <translation>Télécharger tout</translation>
    </message>
    <message>
        <source>Alle Logdateien vom Gerät laden</source>
        <translation>Télécharger tous les fichiers journaux de l&apos;appareil</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Ausgewählten Eintrag löschen</source>
        <translation>Supprimer l&apos;entrée sélectionnée</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Monatsfilter ein- oder ausschalten</source>
        <translation>Activer ou désactiver le filtre mensuel</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>alle Logs</source>
        <translation>tous les journaux</translation>
    </message>
    <message>
        <source>neue Logs</source>
        <translation>nouveaux journaux</translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>Exportieren...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>Importieren...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Als PDF speichern...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>Drucken...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Als PDF speichern</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Die Datenbank wurde importiert. Das Programm muss neu gestartet werden und wird jetzt beendet.

Bitte starten Sie das Programm neu.</source>
        <translation>La base de données a été importée. Le programme doit être redémarré et va maintenant se fermer.

Veuillez redémarrer le programme.</translation>
    </message>
    <message>
        <source>Drucker einrichten...</source>
        <translation>Configuration de l&apos;imprimante...</translation>
    </message>
    <message>
        <source>Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt.

Bitte richten Sie den Drucker unter &quot;Optionen&quot; ein.</source>
        <translation>Aucune imprimante n&apos;est configurée. Rien n&apos;a été imprimé.

Veuillez configurer l&apos;imprimante sous &quot;Options&quot;.</translation>
    </message>
    <message>
        <source>Der Drucker &quot;%1&quot; ist nicht verfügbar. Es wurde nichts gedruckt.

Bitte richten Sie den Drucker unter &quot;Optionen&quot; ein.</source>
        <translation>L&apos;imprimante &quot;%1&quot; n&apos;est pas disponible. Rien n&apos;a été imprimé.

Veuillez configurer l&apos;imprimante sous &quot;Options&quot;.</translation>
    </message>
    <message>
        <source>Diese Logs konnten nicht gespeichert werden:
%1</source>
        <translation>Ces journaux n&apos;ont pas pu être enregistrés&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Das Protokoll wurde gedruckt, aber das Druckdatum konnte nicht eingetragen werden.</source>
        <translation>Le procès-verbal a été imprimé, mais la date d&apos;impression n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Diese Logdateien konnten nicht gelöscht werden; ihre Einträge bleiben:
%1</source>
        <translation>Ces fichiers journaux n&apos;ont pas pu être supprimés&#xa0;; leurs entrées sont conservées&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Achtung: Die Logdatei &quot;%1&quot; wurde nach ihrer Aufnahme am %2 verändert. Dieses Protokoll entspricht nicht dem aufgenommenen Log.</source>
        <translation>Attention&#xa0;: le fichier journal «&#xa0;%1&#xa0;» a été modifié après son intégration le %2. Ce procès-verbal ne correspond pas au journal tel qu&apos;il a été intégré.</translation>
    </message>
    <message>
        <source>Der Verlauf &quot;%1&quot; ist nicht mehr vollständig oder wurde verändert:
%2

Das Programm arbeitet weiter; neue Vorgänge werden weiter aufgezeichnet.</source>
        <translation>L&apos;historique «&#xa0;%1&#xa0;» n&apos;est plus complet ou a été modifié&#xa0;:
%2

Le programme continue de fonctionner&#xa0;; les nouvelles opérations sont toujours consignées.</translation>
    </message>
    <message>
        <source>Verlauf…</source>
        <translation>Historique…</translation>
    </message>
    <message>
        <source>Die Logdatei &quot;%1&quot; wurde nach ihrer Aufnahme verändert. Das Protokoll entspricht nicht mehr dem aufgenommenen Log und wird mit einem Vermerk gedruckt.

Trotzdem drucken?</source>
        <translation>Le fichier journal «&#xa0;%1&#xa0;» a été modifié après son intégration. Le procès-verbal ne correspond plus au journal tel qu&apos;il a été intégré et sera imprimé avec une mention.

Imprimer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Die PDF-Datei wurde geschrieben, aber nicht im Verlauf vermerkt.</source>
        <translation>Le fichier PDF a été écrit, mais n&apos;a pas été consigné dans l&apos;historique.</translation>
    </message>
    <message>
        <source>Diese Logdateien wurden nach ihrer Aufnahme verändert; das Archiv enthält sie so, wie sie jetzt sind, und der Verlauf vermerkt es:
%1</source>
        <translation>Ces fichiers journaux ont été modifiés après leur intégration&#xa0;; l&apos;archive les contient tels qu&apos;ils sont maintenant, et l&apos;historique le consigne&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Der Verlauf des Archivs wurde neben dem eigenen abgelegt (&quot;%1&quot;), ist aber nicht vollständig oder wurde verändert:
%2</source>
        <translation>L&apos;historique de l&apos;archive a été placé à côté de celui du programme («&#xa0;%1&#xa0;»), mais il n&apos;est pas complet ou a été modifié&#xa0;:
%2</translation>
    </message>
    <message>
        <source>PDF-Archiv: %1 Protokolle abgelegt.</source>
        <translation>Archive PDF&#xa0;: %1 procès-verbaux archivés.</translation>
    </message>
    <message>
        <source>Nicht abgelegt: %1</source>
        <translation>Non archivés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Automatischer Download nicht möglich: Der Netzwerkanschluss lässt sich nicht öffnen.</source>
        <translation>Téléchargement automatique impossible&#xa0;: le port réseau ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Neue Logs werden geladen (%1 fertig): %2</source>
        <translation>Téléchargement des nouveaux journaux (%1 terminés)&#xa0;: %2</translation>
    </message>
    <message>
        <source>Automatischer Download um %1 fehlgeschlagen; neuer Versuch folgt.</source>
        <translation>Échec du téléchargement automatique à %1&#xa0;; une nouvelle tentative suivra.</translation>
    </message>
    <message>
        <source>Neue Logs geladen: %1 (%2)</source>
        <translation>Nouveaux journaux téléchargés&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>Diese Logs konnten nicht gespeichert werden: %1</source>
        <translation>Ces journaux n&apos;ont pas pu être enregistrés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Fehlgeschlagener Lauf</source>
        <translation>Cycle en échec</translation>
    </message>
    <message>
        <source>Fehlgeschlagene Läufe: Die Instrumente dieser Chargen dürfen nicht verwendet werden.</source>
        <translation>Cycles en échec&#xa0;: les instruments de ces lots ne doivent pas être utilisés.</translation>
    </message>
    <message>
        <source>%1, Gerät %2, Zyklus %3: %4</source>
        <translation>%1, appareil %2, cycle %3&#xa0;: %4</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>Übersicht…</source>
        <translation>Vue d&apos;ensemble…</translation>
    </message>
    <message>
        <source>Gesehen</source>
        <translation>Vu</translation>
    </message>
</context>
<context>
    <name>TImportLAN</name>
    <message>
        <source>Logs importieren...</source>
        <translation>Importation des journaux...</translation>
    </message>
</context>
<context>
    <name>TInfo</name>
    <message>
        <source>Info</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Die Support-Seite im Browser öffnen</source>
        <translation>Ouvrir la page d&apos;assistance dans le navigateur</translation>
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
        <translation>Type de connexion&#xa0;:</translation>
    </message>
    <message>
        <source>Lokales Netzwerk</source>
        <translation>Réseau local</translation>
    </message>
    <message>
        <source>Direktverbindung</source>
        <translation>Connexion directe</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>IP-Adresse</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Mot de passe</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gültige Zahl.</source>
        <translation>&quot;%1&quot; n&apos;est pas un nombre valide.</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>Einstellungen</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Verzeichnis für Logdateien:</source>
        <translation>Dossier des fichiers journaux&#xa0;:</translation>
    </message>
    <message>
        <source>aktueller Drucker:</source>
        <translation>Imprimante actuelle&#xa0;:</translation>
    </message>
    <message>
        <source>gewähltes Gerät:</source>
        <translation>Appareil sélectionné&#xa0;:</translation>
    </message>
    <message>
        <source>Verzeichnis wählen</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Drucker einrichten</source>
        <translation>Configurer l&apos;imprimante</translation>
    </message>
    <message>
        <source>Gerät wählen</source>
        <translation>Choisir l&apos;appareil</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Neue Logs automatisch laden</source>
        <translation>Télécharger automatiquement les nouveaux journaux</translation>
    </message>
    <message>
        <source>PDF-Archiv</source>
        <translation>Archive PDF</translation>
    </message>
    <message>
        <source>Das Protokoll jedes neuen Eintrags wird als PDF/A-3 mit seiner Logdatei in diesem Ordner abgelegt.</source>
        <translation>Le procès-verbal de chaque nouvelle entrée est archivé dans ce dossier au format PDF/A-3 avec son fichier journal.</translation>
    </message>
    <message>
        <source>Sobald das gewählte Gerät antwortet, werden seine neuen Logs ohne Rückfrage geladen.</source>
        <translation>Dès que l&apos;appareil sélectionné répond, ses nouveaux journaux sont téléchargés sans confirmation.</translation>
    </message>
</context>
<context>
    <name>TUebersicht</name>
    <message>
        <source>Übersicht</source>
        <translation>Vue d&apos;ensemble</translation>
    </message>
    <message>
        <source>Monat:</source>
        <translation>Mois&#xa0;:</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Als PDF speichern...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>Übersicht %1.pdf</source>
        <translation>Vue d&apos;ensemble %1.pdf</translation>
    </message>
    <message>
        <source>Als PDF speichern</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Einträge: %1</source>
        <translation>Entrées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Der Drucker &quot;%1&quot; ist nicht verfügbar. Es wurde nichts gedruckt.</source>
        <translation>L&apos;imprimante «&#xa0;%1&#xa0;» n&apos;est pas disponible. Rien n&apos;a été imprimé.</translation>
    </message>
</context>
<context>
    <name>TVerlauf</name>
    <message>
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Eintrag (Logdatei):</source>
        <translation>Entrée (fichier journal)&#xa0;:</translation>
    </message>
    <message>
        <source>alle Einträge</source>
        <translation>toutes les entrées</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>Num.</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Vorgang</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Logdatei</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>Einzelheiten</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Der Verlauf ist vollständig und unverändert. Vorgänge: %1</source>
        <translation>L&apos;historique est complet et inchangé. Opérations&#xa0;: %1</translation>
    </message>
    <message>
        <source>Der Verlauf ist unterbrochen: %1</source>
        <translation>L&apos;historique est interrompu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Intégration</translation>
    </message>
    <message>
        <source>Druck</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>Alle gelöscht</source>
        <translation>Tout supprimé</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Abweichung</source>
        <translation>Écart</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>&quot;and&quot;, &quot;or&quot; oder das Ende des Ausdrucks</source>
        <translation>&quot;and&quot;, &quot;or&quot; ou la fin de l&apos;expression</translation>
    </message>
    <message>
        <source>Fehler im Filterausdruck an Stelle %1: %2</source>
        <translation>Erreur dans l&apos;expression de filtre à la position %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Dem Text fehlt das schließende Anführungszeichen.</source>
        <translation>Il manque le guillemet fermant du texte.</translation>
    </message>
    <message>
        <source>Die Zahl %1 ist zu groß.</source>
        <translation>Le nombre %1 est trop grand.</translation>
    </message>
    <message>
        <source>das Ende des Ausdrucks</source>
        <translation>la fin de l&apos;expression</translation>
    </message>
    <message>
        <source>%1 erwartet, gefunden: %2.</source>
        <translation>%1 attendu, trouvé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Der Ausdruck ist zu tief verschachtelt (mehr als %1 Klammerebenen).</source>
        <translation>L&apos;expression est trop imbriquée (plus de %1 niveaux de parenthèses).</translation>
    </message>
    <message>
        <source>&quot;and&quot;, &quot;or&quot; oder &quot;)&quot;</source>
        <translation>&quot;and&quot;, &quot;or&quot; ou &quot;)&quot;</translation>
    </message>
    <message>
        <source>Ein Spaltenname</source>
        <translation>Un nom de colonne</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; gibt es nicht.</source>
        <translation>La colonne &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Die Funktion &quot;%1&quot; gibt es nicht; bekannt sind Year und Month.</source>
        <translation>La fonction &quot;%1&quot; n&apos;existe pas&#xa0;; seules Year et Month sont connues.</translation>
    </message>
    <message>
        <source>Year und Month brauchen eine Datumsspalte; &quot;%1&quot; ist keine.</source>
        <translation>Year et Month requièrent une colonne de date&#xa0;; &quot;%1&quot; n&apos;en est pas une.</translation>
    </message>
    <message>
        <source>&quot;)&quot;</source>
        <translation>&quot;)&quot;</translation>
    </message>
    <message>
        <source>Ein Spaltenname, Year(...), Month(...) oder &quot;(&quot;</source>
        <translation>Un nom de colonne, Year(...), Month(...) ou &quot;(&quot;</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; enthält Texte; der Wert gehört in einfache Anführungszeichen.</source>
        <translation>La colonne &quot;%1&quot; contient des textes&#xa0;; la valeur doit être entre apostrophes.</translation>
    </message>
    <message>
        <source>Year und Month werden mit einer Zahl verglichen, nicht mit einem Text.</source>
        <translation>Year et Month se comparent à un nombre, pas à un texte.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; enthält Zahlen; ein Text passt nicht dazu.</source>
        <translation>La colonne &quot;%1&quot; contient des nombres&#xa0;; un texte ne convient pas.</translation>
    </message>
    <message>
        <source>Der Ausdruck enthält zu viele Werte (mehr als %1).</source>
        <translation>L&apos;expression contient trop de valeurs (plus de %1).</translation>
    </message>
    <message>
        <source>Ein Text in einfachen Anführungszeichen</source>
        <translation>Un texte entre apostrophes</translation>
    </message>
    <message>
        <source>Eine ganze Zahl</source>
        <translation>Un nombre entier</translation>
    </message>
    <message>
        <source>&quot;=&quot; oder &quot;IN&quot;</source>
        <translation>&quot;=&quot; ou &quot;IN&quot;</translation>
    </message>
    <message>
        <source>&quot;(&quot;</source>
        <translation>&quot;(&quot;</translation>
    </message>
    <message>
        <source>&quot;,&quot; oder &quot;)&quot;</source>
        <translation>&quot;,&quot; ou &quot;)&quot;</translation>
    </message>
    <message>
        <source>Die Spalten einer geöffneten Tabelle lassen sich nicht ändern.</source>
        <translation>Les colonnes d&apos;une table ouverte ne peuvent pas être modifiées.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>Impossible de créer la colonne &quot;%1&quot;&#xa0;: %2</translation>
    </message>
    <message>
        <source>Den Index &quot;%1&quot; gibt es nicht.</source>
        <translation>L&apos;index &quot;%1&quot; n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Der Index &quot;%1&quot; nennt Spalten, die es in der Tabelle nicht gibt: %2</source>
        <translation>L&apos;index &quot;%1&quot; désigne des colonnes absentes de la table&#xa0;: %2</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht angelegt werden: %1</source>
        <translation>Impossible de créer la table&#xa0;: %1</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Katalogdatei dieses Programms.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n&apos;est pas un fichier catalogue de ce programme.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; ist beschädigt und kann nicht gelesen werden.</source>
        <translation>Le fichier catalogue «&#xa0;%1&#xa0;» est endommagé et ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Impossible de lire le fichier catalogue «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; gibt es nicht.</source>
        <translation>Le fichier catalogue «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; stammt von einer neueren Programmversion und kann nicht gelesen werden.</source>
        <translation>Le fichier catalogue «&#xa0;%1&#xa0;» provient d&apos;une version plus récente du programme et ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Die Katalogdatei &quot;%1&quot; kann nicht gespeichert werden: %2</source>
        <translation>Impossible d&apos;enregistrer le fichier catalogue «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Den Ordner &quot;%1&quot; gibt es nicht.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>An ihrer Stelle steht ein Ordner.</source>
        <translation>Un dossier se trouve à sa place.</translation>
    </message>
    <message>
        <source>Jede Spalte braucht einen Namen.</source>
        <translation>Chaque colonne doit avoir un nom.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; hat eine negative Länge.</source>
        <translation>La colonne &quot;%1&quot; a une longueur négative.</translation>
    </message>
    <message>
        <source>Die Spalte &quot;%1&quot; ist doppelt definiert.</source>
        <translation>La colonne &quot;%1&quot; est définie deux fois.</translation>
    </message>
    <message>
        <source>Es wird keine Zeile bearbeitet.</source>
        <translation>Aucune ligne n&apos;est en cours de modification.</translation>
    </message>
    <message>
        <source>Die Zeile kann nicht gespeichert werden: %1</source>
        <translation>Impossible d&apos;enregistrer la ligne&#xa0;: %1</translation>
    </message>
    <message>
        <source>Die Zeile gibt es nicht mehr.</source>
        <translation>La ligne n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Der Wert passt nicht in die Spalte &quot;%1&quot;.</source>
        <translation>La valeur ne convient pas à la colonne &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Tabelle ist nicht geöffnet.</source>
        <translation>La table n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>Die Zeilen können nicht gespeichert werden: %1</source>
        <translation>Impossible d&apos;enregistrer les lignes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht kopiert werden: %1</source>
        <translation>Impossible de copier la table&#xa0;: %1</translation>
    </message>
    <message>
        <source>Die Tabelle kann nicht geändert werden: %1</source>
        <translation>Impossible de modifier la table&#xa0;: %1</translation>
    </message>
    <message>
        <source>Es gibt sie nicht.</source>
        <translation>Il n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>WorkDirLock</name>
    <message>
        <source>ein anderes Programm</source>
        <translation>un autre programme</translation>
    </message>
    <message>
        <source>%1 auf %2 (Prozess %3) seit %4</source>
        <translation>%1 sur %2 (processus %3) depuis %4</translation>
    </message>
    <message>
        <source>Die Sperrdatei &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>Impossible de créer le fichier de verrouillage «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Das Arbeitsverzeichnis wird gerade von einem anderen Programm benutzt (Sperrdatei &quot;%1&quot;).</source>
        <translation>Le dossier de travail est utilisé en ce moment par un autre programme (fichier de verrouillage «&#xa0;%1&#xa0;»).</translation>
    </message>
    <message>
        <source>Das Arbeitsverzeichnis wird gerade von %1 auf %2 (Prozess %3) seit %4 benutzt.</source>
        <translation>Le dossier de travail est utilisé par %1 sur %2 (processus %3) depuis %4.</translation>
    </message>
</context>
</TS>
