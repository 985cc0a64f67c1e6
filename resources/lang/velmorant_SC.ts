<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Konto</translation>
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
        <source>:decrypting:</source>
        <translation>Dekrypterar</translation>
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
        <source>:error_sending_code:</source>
        <translation>Det gick inte att skicka koden. Kontrollera din e-post och internetanslutning</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Koden gäller i 5 minuter. Begär en ny kod</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Vanliga frågor</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Klart</translation>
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
        <source>:go_back:</source>
        <translation>Tillbaka</translation>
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
        <source>:hint_start_session:</source>
        <translation>Loggar in...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Ogiltig kod</translation>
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
        <source>:key_generation_failed:</source>
        <translation>Kontots nycklar kunde inte skapas. Inget registrerades; försök igen.</translation>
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
        <source>:login:</source>
        <translation>Logga in</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Jag</translation>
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
        <source>:off_msg_init_session:</source>
        <translation>Användaren måste tidigare ha loggat in 'Online'.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Integritetspolicy</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Upprepa lösenordet</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Ta om</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Skickar verifieringskod</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mitt namn</translation>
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
        <source>:take_photo:</source>
        <translation>Ta foto</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Användaren har skapats</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Användare eller e-post</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Användarnamn</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Kontrollerar koden</translation>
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
        <source>:who_are_you:</source>
        <translation>Vem är du?</translation>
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
