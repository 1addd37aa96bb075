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
<context>
    <name>wifi_config::question_texts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Ethernet Connection</source>
        <translation>Ethernet-Verbindung</translation>
    </message>
    <message>
        <source>Windows Wi-Fi will be disconnected to prevent an IP conflict.

Connect the Ethernet cable to any available network port on the blue BOX.</source>
        <translation>Das WLAN von Windows wird getrennt, damit es keinen IP-Konflikt gibt.

Schließen Sie das Ethernet-Kabel an einen freien Netzwerkanschluss der blauen BOX an.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>RKV3MA connected by Ethernet.</source>
        <translation>RKV3MA über Ethernet verbunden.</translation>
    </message>
    <message>
        <source>Windows is connected to the selected RKV-3MA Wi-Fi.</source>
        <translation>Windows ist mit dem gewählten RKV-3MA-WLAN verbunden.</translation>
    </message>
    <message>
        <source>No External Wi-Fi Found</source>
        <translation>Kein externes WLAN gefunden</translation>
    </message>
    <message>
        <source>Use &apos;Scan External Wi-Fi Again&apos; to retry.</source>
        <translation>Mit „Externes WLAN erneut suchen“ noch einmal versuchen.</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>The external Wi-Fi password cannot be empty.</source>
        <translation>Das Passwort des externen WLANs darf nicht leer sein.</translation>
    </message>
    <message>
        <source>INTERNET Connected</source>
        <translation>INTERNET verbunden</translation>
    </message>
    <message>
        <source>Connected to INTERNET</source>
        <translation>Mit dem INTERNET verbunden</translation>
    </message>
    <message>
        <source>Use Ethernet Connection</source>
        <translation>Ethernet-Verbindung verwenden</translation>
    </message>
    <message>
        <source>

Use Ethernet connection?</source>
        <translation>

Ethernet-Verbindung verwenden?</translation>
    </message>
    <message>
        <source>Windows Location Permission Required</source>
        <translation>Windows-Standortberechtigung erforderlich</translation>
    </message>
    <message>
        <source>Turn on:
1. Location services
2. Let apps access your location
3. Let desktop apps access your location</source>
        <translation>Aktivieren Sie:
1. Ortungsdienste
2. Apps den Zugriff auf Ihren Standort erlauben
3. Desktop-Apps den Zugriff auf Ihren Standort erlauben</translation>
    </message>
    <message>
        <source>Open Location Settings</source>
        <translation>Standorteinstellungen öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>External Wi-Fi Password</source>
        <translation>Passwort des externen WLANs</translation>
    </message>
    <message>
        <source>Enter the password for:
%1</source>
        <translation>Geben Sie das Passwort ein für:
%1</translation>
    </message>
    <message>
        <source>

This network is open: leave the password empty.</source>
        <translation>

Dieses Netzwerk ist offen: Lassen Sie das Passwort leer.</translation>
    </message>
    <message>
        <source>Confirm STA Settings</source>
        <translation>STA-Einstellungen bestätigen</translation>
    </message>
    <message>
        <source>SSID: %1
Apply these settings and restart wireless?</source>
        <translation>SSID: %1
Diese Einstellungen übernehmen und das WLAN neu starten?</translation>
    </message>
    <message>
        <source>RKV3MA Wi-Fi Connection</source>
        <translation>RKV3MA-WLAN-Verbindung</translation>
    </message>
    <message>
        <source>Continue waiting for the original RKV3MA Wi-Fi connection. This does not send Apply again.</source>
        <translation>Weiter auf die ursprüngliche RKV3MA-WLAN-Verbindung warten. Dabei wird „Apply“ nicht erneut gesendet.</translation>
    </message>
    <message>
        <source>Continue Waiting for Wi-Fi Connection</source>
        <translation>Weiter auf die WLAN-Verbindung warten</translation>
    </message>
    <message>
        <source>End Setup</source>
        <translation>Einrichtung beenden</translation>
    </message>
    <message>
        <source>%1 Not Ready</source>
        <translation>%1 nicht bereit</translation>
    </message>
    <message>
        <source>Choose whether to continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again.</source>
        <translation>Wählen Sie, ob weiter gewartet, die Einrichtung beendet oder der WLAN-Hotspot durch erneutes Senden von „Apply“ neu verbunden werden soll.</translation>
    </message>
    <message>
        <source>Continue Waiting</source>
        <translation>Weiter warten</translation>
    </message>
    <message>
        <source>Reconnect Wi-Fi Hotspot (Re-Apply)</source>
        <translation>WLAN-Hotspot neu verbinden (erneut anwenden)</translation>
    </message>
    <message>
        <source>Connection Verification Failed</source>
        <translation>Prüfung der Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Continue waiting to reconnect to RKV-3MA</source>
        <translation>Weiter auf die Verbindung zum RKV-3MA warten</translation>
    </message>
    <message>
        <source>Sign-in Page</source>
        <translation>Anmeldeseite</translation>
    </message>
    <message>
        <source>Open the sign-in page in your browser and sign in there; the setup checks again every few seconds for up to %1 seconds, then asks again.</source>
        <translation>Öffnen Sie die Anmeldeseite im Browser und melden Sie sich dort an; die Einrichtung prüft alle paar Sekunden erneut, bis zu %1 Sekunden lang, und fragt dann wieder.</translation>
    </message>
    <message>
        <source>Open Sign-in Page</source>
        <translation>Anmeldeseite öffnen</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source>Other Network</source>
        <translation>Anderes Netzwerk</translation>
    </message>
    <message>
        <source>Enter the name (SSID) of the network, exactly as it is written:</source>
        <translation>Geben Sie den Namen (SSID) des Netzwerks genau so ein, wie er geschrieben wird:</translation>
    </message>
    <message>
        <source>Type the Password Again</source>
        <translation>Passwort erneut eingeben</translation>
    </message>
    <message>
        <source>TX/RX Rate Not Ready</source>
        <translation>TX/RX-Rate nicht bereit</translation>
    </message>
    <message>
        <source>Type the password again, continue waiting, end setup, or reconnect the Wi-Fi hotspot by sending Apply again.</source>
        <translation>Geben Sie das Passwort erneut ein, warten Sie weiter, beenden Sie die Einrichtung, oder verbinden Sie den WLAN-Hotspot durch erneutes Senden von „Apply“ neu.</translation>
    </message>
    <message>
        <source>Password Refused</source>
        <translation>Passwort abgelehnt</translation>
    </message>
    <message>
        <source>Type the password again, or end setup.</source>
        <translation>Geben Sie das Passwort erneut ein, oder beenden Sie die Einrichtung.</translation>
    </message>
    <message>
        <source>Continue waiting for the original RKV3MA Wi-Fi connection, or connect the RKV3MA by Ethernet cable. Neither sends Apply again.</source>
        <translation>Weiter auf die ursprüngliche RKV3MA-WLAN-Verbindung warten, oder den RKV3MA mit einem Ethernet-Kabel verbinden. Beides sendet „Apply“ nicht erneut.</translation>
    </message>
    <message>
        <source>Use Ethernet Cable</source>
        <translation>Ethernet-Kabel verwenden</translation>
    </message>
    <message>
        <source>RKV3MA on the Cable</source>
        <translation>RKV3MA am Kabel</translation>
    </message>
    <message>
        <source>Switch Off the Connection</source>
        <translation>Verbindung ausschalten</translation>
    </message>
</context>
</TS>
