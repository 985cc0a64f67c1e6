<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Alla filer</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Alla bildformat som stöds</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Tillbaka</translation>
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
        <source>:contacts:</source>
        <translation>Kontakter</translation>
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
        <source>:delete:</source>
        <translation>Ta bort</translation>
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
        <source>:extract:</source>
        <translation>Extrahera</translation>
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
        <source>:file_read_error:</source>
        <translation>Fel vid läsning av filen. Ogiltig eller skadad fil.</translation>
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
        <source>:general:</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Skapar mappträd</translation>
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
        <source>:hint_create_unique_file:</source>
        <translation>Packa hela urvalet i en enda krypterad fil</translation>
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
        <source>:hint_keep_original_files:</source>
        <translation>Behåll originalfilerna efter åtgärden</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>Den krypterade filen tar originalets plats och namn</translation>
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
        <source>:invalid_dna:</source>
        <translation>Det gick inte att läsa DNA-filen. Oläsligt format eller skadad fil</translation>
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
        <source>:look_for_dna:</source>
        <translation>Sök DNA</translation>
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
        <source>:no_file_error:</source>
        <translation>Ingen fil har valts</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>De här objekten kommer efter en packad fil och dekrypterades inte:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>OK</translation>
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
        <source>:password:</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Integritetspolicy</translation>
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
        <source>:save_as:</source>
        <translation>Spara som...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Spara i samma mapp</translation>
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
        <source>:stegano_extract:</source>
        <translation>Hämta ur en bild</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Dölj i en bild</translation>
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
        <source>:warning_convert_image:</source>
        <translation>För krypteringen måste bilden vara i BMP-format. Eftersom det valda formatet är ett annat konverterar vi bilden åt dig. Godkänner du det?</translation>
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
