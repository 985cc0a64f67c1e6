<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Velmorant</name>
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
        <source>:decrypt_error_dna:</source>
        <translation>Die Datei kann nicht entschlüsselt werden. Unlesbarer Inhalt oder falsche DNA</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Wird entschlüsselt</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Herunterladen</translation>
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
        <source>:faqs:</source>
        <translation>Häufige Fragen</translation>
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
        <source>:invalid_file_name:</source>
        <translation>Der Dateiname ist ungültig.</translation>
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
        <source>:me:</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Die Datei konnte in diesem Ordner nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Die Datei konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Senden</translation>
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
        <source>:writting_msg_cnt:</source>
        <translation>Schreibt ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Ja</translation>
    </message>
</context>
</TS>
