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
        <translation>dem Netzwerk</translation>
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
        <translation>Warten, bis der RKV3MA von %1 eine Adresse bekommt.</translation>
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
    <name>wifi_config::SetupFlow</name>
    <message>
        <source>a scan for the RKV3MA Wi-Fi</source>
        <translation>eine Suche nach dem RKV3MA-WLAN</translation>
    </message>
    <message>
        <source>RKV3MA Wi-Fi found</source>
        <translation>RKV3MA-WLAN gefunden</translation>
    </message>
    <message>
        <source>no RKV3MA Wi-Fi to use</source>
        <translation>kein nutzbares RKV3MA-WLAN</translation>
    </message>
    <message>
        <source>the scan refused for location access</source>
        <translation>die mangels Standortzugriff verweigerte Suche</translation>
    </message>
    <message>
        <source>an answer</source>
        <translation>eine Antwort</translation>
    </message>
    <message>
        <source>Ethernet declined</source>
        <translation>Ethernet abgelehnt</translation>
    </message>
    <message>
        <source>Ethernet accepted</source>
        <translation>Ethernet angenommen</translation>
    </message>
    <message>
        <source>Windows Wi-Fi disconnected</source>
        <translation>Windows-WLAN getrennt</translation>
    </message>
    <message>
        <source>a choice of RKV3MA Wi-Fi</source>
        <translation>eine Wahl des RKV3MA-WLANs</translation>
    </message>
    <message>
        <source>the RKV3MA reached</source>
        <translation>das Erreichen des RKV3MA</translation>
    </message>
    <message>
        <source>a notice dismissed</source>
        <translation>ein geschlossener Hinweis</translation>
    </message>
    <message>
        <source>a scan for external Wi-Fi</source>
        <translation>eine Suche nach externem WLAN</translation>
    </message>
    <message>
        <source>external Wi-Fi found</source>
        <translation>externes WLAN gefunden</translation>
    </message>
    <message>
        <source>no external Wi-Fi found</source>
        <translation>kein externes WLAN gefunden</translation>
    </message>
    <message>
        <source>a choice of external Wi-Fi</source>
        <translation>eine Wahl des externen WLANs</translation>
    </message>
    <message>
        <source>the settings not confirmed</source>
        <translation>die Einstellungen nicht bestätigt</translation>
    </message>
    <message>
        <source>the settings confirmed</source>
        <translation>die Einstellungen bestätigt</translation>
    </message>
    <message>
        <source>a verification question</source>
        <translation>eine Rückfrage der Prüfung</translation>
    </message>
    <message>
        <source>its answer</source>
        <translation>ihre Antwort</translation>
    </message>
    <message>
        <source>the Internet verified</source>
        <translation>die bestätigte Internetverbindung</translation>
    </message>
    <message>
        <source>the verification failed</source>
        <translation>die Prüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>verify again</source>
        <translation>erneut prüfen</translation>
    </message>
    <message>
        <source>a check of the network</source>
        <translation>eine Prüfung des Netzwerks</translation>
    </message>
    <message>
        <source>the check failed</source>
        <translation>die Prüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>the setup ended</source>
        <translation>die Einrichtung beendet</translation>
    </message>
    <message>
        <source>a failed step</source>
        <translation>ein fehlgeschlagener Schritt</translation>
    </message>
    <message>
        <source>before the start</source>
        <translation>vor dem Start</translation>
    </message>
    <message>
        <source>while scanning for the RKV3MA Wi-Fi</source>
        <translation>bei der Suche nach dem RKV3MA-WLAN</translation>
    </message>
    <message>
        <source>while asking for location access</source>
        <translation>bei der Frage nach dem Standortzugriff</translation>
    </message>
    <message>
        <source>while offering the Ethernet cable</source>
        <translation>bei der Frage nach dem Ethernet-Kabel</translation>
    </message>
    <message>
        <source>while disconnecting Windows Wi-Fi</source>
        <translation>beim Trennen des Windows-WLANs</translation>
    </message>
    <message>
        <source>while waiting for the RKV3MA on the Ethernet cable</source>
        <translation>beim Warten auf den RKV3MA am Ethernet-Kabel</translation>
    </message>
    <message>
        <source>while offering the RKV3MA Wi-Fi</source>
        <translation>bei der Auswahl des RKV3MA-WLANs</translation>
    </message>
    <message>
        <source>while connecting to the RKV3MA Wi-Fi</source>
        <translation>beim Verbinden mit dem RKV3MA-WLAN</translation>
    </message>
    <message>
        <source>after connecting to the RKV3MA</source>
        <translation>nach dem Verbinden mit dem RKV3MA</translation>
    </message>
    <message>
        <source>while the RKV3MA scanned for external Wi-Fi</source>
        <translation>bei der Suche des RKV3MA nach externem WLAN</translation>
    </message>
    <message>
        <source>after the RKV3MA found no external Wi-Fi</source>
        <translation>nach der erfolglosen Suche des RKV3MA nach externem WLAN</translation>
    </message>
    <message>
        <source>while offering the external Wi-Fi</source>
        <translation>bei der Auswahl des externen WLANs</translation>
    </message>
    <message>
        <source>while asking for the external Wi-Fi password</source>
        <translation>bei der Frage nach dem Passwort des externen WLANs</translation>
    </message>
    <message>
        <source>while applying and verifying the settings</source>
        <translation>beim Übernehmen und Prüfen der Einstellungen</translation>
    </message>
    <message>
        <source>while a verification question waited</source>
        <translation>bei offener Rückfrage der Prüfung</translation>
    </message>
    <message>
        <source>after the verification failed</source>
        <translation>nach der fehlgeschlagenen Prüfung</translation>
    </message>
    <message>
        <source>after a step failed</source>
        <translation>nach einem fehlgeschlagenen Schritt</translation>
    </message>
    <message>
        <source>while waiting for a new scan</source>
        <translation>beim Warten auf eine neue Suche</translation>
    </message>
    <message>
        <source>after connecting to the Internet</source>
        <translation>nach dem Verbinden mit dem Internet</translation>
    </message>
    <message>
        <source>after the end of the setup</source>
        <translation>nach dem Ende der Einrichtung</translation>
    </message>
    <message>
        <source>after stopping</source>
        <translation>nach dem Anhalten</translation>
    </message>
    <message>
        <source>Ignored: %1 %2.</source>
        <translation>Nicht beachtet: %1 %2.</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>Vorgang fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Ignored: a second start.</source>
        <translation>Nicht beachtet: ein zweiter Start.</translation>
    </message>
    <message>
        <source>No RKV3MA Wi-Fi was found.</source>
        <translation>Es wurde kein RKV3MA-WLAN gefunden.</translation>
    </message>
    <message>
        <source>Select the RKV-3MA device Wi-Fi to connect to:</source>
        <translation>Wählen Sie das WLAN des RKV-3MA-Geräts für die Verbindung:</translation>
    </message>
    <message>
        <source>Windows Wi-Fi scan failed.</source>
        <translation>Die WLAN-Suche von Windows ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Wi-Fi is turned off, unavailable, or could not be scanned.</source>
        <translation>WLAN ist ausgeschaltet, nicht verfügbar oder konnte nicht durchsucht werden.</translation>
    </message>
    <message>
        <source>RKV3MA Wi-Fi is unavailable.</source>
        <translation>RKV3MA-WLAN ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Scan for RKV3MA Wi-Fi.</source>
        <translation>Nach RKV3MA-WLAN suchen.</translation>
    </message>
    <message>
        <source>Disconnecting Windows Wi-Fi...</source>
        <translation>Windows-WLAN wird getrennt...</translation>
    </message>
    <message>
        <source>Disconnect Windows Wi-Fi before using Ethernet.</source>
        <translation>Trennen Sie das Windows-WLAN, bevor Sie Ethernet verwenden.</translation>
    </message>
    <message>
        <source>Connection mode: Ethernet</source>
        <translation>Verbindungsart: Ethernet</translation>
    </message>
    <message>
        <source>Selected RKV3MA SSID: &quot;%1&quot;</source>
        <translation>Gewählte RKV3MA-SSID: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>RKV3MA connected by Ethernet.</source>
        <translation>RKV3MA über Ethernet verbunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; uses WPA3 only, which the RKV3MA cannot join: it joins WPA and WPA2 networks. Set that network to a WPA2/WPA3 (transition) or WPA2 mode, or choose another network.</source>
        <translation>&quot;%1&quot; verwendet nur WPA3, und damit kann sich der RKV3MA nicht verbinden: Er verbindet sich mit WPA- und WPA2-Netzwerken. Stellen Sie das Netzwerk auf WPA2/WPA3 (Übergangsmodus) oder WPA2 um, oder wählen Sie ein anderes Netzwerk.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an Enterprise network (802.1X: a user name and a sign-in), which the RKV3MA cannot join with a password. Choose a network with a WPA or WPA2 password, such as a guest network.</source>
        <translation>&quot;%1&quot; ist ein Enterprise-Netzwerk (802.1X: Benutzername und Anmeldung), mit dem sich der RKV3MA nicht mit einem Passwort verbinden kann. Wählen Sie ein Netzwerk mit WPA- oder WPA2-Passwort, etwa ein Gastnetzwerk.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; uses WEP, which the RKV3MA does not join. Set that network to WPA2, or choose another network.</source>
        <translation>&quot;%1&quot; verwendet WEP, und damit verbindet sich der RKV3MA nicht. Stellen Sie das Netzwerk auf WPA2 um, oder wählen Sie ein anderes Netzwerk.</translation>
    </message>
    <message>
        <source>WPA3 only</source>
        <translation>nur WPA3</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Enterprise</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>
