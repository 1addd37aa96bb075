<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>wifi_config::Dialogs</name>
    <message>
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>Copy Details</source>
        <translation>Details kopieren</translation>
    </message>
    <message>
        <source>Details Copied</source>
        <translation>Details kopiert</translation>
    </message>
</context>
<context>
    <name>wifi_config::MainWindow</name>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>secured</source>
        <translation>gesichert</translation>
    </message>
    <message>
        <source>the network</source>
        <translation>das Netzwerk</translation>
    </message>
    <message>
        <source>Waiting for the RKV3MA to take the new settings.</source>
        <translation>Warten, bis der RKV3MA die neuen Einstellungen übernimmt.</translation>
    </message>
    <message>
        <source>The RKV3MA took the new settings.</source>
        <translation>Der RKV3MA hat die neuen Einstellungen übernommen.</translation>
    </message>
    <message>
        <source>Waiting for the RKV3MA to join %1.</source>
        <translation>Warten, bis sich der RKV3MA mit %1 verbindet.</translation>
    </message>
    <message>
        <source>The RKV3MA joined %1.</source>
        <translation>Der RKV3MA ist mit %1 verbunden.</translation>
    </message>
    <message>
        <source>Waiting for %1 to give the RKV3MA an address.</source>
        <translation>Warten, bis %1 dem RKV3MA eine Adresse gibt.</translation>
    </message>
    <message>
        <source>The RKV3MA has an address from %1.</source>
        <translation>Der RKV3MA hat eine Adresse von %1.</translation>
    </message>
    <message>
        <source>Waiting for the RKV3MA&apos;s own Wi-Fi to come back after its restart.</source>
        <translation>Warten, bis das eigene WLAN des RKV3MA nach dem Neustart zurückkommt.</translation>
    </message>
    <message>
        <source>Scanning for RKV3MA Wi-Fi...</source>
        <translation>Suche nach RKV3MA-WLAN...</translation>
    </message>
    <message>
        <source>Setup status</source>
        <translation>Einrichtungsstatus</translation>
    </message>
    <message>
        <source>Scan RKV-3MA Device Wi-Fi</source>
        <translation>RKV-3MA-Geräte-WLAN suchen</translation>
    </message>
    <message>
        <source>Scan External Wi-Fi Again</source>
        <translation>Externes WLAN erneut suchen</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>000 s left</source>
        <translation>noch 000 s</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>Setup progress</source>
        <translation>Fortschritt der Einrichtung</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Details of this run</source>
        <translation>Details dieses Durchlaufs</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Answer: </source>
        <translation>Antwort: </translation>
    </message>
    <message>
        <source>The details could not be saved to %1.</source>
        <translation>Die Details konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Details saved to %1</source>
        <translation>Details gespeichert in %1</translation>
    </message>
    <message>
        <source>Wi-Fi network %1</source>
        <translation>WLAN-Netzwerk %1</translation>
    </message>
    <message>
        <source>, signal %1%</source>
        <translation>, Signal %1 %</translation>
    </message>
    <message>
        <source>Other Network...</source>
        <translation>Anderes Netzwerk...</translation>
    </message>
</context>
</TS>
