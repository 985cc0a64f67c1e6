<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
    <message>
        <source>:a11y_clear_search:</source>
        <translation>Rensa sökningen</translation>
    </message>
    <message>
        <source>:a11y_contact_list:</source>
        <translation>Kontakter</translation>
    </message>
    <message>
        <source>:a11y_contact_menu:</source>
        <translation>Kontaktalternativ</translation>
    </message>
    <message>
        <source>:a11y_file_message:</source>
        <translation>Fil %1</translation>
    </message>
    <message>
        <source>:a11y_messages:</source>
        <translation>Meddelanden</translation>
    </message>
    <message>
        <source>:a11y_send_message:</source>
        <translation>Skicka meddelandet</translation>
    </message>
    <message>
        <source>:a11y_status_delivered:</source>
        <translation>Levererat</translation>
    </message>
    <message>
        <source>:a11y_status_not_sent:</source>
        <translation>Inte skickat</translation>
    </message>
    <message>
        <source>:a11y_status_read:</source>
        <translation>Läst</translation>
    </message>
    <message>
        <source>:a11y_status_sending:</source>
        <translation>Skickas</translation>
    </message>
    <message>
        <source>:a11y_status_sent:</source>
        <translation>Skickat</translation>
    </message>
    <message>
        <source>:a11y_unread:</source>
        <translation>%1 olästa</translation>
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
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:all_files:</source>
        <translation>Alla filer</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Alla bildformat som stöds</translation>
    </message>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservera utrymme nu</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Bifoga en fil</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Tillbaka</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Enkel kryptering</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>En produkt från Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Skicka meddelanden med Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Logga ut</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>:confirmation:</source>
        <translation>Bekräftelse</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Anslutningen nekades eller väntetiden tog slut. Kontrollera din internetanslutning och försök igen</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>Den nya kontakten har skapats!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Kontakten har tagits bort</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Kontakter</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Skapa DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Det gick inte att skapa DNA-filen</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Skapa en enda fil</translation>
    </message>
    <message>
        <source>:create_virtual_unit_caption:</source>
        <translation>Skapa virtuell enhet</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Skapar en samlad fil</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Skapar virtuell enhet</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Packar upp</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Dekryptera</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>Filen kan inte dekrypteras. Oläsligt innehåll eller felaktigt DNA</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Dekrypterar</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Ta bort konversationen</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Ta bort den aktuella konversationen?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Vill du ta bort </translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Dubbel kryptering</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Laddar ner</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Dynamisk lagring (rekommenderas)</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>:email_not_valid:</source>
        <translation>Det är ingen giltig e-postadress</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Kryptera</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Filens ägare</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Krypterar</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Den virtuella enheten kunde inte skapas. Kontrollera platsen och det lediga utrymmet.</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Om de krypterade filerna ska sparas i en annan mapp måste du välja den</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Felaktigt filformat eller format som inte stöds</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Den valda bilden är för liten för den valda filen. Välj en större bild.</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Det gick inte att skicka koden. Kontrollera din e-post och internetanslutning</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Välj en mindre storlek</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Enhetens storlek skulle överskrida det lediga diskutrymmet.</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>Användaren du försöker lägga till finns redan</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Koden gäller i 5 minuter. Begär en ny kod</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extrahera</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extraherar</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Du har inte angett namnet på filen som ska extraheras.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Vanliga frågor</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Filernas mål</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Välj hur målfilerna ska sparas</translation>
    </message>
    <message>
        <source>:file_list:</source>
        <translation>Fillista</translation>
    </message>
    <message>
        <source>:file_not_decrypted_damaged:</source>
        <translation>Filen ”%1” kunde inte dekrypteras: innehållet är skadat eller så är det ingen krypterad fil.</translation>
    </message>
    <message>
        <source>:file_not_decrypted_key:</source>
        <translation>Filen ”%1” kunde inte dekrypteras: den krypterades med en nyckel som du och kontakten inte längre delar (till exempel en från innan kontakten togs bort och lades till igen). Be kontakten att skicka den igen.</translation>
    </message>
    <message>
        <source>:file_not_sent_bad_name:</source>
        <translation>Filen ”%1” skickades inte: namnet skulle inte nå kontakten som det är (det innehåller ett kontroll- eller formattecken, eller är ett namn som är reserverat för arbetsfiler). Byt namn på filen och skicka den igen.</translation>
    </message>
    <message>
        <source>:file_not_sent_not_connected:</source>
        <translation>Filen ”%1” skickades inte: %2 är inte längre ansluten till dig.</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Fel vid läsning av filen. Ogiltig eller skadad fil.</translation>
    </message>
    <message>
        <source>:file_saved_in:</source>
        <translation>Filen ”%1” sparades i mappen %2</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Fil att dölja</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Fil att extrahera</translation>
    </message>
    <message>
        <source>:file_too_large:</source>
        <translation>Filen är för stor för att skickas. Den största fil som kan skickas är %1.</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Sök kontakter</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Slutför</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Klart</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Meddelandena i den här konversationen är krypterade från ände till ände.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Skapar mappträd</translation>
    </message>
    <message>
        <source>:gigabytes:</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Tillbaka</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Dölj</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Om Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Lägg till kontakt</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Packa hela urvalet i en enda krypterad fil</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Dekryptera filer</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Ta bort kontakt</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Den här kontakten är inte tillgänglig</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>Enhetens storlek är variabel och inget utrymme reserveras för filerna</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Kryptera filer och mappar</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Lägger till filer på den virtuella enheten ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Behåll originalfilerna efter åtgärden</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Den här kontakten har inte godkänt din förfrågan ännu</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Den krypterade filen tar originalets plats och namn</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Loggar in...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Enhetens storlek är fast och kan reserveras när den skapas</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Kryptera bara för mig. Filerna kan bara dekrypteras av den här användaren.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Kryptera med ett oberoende DNA. Du kan själv dela ut DNA:t till dem som ska få tillgång till filerna.</translation>
    </message>
    <message>
        <source>:image_files:</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importera befintlig enhet</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Användarnamnet finns inte</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Ogiltig kod</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Det gick inte att läsa DNA-filen. Oläsligt format eller skadad fil</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Filnamnet är ogiltigt.</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Bilden kunde inte läsas. Välj en annan bild.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Ogiltigt användarnamn eller lösenord.</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Inbjudan skickad</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Bjud in</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Bjud in en vän som inte finns på Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Bjud in en vän</translation>
    </message>
    <message>
        <source>:job_and_more:</source>
        <translation>… och %1 till</translation>
    </message>
    <message>
        <source>:job_changed_sources:</source>
        <translation>Dessa filer ändrades medan de lästes. De behölls som de är och deras utdata behölls inte:</translation>
    </message>
    <message>
        <source>:job_missed_files:</source>
        <translation>Dessa filer fanns inte längre eller kunde inte läsas när det var deras tur:</translation>
    </message>
    <message>
        <source>:job_not_carried:</source>
        <translation>Dessa poster utelämnades:</translation>
    </message>
    <message>
        <source>:job_outputs_beside:</source>
        <translation>Skrivna utdata: %1, bredvid sina källor.</translation>
    </message>
    <message>
        <source>:job_outputs_in:</source>
        <translation>Skrivna utdata: %1, i %2</translation>
    </message>
    <message>
        <source>:job_reason_folder:</source>
        <translation>mapp, %1</translation>
    </message>
    <message>
        <source>:job_reason_link_dangling:</source>
        <translation>en länk som inte leder någonstans</translation>
    </message>
    <message>
        <source>:job_reason_link_loop:</source>
        <translation>en länk som leder tillbaka till en mapp ovanför</translation>
    </message>
    <message>
        <source>:job_reason_name_too_long:</source>
        <translation>sökvägen är för lång</translation>
    </message>
    <message>
        <source>:job_reason_no_space:</source>
        <translation>inget utrymme kvar på disken</translation>
    </message>
    <message>
        <source>:job_reason_not_found:</source>
        <translation>hittades inte</translation>
    </message>
    <message>
        <source>:job_reason_not_regular:</source>
        <translation>inte en vanlig fil</translation>
    </message>
    <message>
        <source>:job_reason_permission:</source>
        <translation>åtkomst nekad</translation>
    </message>
    <message>
        <source>:job_reason_pipe:</source>
        <translation>en pipe</translation>
    </message>
    <message>
        <source>:job_reason_read_only:</source>
        <translation>skrivskyddad</translation>
    </message>
    <message>
        <source>:job_reason_socket:</source>
        <translation>en socket</translation>
    </message>
    <message>
        <source>:job_renamed_outputs:</source>
        <translation>Utdata som fick nästa lediga namn eftersom en fil med det namnet redan fanns: %1</translation>
    </message>
    <message>
        <source>:job_stopped_at:</source>
        <translation>Stoppade vid %1: %2</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Behåll originalfilerna</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Behåll källmappens struktur</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Kontots nycklar kunde inte skapas. Inget registrerades; försök igen.</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Lösenordets styrka: Bra</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Lösenordets styrka: Oacceptabel</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Lösenordets styrka: Låg</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Lösenordets styrka: Medel</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Lösenordets styrka: Hög</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Lösenordets styrka: Mycket låg</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Velmorant virtuell enhet</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Byte av språk</translation>
    </message>
    <message>
        <source>:language_chosen:</source>
        <translation>Valt språk:</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Val av språk</translation>
    </message>
    <message>
        <source>:links_left_out:</source>
        <translation>Länkar som inte leder någonstans utelämnades:</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Laddar...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Plats</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Logga in</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Sök DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Jag</translation>
    </message>
    <message>
        <source>:megabytes:</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Skriv meddelandet</translation>
    </message>
    <message>
        <source>:message_no_key:</source>
        <translation>Inte skickat än: kontaktens nyckel saknas eller är ogiltig. Meddelandet skickas så snart nyckeln är giltig.</translation>
    </message>
    <message>
        <source>:message_not_connected:</source>
        <translation>Inte skickat: kontakten är inte längre ansluten till dig. Meddelandet skickas om kontakten lägger till dig igen.</translation>
    </message>
    <message>
        <source>:message_too_long:</source>
        <translation>Meddelandet är för långt för att skickas. Korta det till högst %1 tecken.</translation>
    </message>
    <message>
        <source>:message_undecryptable:</source>
        <translation>Meddelandet kunde inte dekrypteras.</translation>
    </message>
    <message>
        <source>:names_not_carried:</source>
        <translation>Inget krypterades: de här namnen skulle inte komma tillbaka oförändrade från en krypterad fil. Byt namn på dem och börja om:</translation>
    </message>
    <message>
        <source>:new_message_from:</source>
        <translation>Nytt meddelande från</translation>
    </message>
    <message>
        <source>:new_name:</source>
        <translation>Nytt namn</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Det här är guiden för att skapa en ny virtuell enhet. Den leder dig genom hela processen. En virtuell enhet är en krypterad fysisk fil som kan fungera som behållare för filer och mappar.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Skapa ny virtuell enhet</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Nästa</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Nej</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Inget konto ännu? Registrera dig!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Ingen kamera hittades på den här datorn.</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Okrypterad (rekommenderas inte)</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Ingen fil har valts</translation>
    </message>
    <message>
        <source>:no_notifications:</source>
        <translation>Inga aviseringar</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Den här kontakten är inte giltig.</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Inga virtuella enheter öppna</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>De här objekten kommer efter en packad fil och dekrypterades inte:</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Hittades inte</translation>
    </message>
    <message>
        <source>:notifications:</source>
        <translation>Aviseringar</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Användaren måste tidigare ha loggat in 'Online'.</translation>
    </message>
    <message>
        <source>:offline_session_notice:</source>
        <translation>Tjänsten kan inte nås: du arbetar offline. Meddelanden och kontakter uppdateras inte förrän du loggar in online igen.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>:open_dna_title:</source>
        <translation>Öppna DNA</translation>
    </message>
    <message>
        <source>:open_failed:</source>
        <translation>Det gick inte att öppna: skrivbordets startprogram (xdg-open) saknas eller misslyckades. Installera xdg-utils eller öppna det själv:</translation>
    </message>
    <message>
        <source>:open_file_title:</source>
        <translation>Öppna fil...</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Öppna filer</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Öppna mappar</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Åtgärden avbröts</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Vald partition</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Partitionens storlek</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>:password_too_short:</source>
        <translation>Lösenordet behöver minst 8 tecken</translation>
    </message>
    <message>
        <source>:passwords_differ:</source>
        <translation>Lösenorden stämmer inte överens</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Föregående</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Integritetspolicy</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Återstående utrymme</translation>
    </message>
    <message>
        <source>:renombrar:</source>
        <translation>Byt namn</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Upprepa lösenordet</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Ersätt originalen</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Det här alternativet tar bort filerna permanent efter krypteringen. Använd det med försiktighet.</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Ta om</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Spara som...</translation>
    </message>
    <message>
        <source>:save_dna_title:</source>
        <translation>Spara DNA...</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>Filen kunde inte sparas i den mappen.</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Spara i samma mapp</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Spara ny virtuell enhet som ...</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Välj fil</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Bläddra...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Välj bild</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Välj var för sig</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>Filen kunde inte skickas.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Skickar</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Skickar verifieringskod</translation>
    </message>
    <message>
        <source>:service_unreachable:</source>
        <translation>Tjänsten på %1 går inte att nå.</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mitt namn</translation>
    </message>
    <message>
        <source>:show_name_too_short:</source>
        <translation>Namnet behöver minst 5 tecken</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Visa profil</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>:size_unit:</source>
        <translation>Storleksenhet</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>De här objekten kunde inte läsas och hoppades över:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Särskild mapp</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>Oberoende DNA</translation>
    </message>
    <message>
        <source>:startup_folder_not_writable:</source>
        <translation>Programmet kan inte starta: det går inte att skriva i den här mappen (den är skrivskyddad eller skrivbehörighet saknas):</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Fast kapacitet</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Hämta ur en bild</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Dölj i en bild</translation>
    </message>
    <message>
        <source>:stegano_image_holds_nothing:</source>
        <translation>Den här bilden är för liten för att dölja någon fil i den. Välj en större bild.</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>Den valda filen är större än bilden rymmer. Största filstorlek:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Den valda bilden är för liten för den valda filen. Minsta bildstorlek:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganografi</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Steganografin lyckades</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Avbryter åtgärden ...</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Dekrypteringen lyckades</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Krypteringen lyckades</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extraheringen lyckades</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Ta foto</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Enhetens namn</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Ett fel har uppstått. Kontrollera att de berörda filerna och deras DNA finns.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Det gick inte att öppna DNA-filen</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>Inget DNA valt</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Ingen fil vald</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Ingen mapp vald</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Ingen bild vald</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Användaren har skapats</translation>
    </message>
    <message>
        <source>:user_name_taken:</source>
        <translation>Användarnamnet är upptaget</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Användarnamn eller e-post</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Användarnamn</translation>
    </message>
    <message>
        <source>:uv_added:</source>
        <translation>Tillagt i den virtuella enheten: %1</translation>
    </message>
    <message>
        <source>:uv_deleted:</source>
        <translation>Borttaget från den virtuella enheten: %1</translation>
    </message>
    <message>
        <source>:uv_fail_add:</source>
        <translation>Filer som inte kunde läsas lades inte till:</translation>
    </message>
    <message>
        <source>:uv_fail_open:</source>
        <translation>Den virtuella enheten kan inte öppnas:</translation>
    </message>
    <message>
        <source>:uv_fail_save:</source>
        <translation>Den virtuella enheten kunde inte sparas; listan visar vad den innehåller:</translation>
    </message>
    <message>
        <source>:uv_fail_why_damaged:</source>
        <translation>filen är skadad eller ofullständig.</translation>
    </message>
    <message>
        <source>:uv_fail_why_dir_full:</source>
        <translation>dess katalog rymmer inte så många poster.</translation>
    </message>
    <message>
        <source>:uv_fail_why_in_use:</source>
        <translation>filen används av en annan åtgärd eller ett annat program.</translation>
    </message>
    <message>
        <source>:uv_fail_why_io:</source>
        <translation>disken rapporterade ett fel vid läsning eller skrivning av filen.</translation>
    </message>
    <message>
        <source>:uv_fail_why_key:</source>
        <translation>dess huvud kan inte öppnas med din nyckel: filen är skadad eller har ersatts av en enhet som inte är din.</translation>
    </message>
    <message>
        <source>:uv_fail_why_missing:</source>
        <translation>filen finns inte.</translation>
    </message>
    <message>
        <source>:uv_fail_why_no_space:</source>
        <translation>det finns inte tillräckligt med ledigt utrymme på disken.</translation>
    </message>
    <message>
        <source>:uv_fail_why_not_unit:</source>
        <translation>filen är inte en virtuell enhet.</translation>
    </message>
    <message>
        <source>:uv_fail_why_permission:</source>
        <translation>behörighet att använda filen nekades.</translation>
    </message>
    <message>
        <source>:uv_fail_why_read_only:</source>
        <translation>filen ligger på en skrivskyddad disk eller i en skrivskyddad mapp.</translation>
    </message>
    <message>
        <source>:uv_fail_why_replaced:</source>
        <translation>filen på disken är inte längre den enhet som öppnades (den har ersatts eller ändrats på annat håll), och ingenting skrevs till den. Öppna enheten igen från listan.</translation>
    </message>
    <message>
        <source>:uv_journal_left:</source>
        <translation>En återställningsfil bredvid den här enheten (namnet slutar på .journal) skapades inte för enheten i dess nuvarande skick, eller kan inte läsas. Den användes inte och lämnades som den var. Flytta den någon annanstans för att kunna ändra den här enheten.</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Din virtuella enhet har spärrats tillfälligt. Återstående minuter:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Den valda enheten tillhör inte den här användaren.</translation>
    </message>
    <message>
        <source>:valid_mark:</source>
        <translation>Giltig</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Kontrollerar koden</translation>
    </message>
    <message>
        <source>:validation_code:</source>
        <translation>Verifieringskod</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>En verifieringskod har skickats till din e-post. Skriv den nedan.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Vi behöver veta att det är du</translation>
    </message>
    <message>
        <source>:velmorant_encrypted_folder:</source>
        <translation>Krypterad Velmorant-mapp</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Logga in på Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registrering i Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Kontrollera anslutningen för att utföra åtgärden.</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Enhetens namn och storlek</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Den virtuella enheten har skapats</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Lista över virtuella enheter</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Den virtuella enhetens säkerhet</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Hur vill du kryptera den här enheten?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Lagring för virtuell enhet</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtuella enheter</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>vill bli din vän.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant försöker starta. Men för bästa resultat </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>krävs en upplösning på minst 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Skärmens upplösning är för liten för Velmorant.</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Ingen fil har valts</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>För krypteringen måste bilden vara i BMP-format. Eftersom det valda formatet är ett annat konverterar vi bilden åt dig. Godkänner du det?</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>Vem är du?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Skriver ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Fel lösenord</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Ja</translation>
    </message>
</context>
</TS>
