<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Datei anhängen</translation>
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
        <source>:close:</source>
        <translation>Schließen</translation>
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
        <source>:contact_created_successfully_title:</source>
        <translation>Der neue Kontakt wurde erfolgreich angelegt!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Kontakt erfolgreich gelöscht</translation>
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
        <source>:delete_conversation:</source>
        <translation>Unterhaltung löschen</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Aktuelle Unterhaltung löschen?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Möchten Sie Folgendes löschen: </translation>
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
        <source>:existent_user:</source>
        <translation>Der Benutzer, den Sie hinzufügen möchten, existiert bereits</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Kontakte suchen</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Die Nachrichten in dieser Unterhaltung sind Ende-zu-Ende-verschlüsselt.</translation>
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
        <source>:hint_add_dna:</source>
        <translation>Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Dateien entschlüsseln</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Kontakt löschen</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Dieser Kontakt ist nicht verfügbar</translation>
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
        <source>:hint_pending_contact:</source>
        <translation>Dieser Kontakt hat Ihre Anfrage noch nicht angenommen</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Der Benutzername existiert nicht</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Einladung gesendet</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Einladen</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Einen Freund einladen, der nicht bei Velmorant ist</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Einen Freund einladen</translation>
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
        <source>:memo_prompt:</source>
        <translation>Nachricht schreiben</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Dieser Kontakt ist ungültig.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Nicht gefunden</translation>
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
        <source>:select_folder:</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Profil anzeigen</translation>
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
        <source>:user_or_email:</source>
        <translation>Benutzername oder E-Mail</translation>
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
