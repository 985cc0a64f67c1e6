<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Suche löschen</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Kontaktoptionen</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Datei %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Nachricht senden</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Gelesen</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Wird gesendet</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 ungelesen</translation>
    </message>
    <message>
        <source>:a11y_you:</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>:account:</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>:add:</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Alle unterstützten Bildformate</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Speicherplatz jetzt reservieren</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Datei anhängen</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Einfache Verschlüsselung</translation>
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
        <source>:confirmation:</source>
        <translation>Bestätigung</translation>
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
        <source>:create:</source>
        <translation>Erstellen</translation>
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
        <source>:create_virtual_unit_caption:</source>
        <translation>Virtuelles Laufwerk erstellen</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Einzeldatei wird erstellt</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Virtuelles Laufwerk wird erstellt</translation>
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
        <source>:delete:</source>
        <translation>Löschen</translation>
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
        <source>:double_encrypt:</source>
        <translation>Doppelte Verschlüsselung</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Dynamischer Speicher (empfohlen)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>Das ist keine gültige E-Mail-Adresse</translation>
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
        <source>:error_creating_vu:</source>
        <translation>Das virtuelle Laufwerk konnte nicht erstellt werden. Prüfen Sie Speicherort und freien Speicherplatz.</translation>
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
        <source>:error_sending_code:</source>
        <translation>Fehler beim Senden des Codes. Prüfen Sie Ihre E-Mail-Adresse und Internetverbindung</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Wählen Sie eine kleinere Größe</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Die Größe des Laufwerks würde den freien Speicherplatz überschreiten.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>Der Benutzer, den Sie hinzufügen möchten, existiert bereits</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Der Code ist 5 Minuten gültig. Bitte fordern Sie den Code erneut an</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrahieren</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Wird extrahiert</translation>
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
        <source>:file_list:</source>
        <translation>Dateiliste</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>Die Datei „%1“ konnte nicht entschlüsselt werden: Ihr Inhalt ist beschädigt oder es ist keine verschlüsselte Datei.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>Die Datei „%1“ konnte nicht entschlüsselt werden: Sie wurde mit einem Schlüssel verschlüsselt, den Sie und dieser Kontakt nicht mehr teilen (zum Beispiel einem von vor dem Löschen und erneuten Hinzufügen des Kontakts). Bitten Sie den Kontakt, sie erneut zu senden.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>Die Datei „%1“ wurde nicht gesendet: Ihr Name käme beim Kontakt nicht unverändert an (er enthält ein Steuer- oder Formatzeichen oder ist ein für Arbeitsdateien reservierter Name). Benennen Sie sie um und senden Sie sie erneut.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>Die Datei „%1“ wurde nicht gesendet: %2 ist nicht mehr mit Ihnen verbunden.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Fehler beim Lesen der Datei. Ungültige oder beschädigte Datei.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>Die Datei „%1“ wurde im Ordner %2 gespeichert</translation>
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
        <source>:file_too_large:</source>
        <translation>Diese Datei ist zu groß zum Senden. Die größte Datei, die gesendet werden kann, hat %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Kontakte suchen</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Fertig</translation>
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
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Zurück</translation>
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
        <source>:hint_add_dna:</source>
        <translation>Kontakt hinzufügen</translation>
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
        <source>:hint_delete_dna:</source>
        <translation>Kontakt löschen</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Dieser Kontakt ist nicht verfügbar</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>Die Größe des Laufwerks ist variabel, für die Dateien wird kein Platz reserviert</translation>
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
        <source>:hint_pending_contact:</source>
        <translation>Dieser Kontakt hat Ihre Anfrage noch nicht angenommen</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Die verschlüsselte Datei nimmt Platz und Namen des Originals ein</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Anmeldung läuft...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Die Größe des Laufwerks ist fest und kann beim Erstellen reserviert werden</translation>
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
        <source>:image_files:</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Vorhandenes Laufwerk importieren</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Der Benutzername existiert nicht</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Ungültiger Code</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Die DNA-Datei konnte nicht gelesen werden. Unlesbares Format oder beschädigte Datei</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Der Dateiname ist ungültig.</translation>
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
        <source>:job_and_more:</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Diese Dateien haben sich beim Lesen geändert. Sie wurden unverändert behalten, ihre Ausgaben wurden verworfen:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Diese Dateien fehlten oder waren nicht lesbar, als sie an der Reihe waren:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Diese Einträge wurden ausgelassen:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Geschriebene Ausgaben: %1, neben ihren Quellen.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Geschriebene Ausgaben: %1, in %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>Ordner, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>eine Verknüpfung, die ins Leere führt</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>eine Verknüpfung, die auf einen übergeordneten Ordner zurückführt</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>der Pfad ist zu lang</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>kein Speicherplatz mehr auf dem Datenträger</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>eine Pipe</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>schreibgeschützt</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Ausgaben unter dem nächsten freien Namen, weil dort schon eine Datei dieses Namens lag: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Angehalten bei %1: %2</translation>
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
        <source>:key_generation_failed:</source>
        <translation>Die Kontoschlüssel konnten nicht erzeugt werden. Es wurde nichts registriert; bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Passwortstärke: Gut</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Passwortstärke: Inakzeptabel</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Passwortstärke: Niedrig</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Passwortstärke: Mittel</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Passwortstärke: Hoch</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Passwortstärke: Sehr niedrig</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Virtuelles Laufwerk von Velmorant</translation>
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
        <source>:language_chosen:</source>
        <translation>Gewählte Sprache:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Sprachauswahl</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Verknüpfungen, die ins Leere führen, wurden ausgelassen:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Anmelden</translation>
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
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Nachricht schreiben</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Noch nicht gesendet: Der Schlüssel dieses Kontakts fehlt oder ist ungültig. Die Nachricht wird gesendet, sobald der Schlüssel gültig ist.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Nicht gesendet: Dieser Kontakt ist nicht mehr mit Ihnen verbunden. Die Nachricht wird gesendet, wenn er Sie wieder hinzufügt.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Diese Nachricht ist zu lang zum Senden. Kürzen Sie sie auf höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Diese Nachricht konnte nicht entschlüsselt werden.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Es wurde nichts verschlüsselt: Diese Namen kämen aus einer verschlüsselten Datei nicht unverändert zurück. Benennen Sie sie um und starten Sie erneut:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Neue Nachricht von</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Dies ist der Assistent zum Erstellen eines neuen virtuellen Laufwerks. Er führt Sie durch den gesamten Vorgang. Ein virtuelles Laufwerk ist eine verschlüsselte physische Datei, die als Behälter für Dateien und Ordner dient.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Neues virtuelles Laufwerk erstellen</translation>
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
        <source>:no_encrypt:</source>
        <translation>Unverschlüsselt (nicht empfohlen)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Es wurde keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>Keine Benachrichtigungen</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Dieser Kontakt ist ungültig.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Keine virtuellen Laufwerke geöffnet</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Diese Einträge folgen auf eine gepackte Datei und wurden nicht entschlüsselt:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Der eingegebene Benutzer muss sich zuvor schon einmal 'Online' angemeldet haben.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>Der Dienst ist nicht erreichbar: Sie arbeiten offline. Nachrichten und Kontakte werden erst nach der nächsten Online-Anmeldung aktualisiert.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>DNA öffnen</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>Konnte nicht geöffnet werden: Der Starter der Arbeitsumgebung (xdg-open) fehlt oder ist fehlgeschlagen. Installieren Sie xdg-utils oder öffnen Sie es selbst:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Datei öffnen...</translation>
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
        <source>:partition_sel:</source>
        <translation>Ausgewählte Partition</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Partitionsgröße</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>Das Passwort braucht mindestens 8 Zeichen</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Verbleibender Speicherplatz</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Passwort wiederholen</translation>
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
        <source>:retake_photo:</source>
        <translation>Neu aufnehmen</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>DNA speichern...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Die Datei konnte in diesem Ordner nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Im selben Ordner speichern</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Neues virtuelles Laufwerk speichern unter ...</translation>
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
        <source>:send_file_error:</source>
        <translation>Die Datei konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Bestätigungscode wird gesendet</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>Der Dienst unter %1 ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mein Name</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>Der Name braucht mindestens 5 Zeichen</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Profil anzeigen</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Größeneinheit</translation>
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
        <source>:startup_folder_not_writable:</source>
        <translation>Das Programm kann nicht starten: In diesen Ordner kann nicht geschrieben werden (er ist schreibgeschützt oder die Schreibberechtigung fehlt):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Feste Kapazität</translation>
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
        <source>:stegano_image_holds_nothing:</source>
        <translation>Dieses Bild ist zu klein, um darin eine Datei zu verstecken. Wählen Sie ein größeres Bild.</translation>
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
        <source>:stoping:</source>
        <translation>Vorgang wird angehalten ...</translation>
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
        <source>:take_photo:</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Name des Laufwerks</translation>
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
        <source>:user_created_successfully:</source>
        <translation>Benutzer erfolgreich angelegt</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Dieser Benutzername ist vergeben</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Benutzername oder E-Mail</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Zum virtuellen Laufwerk hinzugefügt: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Aus dem virtuellen Laufwerk gelöscht: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Dateien, die nicht gelesen werden konnten, wurden nicht hinzugefügt:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>Das virtuelle Laufwerk kann nicht geöffnet werden:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>Das virtuelle Laufwerk konnte nicht gespeichert werden; die Liste zeigt, was es enthält:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>sein Verzeichnis kann nicht so viele Einträge aufnehmen.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>die Datei wird von einem anderen Vorgang oder Programm verwendet.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>der Datenträger meldete einen Fehler beim Lesen oder Schreiben der Datei.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>sein Kopf lässt sich mit Ihrem Schlüssel nicht öffnen: Die Datei ist beschädigt oder wurde durch ein Laufwerk ersetzt, das nicht Ihnen gehört.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>auf dem Datenträger ist nicht genug Platz frei.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>die Datei ist kein virtuelles Laufwerk.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>die Berechtigung zur Verwendung der Datei wurde verweigert.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>die Datei liegt auf einem schreibgeschützten Datenträger oder in einem schreibgeschützten Ordner.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>die Datei auf dem Datenträger ist nicht mehr das geöffnete Laufwerk (sie wurde ersetzt oder anderswo geändert); es wurde nichts in sie geschrieben. Öffnen Sie das Laufwerk erneut aus der Liste.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>Eine Wiederherstellungsdatei neben diesem Laufwerk (Name endet auf .journal) wurde nicht für dieses Laufwerk in seinem jetzigen Zustand erstellt oder kann nicht gelesen werden. Sie wurde nicht verwendet und unverändert gelassen. Verschieben Sie sie an einen anderen Ort, um dieses Laufwerk ändern zu können.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Ihr virtuelles Laufwerk wurde vorübergehend gesperrt. Verbleibende Minuten:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Das ausgewählte Laufwerk gehört nicht diesem Benutzer.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Code wird geprüft</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Bestätigungscode</translation>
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
        <source>:velmorant_encrypted_folder:</source>
        <translation>Verschlüsselter Velmorant-Ordner</translation>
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
        <source>:virtual_unit_basics:</source>
        <translation>Name und Größe des Laufwerks</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Virtuelles Laufwerk erfolgreich erstellt</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Liste der virtuellen Laufwerke</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Sicherheit des virtuellen Laufwerks</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Wie möchten Sie dieses Laufwerk verschlüsseln?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Speicherart des virtuellen Laufwerks</translation>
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
        <source>:warn_uv_unselected_file:</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Für die Verschlüsselung muss das Bild im BMP-Format vorliegen. Da das gewählte Format ein anderes ist, wandeln wir es für Sie um. Sind Sie einverstanden?</translation>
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
        <source>:wrong_password:</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Ja</translation>
    </message>
</context>
</TS>
