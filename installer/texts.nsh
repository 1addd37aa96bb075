; The installer's own texts in each of its languages (NSIS's language files bring the rest of
; its pages). Included as UTF-8: the German texts hold umlauts.
LangString FINISH_TEXT ${LANG_ENGLISH} "Before the first run, store the two passwords the tool needs in Windows Credential Manager. In a Command Prompt:$\r$\n$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:device-wifi-password /user:rkv3ma /pass$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:router-password /user:admin /pass$\r$\n$\r$\nEach asks for the password, so it never stands on a command line."
LangString FINISH_TEXT ${LANG_GERMAN} "Speichern Sie vor dem ersten Start die beiden Passwörter, die das Programm braucht, in der Windows-Anmeldeinformationsverwaltung. In einer Eingabeaufforderung:$\r$\n$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:device-wifi-password /user:rkv3ma /pass$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:router-password /user:admin /pass$\r$\n$\r$\nBeide Befehle fragen nach dem Passwort, so steht es nie in einer Befehlszeile."
; $R0: the folder the program runs from.
LangString PROGRAM_RUNNING ${LANG_ENGLISH} "${PRODUCT} is running from $R0.$\r$\n$\r$\nClose its window (and its command line, if one runs), then choose Retry."
LangString PROGRAM_RUNNING ${LANG_GERMAN} "${PRODUCT} läuft aus $R0.$\r$\n$\r$\nSchließen Sie sein Fenster (und seine Befehlszeile, falls eine läuft) und wählen Sie dann „Wiederholen“."
LangString REMOVING_EARLIER ${LANG_ENGLISH} "Removing the earlier install in $R0"
LangString REMOVING_EARLIER ${LANG_GERMAN} "Die frühere Installation in $R0 wird entfernt"
; $R2: the earlier uninstaller's exit code.
LangString EARLIER_NOT_REMOVED ${LANG_ENGLISH} "The earlier install in $R0 could not be removed (exit code $R2)."
LangString EARLIER_NOT_REMOVED ${LANG_GERMAN} "Die frühere Installation in $R0 konnte nicht entfernt werden (Exit-Code $R2)."