%1 is not seen by the RKV3MA: it may use 5 GHz only.</source>
        <translation>
%1 sieht der RKV3MA nicht: Es verwendet vielleicht nur 5 GHz.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>
%1 are not seen by the RKV3MA: they may use 5 GHz only.</source>
        <translation>
%1 sieht der RKV3MA nicht: Sie verwenden vielleicht nur 5 GHz.</translation>
    </message>
    <message>
        <source>RKV3MA scan completed, but no SSIDs were parsed.</source>
        <translation>Die Suche des RKV3MA ist beendet, aber es wurden keine SSIDs erkannt.</translation>
    </message>
    <message>
        <source>Select the external Wi-Fi for the RKV3MA STA connection:</source>
        <translation>Wählen Sie das externe WLAN für die STA-Verbindung des RKV3MA:</translation>
    </message>
    <message>
        <source>Other network: &quot;%1&quot;</source>
        <translation>Anderes Netzwerk: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ignored: a check without a login %1.</source>
        <translation>Nicht beachtet: eine Prüfung ohne Anmeldung %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an open network (no password), and this RKV3MA cannot join open networks: its form offers no setting without encryption. Choose a network with a password.</source>
        <translation>&quot;%1&quot; ist ein offenes Netzwerk (ohne Passwort), und dieser RKV3MA kann sich nicht mit offenen Netzwerken verbinden: Sein Formular bietet keine Einstellung ohne Verschlüsselung. Wählen Sie ein Netzwerk mit Passwort.</translation>
    </message>
    <message>
        <source>The password for &quot;%1&quot; cannot be used. %2 Nothing was sent to the RKV3MA.</source>
        <translation>Das Passwort für &quot;%1&quot; kann nicht verwendet werden. %2 An den RKV3MA wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>No valid LuCI session is available. Scan the external Wi-Fi again.</source>
        <translation>Es gibt keine gültige LuCI-Sitzung. Suchen Sie erneut nach dem externen WLAN.</translation>
    </message>
    <message>
        <source>No RKV3MA Wi-Fi SSID is available for reconnection.</source>
        <translation>Für die erneute Verbindung ist keine RKV3MA-WLAN-SSID verfügbar.</translation>
    </message>
    <message>
        <source>External hotspot selected: &quot;%1&quot;</source>
        <translation>Externer Hotspot gewählt: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The browser could not be opened for %1: open it by hand.</source>
        <translation>Der Browser konnte für %1 nicht geöffnet werden: Öffnen Sie die Seite selbst.</translation>
    </message>
    <message>
        <source>Connected to INTERNET</source>
        <translation>Mit dem INTERNET verbunden</translation>
    </message>
    <message>
        <source>Configuration verification failed.</source>
        <translation>Prüfung der Konfiguration fehlgeschlagen.</translation>
    </message>
    <message>
        <source>No external Wi-Fi settings are available for retry.</source>
        <translation>Für einen neuen Versuch sind keine Einstellungen des externen WLANs verfügbar.</translation>
    </message>
    <message>
        <source>No valid LuCI session is available for retry.</source>
        <translation>Für einen neuen Versuch gibt es keine gültige LuCI-Sitzung.</translation>
    </message>
