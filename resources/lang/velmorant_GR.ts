<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Alle unterstützten Bildformate</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Zurück</translation>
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
        <source>:contacts:</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>DNA erstellen</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Die DNA-Datei konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Eine einzige Datei erstellen</translation>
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
        <source>:delete:</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Eigentümer der Datei</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Wird verschlüsselt</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Wenn die verschlüsselten Dateien in einem anderen Ordner gespeichert werden sollen, müssen Sie ihn auswählen</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Falsches oder nicht unterstütztes Dateiformat</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Das ausgewählte Bild ist zu klein für die ausgewählte Datei. Wählen Sie ein größeres Bild.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrahieren</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Sie haben den Namen der zu extrahierenden Datei nicht festgelegt.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Ziel der Dateien</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Wählen Sie, wie die Zieldateien gespeichert werden</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Fehler beim Lesen der Datei. Ungültige oder beschädigte Datei.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Zu versteckende Datei</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Zu extrahierende Datei</translation>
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
        <source>:hide:</source>
        <translation>Verstecken</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Über Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Packt die gesamte Auswahl in eine einzige verschlüsselte Datei</translation>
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
        <source>:hint_keep_original_files:</source>
        <translation>Behält die Originaldateien nach dem Vorgang</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Die verschlüsselte Datei nimmt Platz und Namen des Originals ein</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Nur für mich verschlüsseln. Die Dateien können nur von diesem Benutzer entschlüsselt werden.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Mit einer unabhängigen DNA verschlüsseln. Sie können die DNA selbst an die Personen weitergeben, die Zugriff auf die Dateien erhalten sollen.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Die DNA-Datei konnte nicht gelesen werden. Unlesbares Format oder beschädigte Datei</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Originaldateien behalten</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Ordnerstruktur der Quelle beibehalten</translation>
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
        <source>:look_for_dna:</source>
        <translation>DNA suchen</translation>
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
        <source>:no_file_error:</source>
        <translation>Es wurde keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Diese Einträge folgen auf eine gepackte Datei und wurden nicht entschlüsselt:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Dateien öffnen</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Vorgang abgebrochen</translation>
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
        <source>:replace_original:</source>
        <translation>Originale ersetzen</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Diese Option löscht die Dateien nach dem Verschlüsseln endgültig. Verwenden Sie sie mit Vorsicht.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Im selben Ordner speichern</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Einzeln auswählen</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Diese Einträge konnten nicht gelesen werden und wurden übersprungen:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Bestimmter Ordner</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>Unabhängige DNA</translation>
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
        <source>:stegano_oversize_file:</source>
        <translation>Die ausgewählte Datei ist größer, als Ihr Bild aufnehmen kann. Maximale Dateigröße:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Das ausgewählte Bild ist zu klein für die gewählte Datei. Minimale Bildgröße:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganografie</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Steganografie erfolgreich</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Erfolgreich entschlüsselt</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Verschlüsselung erfolgreich</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extraktion erfolgreich</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Ein Fehler ist aufgetreten. Prüfen Sie, ob die beteiligten Dateien und ihre DNA vorhanden sind.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Die DNA-Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>Keine DNA ausgewählt</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Kein Ordner ausgewählt</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Kein Bild ausgewählt</translation>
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
        <source>:warning_convert_image:</source>
        <translation>Für die Verschlüsselung muss das Bild im BMP-Format vorliegen. Da das gewählte Format ein anderes ist, wandeln wir es für Sie um. Sind Sie einverstanden?</translation>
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
