<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Bifoga en fil</translation>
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
        <source>:creating_unique_file:</source>
        <translation>Skapar en samlad fil</translation>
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
        <source>:decrypting:</source>
        <translation>Dekrypterar</translation>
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
        <source>:email:</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Kryptera</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Krypterar</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>Användaren du försöker lägga till finns redan</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Vanliga frågor</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Sök kontakter</translation>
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
        <source>:hint_about_velmorant:</source>
        <translation>Om Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Lägg till kontakt</translation>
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
        <source>:hint_encrypt_file:</source>
        <translation>Kryptera filer och mappar</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Lägger till filer på den virtuella enheten ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Den här kontakten har inte godkänt din förfrågan ännu</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Användarnamnet finns inte</translation>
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
        <source>:language:</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Byte av språk</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Val av språk</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Laddar...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Jag</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Skriv meddelandet</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Nej</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Den här kontakten är inte giltig.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Hittades inte</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Integritetspolicy</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Visa profil</translation>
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
        <source>:steganography:</source>
        <translation>Steganografi</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Användarnamn eller e-post</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Kontrollera anslutningen för att utföra åtgärden.</translation>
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
        <source>:writting_msg_cnt:</source>
        <translation>Skriver ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Ja</translation>
    </message>
</context>
</TS>
