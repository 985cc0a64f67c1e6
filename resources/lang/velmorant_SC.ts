<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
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
        <source>:decrypt_error_dna:</source>
        <translation>Filen kan inte dekrypteras. Oläsligt innehåll eller felaktigt DNA</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Dekrypterar</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Laddar ner</translation>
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
        <source>:faqs:</source>
        <translation>Vanliga frågor</translation>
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
        <source>:hint_decrypt_file:</source>
        <translation>Dekryptera filer</translation>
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
        <source>:invalid_file_name:</source>
        <translation>Filnamnet är ogiltigt.</translation>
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
        <source>:no:</source>
        <translation>Nej</translation>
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
        <source>:save_file_error:</source>
        <translation>Filen kunde inte sparas i den mappen.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Välj mapp</translation>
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
