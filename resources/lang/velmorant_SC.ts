<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Reservera utrymme nu</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Upp en nivå</translation>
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
        <source>:create:</source>
        <translation>Skapa</translation>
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
        <source>:decrypting:</source>
        <translation>Dekrypterar</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Dubbel kryptering</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Dynamisk lagring (rekommenderas)</translation>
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
        <source>:error_creating_vu:</source>
        <translation>Den virtuella enheten kunde inte skapas. Kontrollera platsen och det lediga utrymmet.</translation>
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
        <source>:extract:</source>
        <translation>Extrahera</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Extraherar</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Vanliga frågor</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Fel vid läsning av filen. Ogiltig eller skadad fil.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Slutför</translation>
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
        <source>:hint_static_store:</source>
        <translation>Enhetens storlek är fast och kan reserveras när den skapas</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Importera befintlig enhet</translation>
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
        <source>:language_selection:</source>
        <translation>Val av språk</translation>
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
        <source>:me:</source>
        <translation>Jag</translation>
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
        <source>:no_encrypt:</source>
        <translation>Okrypterad (rekommenderas inte)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Inga virtuella enheter öppna</translation>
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
        <source>:open_files:</source>
        <translation>Öppna filer</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Öppna mappar</translation>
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
        <source>:repeat_password:</source>
        <translation>Upprepa lösenordet</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Spara ny virtuell enhet som ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Storlek</translation>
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
        <source>:steganography:</source>
        <translation>Steganografi</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Avbryter åtgärden ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Enhetens namn</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Ingen fil vald</translation>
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
