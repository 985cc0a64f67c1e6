<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Ein Produkt von Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Nachrichten mit Enter senden</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Verbindung abgelehnt oder Wartezeit abgelaufen. Prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Einzeldatei wird erstellt</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Wird entpackt</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Entschlüsseln</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Wird entschlüsselt</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Wird verschlüsselt</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Fehler beim Senden des Codes. Prüfen Sie Ihre E-Mail-Adresse und Internetverbindung</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Der Code ist 5 Minuten gültig. Bitte fordern Sie den Code erneut an</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Verzeichnisbaum wird erstellt</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Über Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Dateien entschlüsseln</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Dateien und Ordner verschlüsseln</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Dateien werden zum virtuellen Laufwerk hinzugefügt ...</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Anmeldung läuft...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Ungültiger Code</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Das Bild konnte nicht gelesen werden. Wählen Sie ein anderes Bild.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Benutzername oder Passwort ungültig.</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Die Kontoschlüssel konnten nicht erzeugt werden. Es wurde nichts registriert; bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Sprachwechsel</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Sprachauswahl</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Noch kein Konto? Registrieren Sie sich!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Auf diesem Computer wurde keine Kamera gefunden.</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Der eingegebene Benutzer muss sich zuvor schon einmal 'Online' angemeldet haben.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Neu aufnehmen</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Bestätigungscode wird gesendet</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mein Name</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Aus Bild holen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>In Bild verstecken</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganografie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Benutzer erfolgreich angelegt</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Benutzer oder E-Mail</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Code wird geprüft</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Ein Bestätigungscode wurde an Ihre E-Mail gesendet. Bitte geben Sie ihn unten ein.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Wir müssen wissen, dass Sie es sind</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Anmeldung bei Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registrierung bei Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Prüfen Sie Ihre Verbindung, um diesen Vorgang auszuführen.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtuelle Laufwerke</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>möchte Ihr Kontakt sein.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant versucht zu starten. Für die besten Ergebnisse </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>benötigen Sie eine Auflösung von mindestens 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Ihre Bildschirmauflösung ist für Velmorant zu klein.</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Wer sind Sie?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Schreibt ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Ja</translation>
    </message>
</context>
</TS>