</context>
<context>
    <name>wifi_config::UnattendedRun</name>
    <message>
        <source>set up the RKV3MA, which is not on &quot;%1&quot; yet (--skip-configured)</source>
        <translation>den RKV3MA einrichten, der noch nicht mit &quot;%1&quot; verbunden ist (--skip-configured)</translation>
    </message>
    <message>
        <source>the RKV3MA is already on &quot;%1&quot; and reaches the Internet; nothing was submitted</source>
        <translation>der RKV3MA ist bereits mit &quot;%1&quot; verbunden und erreicht das Internet; nichts wurde gesendet</translation>
    </message>
    <message>
        <source>stopped before the setup began</source>
        <translation>angehalten, bevor die Einrichtung begann</translation>
    </message>
    <message>
        <source>stopped %1</source>
        <extracomment>%1: where the run stood, such as &quot;while connecting to the RKV3MA Wi-Fi&quot;</extracomment>
        <translation>%1 angehalten</translation>
    </message>
    <message>
        <source>the settings were submitted, so the RKV3MA may already hold them</source>
        <translation>die Einstellungen wurden gesendet, der RKV3MA hat sie also womöglich schon</translation>
    </message>
    <message>
        <source>nothing more can be done without a person</source>
        <translation>ohne einen Menschen ist nichts weiter möglich</translation>
    </message>
    <message>
        <source>time limit of %1 s (--timeout) reached %2</source>
        <extracomment>%2: where the run stood, such as &quot;while applying and verifying the settings&quot;</extracomment>
        <translation>Zeitlimit von %1 s (--timeout) %2 erreicht</translation>
    </message>
    <message>
        <source>Windows does not see the RKV3MA Wi-Fi &quot;%1&quot; (it sees: %2)</source>
        <translation>Windows sieht das RKV3MA-WLAN &quot;%1&quot; nicht (es sieht: %2)</translation>
    </message>
    <message>
        <source>Windows sees more than one RKV3MA Wi-Fi (%1): name one with --device</source>
        <translation>Windows sieht mehr als ein RKV3MA-WLAN (%1): Nennen Sie eines mit --device</translation>
    </message>
    <message>
        <source>the RKV3MA Wi-Fi &quot;%1&quot;</source>
        <translation>das RKV3MA-WLAN &quot;%1&quot;</translation>
    </message>
    <message>
        <source>check whether the RKV3MA is already on &quot;%1&quot; (%2)</source>
        <translation>prüfen, ob der RKV3MA bereits mit &quot;%1&quot; verbunden ist (%2)</translation>
    </message>
    <message>
        <source>another network, &quot;%1&quot; (--hidden)</source>
        <translation>ein anderes Netzwerk, &quot;%1&quot; (--hidden)</translation>
    </message>
    <message>
        <source>the external network &quot;%1&quot;</source>
        <translation>das externe Netzwerk &quot;%1&quot;</translation>
    </message>
    <message numerus="yes">
        <source>the RKV3MA does not see the network &quot;%1&quot; after %n scans (it sees: %2)</source>
        <translation>
            <numerusform>der RKV3MA sieht das Netzwerk &quot;%1&quot; nach %n Suchlauf nicht (er sieht: %2)</numerusform>
            <numerusform>der RKV3MA sieht das Netzwerk &quot;%1&quot; nach %n Suchläufen nicht (er sieht: %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not among the networks the RKV3MA sees; scanning again</source>
        <translation>&quot;%1&quot; ist nicht unter den Netzwerken, die der RKV3MA sieht; neue Suche</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK (the RKV3MA is expected on an Ethernet cable to this PC)</source>
        <translation>OK (der RKV3MA wird an einem Ethernet-Kabel an diesem PC erwartet)</translation>
    </message>
    <message>
        <source>OK (the network&apos;s password is empty)</source>
        <translation>OK (das Passwort des Netzwerks ist leer)</translation>
    </message>
    <message>
        <source>--ethernet was not given.</source>
        <translation>--ethernet wurde nicht angegeben.</translation>
    </message>
    <message>
        <source>yes (--ethernet)</source>
        <translation>ja (--ethernet)</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Windows refused the Wi-Fi scan for want of location access: turn on Location services, &quot;Let apps access your location&quot; and &quot;Let desktop apps access your location&quot; in Windows&apos; settings, then run again.</source>
        <translation>Windows hat die WLAN-Suche mangels Standortzugriff verweigert: Schalten Sie in den Windows-Einstellungen &quot;Ortungsdienste&quot;, &quot;Apps den Zugriff auf Ihren Standort erlauben&quot; und &quot;Desktop-Apps den Zugriff auf Ihren Standort erlauben&quot; ein, und starten Sie dann erneut.</translation>
    </message>
    <message>
        <source>close (location access must be allowed in Windows&apos; settings)</source>
        <translation>schließen (der Standortzugriff muss in den Windows-Einstellungen erlaubt werden)</translation>
    </message>
    <message>
        <source>none (no corrected password)</source>
        <translation>keines (kein korrigiertes Passwort)</translation>
    </message>
    <message>
        <source>the corrected password</source>
        <translation>das korrigierte Passwort</translation>
    </message>
    <message>
        <source>none (an open network)</source>
        <translation>keines (ein offenes Netzwerk)</translation>
    </message>
    <message>
        <source>the stored password</source>
        <translation>das gespeicherte Passwort</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>keep waiting</source>
        <translation>weiter warten</translation>
    </message>
    <message>
        <source>end (--reconnect-retries used up)</source>
        <translation>beenden (--reconnect-retries aufgebraucht)</translation>
    </message>
    <message>
        <source>end (--waits and --reapplies used up)</source>
        <translation>beenden (--waits und --reapplies aufgebraucht)</translation>
    </message>
    <message>
        <source>wait again</source>
        <translation>erneut warten</translation>
    </message>
    <message>
        <source>re-apply the settings</source>
        <translation>die Einstellungen erneut anwenden</translation>
    </message>
    <message>
        <source>verify again</source>
        <translation>erneut prüfen</translation>
    </message>
    <message>
        <source>end</source>
        <translation>beenden</translation>
    </message>
    <message>
        <source>open the sign-in page in the browser and check again</source>
        <translation>die Anmeldeseite im Browser öffnen und erneut prüfen</translation>
    </message>
    <message>
        <source>end (--sign-in-checks used up)</source>
        <translation>beenden (--sign-in-checks aufgebraucht)</translation>
    </message>
    <message>
        <source>type the password again</source>
        <translation>das Passwort erneut eingeben</translation>
    </message>
    <message>
        <source>the RKV3MA&apos;s form refused the password</source>
        <translation>das Formular des RKV3MA hat das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>end (no corrected password)</source>
        <translation>beenden (kein korrigiertes Passwort)</translation>
    </message>
    <message>
        <source>use the Ethernet cable (--ethernet)</source>
        <translation>das Ethernet-Kabel verwenden (--ethernet)</translation>
    </message>
    <message>
        <source>the RKV3MA keeps its own Wi-Fi off while it cannot join the network (most often a wrong password)</source>
        <translation>der RKV3MA lässt sein eigenes WLAN aus, solange er sich nicht mit dem Netzwerk verbinden kann (meist ein falsches Passwort)</translation>
    </message>
    <message>
        <source>the RKV3MA could not join the network (most often a wrong password)</source>
        <translation>der RKV3MA konnte sich nicht mit dem Netzwerk verbinden (meist ein falsches Passwort)</translation>
    </message>
    <message>
        <source>switch off the RKV3MA&apos;s connection (no corrected password)</source>
        <translation>die Verbindung des RKV3MA ausschalten (kein korrigiertes Passwort)</translation>
    </message>
</context>
<context>
    <name>wifi_config::command_line</name>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 erwartet keinen Wert</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--log needs a file name</source>
        <translation>--log braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--%1 takes a whole number of seconds from 1 to %2, not &quot;%3&quot;</source>
        <translation>--%1 erwartet eine ganze Zahl von Sekunden von 1 bis %2, nicht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--verify and --skip-configured exclude each other</source>
        <translation>--verify und --skip-configured schließen einander aus</translation>
    </message>
    <message>
        <source>--device needs the RKV3MA Wi-Fi&apos;s name</source>
        <translation>--device braucht den Namen des RKV3MA-WLANs</translation>
    </message>
    <message>
        <source>--all-devices and --device exclude each other</source>
        <translation>--all-devices und --device schließen einander aus</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from 0 to 100, not &quot;%2&quot;</source>
        <translation>--%1 erwartet eine ganze Zahl von 0 bis 100, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--scans takes a whole number from 1 to 100</source>
        <translation>--scans erwartet eine ganze Zahl von 1 bis 100</translation>
    </message>
    <message>
        <source>--network NAME is required</source>
        <translation>--network NAME ist erforderlich</translation>
    </message>
    <message>
        <source>--network needs the network&apos;s name</source>
        <translation>--network braucht den Namen des Netzwerks</translation>
    </message>
    <message>
        <source>Usage: %1 --network NAME [options]</source>
        <translation>Aufruf: %1 --network NAME [Optionen]</translation>
    </message>
    <message>
        <source>Puts the RKV3MA onto the Wi-Fi network NAME without a window, and proves that it then reaches the
Internet.</source>
        <translation>Verbindet den RKV3MA ohne Fenster mit dem WLAN NAME und weist nach, dass er dann das Internet
erreicht.</translation>
    </message>
    <message>
        <source>The network&apos;s password comes from the environment variable %1, or from Windows Credential
Manager: %2. It is never typed and never given on
the command line. The RKV3MA&apos;s own passwords come from %3 and %4
or their Credential Manager entries, as for the window.</source>
        <translation>Das Passwort des Netzwerks kommt aus der Umgebungsvariablen %1 oder aus der
Windows-Anmeldeinformationsverwaltung: %2.
Es wird nie eingetippt und nie auf der Befehlszeile angegeben. Die eigenen Passwörter des
RKV3MA kommen aus %3 und %4 oder ihren Einträgen in der
Anmeldeinformationsverwaltung, wie für das Fenster.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>the external Wi-Fi network (required)</source>
        <translation>das externe WLAN (erforderlich)</translation>
    </message>
    <message>
        <source>the RKV3MA Wi-Fi to use; needed when Windows sees more than one; given
several times, the devices one after another, then a summary</source>
        <translation>das zu verwendende RKV3MA-WLAN; nötig, wenn Windows mehrere sieht;
mehrmals angegeben: die Geräte nacheinander, dann eine Zusammenfassung</translation>
    </message>
    <message>
        <source>every RKV3MA Wi-Fi that Windows sees, one after another, then a summary</source>
        <translation>jedes RKV3MA-WLAN, das Windows sieht, nacheinander, dann eine
Zusammenfassung</translation>
    </message>
    <message>
        <source>check the RKV3MA without submitting anything: whether it is already on
NAME and reaches the Internet (each check at most 20 seconds)</source>
        <translation>den RKV3MA prüfen, ohne etwas zu senden: ob er bereits mit NAME verbunden
ist und das Internet erreicht (jede Prüfung höchstens 20 Sekunden)</translation>
    </message>
    <message>
        <source>the same check first; only an RKV3MA that is not on NAME gets the settings</source>
        <translation>zuerst dieselbe Prüfung; nur ein RKV3MA, der nicht mit NAME verbunden
ist, erhält die Einstellungen</translation>
    </message>
    <message>
        <source>where no RKV3MA Wi-Fi can be used, disconnect Windows&apos; Wi-Fi and wait for
the RKV3MA on an Ethernet cable (without it: the run fails); also where
the RKV3MA&apos;s own Wi-Fi stays off after the settings were applied</source>
        <translation>wo kein RKV3MA-WLAN nutzbar ist, das WLAN von Windows trennen und auf den
RKV3MA an einem Ethernet-Kabel warten (sonst schlägt der Durchlauf fehl);
ebenso, wenn das eigene WLAN des RKV3MA nach dem Anwenden aus bleibt</translation>
    </message>
    <message>
        <source>NAME is a hidden network (it broadcasts no name): it is submitted as
typed, without waiting for the RKV3MA&apos;s list to show it</source>
        <translation>NAME ist ein verborgenes Netzwerk (es sendet keinen Namen): Es wird wie
eingegeben gesendet, ohne zu warten, bis die Liste des RKV3MA es zeigt</translation>
    </message>
    <message>
        <source>times to keep waiting when the PC does not get back to the RKV3MA after
the settings were applied (default 1), then end</source>
        <translation>wie oft weiter gewartet wird, wenn der PC nach dem Anwenden nicht zum
RKV3MA zurückfindet (Standard 1), dann Ende</translation>
    </message>
    <message>
        <source>times to wait again when a check after applying runs out (default 1)</source>
        <translation>wie oft erneut gewartet wird, wenn eine Prüfung nach dem Anwenden abläuft
(Standard 1)</translation>
    </message>
    <message>
        <source>then times to submit the settings again (default 0), then end</source>
        <translation>dann, wie oft die Einstellungen erneut gesendet werden (Standard 0),
dann Ende</translation>
    </message>
    <message>
        <source>times to verify again after the Internet verification failed (default 0)</source>
        <translation>wie oft erneut geprüft wird, nachdem die Internetprüfung fehlschlug
(Standard 0)</translation>
    </message>
    <message>
        <source>RKV3MA scans for NAME before it counts as not found (default 3)</source>
        <translation>Suchläufe des RKV3MA nach NAME, bevor es als nicht gefunden gilt
(Standard 3)</translation>
    </message>
    <message>
        <source>where NAME shows a sign-in page (a hotel&apos;s, a cafe&apos;s): times to open it
in the browser and check again while someone signs in (default 1), then
end</source>
        <translation>wo NAME eine Anmeldeseite zeigt (eines Hotels, eines Cafés): wie oft sie
im Browser geöffnet und erneut geprüft wird, während sich jemand anmeldet
(Standard 1), dann Ende</translation>
    </message>
    <message>
        <source>end the run of a device after SECONDS in all, as an answer that ends
would (exit status 3); the result line says where it stood</source>
        <translation>den Durchlauf eines Geräts nach insgesamt SECONDS beenden, wie eine
beendende Antwort (Exit-Status 3); die Ergebniszeile sagt, wo er stand</translation>
    </message>
    <message>
        <source>every wait of the setup (the RKV3MA&apos;s restart, each check after applying,
the Internet test) lasts at most SECONDS, for networks known to answer
fast; never longer than its default</source>
        <translation>jedes Warten der Einrichtung (der Neustart des RKV3MA, jede Prüfung nach
dem Anwenden, der Internettest) dauert höchstens SECONDS, für Netzwerke,
die bekanntlich schnell antworten; nie länger als sein Standard</translation>
    </message>
    <message>
        <source>print only the result line (and errors, to standard error)</source>
        <translation>nur die Ergebniszeile ausgeben (und Fehler, auf die Standardfehlerausgabe)</translation>
    </message>
    <message>
        <source>print the record as JSON Lines instead of text (as --log writes it)</source>
        <translation>die Aufzeichnung als JSON Lines statt als Text ausgeben (wie --log sie
schreibt)</translation>
    </message>
    <message>
        <source>append the record to FILE as JSON Lines: one object per event, with
its time (ISO 8601 with the offset), the device and the network</source>
        <translation>die Aufzeichnung als JSON Lines an FILE anhängen: ein Objekt je Ereignis,
mit seiner Zeit (ISO 8601 mit dem Versatz), dem Gerät und dem Netzwerk</translation>
    </message>
    <message>
        <source>keep the Windows Wi-Fi profile of the RKV3MA&apos;s Wi-Fi after the run
(without it the profile that the run added is removed, and Windows
goes back to the network it was on)</source>
        <translation>das Windows-WLAN-Profil des RKV3MA-WLANs nach dem Durchlauf behalten
(sonst wird das vom Durchlauf hinzugefügte Profil entfernt, und Windows
kehrt zum Netzwerk von vorher zurück)</translation>
    </message>
    <message>
        <source>print the RKV3MA Wi-Fi names that Windows sees, one a line, and end</source>
        <translation>die Namen der RKV3MA-WLANs, die Windows sieht, einen je Zeile ausgeben,
und enden</translation>
    </message>
    <message>
        <source>the program&apos;s version</source>
        <translation>die Version des Programms</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>dieser Text</translation>
    </message>
    <message>
        <source>Every status line goes to standard output with its date and time; errors go to standard error.</source>
        <translation>Jede Statuszeile geht mit Datum und Uhrzeit auf die Standardausgabe; Fehler gehen auf die
Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>Exit status, one per cause (the result line always says why; of several devices the worst, the
highest):</source>
        <translation>Exit-Status, einer je Ursache (die Ergebniszeile sagt immer, warum; bei mehreren Geräten der
schlechteste, der höchste):</translation>
    </message>
    <message>
        <source>connected to the Internet</source>
        <translation>mit dem Internet verbunden</translation>
    </message>
    <message>
        <source>a step failed for another reason</source>
        <translation>ein Schritt schlug aus einem anderen Grund fehl</translation>
    </message>
    <message>
        <source>bad arguments, or a password would have to be typed</source>
        <translation>falsche Argumente, oder ein Passwort müsste eingetippt werden</translation>
    </message>
    <message>
        <source>ended by an answer that the options above gave, or by --timeout</source>
        <translation>beendet durch eine Antwort der Optionen oben, oder durch --timeout</translation>
    </message>
    <message>
        <source>another run of this program is going on on this PC</source>
        <translation>ein anderer Durchlauf dieses Programms läuft auf diesem PC</translation>
    </message>
    <message>
        <source>device not found: no RKV3MA Wi-Fi or cable to use, or not reached again after applying</source>
        <translation>Gerät nicht gefunden: kein nutzbares RKV3MA-WLAN oder Kabel, oder nach dem Anwenden
nicht wieder erreicht</translation>
    </message>
    <message>
        <source>network not found: the RKV3MA does not see NAME</source>
        <translation>Netzwerk nicht gefunden: Der RKV3MA sieht NAME nicht</translation>
    </message>
    <message>
        <source>login refused by the RKV3MA</source>
        <translation>Anmeldung vom RKV3MA abgelehnt</translation>
    </message>
    <message>
        <source>no link to the network: the RKV3MA did not join NAME (a wrong password, security it
cannot join)</source>
        <translation>keine Verbindung zum Netzwerk: Der RKV3MA hat sich nicht mit NAME verbunden (ein
falsches Passwort, ein Sicherheitsverfahren, das er nicht unterstützt)</translation>
    </message>
    <message>
        <source>no address from the network</source>
        <translation>keine Adresse vom Netzwerk</translation>
    </message>
    <message>
        <source>no Internet through the RKV3MA (a sign-in page, the same addresses, another reason)</source>
        <translation>kein Internet über den RKV3MA (eine Anmeldeseite, dieselben Adressen, ein anderer Grund)</translation>
    </message>
    <message>
        <source>interrupted (Ctrl-C, Ctrl-Break, the console window closed): the last line says where
the run stood</source>
        <translation>unterbrochen (Strg+C, Strg+Pause, das Konsolenfenster geschlossen): Die letzte Zeile
sagt, wo der Durchlauf stand</translation>
    </message>
    <message>
        <source>Windows sees no RKV3MA Wi-Fi.</source>
        <translation>Windows sieht kein RKV3MA-WLAN.</translation>
    </message>
    <message>
        <source>Windows Wi-Fi scan failed: %1</source>
        <translation>WLAN-Suche von Windows fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Removed the Windows Wi-Fi profile &quot;%1&quot; that this run added.</source>
        <translation>Das von diesem Durchlauf hinzugefügte Windows-WLAN-Profil &quot;%1&quot; wurde entfernt.</translation>
    </message>
    <message>
        <source>Windows is reconnecting to &quot;%1&quot;, the network it was on before the run.</source>
        <translation>Windows verbindet sich wieder mit &quot;%1&quot;, dem Netzwerk vor dem Durchlauf.</translation>
    </message>
    <message>
        <source>after %1 s</source>
        <extracomment>a device&apos;s line in the summary: the seconds its run took</extracomment>
        <translation>nach %1 s</translation>
    </message>
    <message>
        <source>not started (interrupted): %1</source>
        <translation>nicht gestartet (unterbrochen): %1</translation>
    </message>
    <message>
        <source>%1 of %2 RKV3MA devices connected</source>
        <translation>%1 von %2 RKV3MA-Geräten verbunden</translation>
    </message>
    <message>
        <source>the worst, of &quot;%1&quot;</source>
        <extracomment>%1: the device whose exit status is the worst</extracomment>
        <translation>der schlechteste, von &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Try %1 --help</source>
        <translation>Siehe %1 --help</translation>
    </message>
    <message>
        <source>cannot append to the log file &quot;%1&quot;: %2</source>
        <translation>an die Protokolldatei &quot;%1&quot; kann nicht angehängt werden: %2</translation>
    </message>
    <message>
        <source>the environment variable %1 is empty; set it to the password of the Wi-Fi network &quot;%2&quot;, or unset it and store the password in Windows Credential Manager as %3.</source>
        <translation>die Umgebungsvariable %1 ist leer; setzen Sie sie auf das Passwort des WLANs &quot;%2&quot;, oder entfernen Sie sie und speichern Sie das Passwort in der Windows-Anmeldeinformationsverwaltung als %3.</translation>
    </message>
    <message>
        <source>another run of the command line is going on on this PC; wait until it has ended (two runs would take the Wi-Fi from each other).</source>
        <translation>ein anderer Durchlauf der Befehlszeile läuft auf diesem PC; warten Sie, bis er beendet ist (zwei Durchläufe würden einander das WLAN wegnehmen).</translation>
    </message>
    <message>
        <source>every RKV3MA Wi-Fi that Windows sees (--all-devices): none</source>
        <translation>jedes RKV3MA-WLAN, das Windows sieht (--all-devices): keines</translation>
    </message>
    <message>
        <source>every RKV3MA Wi-Fi that Windows sees (--all-devices): %1</source>
        <translation>jedes RKV3MA-WLAN, das Windows sieht (--all-devices): %1</translation>
    </message>
    <message>
        <source>stopped while scanning for the RKV3MA Wi-Fi</source>
        <translation>während der Suche nach dem RKV3MA-WLAN angehalten</translation>
    </message>
</context>
<context>
    <name>wifi_config::http</name>
    <message>
        <source>an address that cannot be read</source>
        <translation>eine unlesbare Adresse</translation>
    </message>
    <message>
        <source>No complete answer from %1 within %2 (%3).</source>
        <translation>Keine vollständige Antwort von %1 innerhalb von %2 (%3).</translation>
    </message>
    <message>
        <source>Could not connect to %1 (%2).</source>
        <translation>Keine Verbindung zu %1 möglich (%2).</translation>
    </message>
    <message>
        <source>Could not find the host of %1 (%2).</source>
        <translation>Der Host von %1 wurde nicht gefunden (%2).</translation>
    </message>
    <message>
        <source>The certificate of %1 could not be verified (%2).</source>
        <translation>Das Zertifikat von %1 konnte nicht geprüft werden (%2).</translation>
    </message>
    <message>
        <source>Too many redirects from %1 (%2).</source>
        <translation>Zu viele Weiterleitungen von %1 (%2).</translation>
    </message>
    <message>
        <source>The request to %1 failed (%2).</source>
        <translation>Die Anfrage an %1 ist fehlgeschlagen (%2).</translation>
    </message>
    <message>
        <source>The answer from %1 is not valid JSON (nested deeper than %2 levels).</source>
        <translation>Die Antwort von %1 ist kein gültiges JSON (tiefer als %2 Ebenen verschachtelt).</translation>
    </message>
    <message>
        <source>The answer from %1 is not valid JSON (%2).</source>
        <translation>Die Antwort von %1 ist kein gültiges JSON (%2).</translation>
    </message>
    <message>
        <source>The HTTP client could not be started.</source>
        <translation>Der HTTP-Client konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>%1 redirected to %2, which is not the device&apos;s web interface; nothing was sent there.</source>
        <translation>%1 leitete weiter zu %2, nicht zur Weboberfläche des Geräts; dorthin wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2 MB; it was not read.</source>
        <translation>Die Antwort von %1 ist größer als %2 MB; sie wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>The answer from %1 could not be held in memory.</source>
        <translation>Die Antwort von %1 passte nicht in den Speicher.</translation>
    </message>
</context>
<context>
    <name>wifi_config::platform</name>
    <message>
        <source>The %1 stored in Windows Credential Manager (%2) cannot be read. Store it again: cmdkey /generic:%3 /user:%4 /pass</source>
        <translation>Das in der Windows-Anmeldeinformationsverwaltung gespeicherte %1 (%2) kann nicht gelesen werden. Speichern Sie es erneut: cmdkey /generic:%3 /user:%4 /pass</translation>
    </message>
    <message>
        <source>The %1 is not set. Set the environment variable %2 to it, or store it in Windows Credential Manager (cmdkey /generic:%3 /user:%4 /pass), and start the program again.</source>
        <translation>Das %1 ist nicht festgelegt. Setzen Sie die Umgebungsvariable %2 darauf, oder speichern Sie es in der Windows-Anmeldeinformationsverwaltung (cmdkey /generic:%3 /user:%4 /pass), und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>RKV3MA Wi-Fi password</source>
        <translation>WLAN-Passwort des RKV3MA</translation>
    </message>
    <message>
        <source>RKV3MA admin password</source>
        <translation>Admin-Passwort des RKV3MA</translation>
    </message>
    <message>
        <source>password of the Wi-Fi network &quot;%1&quot;</source>
        <translation>Passwort des WLANs &quot;%1&quot;</translation>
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
        <translation>Versuchen Sie es mit „Externes WLAN erneut suchen“ noch einmal.</translation>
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
        <translation>TX/RX Rate nicht bereit</translation>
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
<context>
    <name>wifi_config::web_ui</name>
    <message>
        <source>%1 answered HTTP %2.</source>
        <translation>%1 antwortete mit HTTP %2.</translation>
    </message>
    <message>
        <source>LuCI login failed. Check the RKV3MA connection and the admin password.</source>
        <translation>LuCI-Anmeldung fehlgeschlagen. Prüfen Sie die Verbindung zum RKV3MA und das Admin-Passwort.</translation>
    </message>
    <message>
        <source>Unable to renew the LuCI login session.</source>
        <translation>Die LuCI-Sitzung konnte nicht erneuert werden.</translation>
    </message>
    <message>
        <source>The LuCI session expired during the Wi-Fi scan.</source>
        <translation>Die LuCI-Sitzung ist während der WLAN-Suche abgelaufen.</translation>
    </message>
    <message>
        <source>A Wi-Fi password of 64 characters must be 64 hexadecimal digits (0-9, a-f); a passphrase has 8 to 63 characters.</source>
        <translation>Ein WLAN-Passwort mit 64 Zeichen muss aus 64 Hexadezimalziffern (0-9, a-f) bestehen; eine Passphrase hat 8 bis 63 Zeichen.</translation>
    </message>
    <message>
        <source>A Wi-Fi password (WPA/WPA2) has 8 to 63 characters, or 64 hexadecimal digits; this one counts %1 (letters such as é count twice).</source>
        <translation>Ein WLAN-Passwort (WPA/WPA2) hat 8 bis 63 Zeichen oder 64 Hexadezimalziffern; dieses zählt %1 (Buchstaben wie é zählen doppelt).</translation>
    </message>
    <message>
        <source>A Wi-Fi password (WPA/WPA2) has 8 to 63 characters, or 64 hexadecimal digits; this one has %1.</source>
        <translation>Ein WLAN-Passwort (WPA/WPA2) hat 8 bis 63 Zeichen oder 64 Hexadezimalziffern; dieses hat %1.</translation>
    </message>
    <message>
        <source>The LuCI session expired while applying settings.</source>
        <translation>Die LuCI-Sitzung ist beim Anwenden der Einstellungen abgelaufen.</translation>
    </message>
    <message>
        <source>the password</source>
        <translation>das Passwort</translation>
    </message>
    <message>
        <source>the network name</source>
        <translation>den Netzwerknamen</translation>
    </message>
    <message>
        <source>the encryption</source>
        <translation>die Verschlüsselung</translation>
    </message>
    <message>
        <source>a field</source>
        <translation>ein Feld</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot;</source>
        <translation>das Feld &quot;%1&quot;</translation>
    </message>
    <message>
        <source>other fields</source>
        <translation>andere Felder</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 antwortete mit HTTP-Status %2.</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>The RKV3MA&apos;s form refused %1.</source>
        <translation>Das Formular des RKV3MA hat %1 abgelehnt.</translation>
    </message>
    <message>
        <source>The RKV3MA&apos;s form refused %1: %2</source>
        <translation>Das Formular des RKV3MA hat %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>The RKV3MA reported the link rate &quot;%1&quot;, which is not a whole number.</source>
        <translation>Der RKV3MA meldete die Verbindungsrate &quot;%1&quot;, die keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>The RKV3MA reported a link rate in a form that cannot be read: %1</source>
        <translation>Der RKV3MA meldete eine Verbindungsrate in unlesbarer Form: %1</translation>
    </message>
</context>
<context>
    <name>wifi_config::windows_net</name>
    <message>
        <source>The command &quot;%1&quot; could not be started: %2</source>
        <translation>Der Befehl &quot;%1&quot; konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The command &quot;%1&quot; did not finish within %2 and was stopped.</source>
        <translation>Der Befehl &quot;%1&quot; war nicht innerhalb von %2 fertig und wurde abgebrochen.</translation>
    </message>
    <message>
        <source>

Windows reaches %1 through more than one adapter (&quot;%2&quot;): another router may answer at the RKV3MA&apos;s address. Unplug every cable but the one to the RKV3MA (or turn off that VPN), then try again.</source>
        <translation>

Windows erreicht %1 über mehr als einen Adapter (&quot;%2&quot;): Unter der Adresse des RKV3MA antwortet vielleicht ein anderer Router. Ziehen Sie jedes Kabel außer dem zum RKV3MA ab (oder schalten Sie das VPN aus), und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>

Windows reaches %1 through &quot;%2&quot; rather than the RKV3MA&apos;s Wi-Fi: unplug that cable or turn off that VPN, then try again.</source>
        <translation>

Windows erreicht %1 über &quot;%2&quot; statt über das WLAN des RKV3MA: Ziehen Sie dieses Kabel ab oder schalten Sie dieses VPN aus, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Ping %1 failed: exit status %2%3</source>
        <translation>Ping %1 fehlgeschlagen: Exit-Status %2%3</translation>
    </message>
    <message>
        <source>Website %1 failed: %2</source>
        <translation>Website %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>HTTP %1 to %2</source>
        <translation>HTTP %1, weiter zu %2</translation>
    </message>
    <message>
        <source>HTTP %1 with another answer than &quot;%2&quot;</source>
        <translation>HTTP %1 mit einer anderen Antwort als &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The Internet checks are sent from %1 on &quot;%2&quot;, the PC&apos;s link to the RKV3MA.</source>
        <translation>Die Internetprüfungen werden von %1 auf &quot;%2&quot; gesendet, der Verbindung des PCs zum RKV3MA.</translation>
    </message>
    <message>
        <source>No address of the PC on its link to the RKV3MA was found; the Internet checks go the way Windows routes them.</source>
        <translation>Keine Adresse des PCs auf seiner Verbindung zum RKV3MA gefunden; die Internetprüfungen gehen den Weg, den Windows wählt.</translation>
    </message>
    <message>
        <source>No address of the PC on its link to the RKV3MA was found; the Internet checks go the way Windows routes them, and a pass does not count while &quot;%1&quot; has a way of its own to the Internet.</source>
        <translation>Keine Adresse des PCs auf seiner Verbindung zum RKV3MA gefunden; die Internetprüfungen gehen den Weg, den Windows wählt, und ein Erfolg zählt nicht, solange &quot;%1&quot; einen eigenen Weg ins Internet hat.</translation>
    </message>
    <message>
        <source>the PC has no address on its link to the RKV3MA</source>
        <translation>der PC hat keine Adresse auf seiner Verbindung zum RKV3MA</translation>
    </message>
    <message>
        <source>Round %1: </source>
        <translation>Runde %1: </translation>
    </message>
    <message>
        <source>not counted, </source>
        <translation>nicht gezählt, </translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>ping %1, website %2 (%3)</source>
        <translation>Ping %1, Website %2 (%3)</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>; a sign-in page holds the Internet</source>
        <translation>; eine Anmeldeseite sperrt das Internet</translation>
    </message>
    <message>
        <source>The Internet checks passed, but not through the RKV3MA: with no address on the PC&apos;s link to it, Windows sent them through &quot;%1&quot;; they do not count.</source>
        <translation>Die Internetprüfungen waren erfolgreich, aber nicht über den RKV3MA: Ohne Adresse auf der Verbindung des PCs zu ihm hat Windows sie über &quot;%1&quot; gesendet; sie zählen nicht.</translation>
    </message>
    <message>
        <source>, not through the RKV3MA</source>
        <translation>, nicht über den RKV3MA</translation>
    </message>
    <message>
        <source>Sign-in page probe %1: %2; the website answered over HTTPS all the same, so no sign-in page holds the Internet.</source>
        <translation>Anmeldeseiten-Test %1: %2; die Website antwortete trotzdem über HTTPS, also sperrt keine Anmeldeseite das Internet.</translation>
    </message>
    <message>
        <source>Sign-in page probe %1: %2</source>
        <translation>Anmeldeseiten-Test %1: %2</translation>
    </message>
    <message>
        <source>Sign-in page probe %1 got no answer: %2</source>
        <translation>Anmeldeseiten-Test %1 ohne Antwort: %2</translation>
    </message>
    <message>
        <source>not sent, </source>
        <translation>nicht gesendet, </translation>
    </message>
    <message>
        <source>signed in</source>
        <translation>angemeldet</translation>
    </message>
    <message>
        <source>the sign-in page still holds the Internet</source>
        <translation>die Anmeldeseite sperrt das Internet noch</translation>
    </message>
    <message>
        <source>the sign-in check got no answer</source>
        <translation>die Anmeldeprüfung bekam keine Antwort</translation>
    </message>
    <message>
        <source>The temporary Wi-Fi profile file could not be created.</source>
        <translation>Die temporäre WLAN-Profildatei konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Failed to add the Windows Wi-Fi profile.
</source>
        <translation>Das Windows-WLAN-Profil konnte nicht hinzugefügt werden.
</translation>
    </message>
    <message>
        <source>Failed to start the Wi-Fi connection.
</source>
        <translation>Die WLAN-Verbindung konnte nicht gestartet werden.
</translation>
    </message>
    <message>
        <source>Connection timeout. Windows is currently connected to &apos;%1&apos;, not &apos;%2&apos;.</source>
        <translation>Zeitüberschreitung der Verbindung. Windows ist gerade mit &apos;%1&apos; verbunden, nicht mit &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Connection timeout. Windows did not connect to &apos;%1&apos;.</source>
        <translation>Zeitüberschreitung der Verbindung. Windows hat sich nicht mit &apos;%1&apos; verbunden.</translation>
    </message>
    <message>
        <source>Unable to disconnect Windows Wi-Fi.

</source>
        <translation>Das WLAN von Windows konnte nicht getrennt werden.

</translation>
    </message>
    <message>
        <source>Windows rejected the command.</source>
        <translation>Windows hat den Befehl abgelehnt.</translation>
    </message>
    <message>
        <source>Windows Wi-Fi is still connected.

Disconnect Wi-Fi manually, then retry Ethernet mode.</source>
        <translation>Das WLAN von Windows ist noch verbunden.

Trennen Sie das WLAN von Hand, und versuchen Sie dann erneut den Ethernet-Modus.</translation>
    </message>
    <message>
        <source>netsh wlan disconnect ended with exit status %1: %2</source>
        <translation>netsh wlan disconnect endete mit Exit-Status %1: %2</translation>
    </message>
    <message>
        <source>Failed to remove the Windows Wi-Fi profile &quot;%1&quot;: %2</source>
        <translation>Das Windows-WLAN-Profil &quot;%1&quot; konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Failed to reconnect to &quot;%1&quot;: %2</source>
        <translation>Erneute Verbindung mit &quot;%1&quot; fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Windows Wi-Fi scan failed.
</source>
        <translation>Die WLAN-Suche von Windows ist fehlgeschlagen.
</translation>
    </message>
    <message>
        <source>The Windows location settings could not be opened: %1</source>
        <translation>Die Windows-Standorteinstellungen konnten nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>wifi_config::workers</name>
    <message>
        <source>Continuing to wait another %1 seconds for %2...</source>
        <translation>Weitere %1 Sekunden Warten auf %2...</translation>
    </message>
    <message>
        <source>Waiting for servicectl/status = finish (maximum %1 seconds)...</source>
        <translation>Warten auf servicectl/status = finish (höchstens %1 Sekunden)...</translation>
    </message>
    <message>
        <source>Checking wifi0.network2 Tx/Rx Rate (maximum %1 seconds)...</source>
        <translation>Prüfen von wifi0.network2 Tx/Rx Rate (höchstens %1 Sekunden)...</translation>
    </message>
    <message>
        <source>Checking WWAN0 DHCP IPv4 address (maximum %1 seconds)...</source>
        <translation>Prüfen der DHCP-IPv4-Adresse von WWAN0 (höchstens %1 Sekunden)...</translation>
    </message>
    <message>
        <source>Waiting for original RKV3MA Wi-Fi &quot;%1&quot;... %2/%3 seconds</source>
        <translation>Warten auf das ursprüngliche RKV3MA-WLAN &quot;%1&quot;... %2/%3 Sekunden</translation>
    </message>
    <message>
        <source>Applying external Wi-Fi settings (%1/%2)...</source>
        <translation>Einstellungen des externen WLANs werden übernommen (%1/%2)...</translation>
    </message>
    <message>
        <source>%1 The settings for &quot;%2&quot; were not stored; the RKV3MA keeps its earlier ones.</source>
        <translation>%1 Die Einstellungen für &quot;%2&quot; wurden nicht gespeichert; der RKV3MA behält seine bisherigen.</translation>
    </message>
    <message>
        <source>Applying external Wi-Fi settings with the new password...</source>
        <translation>Einstellungen des externen WLANs werden mit dem neuen Passwort übernommen...</translation>
    </message>
    <message>
        <source>Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect...</source>
        <translation>Einstellungen gesendet. Warten, bis das RKV3MA-WLAN neu gestartet und wieder verbunden ist...</translation>
    </message>
    <message>
        <source>The RKV3MA saw &quot;%1&quot; with a usable signal (%2%), so the password is probably wrong.</source>
        <translation>Der RKV3MA sah &quot;%1&quot; mit brauchbarem Signal (%2%), das Passwort ist also wahrscheinlich falsch.</translation>
    </message>
    <message>
        <source>The RKV3MA showed its login page again after a renewal.</source>
        <translation>Der RKV3MA zeigte nach einer Erneuerung wieder seine Anmeldeseite.</translation>
    </message>
    <message>
        <source>Apply status did not reach &apos;finish&apos; within %1 seconds.</source>
        <translation>Der Übernahmestatus erreichte &apos;finish&apos; nicht innerhalb von %1 Sekunden.</translation>
    </message>
    <message>
        <source>The external network uses the same addresses as the RKV3MA&apos;s own network (%1): the RKV3MA cannot reach the Internet through it.</source>
        <translation>Das externe Netzwerk verwendet dieselben Adressen wie das eigene Netzwerk des RKV3MA (%1): Der RKV3MA kann darüber das Internet nicht erreichen.</translation>
    </message>
    <message>
        <source>%1 was not received within %2 seconds.</source>
        <translation>%1 kam nicht innerhalb von %2 Sekunden.</translation>
    </message>
    <message>
        <source>its client link is on &quot;%1&quot;.</source>
        <translation>Seine Client-Verbindung besteht zu &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The RKV3MA is not on &quot;%1&quot;: %2</source>
        <translation>Der RKV3MA ist nicht mit &quot;%1&quot; verbunden: %2</translation>
    </message>
    <message>
        <source>Setup ended while waiting for %1.</source>
        <translation>Die Einrichtung endete beim Warten auf %1.</translation>
    </message>
    <message>
        <source>Checking whether the RKV3MA is already on &quot;%1&quot; (nothing is submitted)...</source>
        <translation>Prüfen, ob der RKV3MA schon mit &quot;%1&quot; verbunden ist (es wird nichts gesendet)...</translation>
    </message>
    <message>
        <source>Configuration verification failed after %1 Apply attempts.</source>
        <translation>Prüfung der Konfiguration nach %1 Übernahmeversuchen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Re-Applying settings with the new password.</source>
        <translation>Einstellungen werden mit dem neuen Passwort erneut übernommen.</translation>
    </message>
    <message>
        <source>Re-Applying settings because TX/RX Rate or WWAN0 IP was not available.</source>
        <translation>Einstellungen werden erneut übernommen, weil TX/RX Rate oder WWAN0 IP nicht verfügbar war.</translation>
    </message>
    <message>
        <source>Testing Internet...</source>
        <translation>Internet wird getestet...</translation>
    </message>
    <message>
        <source>Website %1: %2 (%3)</source>
        <translation>Website %1: %2 (%3)</translation>
    </message>
    <message>
        <source>The external network asks for a sign-in page in a browser before the RKV3MA can reach the Internet.</source>
        <translation>Das externe Netzwerk verlangt eine Anmeldeseite im Browser, bevor der RKV3MA das Internet erreichen kann.</translation>
    </message>
    <message>
        <source>The RKV3MA is on &quot;%1&quot;, whose sign-in page holds the Internet: %2</source>
        <translation>Der RKV3MA ist mit &quot;%1&quot; verbunden, dessen Anmeldeseite das Internet zurückhält: %2</translation>
    </message>
    <message>
        <source>Signed in. Testing Internet again...</source>
        <translation>Angemeldet. Internet wird erneut getestet...</translation>
    </message>
    <message>
        <source>Internet verification failed.

Ping 8.8.8.8: FAIL
Website %1: FAIL</source>
        <translation>Internetprüfung fehlgeschlagen.

Ping 8.8.8.8: FAIL
Website %1: FAIL</translation>
    </message>
    <message>
        <source>

The checks could not be sent through the RKV3MA: the PC had no address on its link to it, and Windows would have sent them through &quot;%1&quot;. %2, then run the setup again.</source>
        <translation>

Die Prüfungen konnten nicht über den RKV3MA gesendet werden: Der PC hatte auf seiner Verbindung zu ihm keine Adresse, und Windows hätte sie über &quot;%1&quot; gesendet. %2, dann führen Sie die Einrichtung erneut aus.</translation>
    </message>
    <message>
        <source>Wait until the PC is back on the RKV3MA&apos;s Wi-Fi with an address, or unplug the other cable (or turn off the other connection)</source>
        <translation>Warten Sie, bis der PC wieder mit Adresse im WLAN des RKV3MA ist, oder ziehen Sie das andere Kabel (oder schalten Sie die andere Verbindung aus)</translation>
    </message>
    <message>
        <source>Check the cable to the RKV3MA, and unplug the other cable (or turn off the other connection)</source>
        <translation>Prüfen Sie das Kabel zum RKV3MA und ziehen Sie das andere Kabel (oder schalten Sie die andere Verbindung aus)</translation>
    </message>
    <message>
        <source>

The external Wi-Fi uses the same addresses as the RKV3MA&apos;s own network (%1), so the RKV3MA cannot reach the Internet through it. Connect the RKV3MA to a network with other addresses, or change the RKV3MA&apos;s LAN address in its web interface, then run the setup again.</source>
        <translation>

Das externe WLAN verwendet dieselben Adressen wie das eigene Netzwerk des RKV3MA (%1), daher kann der RKV3MA darüber das Internet nicht erreichen. Verbinden Sie den RKV3MA mit einem Netzwerk mit anderen Adressen oder ändern Sie die LAN-Adresse des RKV3MA in seiner Weboberfläche, dann führen Sie die Einrichtung erneut aus.</translation>
    </message>
    <message>
        <source>The external Wi-Fi &quot;%1&quot; shows a sign-in page (as hotels, cafés, airports and trains do) and lets the RKV3MA reach the Internet only after someone signs in there in a browser.

Sign-in page: %2</source>
        <translation>Das externe WLAN &quot;%1&quot; zeigt eine Anmeldeseite (wie in Hotels, Cafés, Flughäfen und Zügen) und lässt den RKV3MA erst ins Internet, wenn sich dort jemand im Browser anmeldet.

Anmeldeseite: %2</translation>
    </message>
    <message>
        <source>Setup ended at the sign-in page of the external Wi-Fi. The RKV3MA holds the new settings; it reaches the Internet once someone signs in on that page in a browser.</source>
        <translation>Die Einrichtung endete an der Anmeldeseite des externen WLANs. Der RKV3MA hat die neuen Einstellungen; er erreicht das Internet, sobald sich jemand auf dieser Seite im Browser anmeldet.</translation>
    </message>
    <message>
        <source>Waiting for the sign-in (maximum %1 seconds)...</source>
        <translation>Warten auf die Anmeldung (höchstens %1 Sekunden)...</translation>
    </message>
    <message>
        <source>The sign-in page still holds the Internet.</source>
        <translation>Die Anmeldeseite hält das Internet noch zurück.</translation>
    </message>
    <message>
        <source>The original RKV3MA Wi-Fi connection has not been established yet.</source>
        <translation>Die Verbindung zum ursprünglichen RKV3MA-WLAN ist noch nicht hergestellt.</translation>
    </message>
    <message>
        <source>

An RKV3MA keeps its own Wi-Fi off while it cannot join &quot;%1&quot; (most often because the password is wrong). Connect it to this PC with an Ethernet cable to correct the settings there.</source>
        <translation>

Ein RKV3MA lässt sein eigenes WLAN aus, solange er sich nicht mit &quot;%1&quot; verbinden kann (meist, weil das Passwort falsch ist). Verbinden Sie ihn mit einem Ethernet-Kabel mit diesem PC, um die Einstellungen dort zu korrigieren.</translation>
    </message>
    <message>
        <source>Setup ended before the RKV3MA Wi-Fi connection was restored.</source>
        <translation>Die Einrichtung endete, bevor die Verbindung zum RKV3MA-WLAN wiederhergestellt war.</translation>
    </message>
    <message>
        <source>Retrying Wi-Fi connection only; settings will not be applied again.</source>
        <translation>Nur die WLAN-Verbindung wird erneut versucht; die Einstellungen werden nicht erneut übernommen.</translation>
    </message>
    <message>
        <source>Disconnecting Windows Wi-Fi...</source>
        <translation>Windows-WLAN wird getrennt...</translation>
    </message>
    <message>
        <source>Connection mode: Ethernet</source>
        <translation>Verbindungsart: Ethernet</translation>
    </message>
    <message>
        <source>The RKV3MA answers on the cable. Its own Wi-Fi stays off while it cannot join &quot;%1&quot;.

Type the password of &quot;%1&quot; again, or switch off the RKV3MA&apos;s connection to it, which brings the RKV3MA&apos;s own Wi-Fi back.</source>
        <translation>Der RKV3MA antwortet über das Kabel. Sein eigenes WLAN bleibt aus, solange er sich nicht mit &quot;%1&quot; verbinden kann.

Geben Sie das Passwort von &quot;%1&quot; erneut ein, oder schalten Sie die Verbindung des RKV3MA dorthin aus; dann kommt sein eigenes WLAN zurück.</translation>
    </message>
    <message>
        <source>Setup ended with the RKV3MA on the cable. It keeps the settings for &quot;%1&quot; and its own Wi-Fi stays off until it can join.</source>
        <translation>Die Einrichtung endete mit dem RKV3MA am Kabel. Er behält die Einstellungen für &quot;%1&quot;, und sein eigenes WLAN bleibt aus, bis er sich verbinden kann.</translation>
    </message>
    <message>
        <source>Switching off the RKV3MA&apos;s connection to &quot;%1&quot;...</source>
        <translation>Die Verbindung des RKV3MA zu &quot;%1&quot; wird ausgeschaltet...</translation>
    </message>
    <message>
        <source>The RKV3MA&apos;s connection to &quot;%1&quot; is switched off, and its own Wi-Fi comes back after its restart. Choose the network again with its right password.</source>
        <translation>Die Verbindung des RKV3MA zu &quot;%1&quot; ist ausgeschaltet, und sein eigenes WLAN kommt nach dem Neustart zurück. Wählen Sie das Netzwerk erneut mit dem richtigen Passwort.</translation>
    </message>
    <message>
        <source>Checking Ethernet access to %1...</source>
        <translation>Ethernet-Zugang zu %1 wird geprüft...</translation>
    </message>
    <message>
        <source>No RKV3MA Wi-Fi SSID is available for reconnection.</source>
        <translation>Für die erneute Verbindung ist keine RKV3MA-WLAN-SSID verfügbar.</translation>
    </message>
    <message>
        <source>Connected to original RKV3MA Wi-Fi &quot;%1&quot;.</source>
        <translation>Mit dem ursprünglichen RKV3MA-WLAN &quot;%1&quot; verbunden.</translation>
    </message>
    <message>
        <source>Connected to &quot;%1&quot;. Waiting for IP assignment and %2...</source>
        <translation>Mit &quot;%1&quot; verbunden. Warten auf die IP-Zuweisung und %2...</translation>
    </message>
    <message>
        <source>Windows is connected to &quot;%1&quot;. Waiting to reconnect to &quot;%2&quot;...</source>
        <translation>Windows ist mit &quot;%1&quot; verbunden. Warten auf die erneute Verbindung mit &quot;%2&quot;...</translation>
    </message>
    <message>
        <source>Original RKV3MA SSID &quot;%1&quot; found. Connecting...</source>
        <translation>Ursprüngliche RKV3MA-SSID &quot;%1&quot; gefunden. Verbinden...</translation>
    </message>
    <message>
        <source>Wi-Fi is still connecting: %1</source>
        <translation>WLAN verbindet noch: %1</translation>
    </message>
    <message>
        <source>Refreshing Windows Wi-Fi networks...</source>
        <translation>WLAN-Netzwerke von Windows werden aktualisiert...</translation>
    </message>
    <message>
        <source>Connecting Windows to %1...</source>
        <translation>Windows wird mit %1 verbunden...</translation>
    </message>
    <message>
        <source>Windows reaches %1 through &quot;%2&quot;, not through &quot;%3&quot; on &quot;%4&quot;; the tool sends to the RKV3MA through &quot;%3&quot;.</source>
        <translation>Windows erreicht %1 über &quot;%2&quot;, nicht über &quot;%3&quot; (verbunden mit &quot;%4&quot;); das Programm sendet über &quot;%3&quot; an den RKV3MA.</translation>
    </message>
    <message>
        <source>Checking RKV3MA access...</source>
        <translation>Zugang zum RKV3MA wird geprüft...</translation>
    </message>
    <message>
        <source>Checking RKV3MA Ethernet connection...</source>
        <translation>Ethernet-Verbindung zum RKV3MA wird geprüft...</translation>
    </message>
    <message>
        <source>RKV3MA Ethernet connection was not detected.</source>
        <translation>Es wurde keine Ethernet-Verbindung zum RKV3MA erkannt.</translation>
    </message>
    <message>
        <source>Logging in to RKV3MA...</source>
        <translation>Anmeldung am RKV3MA...</translation>
    </message>
    <message>
        <source>RKV3MA is scanning nearby Wi-Fi networks...</source>
        <translation>Der RKV3MA sucht WLAN-Netzwerke in der Nähe...</translation>
    </message>
    <message>
        <source>An unexpected error ended this step.</source>
        <translation>Ein unerwarteter Fehler hat diesen Schritt beendet.</translation>
    </message>
</context>
</TS>
